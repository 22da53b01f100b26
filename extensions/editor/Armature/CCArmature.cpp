/*
 * Builds a skeleton of bones from the shared armature data manager and draws it. init looks up the
 * armature and animation data by name, createBone makes each bone together with its missing
 * ancestors, and the first frame of the first movement gives the starting pose. While the armature
 * is in the running scene, update steps the animation and then each top bone, and
 * nodeToParentTransform adds the offset point found by updateOffsetPoint so that the bounding box
 * sits at the anchor. Every bone is a direct child node of the armature, while the bone tree lives
 * in the bones' own parent and child links. draw walks the children in order and batches sprite
 * skins into texture atlases, which an armature inside a bone borrows from its host.
 */
#include "extensions/editor/Armature/CCArmature.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/effects/CCGrid.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCMissingAssets.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDecorativeDisplay.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/Armature/display/CCSkin.h"
#include "extensions/editor/Armature/physics/CCColliderDetector.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"

// Sections:
//   ---- creation          create, init, the bone tree built from the data
//   ---- bones             adding, finding, moving and removing bones
//   ---- the step          update, entering and leaving the running scene
//   ---- placement         the node transform with the offset point, bounding box
//   ---- drawing           visit, draw and the atlases of the bones' pictures

namespace engine {
namespace extension {

namespace {

const float kDegreesToRadians = 0.017453292519943295f;

// Whether making `bone` a child of `parent` would close a loop in the bone tree.
bool closesLoop(CCBone* bone, CCBone* parent)
{
    // A bone without children is below nobody: the common case, and the one a long chain being
    // built asks about for every link.
    CCArray* children = bone->getChildBones();
    if (children == nullptr || children->count() == 0) {
        return false;
    }
    // Walks up from the new parent: reaching the bone means it is already above that parent. For
    // example, hanging A below its grandchild C finds A two steps above C.
    for (CCBone* up = parent; up != nullptr; up = up->getParentBone()) {
        if (up == bone) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- creation

CCArmature* CCArmature::create(const char* name, const char* caller, int line)
{
    auto* armature = new CCArmature();
    const bool made = armature->init(name);
    if (!made) {
        // The caller and line passed in record where the missing armature was asked for.
        ccReportMissingAsset("armature", name, ccSourcePlace(caller, line));
    }
    return autoreleasedIf(armature, made);
}

CCArmature* CCArmature::create(const char* name, CCBone* parentBone)
{
    auto* armature = new CCArmature();
    return autoreleasedIf(armature, armature->init(name, parentBone));
}

CCArmature::CCArmature() = default;

CCArmature::~CCArmature()
{
    // Particle displays name this armature as their parent without being its children; they
    // must not reach back into it once it is gone.
    CCDictElement* element = nullptr;
    // Null only when init never ran.
    if (m_pBoneDic != nullptr) {
        CCDICT_FOREACH(m_pBoneDic, element)
        {
            auto* bone = static_cast<CCBone*>(element->getObject());
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            CCArray* displays = bone->getDisplayManager()->getDecorativeDisplayList();
            for (unsigned int i = 0; displays != nullptr && i < displays->count(); ++i) {
                CCNode* node =
                    static_cast<CCDecorativeDisplay*>(displays->objectAtIndex(i))->getDisplay();
                if (node != nullptr && node->getParent() == this) {
                    node->setParent(nullptr);
                }
            }
            // Bones that outlive the armature, held elsewhere, no longer point back at it.
            bone->setArmature(nullptr);
        }
        m_pBoneDic->removeAllObjects();
    }
    releaseIfSet(m_pBoneDic);
    releaseIfSet(m_pTopBoneList);
    releaseIfSet(m_pAnimation);
    releaseIfSet(m_pTextureAtlasDic);
    releaseIfSet(m_pArmatureData);
}

bool CCArmature::init()
{
    return init(nullptr);
}

bool CCArmature::init(const char* name, CCBone* parentBone)
{
    m_pParentBone = parentBone;
    return init(name);
}

bool CCArmature::init(const char* name)
{
    CCNodeRGBA::init();
    // Clears the children of an earlier init so init can run again on the same armature; the
    // containers below are likewise released and made anew.
    removeAllChildren();

    releaseIfSet(m_pAnimation);
    m_pAnimation = new CCArmatureAnimation();
    m_pAnimation->init(this);

    releaseIfSet(m_pBoneDic);
    m_pBoneDic = new CCDictionary();
    releaseIfSet(m_pTopBoneList);
    m_pTopBoneList = new CCArray();
    releaseIfSet(m_pTextureAtlasDic);
    m_pTextureAtlasDic = new CCDictionary();

    m_sBlendFunc = {1, 771};
    m_strName = name != nullptr ? name : "";

    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    // An empty or null name makes a new empty armature named "new_armature", registered with the
    // data manager; a named armature must find both its armature data and its animation data, or
    // init fails.
    if (!m_strName.empty()) {
        CCAnimationData* animationData = manager->getAnimationData(m_strName.c_str());
        CCArmatureData* armatureData = manager->getArmatureData(m_strName.c_str());
        if (animationData == nullptr || armatureData == nullptr) {
            CCLog("no armature data named \"%s\": armature not made", m_strName.c_str());
            return false;
        }
        m_pAnimation->setAnimationData(animationData);
        setArmatureData(armatureData);

        // The pose of the first frame of the first movement, when there is a movement.
        CCMovementData* firstMovement =
            animationData->getMovementCount() > 0
                ? animationData->getMovement(animationData->movementNames[0].c_str())
                : nullptr;
        // A bone may be replaced in the data while its bones are made: walk a copy of the names.
        std::vector<std::string> boneNames;
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(armatureData->boneDataDic, element)
        {
            boneNames.push_back(element->getStrKey());
        }
        for (const std::string& boneName : boneNames) {
            CCBone* bone = createBone(boneName.c_str());
            // A bone is posed only when the first movement has a track for it with at least one
            // frame; otherwise its tween data stays as createBone left it.
            if (bone == nullptr || firstMovement == nullptr) {
                continue;
            }
            CCMovementBoneData* track = firstMovement->getMovementBoneData(bone->getName().c_str());
            if (track != nullptr && track->frameList->count() > 0) {
                CCFrameData* frame = track->getFrameData(0);
                bone->getTweenData()->copy(frame);
                bone->changeDisplayWithIndex(frame->displayIndex, false);
            }
        }
        // The bones are stepped once before the offset point is measured, so the bounding box is
        // taken from the posed displays.
        update(0);
        updateOffsetPoint();
    } else {
        m_strName = "new_armature";
        setArmatureData(CCArmatureData::create());
        m_pArmatureData->name = m_strName;
        CCAnimationData* animationData = CCAnimationData::create();
        animationData->name = m_strName;
        manager->addArmatureData(m_strName.c_str(), m_pArmatureData);
        manager->addAnimationData(m_strName.c_str(), animationData);
        m_pAnimation->setAnimationData(animationData);
    }

    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

CCBone* CCArmature::createBone(const char* boneName)
{
    // An already made bone is returned as is, so a bone made earlier as someone's ancestor is not
    // made twice.
    if (CCBone* existing = getBone(boneName)) {
        return existing;
    }
    // The bone and those of its ancestors not made yet, nearest first. Gathered without
    // recursion: a chain of bones from a file may be deeper than the call stack.
    std::vector<std::pair<std::string, CCBoneData*>> chain;
    std::unordered_set<std::string> inChain;
    std::string farthestParent;  // the made bone the farthest one hangs below; "": a top bone
    std::string name = boneName;
    // Take A as a top bone, B below A and C below B, none made yet. Asking for C gathers C, B and
    // A and stops at A's empty parent name. If B were already made, only C would be gathered, with
    // farthestParent B. A name without data leaves the chain empty, and null is returned.
    for (CCBoneData* data = m_pArmatureData->getBoneData(boneName); data != nullptr;) {
        chain.emplace_back(name, data);
        inChain.insert(name);
        const std::string& parent = data->parentName;
        // A bone that names itself as its parent is made a top bone.
        if (parent.empty() || parent == name) {
            break;
        }
        if (getBone(parent.c_str()) != nullptr) {
            farthestParent = parent;
            break;
        }
        // A loop in the data, such as C below B and B below C, is caught at the repeat: the last
        // bone gathered becomes a top bone.
        if (inChain.count(parent) != 0) {
            CCLog("bone \"%s\" cannot hang below its own child \"%s\": made a top bone",
                  name.c_str(), parent.c_str());
            break;
        }
        name = parent;
        data = m_pArmatureData->getBoneData(parent.c_str());
    }
    CCBone* bone = nullptr;
    std::string parentName = farthestParent;
    // Made farthest first, so each parent exists before its child is added; the last one made is
    // the requested bone, the chain's first entry.
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        bone = makeBone(link->first, link->second, parentName);
        parentName = link->first;
    }
    return bone;
}

CCBone* CCArmature::makeBone(const std::string& boneName, CCBoneData* boneData,
                             const std::string& parentName)
{
    CCBone* bone = CCBone::create(boneName.c_str());
    addBone(bone, parentName.c_str());
    bone->setBoneData(boneData);
    bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    return bone;
}

// ---- bones

void CCArmature::addBone(CCBone* bone, const char* parentName)
{
    if (bone == nullptr) {
        return;
    }
    // A null or unknown parent name makes the bone a top bone.
    CCBone* parent = parentName != nullptr ? getBone(parentName) : nullptr;
    if (parent != nullptr && closesLoop(bone, parent)) {
        CCLog("bone \"%s\" cannot hang below its own child \"%s\": made a top bone",
              bone->getName().c_str(), parentName);
        parent = nullptr;
    }
    if (parent != nullptr) {
        parent->addChildBone(bone);
    } else if (!m_pTopBoneList->containsObject(bone)) {
        m_pTopBoneList->addObject(bone);
    }
    bone->setArmature(this);
    // Keyed by name: a second bone with the same name takes over the entry, which removeBone
    // checks for.
    m_pBoneDic->setObject(bone, bone->getName());
    // Every bone, however deep in the bone tree, becomes a direct child node of the armature; the
    // tree itself lives only in the bones' links.
    if (bone->getParent() != this) {
        addChild(bone, bone->getZOrder());
    }
}

CCBone* CCArmature::getBone(const char* name) const
{
    // Null before init has made the dictionary.
    if (name == nullptr || m_pBoneDic == nullptr) {
        return nullptr;
    }
    return static_cast<CCBone*>(m_pBoneDic->objectForKey(std::string(name)));
}

void CCArmature::changeBoneParent(CCBone* bone, const char* parentName)
{
    if (bone == nullptr) {
        return;
    }
    // The bone first leaves its old parent's child list; a null parentName ends the call there,
    // after that step.
    if (CCBone* oldParent = bone->getParentBone()) {
        CCArray* siblings = oldParent->getChildBones();
        if (siblings != nullptr) {
            siblings->removeObject(bone);
        }
        bone->setParentBone(nullptr);
    }
    if (parentName == nullptr) {
        return;
    }
    CCBone* parent = getBone(parentName);
    // An unknown parent, or one that would close a loop, makes the bone a top bone instead.
    if (parent != nullptr && !closesLoop(bone, parent)) {
        parent->addChildBone(bone);
        if (m_pTopBoneList->containsObject(bone)) {
            m_pTopBoneList->removeObject(bone);
        }
    } else if (!m_pTopBoneList->containsObject(bone)) {
        m_pTopBoneList->addObject(bone);
    }
}

void CCArmature::removeBone(CCBone* bone, bool recursion)
{
    if (bone == nullptr) {
        return;
    }
    // Kept alive until every list has let go of it.
    bone->retain();
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    if (m_pTopBoneList->containsObject(bone)) {
        m_pTopBoneList->removeObject(bone);
    }
    // The name's entry is dropped only while it still maps to this bone, not to a later bone of
    // the same name.
    if (getBone(bone->getName().c_str()) == bone) {
        m_pBoneDic->removeObjectForKey(bone->getName());
    }
    removeChild(bone, true);
    bone->release();
}

void CCArmature::setArmatureData(CCArmatureData* data)
{
    assignRetained(m_pArmatureData, data);
}

void CCArmature::setParentBone(CCBone* parentBone)
{
    m_pParentBone = parentBone;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pBoneDic, element)
    {
        static_cast<CCBone*>(element->getObject())->setArmature(this);
    }
}

// ---- the step

void CCArmature::update(float dt)
{
    // A listener may let go of this armature while it steps.
    retain();
    // The animation steps first so the bones read this step's tween data; only the top bones are
    // called from here.
    m_pAnimation->update(dt);
    for (unsigned int i = 0; i < m_pTopBoneList->count(); ++i) {
        static_cast<CCBone*>(m_pTopBoneList->objectAtIndex(i))->update(dt);
    }
    // nodeToParentTransform sets this flag when it recomputes; it stays on through one step of the
    // bones and is cleared after that step.
    m_bArmatureTransformDirty = false;
    release();
}

void CCArmature::onEnter()
{
    CCNodeRGBA::onEnter();
    // Stepping runs only while the armature is in the running scene; onExit takes it off again.
    scheduleUpdate();
}

void CCArmature::onExit()
{
    CCNodeRGBA::onExit();
    unscheduleUpdate();
}

// ---- placement

CCAffineTransform CCArmature::nodeToParentTransform()
{
    // The cached transform is reused until a property marks it dirty.
    if (!m_bTransformDirty) {
        return m_sTransform;
    }
    m_bArmatureTransformDirty = true;

    float x = m_obPosition.x;
    float y = m_obPosition.y;
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    if (m_bIgnoreAnchorPointForPosition) {
        x += ax;
        y += ay;
    }
    float cx = 1, sx = 0, cy = 1, sy = 0;
    // Both angles at 0 skip the trigonometry and keep cosine 1 and sine 0.
    if (m_fRotationX != 0 || m_fRotationY != 0) {
        const float radiansX = -m_fRotationX * kDegreesToRadians;
        const float radiansY = -m_fRotationY * kDegreesToRadians;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }
    // The bones are placed from the armature's origin; the offset point moves that origin to
    // where the anchor point, set from the bounding box, expects it.
    x += cy * m_pOffsetPoint.x * m_fScaleX - sx * m_pOffsetPoint.y * m_fScaleY;
    y += sy * m_pOffsetPoint.x * m_fScaleX + cx * m_pOffsetPoint.y * m_fScaleY;

    const bool needsSkew = m_fSkewX != 0 || m_fSkewY != 0;
    const bool hasAnchor = !m_obAnchorPointInPoints.equals(CCPointZero);
    // Without skew the anchor is taken off here. Position (100, 50), no rotation, scale 1, offset
    // (20, 10) and anchor in points (20, 10) give x = 100 + 20 - 20 = 100 and y = 50. The offset
    // and the anchor therefore cancel when the anchor covers the offset, as updateOffsetPoint sets
    // it.
    if (!needsSkew && hasAnchor) {
        x += -cy * ax * m_fScaleX + sx * ay * m_fScaleY;
        y += -sy * ax * m_fScaleX - cx * ay * m_fScaleY;
    }
    m_sTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY,
                                         cx * m_fScaleY, x, y);
    // With skew, the anchor is taken off after the skew by translating the finished transform.
    if (needsSkew) {
        const CCAffineTransform skew =
            CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                  std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        m_sTransform = CCAffineTransformConcat(skew, m_sTransform);
        if (hasAnchor) {
            m_sTransform = CCAffineTransformTranslate(m_sTransform, -ax, -ay);
        }
    }
    // The additional transform is concatenated on top of the computed one.
    if (m_bAdditionalTransformDirty) {
        m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
        m_bAdditionalTransformDirty = false;
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

void CCArmature::updateOffsetPoint()
{
    // Bones spanning x -20 to 20 and y -10 to 20 give origin (-20, -10) and extent (40, 30), so
    // the offset is (20, 10) and the anchor is (0.5, 0.333).
    const CCRect rect = boundingBox();
    setContentSize(rect.extent);
    m_pOffsetPoint = CCPoint(-rect.origin.x, -rect.origin.y);
    // A zero width or height leaves the anchor as it was, since the division would be by 0.
    if (rect.extent.width != 0 && rect.extent.height != 0) {
        setAnchorPoint(
            CCPoint(m_pOffsetPoint.x / rect.extent.width, m_pOffsetPoint.y / rect.extent.height));
    }
}

CCRect CCArmature::boundingBox()
{
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (unsigned int i = 0; m_pChildren != nullptr && i < m_pChildren->count(); ++i) {
        auto* bone = dynamic_cast<CCBone*>(m_pChildren->objectAtIndex(i));
        // Children that are not bones are left out of the box.
        if (bone == nullptr) {
            continue;
        }
        const CCRect r = bone->getDisplayManager()->getBoundingBox();
        // The first box seeds the bounds; with no bone children, the result before the transform
        // is a 0 by 0 rect at the origin.
        if (first) {
            minX = r.origin.x;
            minY = r.origin.y;
            maxX = r.origin.x + r.extent.width;
            maxY = r.origin.y + r.extent.height;
            first = false;
        } else {
            minX = std::min(minX, r.origin.x);
            minY = std::min(minY, r.origin.y);
            maxX = std::max(maxX, r.origin.x + r.extent.width);
            maxY = std::max(maxY, r.origin.y + r.extent.height);
        }
    }
    // The union is mapped into the parent's space through the node transform.
    return CCRectApplyAffineTransform(CCRect(minX, minY, maxX - minX, maxY - minY),
                                      nodeToParentTransform());
}

CCTextureAtlas* CCArmature::getTexureAtlasWithTexture(CCTexture2D* texture)
{
    // An armature shown in a bone of another armature uses that armature's atlases, up to the top
    // one, so their quads can share one batch.
    if (m_pParentBone != nullptr && m_pParentBone->getArmature() != nullptr) {
        return m_pParentBone->getArmature()->getTexureAtlasWithTexture(texture);
    }
    // Atlases are keyed by the texture's name; a null texture uses key 0.
    const long key = texture != nullptr ? static_cast<long>(texture->getName()) : 0;
    auto* atlas = static_cast<CCTextureAtlas*>(m_pTextureAtlasDic->objectForKey(key));
    if (atlas == nullptr) {
        // A new atlas starts with room for 4 quads and draw grows it as needed. If none can be
        // made, null is returned and nothing is cached, so the next call tries again.
        atlas = CCTextureAtlas::createWithTexture(texture, 4);
        if (atlas != nullptr) {
            m_pTextureAtlasDic->setObject(atlas, key);
        }
    }
    return atlas;
}

// ---- drawing

void CCArmature::visit()
{
    if (!m_bVisible) {
        return;
    }
    kmGLPushMatrix();
    // An active grid captures the drawing between beforeDraw and afterDraw.
    CCGridBase* capture = m_pGrid && m_pGrid->isActive() ? m_pGrid : nullptr;
    if (capture) {
        capture->beforeDraw();
    }
    transform();
    // The children are not visited here one by one: draw walks them in sorted order itself.
    sortAllChildren();
    draw();
    m_uOrderOfArrival = 0;
    if (capture) {
        capture->afterDraw(this);
    }
    kmGLPopMatrix();
}

void CCArmature::setUpDrawing()
{
    // Without a shader there is nothing to set up; drawing goes on regardless.
    if (m_pShaderProgram == nullptr) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
}

void CCArmature::flushAtlas()
{
    if (m_pAtlas != nullptr) {
        // The queued quads go out in one call and the atlas is emptied, ready for the next batch.
        m_pAtlas->drawQuads();
        m_pAtlas->removeAllQuads();
    }
}

void CCArmature::draw()
{
    // An armature inside a bone or under a batch node draws into its host's batch and leaves the
    // setup and the final flush to the host.
    const bool drawsItself = m_pParentBone == nullptr && m_pBatchNode == nullptr;
    if (drawsItself) {
        setUpDrawing();
    }
    for (unsigned int i = 0; m_pChildren != nullptr && i < m_pChildren->count(); ++i) {
        auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
        auto* bone = dynamic_cast<CCBone*>(child);
        // A child that is not a bone draws itself: pending quads go out first to keep the drawing
        // order, and the state is restored afterwards.
        if (bone == nullptr) {
            flushAtlas();
            child->visit();
            setUpDrawing();
            continue;
        }
        CCNode* node = bone->getDisplayRenderNode();
        if (node == nullptr) {
            continue;
        }
        switch (bone->getDisplayRenderNodeType()) {
            case CS_DISPLAY_SPRITE: {
                auto* skin = static_cast<CCSkin*>(node);
                CCTextureAtlas* atlas = skin->getTextureAtlas();
                // A skin without an atlas is not drawn.
                if (atlas == nullptr) {
                    break;
                }
                // A bone whose blend differs from the armature's draws on its own, every frame.
                const ccBlendFunc own = bone->getBlendFunc();
                const bool ownBlend = bone->isBlendDirty() || own.src != m_sBlendFunc.src ||
                                      own.dst != m_sBlendFunc.dst;
                // Quads of another atlas cannot join the same call, so a change of atlas flushes
                // the previous one.
                if ((m_pAtlas != nullptr && m_pAtlas != atlas) || ownBlend) {
                    flushAtlas();
                }
                m_pAtlas = atlas;
                // Room is made before the skin is updated. A full atlas doubles, for example from
                // 8 to 16, or becomes 4 when its capacity is 0; if resizing fails, this armature
                // stops drawing for the frame.
                if (m_pAtlas->getTotalQuads() == m_pAtlas->getCapacity() &&
                    !m_pAtlas->resizeCapacity(std::max(m_pAtlas->getCapacity() * 2, 4u))) {
                    CCLog("armature \"%s\": no memory for %u more quads, drawing stops",
                          m_strName.c_str(), m_pAtlas->getCapacity());
                    m_pAtlas = nullptr;
                    return;
                }
                skin->updateTransform();
                // A bone with its own blend sends its quads out at once under that blend, then the
                // armature's blend is restored.
                if (ownBlend) {
                    ccGLBlendFunc(own.src, own.dst);
                    flushAtlas();
                    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
                    bone->setBlendDirty(false);
                }
                break;
            }
            case CS_DISPLAY_ARMATURE: {
                auto* armature = static_cast<CCArmature*>(node);
                // The nested armature's atlas comes from this armature, so it batches into the
                // same atlas, and this one carries on with whichever atlas the nested one used
                // last.
                if (m_pAtlas != nullptr && m_pAtlas != armature->getTextureAtlas()) {
                    flushAtlas();
                }
                armature->draw();
                m_pAtlas = armature->getTextureAtlas();
                break;
            }
            // Other display kinds draw themselves in the same way as non-bone children.
            default:
                flushAtlas();
                node->visit();
                setUpDrawing();
                break;
        }
    }
    // Quads left in the atlas are drawn only by an armature that draws itself; a nested one leaves
    // them to its host.
    if (m_pAtlas != nullptr && drawsItself) {
        flushAtlas();
    }
}

// Debug outline: each collider body's computed vertices are drawn as a closed polygon, and bodies
// without vertices are skipped.
void CCArmature::drawContour()
{
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pBoneDic, element)
    {
        auto* bone = static_cast<CCBone*>(element->getObject());
        CCArray* bodies = bone->getColliderBodyList();
        for (unsigned int i = 0; bodies != nullptr && i < bodies->count(); ++i) {
            auto* body = static_cast<ColliderBody*>(bodies->objectAtIndex(i));
            CCArray* vertices = body->getCalculatedVertexList();
            std::vector<CCPoint> points;
            for (unsigned int j = 0; j < vertices->count(); ++j) {
                auto* vertex = static_cast<CCContourVertex2*>(vertices->objectAtIndex(j));
                points.emplace_back(vertex->x, vertex->y);
            }
            if (!points.empty()) {
                ccDrawPoly(points.data(), static_cast<unsigned int>(points.size()), true);
            }
        }
    }
}

}  // namespace extension
}  // namespace engine
