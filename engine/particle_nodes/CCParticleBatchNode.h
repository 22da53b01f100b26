#ifndef ENGINE_PARTICLE_NODES_CCPARTICLEBATCHNODE_H
#define ENGINE_PARTICLE_NODES_CCPARTICLEBATCHNODE_H

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"

namespace engine {

class CCParticleSystem;
class CCTextureAtlas;
class CCTexture2D;

// Draws the quads of several particle systems that share one texture with a single draw call.
// A system added as a child takes the next free run of quads in the batch's atlas.
class CCParticleBatchNode : public CCNode {
public:
    CCParticleBatchNode();
    ~CCParticleBatchNode() override;

    // Null when the texture is null or the atlas cannot be made.
    static CCParticleBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    // Only particle systems can join; the system's quads move into the atlas. A system that
    // does not fit is not added.
    using CCNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // A system that leaves draws itself again; its quads here are disabled.
    using CCNode::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    void draw() override;

    // Makes the quad cover no pixels.
    void disableParticle(unsigned int particleIndex);

    CCTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    CCTexture2D* getTexture();
    ccBlendFunc getBlendFunc() const { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }

private:
    void detach(CCParticleSystem* system);

    CCTextureAtlas* m_pTextureAtlas;
    ccBlendFunc m_tBlendFunc;
};

}  // namespace engine

#endif  // ENGINE_PARTICLE_NODES_CCPARTICLEBATCHNODE_H
