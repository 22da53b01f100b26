#ifndef ENGINE_PARTICLE_NODES_CCPARTICLESYSTEM_H
#define ENGINE_PARTICLE_NODES_CCPARTICLESYSTEM_H

#include <string>

#include "engine/base_nodes/CCNode.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/sprite_nodes/CCTextureProtocol.h"

namespace engine {

class CCDictionary;
class CCParticleBatchNode;
class CCTexture2D;

typedef enum {
    // Particles stay where they were emitted in world space.
    kCCParticlePositionFree,
    // Particles stay where they were emitted relative to the node's parent.
    kCCParticlePositionRelative,
    // Particles move with the node.
    kCCParticlePositionGrouped,
} tCCPositionType;

enum {
    kCCParticleEmitterGravity = 0,
    kCCParticleEmitterRadius = 1,
};

enum {
    kCCParticleDurationInfinite = -1,
    kCCParticleSizeSameAsStart = -1,
    kCCParticleRadiusSameAsStart = -1,
};

// The most particles one system holds: its quads are drawn with 16-bit indices, four vertices a
// quad.
const unsigned int kCCParticleMaxTotalParticles = 16384;

// One simulated particle.
struct sCCParticle {
    CCPoint pos;
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;
    // Gravity mode.
    CCPoint direction;
    float radialAccel;
    float tangentialAccel;
    // Radius mode.
    float angle;
    float degreesPerSecond;
    float radius;
    float deltaRadius;
};

// The emitter of a particle effect: spawns particles at a rate with randomised start and end
// values, moves them in gravity or radius mode, ages and retires them. It draws nothing itself;
// CCParticleSystemQuad turns the live particles into quads through updateQuadWithParticle and
// postStep. Randomness comes from the C library's rand(), which the engine never seeds.
class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    CCParticleSystem();
    ~CCParticleSystem() override;

    // Loads a particle property list; false when the file is missing or not a property list, or
    // the description is unusable (see initWithDictionary). The texture file named in the list
    // is looked for in the list's folder.
    bool initWithFile(const char* plistFile);
    // False when the particles cannot be allocated (more than kCCParticleMaxTotalParticles
    // included), the emitter type is neither 0 nor 1, or an embedded image cannot be decoded.
    bool initWithDictionary(CCDictionary* dictionary, const char* dirname);

    bool init() override;
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // False when the system is full.
    bool addParticle();
    void initParticle(sCCParticle* particle);
    // Emits anew from the start; every live particle dies at the next update.
    void resetSystem();
    // Whether every particle slot holds a live particle.
    bool isFull() const { return m_uParticleCount == m_uTotalParticles; }

