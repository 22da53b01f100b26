#ifndef ENGINE_SPRITE_NODES_CCTEXTUREPROTOCOL_H
#define ENGINE_SPRITE_NODES_CCTEXTUREPROTOCOL_H

#include "engine/ccTypes.h"

namespace engine {

class CCTexture2D;

// A node that blends what it draws with the framebuffer.
class CCBlendProtocol {
public:
    virtual ~CCBlendProtocol() = default;

    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc() = 0;
};

// A node that shows a texture.
class CCTextureProtocol : public CCBlendProtocol {
public:
    virtual CCTexture2D* getTexture() = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace engine

#endif  // ENGINE_SPRITE_NODES_CCTEXTUREPROTOCOL_H
