#ifndef ENGINE_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H
#define ENGINE_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H

#include <GLES2/gl2.h>

#include "engine/particle_nodes/CCParticleSystem.h"

namespace engine {

// The particle system that draws: one textured, coloured quad per particle slot, kept in client
// memory and mirrored in a vertex buffer, all live particles drawn with one indexed draw call.
// Inside a particle batch node the quads live in the batch's atlas instead.
class CCParticleSystemQuad : public CCParticleSystem {
public:
    CCParticleSystemQuad();
    ~CCParticleSystemQuad() override;

    // Null when the file cannot be loaded as a particle system: the effect asked for is missing
    // content, logged once as asked for by the caller's place.
    static CCParticleSystemQuad* create(const char* plistFile,
                                        const char* caller = __builtin_FILE(),
                                        int line = __builtin_LINE());
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;

    void initIndices();
    // The rect is in points; every quad of the system gets its corners' texture coordinates.
    void initTexCoordsWithRect(const CCRect& rect);
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    // A null texture leaves the system without one: it then draws nothing.
    void setTexture(CCTexture2D* texture) override;

    void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition) override;
    void postStep() override;
    void draw() override;
    void setBatchNode(CCParticleBatchNode* batchNode) override;
    // Grows every array when needed (a failed growth keeps the old size), then restarts.
    void setTotalParticles(unsigned int totalParticles) override;

    // Null while batched.
    const ccV3F_C4B_T2F_Quad* getQuads() const { return m_pQuads; }
    const GLushort* getIndices() const { return m_pIndices; }

private:
    bool allocMemory();
    void freeMemory();
    void setupVBOandVAO();
    void deleteGLObjects();
    bool growArrays(unsigned int totalParticles);
    // The quads particles are written into: the system's own, or its share of the batch atlas.
    ccV3F_C4B_T2F_Quad* quadsInUse();

    ccV3F_C4B_T2F_Quad* m_pQuads;
    GLushort* m_pIndices;
    GLuint m_uVAOname;
    GLuint m_pBuffersVBO[2];
};

}  // namespace engine

#endif  // ENGINE_PARTICLE_NODES_CCPARTICLESYSTEMQUAD_H