    void update(float dt) override;
    virtual void updateWithNoTime();
    virtual void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition);
    virtual void postStep();
    virtual void updateBlendFunc();

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setRotation(float rotation) override;

    virtual CCParticleBatchNode* getBatchNode() { return m_pBatchNode; }
    virtual void setBatchNode(CCParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex() { return m_uAtlasIndex; }
    virtual void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
    virtual unsigned int getParticleCount() { return m_uParticleCount; }
    virtual float getDuration() { return m_fDuration; }
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const CCPoint& getSourcePosition() { return m_tSourcePosition; }
    virtual void setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
    virtual const CCPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const CCPoint& posVar) { m_tPosVar = posVar; }
    virtual float getLife() { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float lifeVar) { m_fLifeVar = lifeVar; }
    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float angleVar) { m_fAngleVar = angleVar; }

    virtual const CCPoint& getGravity() { return modeA.gravity; }
    virtual void setGravity(const CCPoint& gravity) { modeA.gravity = gravity; }
    virtual float getSpeed() { return modeA.speed; }
    virtual void setSpeed(float speed) { modeA.speed = speed; }
    virtual float getSpeedVar() { return modeA.speedVar; }
    virtual void setSpeedVar(float speedVar) { modeA.speedVar = speedVar; }
    virtual float getTangentialAccel() { return modeA.tangentialAccel; }
    virtual void setTangentialAccel(float accel) { modeA.tangentialAccel = accel; }
    virtual float getTangentialAccelVar() { return modeA.tangentialAccelVar; }
    virtual void setTangentialAccelVar(float accelVar) { modeA.tangentialAccelVar = accelVar; }
    virtual float getRadialAccel() { return modeA.radialAccel; }
    virtual void setRadialAccel(float accel) { modeA.radialAccel = accel; }
    virtual float getRadialAccelVar() { return modeA.radialAccelVar; }
    virtual void setRadialAccelVar(float accelVar) { modeA.radialAccelVar = accelVar; }
    virtual bool getRotationIsDir() { return modeA.rotationIsDir; }
    virtual void setRotationIsDir(bool rotationIsDir) { modeA.rotationIsDir = rotationIsDir; }

    virtual float getStartRadius() { return modeB.startRadius; }
    virtual void setStartRadius(float radius) { modeB.startRadius = radius; }
    virtual float getStartRadiusVar() { return modeB.startRadiusVar; }
    virtual void setStartRadiusVar(float radiusVar) { modeB.startRadiusVar = radiusVar; }
    virtual float getEndRadius() { return modeB.endRadius; }
    virtual void setEndRadius(float radius) { modeB.endRadius = radius; }
    virtual float getEndRadiusVar() { return modeB.endRadiusVar; }
    virtual void setEndRadiusVar(float radiusVar) { modeB.endRadiusVar = radiusVar; }
    virtual float getRotatePerSecond() { return modeB.rotatePerSecond; }
    virtual void setRotatePerSecond(float degrees) { modeB.rotatePerSecond = degrees; }
    virtual float getRotatePerSecondVar() { return modeB.rotatePerSecondVar; }
    virtual void setRotatePerSecondVar(float degrees) { modeB.rotatePerSecondVar = degrees; }

    virtual bool isActive() { return m_bIsActive; }
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);

    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float size) { m_fStartSize = size; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float sizeVar) { m_fStartSizeVar = sizeVar; }
    virtual float getEndSize() { return m_fEndSize; }
    virtual void setEndSize(float size) { m_fEndSize = size; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float sizeVar) { m_fEndSizeVar = sizeVar; }
    virtual const ccColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const ccColor4F& color) { m_tStartColor = color; }
    virtual const ccColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const ccColor4F& color) { m_tStartColorVar = color; }
    virtual const ccColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const ccColor4F& color) { m_tEndColor = color; }
    virtual const ccColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const ccColor4F& color) { m_tEndColorVar = color; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float spin) { m_fStartSpin = spin; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float spinVar) { m_fStartSpinVar = spinVar; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float spin) { m_fEndSpin = spin; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float spinVar) { m_fEndSpinVar = spinVar; }
    virtual float getEmissionRate() { return m_fEmissionRate; }
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
    virtual void setTotalParticles(unsigned int totalParticles)
    {
        m_uTotalParticles = totalParticles;
    }

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override;

    virtual bool getOpacityModifyRGB() { return m_bOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool opacityModifyRGB)
    {
        m_bOpacityModifyRGB = opacityModifyRGB;
    }
    virtual tCCPositionType getPositionType() { return m_ePositionType; }
    virtual void setPositionType(tCCPositionType type) { m_ePositionType = type; }
    virtual bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setAutoRemoveOnFinish(bool autoRemove) { m_bIsAutoRemoveOnFinish = autoRemove; }
    virtual int getEmitterMode() { return m_nEmitterMode; }
    virtual void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    // The particle record at an index below the allocated count; for inspection.
    const sCCParticle& particleAt(unsigned int index) const { return m_pParticles[index]; }
    float getElapsed() const { return m_fElapsed; }
    float getEmitCounter() const { return m_fEmitCounter; }
    // How many particles the last update handed to updateQuadWithParticle.
    unsigned int getParticleIndex() const { return m_uParticleIdx; }

protected:
    // Whether a capacity can be allocated; logs the refusal of one above the cap.
    static bool isAllowedCapacity(unsigned int numberOfParticles);
    // Loads the texture the dictionary names, or its embedded image; false when embedded image
    // data cannot be decoded.
    bool loadTexture(CCDictionary* dictionary, const std::string& dirname);
    bool loadEmbeddedImage(const std::string& base64Text, const std::string& cacheKey);
    void readGravityMode(CCDictionary* dictionary);
    void readRadiusMode(CCDictionary* dictionary);
    void moveParticle(sCCParticle* particle, float dt);
    // Retires the particle at the index; false when the system removed itself from its parent.
    bool retireParticle(unsigned int index);

    float m_fElapsed;

    struct {
        CCPoint gravity;
        float speed;
        float speedVar;
        float tangentialAccel;
        float tangentialAccelVar;
        float radialAccel;
        float radialAccelVar;
        bool rotationIsDir;
    } modeA;

    struct {
        float startRadius;
        float startRadiusVar;
        float endRadius;
        float endRadiusVar;
        float rotatePerSecond;
        float rotatePerSecondVar;
    } modeB;

    sCCParticle* m_pParticles;
    float m_fEmitCounter;
    unsigned int m_uParticleIdx;
    CCParticleBatchNode* m_pBatchNode;
    unsigned int m_uAtlasIndex;
    unsigned int m_uAllocatedParticles;
    bool m_bIsActive;
    unsigned int m_uParticleCount;
    float m_fDuration;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife;
    float m_fLifeVar;
    float m_fAngle;
    float m_fAngleVar;
    float m_fStartSize;
    float m_fStartSizeVar;
    float m_fEndSize;
    float m_fEndSizeVar;
    ccColor4F m_tStartColor;
    ccColor4F m_tStartColorVar;
    ccColor4F m_tEndColor;
    ccColor4F m_tEndColorVar;
    float m_fStartSpin;
    float m_fStartSpinVar;
    float m_fEndSpin;
    float m_fEndSpinVar;
    float m_fEmissionRate;
    unsigned int m_uTotalParticles;
    CCTexture2D* m_pTexture;
    ccBlendFunc m_tBlendFunc;
    bool m_bOpacityModifyRGB;
    tCCPositionType m_ePositionType;
    bool m_bIsAutoRemoveOnFinish;
    int m_nEmitterMode;
};

}  // namespace engine

#endif  // ENGINE_PARTICLE_NODES_CCPARTICLESYSTEM_H
