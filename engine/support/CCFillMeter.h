#ifndef ENGINE_SUPPORT_CCFILLMETER_H
#define ENGINE_SUPPORT_CCFILLMETER_H

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/ccTypes.h"

namespace engine {

// Adds up, while on, the surface pixels that draws cover: each draw's triangles taken through
// the current projection and model-view and clipped to the viewport and scissor box, whatever
// blending or a stencil then does with them. A frame that covers more than one surface draws some
// pixels more than once, which is the overdraw a renderer pays for in fill. Measurements turn it
// on; off, a draw pays only the test of a flag.
class CCFillMeter {
public:
    // Starts from nothing and counts until stopped.
    static void start();
    static void stop();
    static bool isOn() { return s_on; }
    // The pixels counted since the last start.
    static double pixels() { return s_pixels; }

    // Quads as sprites and atlases keep them, two triangles each.
    static void addQuads(const ccV3F_C4B_T2F_Quad* quads, unsigned int count);
    // Vertices drawn with the mode (triangles, a strip or a fan; lines and points cover no area
    // worth counting), each with `dimensions` (2 or 3) floats of position `stride` bytes apart.
    static void addVertices(GLenum mode, const GLfloat* positions, size_t stride, int dimensions,
                            unsigned int count);
    // Triangles of three indices each into the vertices.
    static void addIndexedTriangles(const ccVertex3F* vertices, const GLushort* indices,
                                    unsigned int indexCount);

private:
    static bool s_on;
    static double s_pixels;
};

}  // namespace engine

#endif  // ENGINE_SUPPORT_CCFILLMETER_H
