/*
 * Keeps a bone's list of decorative display entries and the one render node shown from it. init
 * builds the list from the bone's data, and the display factory makes each entry's node.
 * addDisplay replaces or appends entries, and changeDisplayWithIndex picks one by index.
 * setCurrentDecorativeDisplay then swaps the render node, moving collider activity, the
 * child-armature link, colour, opacity and visibility onto the new one. The manager holds one
 * retain on the shown render node and gives it up when the node is replaced or the manager is
 * destroyed.
 */
#include "extensions/editor/Armature/display/CCDisplayManager.h"

#include "engine/cocoa/CCArray.h"
#include "engine/particle_nodes/CCParticleSystem.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDecorativeDisplay.h"
#include "extensions/editor/Armature/display/CCDisplayFactory.h"
#include "extensions/editor/Armature/display/CCSkin.h"
#include "extensions/editor/Armature/utils/CCUtilMath.h"

namespace engine {
namespace extension {

CCDisplayManager* CCDisplayManager::create(CCBone* bone)
{
    auto* manager = new CCDisplayManager();
    return autoreleasedIf(manager, manager->init(bone));
}

CCDisplayManager::~CCDisplayManager()
{
    releaseIfSet(m_pDecoDisplayList);
    // The shown node is detached from its parent before the held retain is dropped, so it stops
    // drawing once the manager is gone.
    if (m_pDisplayRenderNode != nullptr) {
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }
}

bool CCDisplayManager::init(CCBone* bone)
{
    m_pBone = bone;
    // m_pBone must be set first, because the factory builds each entry's node for that bone.
    initDisplayList(bone->getBoneData());
    return true;
}

void CCDisplayManager::initDisplayList(CCBoneData* boneData)
{
    // Calling this again throws the old list away and starts with an empty one; null bone data
    // leaves the list empty.
    releaseIfSet(m_pDecoDisplayList);
    m_pDecoDisplayList = new CCArray();
    if (boneData == nullptr) {
        return;
    }
    CCArray* displays = boneData->displayDataList;
    // A null display list gives no entries. Entries keep the data order, so entry i matches
    // display i of the bone data.
    for (unsigned int i = 0; displays != nullptr && i < displays->count(); ++i) {
        auto* displayData = static_cast<CCDisplayData*>(displays->objectAtIndex(i));
        CCDecorativeDisplay* entry = CCDecorativeDisplay::create();
        entry->setDisplayData(displayData);
        CCDisplayFactory::createDisplay(m_pBone, entry);
        m_pDecoDisplayList->addObject(entry);
    }
}

void CCDisplayManager::addDisplay(CCDisplayData* displayData, int index)
{
    if (displayData == nullptr) {
        return;
    }
    CCDecorativeDisplay* entry = nullptr;
    // An index inside the list reuses that entry, and the factory replaces its data. Any other
    // index, negative ones included, appends, so the new entry sits at the old count rather than
    // at index.
    if (index >= 0 && static_cast<unsigned int>(index) < m_pDecoDisplayList->count()) {
        entry = static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(index));
    } else {
        entry = CCDecorativeDisplay::create();
        m_pDecoDisplayList->addObject(entry);
    }
    CCDisplayFactory::addDisplay(m_pBone, entry, displayData);
    // When the replaced entry is the one shown, the index is reset to -1 first, so
    // changeDisplayWithIndex passes its same-index check and shows the new node. Example: shown 2,
    // addDisplay(d, 2) sets -1, then changes to 2.
    if (index == m_iDisplayIndex) {
        m_iDisplayIndex = -1;
        changeDisplayWithIndex(index, false);
    }
}

void CCDisplayManager::changeDisplayWithIndex(int index, bool force)
{
    // Only the upper bound is checked, so every negative index reaches the hide branch below.
    if (index >= static_cast<int>(m_pDecoDisplayList->count())) {
        CCLog("bone \"%s\" has %u displays: display %d not shown", m_pBone->getName().c_str(),
              m_pDecoDisplayList->count(), index);
        return;
    }
    // force is stored even when the index does not change, for readers of getForceChangeDisplay.
    m_bForceChangeDisplay = force;
    if (index == m_iDisplayIndex) {
        return;
    }
    m_iDisplayIndex = index;
    if (index < 0) {
        // A node is detached and the current entry cleared only when something is shown.
        if (m_pDisplayRenderNode != nullptr) {
            m_pDisplayRenderNode->removeFromParentAndCleanup(true);
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(
        static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(index)));
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay)
{
    // Only the shown entry's collider detector is active, so the old one is turned off and the new
    // one on.
    if (m_pCurrentDecoDisplay != nullptr && m_pCurrentDecoDisplay->getColliderDetector()) {
        m_pCurrentDecoDisplay->getColliderDetector()->setActive(false);
    }
    if (decoDisplay != nullptr && decoDisplay->getColliderDetector() != nullptr) {
        decoDisplay->getColliderDetector()->setActive(true);
    }
    m_pCurrentDecoDisplay = decoDisplay;
    CCNode* displayNode = decoDisplay != nullptr ? decoDisplay->getDisplay() : nullptr;

    // The old node loses its parent and the held retain; a child armature is unlinked from the
    // bone first.
    if (m_pDisplayRenderNode != nullptr) {
        if (dynamic_cast<CCArmature*>(m_pDisplayRenderNode) != nullptr) {
            m_pBone->setChildArmature(nullptr);
        }
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }
    m_pDisplayRenderNode = displayNode;
    // An entry without a node counts as nothing shown.
    if (m_pDisplayRenderNode == nullptr) {
        m_eDisplayType = kCCDisplayNone;
        return;
    }
    // A child armature is linked to the bone, and a particle system restarts from its beginning.
    if (auto* armature = dynamic_cast<CCArmature*>(m_pDisplayRenderNode)) {
        m_pBone->setChildArmature(armature);
    } else if (auto* particles = dynamic_cast<CCParticleSystem*>(m_pDisplayRenderNode)) {
        particles->resetSystem();
    }
    // The new node takes the bone's displayed colour and opacity, so switching displays keeps the
    // bone's tint.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pDisplayRenderNode)) {
        rgba->setColor(m_pBone->getDisplayedColor());
        rgba->setOpacity(m_pBone->getDisplayedOpacity());
    }
    // This retain matches the release on the next switch or in the destructor. m_bVisible is
    // applied again so that a hidden bone stays hidden across switches.
    m_pDisplayRenderNode->retain();
    m_pDisplayRenderNode->setVisible(m_bVisible);
    // The type comes from the entry's data, and is kCCDisplayNone when the entry has no data.
    m_eDisplayType = m_pCurrentDecoDisplay->getDisplayData() != nullptr
                         ? m_pCurrentDecoDisplay->getDisplayData()->displayType
                         : kCCDisplayNone;
}

CCDecorativeDisplay* CCDisplayManager::getDecorativeDisplayByIndex(int index)
{
    if (index < 0 || static_cast<unsigned int>(index) >= m_pDecoDisplayList->count()) {
        return nullptr;
    }
    return static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(index));
}

