// Sections, in order; each starts at a "// ---- " line:
//   Helpers: randomness and property-list values
//   Construction
//   Loading a property list: modes and texture
//   Capacity
//   Emitting, moving and retiring particles
//   Texture and blending

#include "engine/particle_nodes/CCParticleSystem.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/particle_nodes/CCParticleBatchNode.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/support/base64.h"
#include "engine/support/zip_support/ZipUtils.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

namespace engine {

// ---- Helpers: randomness and property-list values

namespace {

// Angles are read in degrees (angle, rotatePerSecond) and converted with these constants;
// rotationIsDir converts back to degrees.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// A symmetric random factor in [-1, 1), drawn afresh for every use.
float randomMinus1To1()
{
    // Every call takes the next value from the C library's shared rand sequence, so seeding it
    // with srand makes runs repeat.
    return 2.0f * (static_cast<float>(std::rand()) * 4.656612873077393e-10f) - 1.0f;
}

float varied(float value, float variance)
{
    // Example: value 10 with variance 2 gives a result in [8, 12).
    return value + variance * randomMinus1To1();
}

// A change spread over a life; a particle with no life dies before the rate is used.
float perSecond(float change, float timeToLive)
{
    // Example: a change of -1 over a 2-second life gives -0.5 per second.
    return timeToLive > 0 ? change / timeToLive : 0;
}

ccColor4F variedColor(const ccColor4F& color, const ccColor4F& variance)
{
    ccColor4F result;
    // Each channel is varied on its own and then clamped, so a variance that would push alpha to
    // 1.3 yields 1.
    result.r = clampf(varied(color.r, variance.r), 0, 1);
    result.g = clampf(varied(color.g, variance.g), 0, 1);
    result.b = clampf(varied(color.b, variance.b), 0, 1);
    result.a = clampf(varied(color.a, variance.a), 0, 1);
    return result;
}

float floatFor(CCDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->floatValue();
}

int intFor(CCDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->intValue();
}

ccColor4F colorFor(CCDictionary* dictionary, const std::string& prefix)
{
    // The channels come from keys made of the prefix followed by Red, Green, Blue and Alpha; for
    // example, startColorRed.
    return ccColor4F{floatFor(dictionary, (prefix + "Red").c_str()),
                     floatFor(dictionary, (prefix + "Green").c_str()),
                     floatFor(dictionary, (prefix + "Blue").c_str()),
                     floatFor(dictionary, (prefix + "Alpha").c_str())};
}

bool isBlend(const ccBlendFunc& blend, GLenum source, GLenum destination)
{
    return blend.src == source && blend.dst == destination;
}

// The texture file in the property list's folder: the list's folder wins over any folder the
// name carries.
std::string textureNameInFolder(const std::string& name, const std::string& dirname)
{
    // With dirname "fx/": "smoke.png" becomes "fx/smoke.png", "old/smoke.png" becomes
    // "fx/smoke.png", and "fx/smoke.png" stays as it is. An empty dirname drops any folder in the
    // name, and an empty name comes back as dirname itself.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        return dirname + name;
    }
    if (name.substr(0, slash + 1) != dirname) {
        return dirname + name.substr(slash + 1);
    }
    return name;
}

}  // namespace

// ---- Construction

CCParticleSystem::CCParticleSystem()
    : m_fElapsed(0),
      modeA(),
      modeB(),
      m_pParticles(nullptr),
      m_fEmitCounter(0),
      m_uParticleIdx(0),
      m_pBatchNode(nullptr),
      m_uAtlasIndex(0),
      m_uAllocatedParticles(0),
      m_bIsActive(true),
      m_uParticleCount(0),
      m_fDuration(0),
      m_tSourcePosition(CCPointZero),
      m_tPosVar(CCPointZero),
      m_fLife(0),
      m_fLifeVar(0),
      m_fAngle(0),
      m_fAngleVar(0),
      m_fStartSize(0),
      m_fStartSizeVar(0),
      m_fEndSize(0),
      m_fEndSizeVar(0),
      m_tStartColor(),
      m_tStartColorVar(),
      m_tEndColor(),
      m_tEndColorVar(),
      m_fStartSpin(0),
      m_fStartSpinVar(0),
      m_fEndSpin(0),
      m_fEndSpinVar(0),
      m_fEmissionRate(0),
      m_uTotalParticles(0),
      m_pTexture(nullptr),
      m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_bOpacityModifyRGB(false),
      m_ePositionType(kCCParticlePositionFree),
      m_bIsAutoRemoveOnFinish(false),
      m_nEmitterMode(kCCParticleEmitterGravity)
{
}

