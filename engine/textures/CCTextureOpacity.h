#ifndef ENGINE_TEXTURES_CCTEXTUREOPACITY_H
#define ENGINE_TEXTURES_CCTEXTUREOPACITY_H

#include "engine/cocoa/CCGeometry.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

// Whether every texel of the region (in pixels, clamped to the texture) is fully opaque, so that
// drawing it with ordinary blending hides whatever lay beneath. Formats without alpha are opaque
// outright; the others are read back once through a framebuffer, which costs a GL round trip:
// callers keep the answer. Formats that cannot be read back answer false.
bool ccTextureRegionIsOpaque(CCTexture2D* texture, const CCRect& pixels);

}  // namespace engine

#endif  // ENGINE_TEXTURES_CCTEXTUREOPACITY_H
