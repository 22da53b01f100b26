#include "extensions/editor/Armature/CCBone.h"

#include <vector>

#include "engine/cocoa/CCArray.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCTween.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDecorativeDisplay.h"
#include "extensions/editor/Armature/display/CCDisplayFactory.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/Armature/physics/CCColliderDetector.h"
#include "extensions/editor/Armature/utils/CCTransformHelp.h"

namespace engine {
namespace extension {

namespace {

const float kDegreesToRadians = 0.017453292519943295f;

// From this data version on, key frames are stored relative to the bone's rest transform.
const float kVersionCombined = 0.3f;

// A displayed channel times the tween's share of 255. An easing that overshoots may carry the
// tween's channel past 0..255; the result stays a channel all the same.
GLubyte scaledChannel(GLubyte displayed, int tween)
{
    const int value = displayed * tween / 255;
    return static_cast<GLubyte>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

// ---- creation

CCBone* CCBone::create()
{
    return create(nullptr);
}

CCBone* CCBone::create(const char* name)
{
    auto* bone = new CCBone();
    return autoreleasedIf(bone, bone->init(name));
}

CCBone::CCBone()
{
    m_tWorldTransform = CCAffineTransformMakeIdentity();
}

CCBone::~CCBone()
{
    releaseIfSet(m_pTweenData);
    releaseChildBones();
    releaseIfSet(m_pTween);
    releaseIfSet(m_pDisplayManager);
    releaseIfSet(m_pWorldInfo);
    releaseIfSet(m_pBoneData);
    releaseIfSet(m_pChildArmature);
}

// A chain of bones that only their child arrays still hold would be destroyed each inside its
// parent's destructor, as deep as the chain. The descendants are let go of here instead, a
// bone's own children taken from it before it goes, so that the depth never reaches the call
// stack.
void CCBone::releaseChildBones()
{
    std::vector<CCBone*> held;
    takeChildBones(held);
    while (!held.empty()) {
        CCBone* bone = held.back();
        held.pop_back();
        if (bone->retainCount() == 1) {
            bone->takeChildBones(held);
        }
        bone->release();
    }
}

// Detaches the child bones and hands them, each retained once, to the caller.
void CCBone::takeChildBones(std::vector<CCBone*>& into)
{
    if (m_pChildBones == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < m_pChildBones->count(); ++i) {
        auto* child = static_cast<CCBone*>(m_pChildBones->objectAtIndex(i));
        if (child->m_pParentBone == this) {
            child->m_pParentBone = nullptr;
        }
        child->retain();
        into.push_back(child);
    }
    m_pChildBones->release();
    m_pChildBones = nullptr;
}

bool CCBone::init()
{
    return init(nullptr);
}

bool CCBone::init(const char* name)
{
    CCNodeRGBA::init();
    if (name != nullptr) {
        m_strName = name;
    }
    // The tween reads the tween data, so the data comes first.
    releaseIfSet(m_pTweenData);
    m_pTweenData = new CCFrameData();

    releaseIfSet(m_pTween);
    m_pTween = new CCTween();
    m_pTween->init(this);

    releaseIfSet(m_pDisplayManager);
    m_pDisplayManager = new CCDisplayManager();
    m_pDisplayManager->init(this);

    releaseIfSet(m_pWorldInfo);
    m_pWorldInfo = new CCBaseData();

    releaseIfSet(m_pBoneData);
    m_pBoneData = new CCBoneData();
    return true;
}

// ---- data and tree

void CCBone::setBoneData(CCBoneData* boneData)
{
    if (boneData == nullptr) {
        return;
    }
    assignRetained(m_pBoneData, boneData);
    m_strName = m_pBoneData->name;
    m_nZOrder = m_pBoneData->zOrder;
    m_pDisplayManager->initDisplayList(boneData);
}

void CCBone::setArmature(CCArmature* armature)
{
    m_pArmature = armature;
    if (m_pArmature != nullptr) {
        m_pTween->setAnimation(m_pArmature->getAnimation());
        m_fDataVersion = m_pArmature->getArmatureData() != nullptr
                             ? m_pArmature->getArmatureData()->dataVersion
                             : 0;
        m_pArmatureParentBone = m_pArmature->getParentBone();
    } else {
        m_pArmatureParentBone = nullptr;
    }
}

void CCBone::setChildArmature(CCArmature* armature)
{
    if (m_pChildArmature == armature) {
        return;
    }
    if (armature == nullptr && m_pChildArmature != nullptr) {
        m_pChildArmature->setParentBone(nullptr);
    }
    assignRetained(m_pChildArmature, armature);
}

void CCBone::setDisplayManager(CCDisplayManager* displayManager)
{
    assignRetained(m_pDisplayManager, displayManager);
}

void CCBone::addChildBone(CCBone* child)
{
    if (child == nullptr || child == this) {
        return;
    }
    if (m_pChildBones == nullptr) {
        m_pChildBones = CCArray::createWithCapacity(4);
        m_pChildBones->retain();
    }
    if (!m_pChildBones->containsObject(child)) {
        m_pChildBones->addObject(child);
        child->setParentBone(this);
    }
}

void CCBone::removeChildBone(CCBone* bone, bool recursion)
{
    if (m_pChildBones == nullptr || bone == nullptr || !m_pChildBones->containsObject(bone)) {
        return;
    }
    if (recursion) {
        // Every descendant, parents before children; detached from the deepest up, without
        // recursion, as a chain may be deeper than the call stack.
        std::vector<CCBone*> descendants;
        auto gatherChildrenOf = [&descendants](CCBone* parent) {
            CCArray* children = parent->m_pChildBones;
            for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
                descendants.push_back(static_cast<CCBone*>(children->objectAtIndex(i)));
            }
        };
        gatherChildrenOf(bone);
        for (size_t at = 0; at < descendants.size(); ++at) {
            gatherChildrenOf(descendants[at]);
        }
        for (auto child = descendants.rbegin(); child != descendants.rend(); ++child) {
            (*child)->m_pParentBone->detachChildBone(*child);
        }
    }
    detachChildBone(bone);
}

void CCBone::detachChildBone(CCBone* child)
{
    child->setParentBone(nullptr);
    child->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    m_pChildBones->removeObject(child);
}

void CCBone::removeFromParent(bool recursion)
{
    if (m_pParentBone != nullptr) {
        m_pParentBone->removeChildBone(this, recursion);
    }
}

// ---- the step

// Walks the bone's subtree with a stack of its own: a bone tree from a file may be deeper than
// the call stack. A bone's dirty flag is cleared only once its whole subtree has stepped, as its
// children read it.
void CCBone::update(float delta)
{
    struct Visit {
        CCBone* bone;
        unsigned int nextChild;
    };
    std::vector<Visit> path;
    stepAlone(delta);
    path.push_back({this, 0});
    while (!path.empty()) {
        Visit& top = path.back();
        CCArray* children = top.bone->m_pChildBones;
        if (children != nullptr && top.nextChild < children->count()) {
            auto* child = static_cast<CCBone*>(children->objectAtIndex(top.nextChild++));
            child->stepAlone(delta);
            path.push_back({child, 0});
        } else {
            top.bone->m_bTransformDirty = false;
            path.pop_back();
        }
    }
}

void CCBone::stepAlone(float delta)
{
    if (m_pParentBone != nullptr) {
        m_bTransformDirty = m_bTransformDirty || m_pParentBone->isTransformDirty();
    }
    if (m_pArmatureParentBone != nullptr && !m_bTransformDirty) {
        m_bTransformDirty = m_pArmatureParentBone->isTransformDirty();
    }

    if (m_bTransformDirty) {
        // The pose is the tween data, plus the rest transform where frames are stored relative
        // to it. The sum is not written back into the tween data: a bone made dirty only by its
        // parent would otherwise add its rest transform again on every frame and drift away.
        CCBaseData pose;
        pose.copy(m_pTweenData);
        if (m_fDataVersion >= kVersionCombined) {
            CCTransformHelp::nodeConcat(pose, *m_pBoneData);
            pose.scaleX -= 1;
            pose.scaleY -= 1;
        }
        m_pWorldInfo->x = pose.x + m_obPosition.x;
        m_pWorldInfo->y = pose.y + m_obPosition.y;
        m_pWorldInfo->scaleX = pose.scaleX * m_fScaleX;
        m_pWorldInfo->scaleY = pose.scaleY * m_fScaleY;
        // The node's angles are in degrees, the pose's in radians.
        m_pWorldInfo->skewX = pose.skewX + (m_fSkewX + m_fRotationX) * kDegreesToRadians;
        m_pWorldInfo->skewY = pose.skewY + (m_fSkewY - m_fRotationY) * kDegreesToRadians;

        if (m_pParentBone != nullptr) {
            applyParentTransform(m_pParentBone);
        } else if (m_pArmatureParentBone != nullptr) {
            applyParentTransform(m_pArmatureParentBone);
        }
        CCTransformHelp::nodeToMatrix(*m_pWorldInfo, m_tWorldTransform);
        if (m_pArmatureParentBone != nullptr && m_pArmature != nullptr) {
            m_tWorldTransform =
                CCAffineTransformConcat(m_tWorldTransform, m_pArmature->nodeToParentTransform());
        }
    }

    const bool dirty =
        m_bTransformDirty || (m_pArmature != nullptr && m_pArmature->getArmatureTransformDirty());
    CCDisplayFactory::updateDisplay(this, delta, dirty);
}

void CCBone::applyParentTransform(CCBone* parent)
{
    const CCAffineTransform& t = parent->m_tWorldTransform;
    const CCBaseData* p = parent->m_pWorldInfo;
    const float x = m_pWorldInfo->x;
    const float y = m_pWorldInfo->y;
    m_pWorldInfo->x = p->x + t.a * x + t.c * y;
    m_pWorldInfo->y = p->y + t.b * x + t.d * y;
    m_pWorldInfo->scaleX *= p->scaleX;
    m_pWorldInfo->scaleY *= p->scaleY;
    m_pWorldInfo->skewX += p->skewX;
    m_pWorldInfo->skewY += p->skewY;
}

void CCBone::setZOrder(int zOrder)
{
    if (m_nZOrder != zOrder) {
        CCNode::setZOrder(zOrder);
    }
}

void CCBone::updateZOrder()
{
    if (m_fDataVersion >= kVersionCombined) {
        setZOrder(m_pTweenData->zOrder + m_pBoneData->zOrder);
    } else {
        setZOrder(m_pTweenData->zOrder);
    }
}

void CCBone::setBlendFunc(const ccBlendFunc& blendFunc)
{
    if (m_sBlendFunc.src != blendFunc.src && m_sBlendFunc.dst != blendFunc.dst) {
        m_sBlendFunc = blendFunc;
        m_bBlendDirty = true;
    }
}

CCAffineTransform CCBone::nodeToWorldTransform()
{
    if (m_pArmature == nullptr) {
        return m_tWorldTransform;
    }
    return CCAffineTransformConcat(m_tWorldTransform, m_pArmature->nodeToWorldTransform());
}

CCArray* CCBone::getColliderBodyList()
{
    CCDecorativeDisplay* display = m_pDisplayManager->getCurrentDecorativeDisplay();
    if (display == nullptr || display->getColliderDetector() == nullptr) {
        return nullptr;
    }
    return display->getColliderDetector()->getColliderBodyList();
}

// ---- colour

// Colour and opacity go on to the display each on its own: a display that is a child armature
// hands them on to its bones' displays in turn, so handing both for either would double the
// work at every level of nesting.
void CCBone::setOpacity(unsigned char opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateDisplayOpacity();
}

void CCBone::updateDisplayedOpacity(unsigned char parentOpacity)
{
    m_cRealOpacity = 255;
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateDisplayOpacity();
}

void CCBone::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    updateDisplayColor();
}

void CCBone::updateDisplayedColor(const ccColor3B& parentColor)
{
    m_tRealColor = ccWHITE;
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateDisplayColor();
}

void CCBone::updateColor()
{
    updateDisplayColor();
    updateDisplayOpacity();
}

void CCBone::updateDisplayColor()
{
    if (auto* display = dynamic_cast<CCRGBAProtocol*>(m_pDisplayManager->getDisplayRenderNode())) {
        display->setColor({scaledChannel(m_tDisplayedColor.r, m_pTweenData->r),
                           scaledChannel(m_tDisplayedColor.g, m_pTweenData->g),
                           scaledChannel(m_tDisplayedColor.b, m_pTweenData->b)});
    }
}

void CCBone::updateDisplayOpacity()
{
    if (auto* display = dynamic_cast<CCRGBAProtocol*>(m_pDisplayManager->getDisplayRenderNode())) {
        display->setOpacity(scaledChannel(m_cDisplayedOpacity, m_pTweenData->a));
    }
}

// ---- displays

void CCBone::addDisplay(CCDisplayData* displayData, int index)
{
    m_pDisplayManager->addDisplay(displayData, index);
}

void CCBone::changeDisplayByIndex(int index, bool force)
{
    m_pDisplayManager->changeDisplayWithIndex(index, force);
}

void CCBone::changeDisplayWithIndex(int index, bool force)
{
    m_pDisplayManager->changeDisplayWithIndex(index, force);
}

CCNode* CCBone::getDisplayRenderNode()
{
    return m_pDisplayManager->getDisplayRenderNode();
}

int CCBone::getDisplayRenderNodeType()
{
    return m_pDisplayManager->getDisplayRenderNodeType();
}

}  // namespace extension
}  // namespace engine
