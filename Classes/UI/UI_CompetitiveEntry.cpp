/*
 * Builds the competitive tab from its layout: a list holding one tower entry and an action button
 * leading to the activity stages, each greyed and padlocked while its unlock level is unreached.
 * Tapping the tower entry without scrolling asks the server for tower data, and further taps are
 * ignored until an EVENT_WAITING event with a zero first parameter marks the reply. Tapping the
 * button sets the category list's statics to the activity kind and replaces the panel with that
 * list. HandlerEvent is registered by beginHandler in onEnter and dropped by endHandler in onExit.
 */
#include "Classes/UI/UI_CompetitiveEntry.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "ui_ttt_1.ExportJson";
const char* const kEntryLayout = "ui/ui_ttt_1_ys.ExportJson";
// ListenByTag gives the action button this tag, and touchEvent acts only when the sender's tag
// equals the button's own tag.
const int kActionTag = 1;
const int kPadlockTag = 0;
const float kPadlockScaleX = 0.25f;
const float kPadlockScaleY = 0.6f;
const engine::ccColor3B kLockedTint = {100, 100, 100};
// When the guide stands at kGuideTab as the entry animation ends, the guide moves on to
// kGuideTower.
const int kGuideTab = 1400;
const int kGuideTower = 1401;

Game* game()
{
    return Game::sharedGame();
}

}  // namespace

UI_CompetitiveEntry* UI_CompetitiveEntry::create()
{
    auto* screen = new UI_CompetitiveEntry();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_CompetitiveEntry::UI_CompetitiveEntry()
    : m_pListView(nullptr), m_pActionBtn(nullptr), m_bScrolled(false)
{
}

UI_CompetitiveEntry::~UI_CompetitiveEntry() = default;

bool UI_CompetitiveEntry::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "ListView_237974", m_pListView);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_f", m_pActionBtn);
    engine::ui::Widget* model =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kEntryLayout);
    // model is the template cloned for the tower entry; init fails without it or without either
    // bound widget.
    if (!bound || model == nullptr) {
        return false;
    }
    ListenByTag(m_pActionBtn, kActionTag, this,
                toucheventselector(UI_CompetitiveEntry::touchEvent));
    // The padlock and tint only mark the button, which keeps listening; touchEvent checks the lock
    // again and shows the unlock requirement instead of leaving.
    if (gIsLock(UNLOCK_ACTIVITY_COPYSCENE)) {
        UI_Item_Lock::lockButton(m_pActionBtn, UNLOCK_ACTIVITY_COPYSCENE, LOCK_ALTERNATE,
                                 kPadlockScaleX, kPadlockScaleY, kPadlockTag);
        m_pActionBtn->setColor(kLockedTint);
    }
    m_pListView->addEventListenerListView(
        this, listvieweventselector(UI_CompetitiveEntry::selectedItemEvent));
    m_pListView->addEventListenerScrollView(
        this, scrollvieweventselector(UI_CompetitiveEntry::scrollEvent));
    m_pListView->setItemModel(model);
    // Clearing first means the list holds exactly one item cloned from model, so the tower entry
    // is item 0.
    m_pListView->removeAllItems();
    m_pListView->pushBackDefaultItem();
    engine::ui::Widget* tower = m_pListView->getItem(0);
    if (tower == nullptr) {
        return false;
    }
    // A locked tower still receives taps; openTower checks the same lock and shows the unlock
    // text.
    if (gIsLock(UNLOCK_BABEL)) {
        ShowWidget(FindWidget<engine::ui::Widget>(tower, "lock"), true);
        if (auto* back = FindWidget<engine::ui::Widget>(tower, "Button_back")) {
            back->setColor(engine::ccGRAY);
        }
    }
    UIUtil::setRedPointVisible(
        tower, game()->GetDataCenter()->getPersonalBaseData()->checkBabelRewardCanGot(),
        engine::CCPoint(0, 0));
    return true;
}

void UI_CompetitiveEntry::onEnter()
{
    UI_MainCCSLayer::onEnter();
    beginHandler();
}

void UI_CompetitiveEntry::onExit()
{
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_CompetitiveEntry::onEnterAnimationCompleted()
{
    if (BeginnerGuideLayer::getCurStepId() == kGuideTab) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideTower, nullptr);
    }
}

void UI_CompetitiveEntry::onQuitAnimationStart() {}

int UI_CompetitiveEntry::HandlerEvent(EventDefine const& event)
{
    // Only a waiting event whose nParam1 is zero ends the pending tower request; every event
    // returns 1.
    if (event.index == EVENT_WAITING && event.nParam1 == 0) {
        m_towerReply.replied();
    }
    return 1;
}

void UI_CompetitiveEntry::touchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TOUCH_EVENT_ENDED || button == nullptr ||
        button->getTag() != m_pActionBtn->getTag()) {
        return;
    }
    // The padlock drawn in init is not relied on: the lock is read again at tap time.
    if (gIsLock(UNLOCK_ACTIVITY_COPYSCENE)) {
        game()->PopupSystemTips(
            UnlockActionText(FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ACTIVITY_COPYSCENE)).c_str());
        return;
    }
    PlayClick();
    // The category list's init reads s_eCopySceneTypeSelected to choose its kind, so it must be
    // set before the replace event.
    UI_CopySceneCategoryList::s_bAutoOpen = false;
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
    game()->TransformEvent(EVENT_REPLACE_PANEL, PANEL_COPY_SCENE_CATEGORY_LIST, 0, 0);
}

void UI_CompetitiveEntry::selectedItemEvent(engine::CCObject* /*sender*/,
                                            engine::ui::ListViewEventType type)
{
    // START clears the flag and any scroll event sets it, so a drag that began on the entry ends
    // without opening the tower.
    if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_START) {
        m_bScrolled = false;
    } else if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_END && !m_bScrolled) {
        openTower();
    }
}

void UI_CompetitiveEntry::scrollEvent(engine::CCObject* /*sender*/,
                                      engine::ui::ScrollviewEventType /*type*/)
{
    m_bScrolled = true;
}

void UI_CompetitiveEntry::openTower()
{
    if (gIsLock(UNLOCK_BABEL)) {
        game()->PopupSystemTips(
            UnlockActionText(FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_BABEL)).c_str());
        return;
    }
    // begin(1) expects one reply and HandlerEvent clears it, so repeated taps before the reply
    // send no second request.
    if (m_towerReply.waiting()) {
        return;
    }
    PlayClick();
    m_towerReply.begin(1);
    // The waiting state begins before the request is sent.
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->askBabelInfo();
}