CCParticleSystem::~CCParticleSystem()
{
    // The particle block comes from calloc in initWithTotalParticles, so it is returned with free.
    // free of null does nothing for a system that was never initialised.
    std::free(m_pParticles);
    releaseIfSet(m_pTexture);
}

bool CCParticleSystem::init()
{
    // A plain init makes room for 150 particles.
    return initWithTotalParticles(150);
}

// ---- Loading a property list: modes and texture

bool CCParticleSystem::initWithFile(const char* plistFile)
{
    if (!plistFile) {
        return false;
    }
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFileThreadSafe(fullPath.c_str());
    if (!dictionary) {
        return false;
    }
    const std::string file(plistFile);
    const size_t slash = file.rfind('/');
    // Example: "fx/smoke.plist" gives dirname "fx/"; a bare "smoke.plist" gives an empty one.
    const std::string dirname = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const bool loaded = initWithDictionary(dictionary, dirname.c_str());
    // The dictionary is released once loading ends, whether or not loading succeeded.
    dictionary->release();
    return loaded;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname)
{
    // The capacity is set first because initWithTotalParticles resets the blend function and the
    // emitter mode, which the reads below then overwrite.
    const auto maxParticles = static_cast<unsigned int>(intFor(dictionary, "maxParticles"));
    if (!initWithTotalParticles(maxParticles)) {
        return false;
    }
    m_fAngle = floatFor(dictionary, "angle");
    m_fAngleVar = floatFor(dictionary, "angleVariance");
    m_fDuration = floatFor(dictionary, "duration");
    m_tBlendFunc.src = static_cast<GLenum>(intFor(dictionary, "blendFuncSource"));
    m_tBlendFunc.dst = static_cast<GLenum>(intFor(dictionary, "blendFuncDestination"));
    m_tStartColor = colorFor(dictionary, "startColor");
    m_tStartColorVar = colorFor(dictionary, "startColorVariance");
    m_tEndColor = colorFor(dictionary, "finishColor");
    m_tEndColorVar = colorFor(dictionary, "finishColorVariance");
    m_fStartSize = floatFor(dictionary, "startParticleSize");
    m_fStartSizeVar = floatFor(dictionary, "startParticleSizeVariance");
    m_fEndSize = floatFor(dictionary, "finishParticleSize");
    m_fEndSizeVar = floatFor(dictionary, "finishParticleSizeVariance");
    const float x = floatFor(dictionary, "sourcePositionx");
    const float y = floatFor(dictionary, "sourcePositiony");
    // The source position moves the node itself; m_tSourcePosition, where particles are born, is
    // not touched here.
    setPosition(CCPoint(x, y));
    m_tPosVar.x = floatFor(dictionary, "sourcePositionVariancex");
    m_tPosVar.y = floatFor(dictionary, "sourcePositionVariancey");
    m_fStartSpin = floatFor(dictionary, "rotationStart");
    m_fStartSpinVar = floatFor(dictionary, "rotationStartVariance");
    m_fEndSpin = floatFor(dictionary, "rotationEnd");
    m_fEndSpinVar = floatFor(dictionary, "rotationEndVariance");

    // Any emitter type other than gravity or radius fails the load, after the capacity and the
    // common fields have already been set.
    m_nEmitterMode = intFor(dictionary, "emitterType");
    if (m_nEmitterMode == kCCParticleEmitterGravity) {
        readGravityMode(dictionary);
    } else if (m_nEmitterMode == kCCParticleEmitterRadius) {
        readRadiusMode(dictionary);
    } else {
        return false;
    }

    // Example: 100 particles living 2 seconds give an emission rate of 50 per second, so the pool
    // refills about as fast as particles die.
    m_fLife = floatFor(dictionary, "particleLifespan");
    m_fLifeVar = floatFor(dictionary, "particleLifespanVariance");
    // Without a life there is nothing to spread the particles over.
    m_fEmissionRate = m_fLife != 0 ? static_cast<float>(m_uTotalParticles) / m_fLife : 0;

    // A system that already belongs to a batch loads no texture of its own and keeps the blend
    // function read above.
    if (m_pBatchNode) {
        return true;
    }
    // Cleared before loading so that setTexture, through updateBlendFunc, decides it again for the
    // new texture.
    m_bOpacityModifyRGB = false;
    return loadTexture(dictionary, dirname ? dirname : "");
}

