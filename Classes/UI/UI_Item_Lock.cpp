#include "Classes/UI/UI_Item_Lock.h"

#include "Classes/Game/Game.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLockLayout = "ui_lock.ExportJson";
const char* const kAlternateLockFrame = "ui_all/ui_lock_2.png";

}  // namespace

UI_Item_Lock::UI_Item_Lock()
    : m_pLock0(nullptr),
      m_pLockImage(nullptr),
      m_pLight(nullptr),
      m_pChip(nullptr),
      m_nUnlockType(-1),
      m_bUnlocking(false)
{
}

UI_Item_Lock::~UI_Item_Lock() = default;

bool UI_Item_Lock::init(LockType kind, float scaleX, float scaleY)
{
    if (!engine::ui::Widget::init() || !loadLayout(kLockLayout)) {
        return false;
    }
    m_pLock0 = dynamic_cast<engine::ui::Layout*>(getWidgetByName("lock_0"));
    m_pLockImage = dynamic_cast<engine::ui::ImageView*>(getWidgetByName("lock_1"));
    m_pLight = dynamic_cast<engine::ui::Layout*>(getWidgetByName("light"));
    m_pChip = dynamic_cast<engine::ui::Layout*>(getWidgetByName("chip"));
    for (engine::ui::Layout* part : {m_pLight, m_pChip}) {
        if (part != nullptr) {
            part->setVisible(false);
        }
    }
    if (m_pLockImage != nullptr) {
        if (kind == LOCK_ALTERNATE) {
            m_pLockImage->loadTexture(kAlternateLockFrame, engine::ui::UI_TEX_TYPE_PLIST);
        }
        m_pLockImage->setScaleX(scaleX);
        m_pLockImage->setScaleY(scaleY);
    }
    return true;
}

void UI_Item_Lock::runUnlockAction()
{
    if (m_bUnlocking) {
        return;
    }
    if (m_pLock0 != nullptr) {
        m_pLock0->setVisible(false);
    }
    for (engine::ui::Layout* part : {m_pLight, m_pChip}) {
        if (part != nullptr) {
            part->setVisible(true);
        }
    }
    float total = 0;
    engine::extension::ActionObject* anim =
        m_pRootWidget != nullptr
            ? m_pRootWidget->getWidgetActionManager()->getActionByName(kLockLayout, "anim")
            : nullptr;
    if (anim != nullptr) {
        anim->play();
        total = anim->getTotalTime();
    }
    m_bUnlocking = true;
    scheduleOnce(schedule_selector(UI_Item_Lock::runActionComplement), total);
}

void UI_Item_Lock::runActionComplement(float /*elapsed*/)
{
    if (auto* parent = dynamic_cast<engine::CCRGBAProtocol*>(getParent())) {
        parent->setColor(engine::ccc3(255, 255, 255));
    }
    m_bUnlocking = false;
    Game::sharedGame()->setUnlockById(m_nUnlockType);
    // The scheduler is still running this call when the padlock leaves its parent.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
