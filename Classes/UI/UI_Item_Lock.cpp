/*
 * Puts a padlock over a feature's button and later plays it breaking open. lockButton builds the
 * padlock, greys the button and adds the padlock as the button's child. runUnlockAction hides the
 * closed lock, shows the light and chip parts, and plays the "anim" timeline. When that timeline's
 * time has passed, runActionComplement restores the button's colour, records the unlock id through
 * Game and removes the padlock. m_bUnlocking is set for that whole span, so a repeated call cannot
 * start the sequence twice.
 */
#include "Classes/UI/UI_Item_Lock.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLockLayout = "ui_lock.ExportJson";
const char* const kAlternateLockFrame = "ui_all/ui_lock_2.png";
// A locked feature's button is greyed under its padlock.
const engine::ccColor3B kLockedTint = {100, 100, 100};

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
    // All four parts are required, because runUnlockAction and runActionComplement use them
    // without null checks. The &= chain still attempts every binding after one fails.
    bool bound = BindWidget(m_pRootWidget, kLockLayout, "lock_0", m_pLock0);
    bound &= BindWidget(m_pRootWidget, kLockLayout, "lock_1", m_pLockImage);
    bound &= BindWidget(m_pRootWidget, kLockLayout, "light", m_pLight);
    bound &= BindWidget(m_pRootWidget, kLockLayout, "chip", m_pChip);
    if (!bound) {
        return false;
    }
    // The light and chip stay hidden until the unlock plays, and runUnlockAction is the only code
    // here that shows them.
    m_pLight->setVisible(false);
    m_pChip->setVisible(false);
    if (kind == LOCK_ALTERNATE) {
        m_pLockImage->loadTexture(kAlternateLockFrame, engine::ui::UI_TEX_TYPE_PLIST);
    }
    // The scale applies only to the padlock picture, not to the padlock widget itself.
    m_pLockImage->setScaleX(scaleX);
    m_pLockImage->setScaleY(scaleY);
    return true;
}

UI_Item_Lock* UI_Item_Lock::lockButton(engine::ui::Widget* button, int unlockType, LockType kind,
                                       float scale, int tag)
{
    return lockButton(button, unlockType, kind, scale, scale, tag);
}

UI_Item_Lock* UI_Item_Lock::lockButton(engine::ui::Widget* button, int unlockType, LockType kind,
                                       float scaleX, float scaleY, int tag)
{
    auto* padlock = new UI_Item_Lock();
    // On failure nothing has been added to the button and its tint is unchanged.
    if (!engine::autoreleasedIf(padlock, padlock->init(kind, scaleX, scaleY))) {
        return nullptr;
    }
    padlock->setType(unlockType);
    padlock->setTag(tag);
    // The grey tint stays on the button until runActionComplement sets its parent back to white.
    button->setColor(kLockedTint);
    button->addChild(padlock);
    return padlock;
}

void UI_Item_Lock::runUnlockAction()
{
    if (m_bUnlocking) {
        return;
    }
    m_pLock0->setVisible(false);
    m_pLight->setVisible(true);
    m_pChip->setVisible(true);
    engine::extension::ActionObject* anim = PlayTimeline(m_pRootWidget, "anim");
    // When the layout has no "anim" timeline the delay is 0, so the completion runs on the next
    // scheduler pass.
    const float total = anim != nullptr ? anim->getTotalTime() : 0;
    m_bUnlocking = true;
    scheduleOnce(schedule_selector(UI_Item_Lock::runActionComplement), total);
}

void UI_Item_Lock::runActionComplement(float /*elapsed*/)
{
    // The colour is restored only when the parent supports RGBA. The button tinted by lockButton
    // is that parent.
    if (auto* parent = dynamic_cast<engine::CCRGBAProtocol*>(getParent())) {
        parent->setColor(engine::ccc3(255, 255, 255));
    }
    m_bUnlocking = false;
    // The id recorded is the one set through setType. It is still -1 if setType was never called.
    Game::sharedGame()->setUnlockById(m_nUnlockType);
    // The scheduler is still running this call when the padlock leaves its parent.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