void CCParticleSystem::readGravityMode(CCDictionary* dictionary)
{
    modeA.gravity.x = floatFor(dictionary, "gravityx");
    modeA.gravity.y = floatFor(dictionary, "gravityy");
    modeA.speed = floatFor(dictionary, "speed");
    modeA.speedVar = floatFor(dictionary, "speedVariance");
    modeA.radialAccel = floatFor(dictionary, "radialAcceleration");
    modeA.radialAccelVar = floatFor(dictionary, "radialAccelVariance");
    modeA.tangentialAccel = floatFor(dictionary, "tangentialAcceleration");
    modeA.tangentialAccelVar = floatFor(dictionary, "tangentialAccelVariance");
    modeA.rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
}

void CCParticleSystem::readRadiusMode(CCDictionary* dictionary)
{
    // The list's maxRadius is where particles start and minRadius is where they end; the end
    // variance is always 0.
    modeB.startRadius = floatFor(dictionary, "maxRadius");
    modeB.startRadiusVar = floatFor(dictionary, "maxRadiusVariance");
    modeB.endRadius = floatFor(dictionary, "minRadius");
    modeB.endRadiusVar = 0;
    modeB.rotatePerSecond = floatFor(dictionary, "rotatePerSecond");
    modeB.rotatePerSecondVar = floatFor(dictionary, "rotatePerSecondVariance");
}

bool CCParticleSystem::loadTexture(CCDictionary* dictionary, const std::string& dirname)
{
    const std::string textureName =
        textureNameInFolder(dictionary->valueForKey("textureFileName")->getCString(), dirname);
    CCTexture2D* texture = nullptr;
    if (!textureName.empty()) {
        CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
        // Popup notification is off only around this lookup, so a missing file falls through to
        // the embedded image without a notice; the earlier setting is put back afterwards.
        const bool notify = fileUtils->isPopupNotify();
        fileUtils->setPopupNotify(false);
        texture = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
        fileUtils->setPopupNotify(notify);
    }
    if (texture) {
        setTexture(texture);
        return true;
    }
    const std::string imageData = dictionary->valueForKey("textureImageData")->getCString();
    // Neither a file nor embedded data still counts as loaded, and leaves the system without a
    // texture.
    if (imageData.empty()) {
        return true;
    }
    // The texture name becomes the cache key for the embedded image, even when no file exists
    // under that name.
    return loadEmbeddedImage(imageData, textureName);
}

bool CCParticleSystem::loadEmbeddedImage(const std::string& base64Text, const std::string& cacheKey)
{
    unsigned char* decoded = nullptr;
    // The embedded image is base64 text of compressed data: it is first decoded, then inflated.
    const int decodedLength =
        base64Decode(reinterpret_cast<const unsigned char*>(base64Text.data()),
                     static_cast<unsigned int>(base64Text.size()), &decoded);
    unsigned char* inflated = nullptr;
    const int inflatedLength =
        decodedLength > 0 ? ZipUtils::ccInflateMemory(
                                decoded, static_cast<unsigned int>(decodedLength), &inflated)
                          : 0;
    // The decoded buffer is freed as soon as inflation ends, on success and on failure.
    std::free(decoded);
    if (inflatedLength <= 0) {
        // Freeing here covers a buffer allocated before inflation failed; free of null does
        // nothing.
        std::free(inflated);
        return false;
    }
    CCImage* image = new CCImage();
    const bool decodedImage =
        image->initWithImageData(inflated, inflatedLength, CCImage::kFmtUnKnown, 0, 0, 8);
    std::free(inflated);
    CCTexture2D* texture =
        decodedImage ? CCTextureCache::sharedTextureCache()->addUIImage(image, cacheKey.c_str())
                     : nullptr;
    // The image is released on both paths, whether or not a texture was made from it.
    image->release();
    if (!texture) {
        return false;
    }
    setTexture(texture);
    return true;
}

// ---- Capacity

