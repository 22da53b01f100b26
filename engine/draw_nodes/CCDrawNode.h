#ifndef ENGINE_DRAW_NODES_CCDRAWNODE_H
#define ENGINE_DRAW_NODES_CCDRAWNODE_H

#include <GLES2/gl2.h>

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"

namespace engine {

// One draw-node vertex: 20 bytes, read by the fixed attributes at offsets 0, 8 and 12.
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

struct ccV2F_C4B_T2F_Triangle {
    ccV2F_C4B_T2F a;
    ccV2F_C4B_T2F b;
    ccV2F_C4B_T2F c;
};

static_assert(sizeof(ccV2F_C4B_T2F) == 20, "a draw-node vertex is read by GL as 20 bytes");

// Collects filled polygons, with optional borders, as triangles in one vertex buffer and draws
// them all with one draw call; the buffer goes to GL again only after something changed. Used as
// a clipping stencil and for flat shapes.
class CCDrawNode : public CCNode {
public:
    CCDrawNode();
    ~CCDrawNode() override;

    static CCDrawNode* create();

    bool init() override;
    void draw() override;

    // Appends the polygon filled with the fill colour; with a border width above 0 and a visible
    // border colour, a band of that half-width on both sides of each edge in the border colour.
    // A polygon with fewer than three points, a zero-length edge or an edge that turns straight
    // back has no outline to offset and is left out.
    void drawPolygon(const CCPoint* verts, unsigned int count, const ccColor4F& fillColor,
                     float borderWidth, const ccColor4F& borderColor);
    // Drops every shape; the buffer keeps its capacity.
    void clear();

    // Sends the buffer to GL when it changed and draws it; the caller has set program, uniforms
    // and blending.
    void render();

    unsigned int getVertexCount() const { return m_nBufferCount; }
    unsigned int getVertexCapacity() const { return m_uBufferCapacity; }
    const ccV2F_C4B_T2F* getVertices() const { return m_pBuffer; }

private:
    // Room for count more vertices; false, with the buffer unchanged, when memory runs out.
    bool ensureCapacity(unsigned int count);
    void setupBuffers();
    void setVertexAttribPointers();

    GLuint m_uVao;
    GLuint m_uVbo;
    unsigned int m_uBufferCapacity;
    unsigned int m_nBufferCount;
    ccV2F_C4B_T2F* m_pBuffer;
    ccBlendFunc m_sBlendFunc;
    bool m_bDirty;
};

}  // namespace engine

#endif  // ENGINE_DRAW_NODES_CCDRAWNODE_H
