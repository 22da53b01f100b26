/*
 * Keeps one texture atlas shared by its particle-system children. addChild reserves a run of quads
 * at the atlas's current end and gives the system the index of its first quad. removeChild and the
 * destructor collapse those quads through disableParticle and unlink the system. draw binds the
 * node's shader and blend function and draws every quad in one call. Quads of systems that leave
 * stay counted in the atlas; only their corners are moved to the origin.
 */
#include "engine/particle_nodes/CCParticleBatchNode.h"

#include <GLES2/gl2.h>

#include "engine/cocoa/CCArray.h"
#include "engine/particle_nodes/CCParticleSystem.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"

namespace engine {

CCParticleBatchNode::CCParticleBatchNode()
    : m_pTextureAtlas(nullptr), m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
{
}

CCParticleBatchNode::~CCParticleBatchNode()
{
    // Systems that outlive the batch must not write into its atlas any more.
    if (CCArray* children = getChildren()) {
        // Only children that are particle systems are detached; any other node is passed by.
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* system = dynamic_cast<CCParticleSystem*>(children->objectAtIndex(i))) {
                detach(system);
            }
        }
    }
    releaseIfSet(m_pTextureAtlas);
}

CCParticleBatchNode* CCParticleBatchNode::createWithTexture(CCTexture2D* texture,
                                                            unsigned int capacity)
{
    auto* batch = new CCParticleBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool CCParticleBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    // A null texture fails before anything is allocated.
    if (!texture || !CCNode::init()) {
        return false;
    }
    m_pTextureAtlas = new CCTextureAtlas();
    if (!m_pTextureAtlas->initWithTexture(texture, capacity)) {
        // When atlas setup fails, the atlas already created stays in the member and the destructor
        // releases it.
        return false;
    }
    if (!texture->hasPremultipliedAlpha()) {
        m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

CCTexture2D* CCParticleBatchNode::getTexture()
{
    return m_pTextureAtlas->getTexture();
}

void CCParticleBatchNode::addChild(CCNode* child, int zOrder, int tag)
{
    auto* system = dynamic_cast<CCParticleSystem*>(child);
    if (!system || system->getBatchNode()) {
        CCLog("particle batch node: only a particle system of no other batch can be added");
        return;
    }
    // Example: with 100 quads in use and a 50-particle system, first = 100 and needed = 150. The
    // atlas grows only if its capacity is below 150.
    const unsigned int first = m_pTextureAtlas->getTotalQuads();
    const unsigned int needed = first + system->getTotalParticles();
    // If growing fails, nothing is reserved or linked, and the system stays out of the batch.
    if (needed > m_pTextureAtlas->getCapacity() && !m_pTextureAtlas->resizeCapacity(needed)) {
        CCLog("particle batch node: no room for %u more quads", system->getTotalParticles());
        return;
    }
    // The system is told its offset and its batch before the count grows. Its particles then
    // number their quads from 0, and first is added when a quad is addressed.
    system->setAtlasIndex(first);
    system->setBatchNode(this);
    m_pTextureAtlas->increaseTotalQuadsWith(system->getTotalParticles());
    CCNode::addChild(child, zOrder, tag);
}

void CCParticleBatchNode::removeChild(CCNode* child, bool cleanup)
{
    if (auto* system = dynamic_cast<CCParticleSystem*>(child)) {
        if (system->getBatchNode() == this) {
            detach(system);
        }
    }
    CCNode::removeChild(child, cleanup);
}

void CCParticleBatchNode::detach(CCParticleSystem* system)
{
    const unsigned int first = system->getAtlasIndex();
    for (unsigned int i = 0; i < system->getTotalParticles(); ++i) {
        disableParticle(first + i);
    }
    system->setBatchNode(nullptr);
}

void CCParticleBatchNode::draw()
{
    // An empty atlas issues no GL calls at all.
    if (m_pTextureAtlas->getTotalQuads() == 0) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    getShaderProgram()->use();
    getShaderProgram()->setUniformsForBuiltins();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    m_pTextureAtlas->drawQuads();
}

void CCParticleBatchNode::disableParticle(unsigned int particleIndex)
{
    ccV3F_C4B_T2F_Quad* quad = m_pTextureAtlas->getQuads() + particleIndex;
    // Only x and y are zeroed. With all four corners at one point the quad covers no area,
    // whatever its z, colour or texture coordinates.
    quad->tl.vertices.x = quad->tl.vertices.y = 0;
    quad->tr.vertices.x = quad->tr.vertices.y = 0;
    quad->bl.vertices.x = quad->bl.vertices.y = 0;
    quad->br.vertices.x = quad->br.vertices.y = 0;
}

}  // namespace engine