bool CCParticleSystem::isAllowedCapacity(unsigned int numberOfParticles)
{
    // Capacities above kCCParticleMaxTotalParticles are refused with a log line; zero is allowed.
    if (numberOfParticles > kCCParticleMaxTotalParticles) {
        CCLog("particle system of %u particles refused: at most %u fit", numberOfParticles,
              kCCParticleMaxTotalParticles);
        return false;
    }
    return true;
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!isAllowedCapacity(numberOfParticles)) {
        return false;
    }
    m_uTotalParticles = numberOfParticles;
    // Any earlier particle block is freed first, so a second call replaces the pool instead of
    // adding to it.
    std::free(m_pParticles);
    m_pParticles = static_cast<sCCParticle*>(
        std::calloc(std::max(numberOfParticles, 1u), sizeof(sCCParticle)));
    if (!m_pParticles) {
        m_uAllocatedParticles = 0;
        return false;
    }
    m_uAllocatedParticles = numberOfParticles;
    // Inside a batch, slot i draws into quad i of the system's run in the atlas.
    if (m_pBatchNode) {
        for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
            m_pParticles[i].atlasIndex = i;
        }
    }
    m_bIsActive = true;
    m_tBlendFunc = ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_ePositionType = kCCParticlePositionFree;
    m_nEmitterMode = kCCParticleEmitterGravity;
    m_bIsAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(1);
    return true;
}

// ---- Emitting, moving and retiring particles

