/*
 * Builds and places the picture node of a bone. A skin is made from a sprite frame, an image file
 * or nothing, and records its display name when init succeeds. setSkinData turns bone-relative
 * placement data into node properties and a cached skin transform. updateArmatureTransform
 * combines that transform with the bone's into m_sTransform. updateTransform uses m_sTransform to
 * write the quad's corners in armature space and appends the quad to the atlas that setBone
 * picked.
 */
#include "extensions/editor/Armature/display/CCSkin.h"

#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"

namespace engine {
namespace extension {

namespace {

// Degrees per radian (180/pi): skew data is in radians, while node rotations are in degrees.
const float kRadiansToDegrees = 57.29577951308232f;

}  // namespace

CCSkin* CCSkin::create()
{
    auto* skin = new CCSkin();
    return autoreleasedIf(skin, skin->init());
}

CCSkin* CCSkin::create(const char* fileName)
{
    auto* skin = new CCSkin();
    return autoreleasedIf(skin, skin->initWithFile(fileName));
}

CCSkin* CCSkin::createWithSpriteFrameName(const char* name)
{
    auto* skin = new CCSkin();
    return autoreleasedIf(skin, skin->initWithSpriteFrameName(name));
}

CCSkin::CCSkin()
{
    // Identity until setSkinData runs, so an earlier updateArmatureTransform yields the bone's
    // transform alone.
    m_tSkinTransform = CCAffineTransformMakeIdentity();
}

bool CCSkin::initWithSpriteFrameName(const char* name)
{
    if (name == nullptr) {
        return false;
    }
    bool ready = false;
    // The sprite-frame cache is tried first; otherwise the name is loaded as an image and the
    // whole texture is used, e.g. a 64x32 texture gives rect (0, 0, 64, 32).
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        ready = initWithSpriteFrame(frame);
    } else if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(name)) {
        const CCSize size = texture->getContentSize();
        ready = initWithTexture(texture, CCRect(0, 0, size.width, size.height));
    }
    // The name is kept only on success, so a failed init leaves it empty.
    if (ready) {
        m_strDisplayName = name;
    }
    return ready;
}

bool CCSkin::initWithFile(const char* fileName)
{
    const bool ready = CCSprite::initWithFile(fileName);
    if (ready) {
        m_strDisplayName = fileName;
    }
    return ready;
}

void CCSkin::setSkinData(const CCBaseData& data)
{
    // Skew X becomes rotation X, and skew Y, negated, becomes rotation Y.
    m_sSkinData.copy(&data);
    setScaleX(m_sSkinData.scaleX);
    setScaleY(m_sSkinData.scaleY);
    setRotationX(m_sSkinData.skewX * kRadiansToDegrees);
    setRotationY(-m_sSkinData.skewY * kRadiansToDegrees);
    setPosition(CCPoint(m_sSkinData.x, m_sSkinData.y));
    // The node transform is read only after every property is set, so it captures this placement
    // relative to the bone; the armature-space transform is then refreshed from it.
    m_tSkinTransform = nodeToParentTransform();
    updateArmatureTransform();
}

void CCSkin::setBone(CCBone* bone)
{
    m_pBone = bone;
    // Without a bone or an armature the atlas is left as it was. The texture must already be set,
    // since the armature picks the atlas that matches it.
    m_pArmature = bone != nullptr ? bone->getArmature() : nullptr;
    if (m_pArmature != nullptr) {
        setTextureAtlas(m_pArmature->getTexureAtlasWithTexture(getTexture()));
    }
}

void CCSkin::updateArmatureTransform()
{
    if (m_pBone == nullptr) {
        return;
    }
    // The node's own transform is left clean so that the bounding box reads this one.
    m_sTransform = CCAffineTransformConcat(m_tSkinTransform, m_pBone->nodeToArmatureTransform());
}

void CCSkin::updateTransform()
{
    // A hidden skin still appends a quad, collapsed to the origin, so it draws nothing.
    if (!m_bVisible) {
        m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices =
            m_sQuad.tr.vertices = {0, 0, 0};
    } else {
        // Each corner is the offset position plus the rect size, mapped by x' = a*x + c*y + tx and
        // y' = b*x + d*y + ty.
        const CCAffineTransform& t = m_sTransform;
        const float x1 = m_obOffsetPosition.x;
        const float y1 = m_obOffsetPosition.y;
        const float x2 = x1 + m_obRect.extent.width;
        const float y2 = y1 + m_obRect.extent.height;
        const float z = m_fVertexZ;
        m_sQuad.bl.vertices = {t.a * x1 + t.c * y1 + t.tx, t.b * x1 + t.d * y1 + t.ty, z};
        m_sQuad.br.vertices = {t.a * x2 + t.c * y1 + t.tx, t.b * x2 + t.d * y1 + t.ty, z};
        m_sQuad.tl.vertices = {t.a * x1 + t.c * y2 + t.tx, t.b * x1 + t.d * y2 + t.ty, z};
        m_sQuad.tr.vertices = {t.a * x2 + t.c * y2 + t.tx, t.b * x2 + t.d * y2 + t.ty, z};
    }
    if (m_pobTextureAtlas != nullptr) {
        // Passing the atlas's current quad total as the index puts this quad after those already
        // written this frame.
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_pobTextureAtlas->getTotalQuads());
    }
}

CCAffineTransform CCSkin::nodeToWorldTransform()
{
    // The world transform is the armature-space transform followed by the armature's own; a skin
    // outside an armature uses the plain sprite's.
    if (m_pArmature == nullptr) {
        return CCSprite::nodeToWorldTransform();
    }
    return CCAffineTransformConcat(m_sTransform, m_pArmature->nodeToWorldTransform());
}

}  // namespace extension
}  // namespace engine