void CCDisplayManager::setVisible(bool visible)
{
    // m_bVisible is not recorded either while nothing is shown, so the next node shown takes the
    // earlier value.
    if (m_pDisplayRenderNode == nullptr) {
        return;
    }
    m_bVisible = visible;
    m_pDisplayRenderNode->setVisible(visible);
}

CCRect CCDisplayManager::getBoundingBox()
{
    if (m_pDisplayRenderNode == nullptr) {
        return CCRect(0, 0, 0, 0);
    }
    // A child armature's box covers its bones, not its content size.
    if (auto* armature = dynamic_cast<CCArmature*>(m_pDisplayRenderNode)) {
        return armature->boundingBox();
    }
    return m_pDisplayRenderNode->boundingBox();
}

bool CCDisplayManager::containPoint(CCPoint& point)
{
    // Only a visible sprite display can be hit; armatures, particles and hidden bones never are.
    if (!m_bVisible || m_iDisplayIndex < 0 || m_eDisplayType != CS_DISPLAY_SPRITE) {
        return false;
    }
    // The skin is the picture shown; it has no child to look in.
    auto* skin = dynamic_cast<CCSkin*>(m_pDisplayRenderNode);
    if (skin == nullptr) {
        return false;
    }
    CCPoint outPoint;
    return isSpriteContainPoint(skin, point, outPoint);
}

bool CCDisplayManager::containPoint(float x, float y)
{
    CCPoint point(x, y);
    return containPoint(point);
}

}  // namespace extension
}  // namespace engine