bool CCParticleSystem::addParticle()
{
    if (isFull()) {
        return false;
    }
    // A new particle always goes into the slot just after the live ones, so live particles stay
    // packed at the front.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

void CCParticleSystem::initParticle(sCCParticle* particle)
{
    // A negative varied life is clamped to 0, and such a particle is retired on its first update,
    // even one with dt 0.
    particle->timeToLive = std::max(0.0f, varied(m_fLife, m_fLifeVar));
    const float timeToLive = particle->timeToLive;

    particle->pos.x = varied(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = varied(m_tSourcePosition.y, m_tPosVar.y);

    // Example: start alpha 1 and end alpha 0 over a 2-second life give deltaColor.a = -0.5, a
    // linear fade.
    const ccColor4F start = variedColor(m_tStartColor, m_tStartColorVar);
    const ccColor4F end = variedColor(m_tEndColor, m_tEndColorVar);
    particle->color = start;
    particle->deltaColor.r = perSecond(end.r - start.r, timeToLive);
    particle->deltaColor.g = perSecond(end.g - start.g, timeToLive);
    particle->deltaColor.b = perSecond(end.b - start.b, timeToLive);
    particle->deltaColor.a = perSecond(end.a - start.a, timeToLive);

    const float startSize = std::max(0.0f, varied(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    // When the end size equals the same-as-start marker, the size stays constant and no end
    // variance is drawn.
    if (m_fEndSize == kCCParticleSizeSameAsStart) {
        particle->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, varied(m_fEndSize, m_fEndSizeVar));
        particle->deltaSize = perSecond(endSize - startSize, timeToLive);
    }

    const float startSpin = varied(m_fStartSpin, m_fStartSpinVar);
    const float endSpin = varied(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = perSecond(endSpin - startSpin, timeToLive);

    // Free particles record the emitter's world position and relative ones its local position;
    // grouped ones leave startPos as it was.
    if (m_ePositionType == kCCParticlePositionFree) {
        particle->startPos = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCParticlePositionRelative) {
        particle->startPos = getPosition();
    }

    // One angle drawn per particle serves both modes: it is the launch direction in gravity mode
    // and the start of the orbit in radius mode.
    const float angle = varied(m_fAngle, m_fAngleVar) * kDegreesToRadians;
    if (m_nEmitterMode == kCCParticleEmitterGravity) {
        const float speed = varied(modeA.speed, modeA.speedVar);
        // Example: an angle of 90 degrees and a speed of 10 give the direction (0, 10), straight
        // up.
        particle->direction = CCPoint(std::cos(angle), std::sin(angle)) * speed;
        particle->radialAccel = varied(modeA.radialAccel, modeA.radialAccelVar);
        particle->tangentialAccel = varied(modeA.tangentialAccel, modeA.tangentialAccelVar);
        if (modeA.rotationIsDir) {
            // The launch direction sets the start rotation, replacing the spin drawn above.
            particle->rotation = -ccpToAngle(particle->direction) * kRadiansToDegrees;
        }
    } else {
        const float startRadius = varied(modeB.startRadius, modeB.startRadiusVar);
        const float endRadius = varied(modeB.endRadius, modeB.endRadiusVar);
        particle->radius = startRadius;
        // The marker test uses the configured end radius, not the varied one, so a marker value
        // keeps every particle's radius fixed.
        particle->deltaRadius = modeB.endRadius == kCCParticleRadiusSameAsStart
                                    ? 0
                                    : perSecond(endRadius - startRadius, timeToLive);
        particle->angle = angle;
        particle->degreesPerSecond =
            varied(modeB.rotatePerSecond, modeB.rotatePerSecondVar) * kDegreesToRadians;
    }
}

void CCParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    // Live particles are not removed here. Their time is set to 0, so the next update retires each
    // one, and emission starts over.
    for (unsigned int i = 0; i < m_uParticleCount; ++i) {
        m_pParticles[i].timeToLive = 0;
    }
}

void CCParticleSystem::update(float dt)
{
    // A zero rate, as set for a zero life, turns emission off altogether.
    if (m_bIsActive && m_fEmissionRate != 0) {
        const float rate = 1.0f / m_fEmissionRate;
        if (m_uParticleCount < m_uTotalParticles) {
            // Time is banked only while there is room, so a full pool does not build up a burst
            // for later.
            m_fEmitCounter += dt;
        }
        // Example: a rate of 50 per second gives an interval of 0.02. A 0.05-second frame with
        // nothing banked emits 2 particles and leaves 0.01 banked.
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // Past the duration, emission stops until resetSystem; live particles keep moving and
        // dying.
        if (m_fDuration != kCCParticleDurationInfinite && m_fDuration < m_fElapsed) {
            m_bIsActive = false;
            m_fElapsed = m_fDuration;
            m_fEmitCounter = 0;
        }
    }

    m_uParticleIdx = 0;
    // Grouped particles keep the zero reference, so they move with the node as one group.
    CCPoint reference = CCPointZero;
    if (m_ePositionType == kCCParticlePositionFree) {
        reference = convertToWorldSpace(CCPointZero);
    } else if (m_ePositionType == kCCParticlePositionRelative) {
        reference = getPosition();
    }

    if (isVisible()) {
        // m_uParticleIdx advances only past live particles. A retired slot is refilled from the
        // end, so the same index is checked again.
        while (m_uParticleIdx < m_uParticleCount) {
            sCCParticle* particle = &m_pParticles[m_uParticleIdx];
            particle->timeToLive -= dt;
            if (particle->timeToLive > 0) {
                moveParticle(particle, dt);
                CCPoint drawPosition = particle->pos;
                if (m_ePositionType != kCCParticlePositionGrouped) {
                    // Subtracting how far the reference has moved since birth leaves particles
                    // where they were emitted while the emitter moves on. Example: born at
                    // reference (100, 0) with the emitter now at (150, 0), a particle is drawn 50
                    // to the left of its own pos.
                    drawPosition = particle->pos - (reference - particle->startPos);
                }
                if (m_pBatchNode) {
                    // In a batch the quads are drawn in the batch's space, so the system's own
                    // position is added.
                    drawPosition = drawPosition + getPosition();
                }
                updateQuadWithParticle(particle, drawPosition);
                ++m_uParticleIdx;
            } else if (!retireParticle(m_uParticleIdx)) {
                // False means the last particle has gone and the system may already be removed and
                // destroyed, so update returns without touching any member.
                return;
            }
        }
    }
    if (!m_pBatchNode) {
        // A batched system leaves drawing to its batch, so the post-step runs only for a system
        // that draws itself.
        postStep();
    }
}

void CCParticleSystem::moveParticle(sCCParticle* particle, float dt)
{
    if (m_nEmitterMode == kCCParticleEmitterGravity) {
        CCPoint radial = CCPointZero;
        // At the origin there is no radial direction, so radial and tangential accelerations do
        // nothing there.
        if (particle->pos.x != 0 || particle->pos.y != 0) {
            radial = ccpNormalize(particle->pos);
        }
        // The tangent is the radial direction turned a quarter turn counter-clockwise.
        const CCPoint tangential(-radial.y, radial.x);
        const CCPoint acceleration =
            radial * particle->radialAccel + tangential * particle->tangentialAccel + modeA.gravity;
        particle->direction = particle->direction + acceleration * dt;
        // The velocity is updated before the position, so this step's acceleration already moves
        // the particle.
        particle->pos = particle->pos + particle->direction * dt;
    } else {
        particle->angle += particle->degreesPerSecond * dt;
        particle->radius += particle->deltaRadius * dt;
        // The position is rebuilt from the angle and the radius on each step; the minus signs put
        // angle 0 on the negative x side.
        particle->pos.x = -std::cos(particle->angle) * particle->radius;
        particle->pos.y = -std::sin(particle->angle) * particle->radius;
    }
    // Colour is not clamped here. At the per-second rates it reaches the end colour just as the
    // life runs out.
    particle->color.r += particle->deltaColor.r * dt;
    particle->color.g += particle->deltaColor.g * dt;
    particle->color.b += particle->deltaColor.b * dt;
    particle->color.a += particle->deltaColor.a * dt;
    // Size never goes below 0, even when a large dt overshoots the planned shrink.
    particle->size = std::max(0.0f, particle->size + particle->deltaSize * dt);
    particle->rotation += particle->deltaRotation * dt;
}

bool CCParticleSystem::retireParticle(unsigned int index)
{
    // Retiring copies the last live particle into the freed slot, so live particles stay packed at
    // the front.
    const unsigned int last = m_uParticleCount - 1;
    // The dead particle's quad index is read before the copy overwrites it with the last
    // particle's index.
    const unsigned int freedQuad = m_pParticles[index].atlasIndex;
    if (index != last) {
        m_pParticles[index] = m_pParticles[last];
    }
    if (m_pBatchNode) {
        // Example: with the system at batch offset 100 and dead quad 7, batch quad 107 is
        // collapsed.
        m_pBatchNode->disableParticle(m_uAtlasIndex + freedQuad);
        // The freed slot takes the dead particle's quad, so quads stay one per slot.
        m_pParticles[last].atlasIndex = freedQuad;
    }
    --m_uParticleCount;
    // Auto-removal happens only when the last live particle is gone.
    if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
        unscheduleUpdate();
        if (CCNode* parent = getParent()) {
            // May destroy this system: nothing of it is touched afterwards.
            parent->removeChild(this, true);
        }
        return false;
    }
    return true;
}

void CCParticleSystem::updateWithNoTime()
{
    update(0);
}

// update calls this once per live particle with its final draw position; here it does nothing.
void CCParticleSystem::updateQuadWithParticle(sCCParticle* /*particle*/,
                                              const CCPoint& /*newPosition*/)
{
}

// update calls this once per frame for a system outside a batch; here it does nothing.
void CCParticleSystem::postStep() {}

// ---- Texture and blending

void CCParticleSystem::setTexture(CCTexture2D* texture)
{
    // Setting the same texture again changes nothing, and the blend is not recomputed.
    if (m_pTexture == texture) {
        return;
    }
    assignRetained(m_pTexture, texture);
    updateBlendFunc();
}

void CCParticleSystem::updateBlendFunc()
{
    if (!m_pTexture) {
        return;
    }
    const bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    m_bOpacityModifyRGB = false;
    // Only the default ONE, ONE_MINUS_SRC_ALPHA pair is adjusted. A premultiplied texture keeps it
    // and turns on opacity-modified RGB; any other texture switches to SRC_ALPHA. Any other pair
    // is left as it is.
    if (isBlend(m_tBlendFunc, GL_ONE, GL_ONE_MINUS_SRC_ALPHA)) {
        if (premultiplied) {
            m_bOpacityModifyRGB = true;
        } else {
            m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        }
    }
}

void CCParticleSystem::setBlendFunc(ccBlendFunc blendFunc)
{
    // Setting the current pair again does nothing. A new pair goes through updateBlendFunc, which
    // may change it again if it is the default pair.
    if (!isBlend(m_tBlendFunc, blendFunc.src, blendFunc.dst)) {
        m_tBlendFunc = blendFunc;
        updateBlendFunc();
    }
}

bool CCParticleSystem::isBlendAdditive()
{
    return isBlend(m_tBlendFunc, GL_SRC_ALPHA, GL_ONE);
}

void CCParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE};
    } else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc = ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_tBlendFunc = ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void CCParticleSystem::setBatchNode(CCParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode) {
        return;
    }
    m_pBatchNode = batchNode;
    if (batchNode) {
        // Indices are renumbered 0..n-1 over the whole allocated block and are counted from the
        // system's own atlas index in the batch. Unlinking leaves them as they are.
        for (unsigned int i = 0; i < m_uAllocatedParticles; ++i) {
            m_pParticles[i].atlasIndex = i;
        }
    }
}

void CCParticleSystem::setScaleX(float scaleX)
{
    // These scale and rotation overrides only pass the value on to CCNode.
    CCNode::setScaleX(scaleX);
}

void CCParticleSystem::setScaleY(float scaleY)
{
    CCNode::setScaleY(scaleY);
}

void CCParticleSystem::setScale(float scale)
{
    CCNode::setScale(scale);
}

void CCParticleSystem::setRotation(float rotation)
{
    CCNode::setRotation(rotation);
}

}  // namespace engine
