/*
 * Runs the game's main hub: it builds the screen from one layout (player bar on top, tab buttons
 * below, a content layer for pages and an overlay layer above it), keeps a stack of panel ids that
 * decides which page shows, and answers the UI events the game delivers to HandlerEvent. Every
 * page change goes through refreshPage: the shown page plays its "quit" timeline with the retained
 * m_pPageClosedCallback, and onChildPanelClosed then builds the page on top of the stack, or the
 * current tab's page when the stack is empty. That callback exists only between onEnter and
 * onExit; outside that window the next page is built at once. A one-second schedule refreshes the
 * energy countdown and the tab red points, data observers refresh the bars, and message boxes,
 * hero popups and nickname dialogs are attached to the hub root at fixed z orders.
 */
#include "Classes/UI/UI_MainPanel.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_Item_Lock.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/UI_Notice.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/UIInputNickNameDlg.h"
#include "Classes/UI/login/UIInputNickNameNextDlg.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::CCPoint;
using engine::ui::Widget;

// ---- Sections: building the hub; entering and leaving; the page stack; tabs and the touch
// block; bars, badges and timers; the touch effect; dialogs; buy dialogs. The screen table's
// registrations are in UI_MainPanelScreens.cpp.

namespace {

// Read once in init; when it cannot be read, init builds a bare 640x960 layout so the page stack
// still works.
const char* const kLayout = "ui/ui_zhujm_a.ExportJson";
const char* const kBackground = "ui/other/ui_hero_first_back.jpg";
const char* const kTouchEffect = "effects/effect_touch.plist";
// blockTouches finds its layer again by this name, so at most one intercept layer exists at a
// time.
const char* const kInterceptName = "__InterceptLayer__";
// Indexed by the MAIN_TAB_* values: bindTabs fills m_apTabs in this order and buttonTouched turns
// the index of the touched button back into a tab, so this order must match the tab constants.
const char* const kTabButtons[MAIN_TAB_COUNT] = {"batton_main", "Button_hero", "Button_town",
                                                 "Button_shop", "Button_roll", "Button_friend"};
const char* const kTabSound = "sound/btnover.wav";

// The popup layer's z is relative to the content layer's parent; the values below are z orders on
// the hub root.
const int kPopupLayerZ = 550;
// Notice, hero info, hero approach, login reward, nickname, message box and intercept layer rise
// in that order, so the intercept layer covers even an open message box.
const int kNoticeZ = 8888;
const int kHeroInfoZ = 8889;
const int kHeroApproachZ = 8890;
const int kLoginRewardZ = 8891;
const int kNicknameZ = 8892;
const int kMsgBoxZ = 8893;
const int kInterceptZ = 8894;
// Used on the panel itself rather than the hub root, so the particle effect draws above everything
// the touch group holds.
const int kTouchEffectZ = 9999;
// The widget with this tag in the hub layout is hidden as soon as the hub is built.
const int kHiddenWidgetTag = 66641;

// The bars slide 150 points in 0.3 seconds each time they are shown or hidden.
const float kBarSlideSeconds = 0.3f;
const float kBarSlide = 150.0f;
const float kRefreshInterval = 1.0f;
const float kTouchEffectSeconds = 1.2f;
const engine::CCSize kScreenSize(640, 960);
// Full white, restored on a tab button once its padlock is removed.
const engine::ccColor3B kOpenTint = {255, 255, 255};

// Stack pages that live in the overlay layer.
bool inOverlayLayer(int panel)
{
    // These two stack pages are placed in the overlay layer, so they never set m_nShownPanel, and
    // the removeAllChildren at the start of refreshPage clears them.
    return panel == PANEL_TIMER_SHOP || panel == PANEL_SAODANG;
}

// Ids that showPopupPanel accepts. The level-up reward is accepted only while
// UI_LevelUpReward::Is_LevelUp is set.
bool isOverlayPanel(int panel)
{
    switch (panel) {
        case PANEL_LEVEL_UP_REWARD:
            return UI_LevelUpReward::Is_LevelUp;
        case PANEL_BLOODLINE_JUEXING_RESULT:
        case PANEL_HERO_RESOLVE_EXPLAIN:
        case PANEL_HERO_RESOLVE_RESULT:
        case PANEL_SAODANG:
        case PANEL_HERO_REVEAL:
        case PANEL_UNLOCK_INFO:
        case PANEL_OPEN_REWARD:
        case PANEL_SIGN_IN_REWARD:
            return true;
        default:
            return false;
    }
}

// Ids the stack builds: every panel id but the overlay-only ones and the three numbers the
// table skips.
bool isStackPanel(int panel)
{
    // Overlay-only ids fall through to false here, so pushing one leaves it on the stack with no
    // page shown.
    switch (panel) {
        case PANEL_BLOODLINE_JUEXING_RESULT:
        case PANEL_HERO_RESOLVE_EXPLAIN:
        case PANEL_HERO_RESOLVE_RESULT:
        case PANEL_LEVEL_UP_REWARD:
        case PANEL_HERO_REVEAL:
        case PANEL_UNLOCK_INFO:
        case PANEL_OPEN_REWARD:
        case PANEL_SIGN_IN_REWARD:
            return false;
        default:
            // Ids below PANEL_HERO_TEAM_MGR are rejected; PANEL_SIGN_IN_REWARD is the upper bound,
            // but the case above already returns false for it.
            return panel >= PANEL_HERO_TEAM_MGR && panel <= PANEL_SIGN_IN_REWARD && panel != 3 &&
                   panel != 44 && panel != 51;
    }
}

DataCenter* dataCenter()
{
    return Game::sharedGame()->GetDataCenter();
}

const PlayerInfo& player()
{
    return dataCenter()->getPlayerData()->m_playerInfo;
}

const PersonalBaseSimpleInfo& baseValues()
{
    return dataCenter()->getPersonalBaseData()->getPersonalBaseData()->m_SimpleInfo;
}

std::string dictionaryText(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// Hands the event to the game with only its first integer set; the other two are 0.
void queueEvent(EVENT_INDEX_DEFINE index, int first)
{
    Game::sharedGame()->TransformEvent(index, first, 0, 0);
}

// Missing labels are skipped, because any of the hub's widgets may be absent from the layout.
void setNumber(engine::ui::LabelAtlas* label, int value)
{
    if (label != nullptr) {
        label->setStringValue(std::to_string(value));
    }
}

void setFraction(engine::ui::LabelAtlas* label, int value, int whole)
{
    if (label != nullptr) {
        label->setStringValue(std::to_string(value) + "/" + std::to_string(whole));
    }
}

// Reads a column of the VIP table row chosen for the player's VIP level; the buy dialogs use
// columns 2 and 3 as daily limits and column 7 as a price.
int vipColumn(int column)
{
    return TableCellInt(TABLE_VIP, GetVipCfg(player().m_nVipLevel), column);
}

bool gemsBelow(int price)
{
    return baseValues().m_nGems < price;
}

// A relative move, so repeated calls add up; the visibility checks in showPlayerInfoBarAtTop and
// showBottomBar keep every slide out paired with a slide in.
void moveBar(Widget* bar, float dy)
{
    bar->runAction(engine::CCMoveBy::create(kBarSlideSeconds, CCPoint(0, dy)));
}

}  // namespace

// ---- Building the hub

UI_MainPanel* UI_MainPanel::create()
{
    auto* panel = new UI_MainPanel();
    // The panel goes to the helper together with the result of init, and create returns whatever
    // that helper returns.
    return engine::autoreleasedIf(panel, panel->init());
}

UI_MainPanel::UI_MainPanel()
    : m_pBackground(nullptr),
      m_pPlayerName(nullptr),
      m_pExpText(nullptr),
      m_pExpBar(nullptr),
      m_pEnergyBar(nullptr),
      m_pLevel(nullptr),
      m_pGems(nullptr),
      m_pGold(nullptr),
      m_pEnergyText(nullptr),
      m_pEnergyTime(nullptr),
      m_pTitleGems(nullptr),
      m_pTitleGold(nullptr),
      m_pTitleMoon(nullptr),
      m_apTabs(),
      m_pContentLayer(nullptr),
      m_pPopupLayer(nullptr),
      m_pTopBar(nullptr),
      m_pTownTitle(nullptr),
      m_pBottomBar(nullptr),
      m_pTouchGroup(nullptr),
      m_pHubRoot(nullptr),
      m_nCurTab(MAIN_TAB_HOME),
      m_nShownPanel(-1),
      m_pTownUnlockRow(nullptr),
      m_pLotteryUnlockRow(nullptr),
      m_pPageClosedCallback(nullptr),
      m_pGoldButton(nullptr),
      m_pEnergyButton(nullptr)
{
}

UI_MainPanel::~UI_MainPanel()
{
    // Releases the close callback again in case the panel is destroyed without onExit having run.
    engine::releaseIfSet(m_pPageClosedCallback);
}

bool UI_MainPanel::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    // The touch group holds the hub root, so all hub widgets take their touches through it.
    m_pTouchGroup = engine::ui::TouchGroup::create();
    addChild(m_pTouchGroup);
    Widget* root = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    m_pHubRoot = dynamic_cast<engine::ui::Layout*>(root);
    // A layout whose root is not a Layout counts as unreadable as well.
    if (m_pHubRoot == nullptr) {
        // Without its layout the hub still keeps the stack; pages go to a bare content layer.
        SDK_Log("hub layout %s cannot be read: the hub shows its pages alone", kLayout);
        m_pHubRoot = engine::ui::Layout::create();
        m_pHubRoot->setSize(kScreenSize);
    }
    m_pTouchGroup->addWidget(m_pHubRoot);
    bindTopBar();
    // Looked up by tag, so a layout without that widget simply skips this step.
    if (Widget* hidden = engine::ui::UIHelper::seekWidgetByTag(m_pHubRoot, kHiddenWidgetTag)) {
        hidden->setVisible(false);
    }
    bindTabs();
    // The page tag MAIN_CONTENT_TAG is looked up under this layer by getCurrentPage and
    // onChildPanelClosed.
    m_pContentLayer = FindWidget<engine::ui::Layout>(m_pHubRoot, "layer_m");
    if (m_pContentLayer == nullptr) {
        SDK_Log("hub layout has no layer_m: pages go straight onto the hub");
        m_pContentLayer = engine::ui::Layout::create();
        m_pHubRoot->addChild(m_pContentLayer);
    }
    m_pPopupLayer = engine::ui::Layout::create();
    // Added beside the content layer at z 550, so overlay pages draw above the stack pages. In the
    // fallback case the parent is the hub root.
    m_pContentLayer->getParent()->addChild(m_pPopupLayer, kPopupLayerZ);
    m_pTownTitle = FindWidget<Widget>(m_pHubRoot, "layer_title2");
    m_pTopBar = FindWidget<Widget>(m_pHubRoot, "layer_player");
    m_pBottomBar = FindWidget<Widget>(m_pHubRoot, "layer_batton");
    // The top bar starts visible: showPlayerInfoBarAtTop returns early when the visibility already
    // matches, so the first hide is what slides it out.
    ShowWidget(m_pTownTitle, false);
    ShowWidget(m_pTopBar, true);
    setTouchEnabled(true);
    // Either row may be null; lockTab, tabIsLocked and removeOpenedPadlocks all skip a null row.
    m_pTownUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_TOWN);
    m_pLotteryUnlockRow = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_LOTTERY);
    lockTab(m_pTownUnlockRow, "Button_town");
    lockTab(m_pLotteryUnlockRow, "Button_roll");
    // Builds the notice once now; later calls only toggle its visibility.
    showNotice(true);
    return true;
}

void UI_MainPanel::bindTopBar()
{
    m_pBackground = FindWidget<engine::ui::ImageView>(m_pHubRoot, "pic_back");
    if (m_pBackground != nullptr) {
        // The full-screen background has no alpha: half the memory.
        engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGB565);
        m_pBackground->loadTexture(kBackground);
        engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA8888);
    }
    m_pPlayerName = FindWidget<engine::ui::Label>(m_pHubRoot, "player_name");
    m_pExpText = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "word_player_exp");
    m_pExpBar = FindWidget<engine::ui::LoadingBar>(m_pHubRoot, "player_exp_line");
    m_pEnergyBar = FindWidget<engine::ui::LoadingBar>(m_pHubRoot, "player_stamina_line");
    m_pLevel = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "player_lv_number");
    m_pGems = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "player_gem_number");
    m_pGold = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "player_gold_number");
    m_pEnergyText = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "word_player_stamina");
    m_pEnergyTime = FindWidget<engine::ui::Label>(m_pHubRoot, "word_time");
    m_pTitleGems = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "word_gem");
    m_pTitleGold = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "word_gold");
    m_pTitleMoon = FindWidget<engine::ui::LabelAtlas>(m_pHubRoot, "word_moon");
}

void UI_MainPanel::bindTabs()
{
    // A tab missing from the layout stays null in m_apTabs. Every code that reads the array checks
    // for null or passes it on unchanged.
    for (int tab = 0; tab < MAIN_TAB_COUNT; ++tab) {
        m_apTabs[tab] = FindWidget<engine::ui::Button>(m_pHubRoot, kTabButtons[tab]);
        if (m_apTabs[tab] != nullptr) {
            m_apTabs[tab]->addTouchEventListener(this,
                                                 toucheventselector(UI_MainPanel::buttonTouched));
        }
    }
    m_pGoldButton = FindWidget<engine::ui::Button>(m_pHubRoot, "Button_gold");
    m_pEnergyButton = FindWidget<engine::ui::Button>(m_pHubRoot, "Button_tili");
    // Gold and energy buttons share the tabs' listener; buttonTouched tells all of them apart by
    // pointer.
    for (engine::ui::Button* button : {m_pGoldButton, m_pEnergyButton}) {
        if (button != nullptr) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(this, toucheventselector(UI_MainPanel::buttonTouched));
        }
    }
}

// A tab whose feature is still closed carries a padlock and is greyed.
void UI_MainPanel::lockTab(const FIELD* row, const char* name)
{
    auto* button = FindWidget<engine::ui::Button>(m_pHubRoot, name);
    const int level = TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn);
    // The padlock is added only while the player's level is below the unlock level, e.g. unlock at
    // 12: level 10 gets one, level 12 does not.
    if (button == nullptr || row == nullptr || player().m_nLevel >= level) {
        return;
    }
    UI_Item_Lock::lockButton(button, TableCellInt(TABLE_UNLOCKLEVEL, row, 0), LOCK_DEFAULT, 1.0f,
                             FEATURE_LOCK_TAG);
}

// ---- Entering and leaving

void UI_MainPanel::onEnter()
{
    CCLayer::onEnter();
    // Events and data observers start only once the panel is on screen, and onExit stops them in
    // the same set.
    beginHandler();
    for (DATA_SUBJECT_TYPE subject : {SUBJECT_PERSONAL_BASE_DATA, SUBJECT_PLAYER_DATA,
                                      SUBJECT_FRIEND_REQUEST_DATA, SUBJECT_FRIEND_MSG_DATA}) {
        BeginObserver(subject);
    }
    // Retained, so refreshPage can hand the same callback to each closing page; while it exists,
    // page changes wait for the "quit" timeline.
    engine::assignRetained(
        m_pPageClosedCallback,
        engine::CCCallFunc::create(this, callfunc_selector(UI_MainPanel::onChildPanelClosed)));
    // The first scheduled tick comes a second later, so the bars and the countdown are filled here
    // at once.
    schedule(schedule_selector(UI_MainPanel::logicUpdate), kRefreshInterval);
    updateUILabel();
    logicUpdate(0);
}

void UI_MainPanel::onExit()
{
    // The pointer is cleared after release, so refreshPage after exit builds the next page at once
    // instead of passing a freed callback.
    engine::releaseIfSet(m_pPageClosedCallback);
    m_pPageClosedCallback = nullptr;
    for (DATA_SUBJECT_TYPE subject : {SUBJECT_PERSONAL_BASE_DATA, SUBJECT_PLAYER_DATA,
                                      SUBJECT_FRIEND_REQUEST_DATA, SUBJECT_FRIEND_MSG_DATA}) {
        EndObserver(subject);
    }
    endHandler();
    CCLayer::onExit();
}

void UI_MainPanel::DataUpdate(DATA_SUBJECT_TYPE subject, int /*code*/)
{
    // The friend subjects are observed as well but change nothing here.
    if (subject == SUBJECT_PLAYER_DATA || subject == SUBJECT_PERSONAL_BASE_DATA) {
        updateUILabel();
    }
}

int UI_MainPanel::HandlerEvent(EventDefine const& event)
{
    // Returns 1 for every event; events this switch does not name go to handleDialogEvent, which
    // ignores the ones it does not know.
    switch (event.index) {
        case EVENT_PUSH_PANEL:
            pushPanel(event.nParam1);
            break;
        case EVENT_POP_PANEL:
            popPanel(event.nParam1);
            break;
        case EVENT_REPLACE_PANEL:
            replacePanel(event.nParam1);
            break;
        case EVENT_GOTO_TAB:
            gotoTab(event.nParam1);
            break;
        case EVENT_SHOW_HOME_PAGE:
            showHomePage();
            break;
        case EVENT_SHOW_POPUP_PANEL:
            showPopupPanel(event.nParam1);
            break;
        case EVENT_SET_PVE_READY:
            // Stores the ready flag first and then pushes the invite panel through a new event,
            // not by calling pushPanel directly.
            dataCenter()->getCopysceneData()->setPVEReady(event.nParam1);
            queueEvent(EVENT_PUSH_PANEL, PANEL_INVITE_FRIENDS_FOR_ATTACK);
            break;
        case EVENT_TOUCH_BLOCK:
            // A first integer of 0 asks for the block; any other value lifts it.
            blockTouches(event.nParam1 == 0);
            break;
        case EVENT_SHOW_TOP_BAR:
            // -1 hides the bar and any other value shows it; the bottom bar below follows the same
            // rule.
            showPlayerInfoBarAtTop(event.nParam1 != -1);
            break;
        case EVENT_SHOW_BOTTOM_BAR:
            showBottomBar(event.nParam1 != -1);
            break;
        case EVENT_SHOW_NOTICE:
            showNotice(event.nParam1 != 0);
            break;
        default:
            handleDialogEvent(event);
            break;
    }
    return 1;
}

// ---- The page stack

Widget* UI_MainPanel::getCurrentPage() const
{
    // Searches only the content layer, so an overlay page, though it has the same tag, is never
    // returned.
    return dynamic_cast<Widget*>(m_pContentLayer->getChildByTag(MAIN_CONTENT_TAG));
}

bool UI_MainPanel::checkFrushTeam() const
{
    return getCurrentPage() != nullptr && m_nShownPanel == PANEL_HERO_TEAM_MGR;
}

void UI_MainPanel::pushPanel(int panel)
{
    // Pushing the id already on top is ignored and nothing is rebuilt: stack [5], push 5 stays
    // [5].
    if (!m_vPanelStack.empty() && m_vPanelStack.back() == panel) {
        return;
    }
    m_vPanelStack.push_back(panel);
    refreshPage();
}

void UI_MainPanel::popPanel(int how)
{
    // -1 empties the stack and 0 pops one entry; any other value leaves the stack unchanged and
    // only rebuilds the shown page.
    if (how == -1) {
        m_vPanelStack.clear();
    } else if (how == 0 && !m_vPanelStack.empty()) {
        m_vPanelStack.pop_back();
    }
    refreshPage();
}

void UI_MainPanel::replacePanel(int panel)
{
    // On an empty stack this is a plain push.
    if (!m_vPanelStack.empty()) {
        m_vPanelStack.pop_back();
    }
    m_vPanelStack.push_back(panel);
    const size_t size = m_vPanelStack.size();
    // Avoids two equal ids on top: [4,7] replace with 4 gives [4,4], which is cut back to [4].
    if (size >= 2 && m_vPanelStack[size - 1] == m_vPanelStack[size - 2]) {
        m_vPanelStack.pop_back();
    }
    refreshPage();
}

// The shown page closes through its "quit" timeline; the callback then builds the next one.
// The overlay goes first: a page without "quit" builds the next one at once, and an overlay
// page built so must stay.
void UI_MainPanel::refreshPage()
{
    // Overlay pages are cleared first and without animation; a new overlay page is built later,
    // either by the callback or right away, so this clear cannot remove it.
    m_pPopupLayer->removeAllChildren();
    auto* page = dynamic_cast<UI_MainCCSLayer*>(getCurrentPage());
    // The page animates out only when it is a UI_MainCCSLayer and the panel is on screen;
    // otherwise the next page is built right away.
    if (page != nullptr && m_pPageClosedCallback != nullptr) {
        page->removeWithAnimation(m_pPageClosedCallback);
    } else {
        onChildPanelClosed();
    }
}

void UI_MainPanel::onChildPanelClosed()
{
    // The hub removes the closing page itself, because a screen never removes itself at the end of
    // its "quit" timeline.
    m_pContentLayer->removeChildByTag(MAIN_CONTENT_TAG, true);
    m_nShownPanel = -1;
    if (m_vPanelStack.empty()) {
        showBottomPanel();
        return;
    }
    const int panel = m_vPanelStack.back();
    // A non-stack id stays on top but shows nothing, and the content layer stays empty until the
    // stack changes.
    if (!isStackPanel(panel)) {
        return;
    }
    ScreenArgs args;
    args.nParam1 = panel;
    // The registry may return null; setPage then shows nothing.
    setPage(ScreenRegistry::Open(panel, args),
            inOverlayLayer(panel) ? m_pPopupLayer : m_pContentLayer, panel);
}

void UI_MainPanel::setPage(engine::CCNode* page, Widget* layer, int panel)
{
    // A null screen is dropped quietly; a screen that exists but is not a widget is logged and
    // dropped.
    auto* widget = dynamic_cast<Widget*>(page);
    if (widget == nullptr) {
        if (page != nullptr) {
            SDK_Log("screen %d is not a widget: the hub cannot show it", panel);
        }
        return;
    }
    // Both layers use MAIN_CONTENT_TAG, which is why getCurrentPage searches the content layer
    // only.
    layer->addChild(widget, 0, MAIN_CONTENT_TAG);
    coverWindowIfFullSize(widget);
    if (layer == m_pContentLayer) {
        // Tab pages pass -1, so m_nShownPanel names a stack page only while one is shown, which
        // checkFrushTeam depends on.
        m_nShownPanel = panel;
    }
}

// A page designed as large as the window (the victory screen, the lottery's draw) covers it
// whole; on the content layer's corner its top would leave the window and the hub's background
// would show below it.
void UI_MainPanel::coverWindowIfFullSize(Widget* page)
{
    auto* screen = dynamic_cast<UI_MainCCSLayer*>(page);
    if (screen == nullptr || screen->getRootWidget() == nullptr) {
        return;
    }
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
    const engine::CCSize size = screen->getRootWidget()->getSize();
    // Before there is a window, no page can be told to cover it.
    const bool windowKnown = window.width > 0 && window.height > 0;
    // Example: a window of 640x1136 and a root of 640x1136 move the page to the window's corner; a
    // root of 640x960 leaves it where it is.
    if (windowKnown && size.width >= window.width && size.height >= window.height) {
        // The window's origin converted into the parent's space, so the page's corner lands on the
        // window's corner whatever offset the content layer has.
        page->setPosition(page->getParent()->convertToNodeSpace(engine::CCPoint(0, 0)));
    }
}

void UI_MainPanel::showBottomPanel()
{
    // A tab value out of range shows no page, but the bars below are still set.
    if (m_nCurTab >= 0 && m_nCurTab < MAIN_TAB_COUNT) {
        // Tab screens are registered under consecutive ids that start at SCREEN_TAB_PAGE_FIRST and
        // follow the MAIN_TAB_* order.
        setPage(ScreenRegistry::Open(SCREEN_TAB_PAGE_FIRST + m_nCurTab, ScreenArgs()),
                m_pContentLayer, -1);
    }
    const bool town = m_nCurTab == MAIN_TAB_TOWN;
    // The town hides the player bar and shows its own title in its place.
    showPlayerInfoBarAtTop(!town);
    ShowWidget(m_pTownTitle, town);
}

void UI_MainPanel::gotoTab(int tab)
{
    // Unlike a tab touch, this skips the "quit" timeline: the page goes at once and the stack is
    // dropped.
    m_pContentLayer->removeChildByTag(MAIN_CONTENT_TAG, true);
    m_nShownPanel = -1;
    m_vPanelStack.clear();
    m_nCurTab = tab;
    showBottomPanel();
}

// The home state asks for the home page once the town has arrived; a pushed screen keeps it.
void UI_MainPanel::showHomePage()
{
    if (!m_vPanelStack.empty()) {
        return;
    }
    // Builds the home page whichever tab is current, without removing the page already shown.
    setPage(ScreenRegistry::Open(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_HOME, ScreenArgs()),
            m_pContentLayer, -1);
}

void UI_MainPanel::showPopupPanel(int panel)
{
    // The overlay is cleared even when the id is rejected, so a non-overlay id just closes the
    // current overlay page.
    m_pPopupLayer->removeAllChildren();
    if (!isOverlayPanel(panel)) {
        return;
    }
    ScreenArgs args;
    args.nParam1 = panel;
    setPage(ScreenRegistry::Open(panel, args), m_pPopupLayer, panel);
}

// ---- Tabs and the touch block

void UI_MainPanel::buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    // Acts on touch began, so a tab reacts before the finger is lifted.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    if (sender == m_pGoldButton) {
        queueEvent(EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS);
        return;
    }
    if (sender == m_pEnergyButton) {
        queueEvent(EVENT_SHOW_BUY_DIALOG, 0);
        return;
    }
    // Found by pointer; a null entry for a missing button cannot match, because a touch always has
    // a sender.
    const auto* found = std::find(std::begin(m_apTabs), std::end(m_apTabs), sender);
    if (found == std::end(m_apTabs)) {
        return;
    }
    const int tab = static_cast<int>(found - std::begin(m_apTabs));
    // The lock is checked only while the game's unlock checking is on; the tip text comes from the
    // feature's unlock row.
    if (Game::sharedGame()->getCheckUnLock() && tabIsLocked(tab)) {
        const FIELD* row = tab == MAIN_TAB_TOWN ? m_pTownUnlockRow : m_pLotteryUnlockRow;
        Game::sharedGame()->PopupSystemTips(UnlockActionText(row).c_str());
        return;
    }
    PlayUIEffect(kTabSound);
    // The current tab with nothing pushed is ignored; the current tab with pages pushed goes back
    // to the tab's own page.
    if (tab == m_nCurTab && m_vPanelStack.empty()) {
        return;
    }
    // With the stack emptied, refreshPage closes the shown page through its "quit" timeline and
    // onChildPanelClosed builds the tab page.
    m_vPanelStack.clear();
    m_nCurTab = tab;
    refreshPage();
}

bool UI_MainPanel::tabIsLocked(int tab) const
{
    // Only the town and lottery tabs can be locked; every other tab gets a null row and counts as
    // open.
    const FIELD* row = tab == MAIN_TAB_TOWN      ? m_pTownUnlockRow
                       : tab == MAIN_TAB_LOTTERY ? m_pLotteryUnlockRow
                                                 : nullptr;
    return row != nullptr &&
           player().m_nLevel < TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn);
}

// While a screen animates, one full-screen layer above the pages takes every touch.
void UI_MainPanel::blockTouches(bool block)
{
    // Looked up by name on the hub root each time, so block and unblock need no stored pointer.
    auto* intercept = FindWidget<Widget>(m_pHubRoot, kInterceptName);
    if (!block) {
        if (intercept != nullptr) {
            intercept->removeFromParent();
        }
        return;
    }
    // A second block request while the layer exists adds nothing, and one unblock removes it.
    if (intercept != nullptr) {
        return;
    }
    engine::ui::Layout* layer = engine::ui::Layout::create();
    layer->setSize(kScreenSize);
    // A touch-enabled empty layout the size of the design screen, above the pages, takes the
    // touches meant for widgets below it.
    layer->setTouchEnabled(true);
    layer->setName(kInterceptName);
    m_pHubRoot->addChild(layer, kInterceptZ);
}

// ---- Bars, badges and timers

void UI_MainPanel::updateUILabel()
{
    const PlayerData* data = dataCenter()->getPlayerData();
    const PlayerInfo& info = data->m_playerInfo;
    const PersonalBaseSimpleInfo& values = baseValues();
    if (m_pPlayerName != nullptr) {
        m_pPlayerName->setText(info.GetNickName());
        // A badge is requested only from VIP 1 up; UpdatePlayerVipMark may return null, and then
        // the name stays plain.
        if (info.m_nVipLevel >= 1) {
            if (Widget* badge = UpdatePlayerVipMark(m_pPlayerName, info.m_nVipLevel)) {
                // Touching the badge opens the VIP page through vipmarkTouched.
                badge->setTouchEnabled(true);
                badge->addTouchEventListener(this,
                                             toucheventselector(UI_MainPanel::vipmarkTouched));
            }
        }
    }
    const int needed = data->getNextNeedExp();
    // Shown as value over total, e.g. 30 experience of 120 needed reads "30/120".
    setFraction(m_pExpText, info.m_nExp, needed);
    if (m_pExpBar != nullptr) {
        m_pExpBar->setPercent(BarPercent(info.m_nExp, needed));
    }
    setNumber(m_pLevel, info.m_nLevel);
    setNumber(m_pGems, values.m_nGems);
    setNumber(m_pGold, values.m_nGold);
    // Energy uses the same format against the player's maximum energy.
    const int maxEnergy = data->getMaxVit();
    setFraction(m_pEnergyText, info.m_nEnergy, maxEnergy);
    if (m_pEnergyBar != nullptr) {
        m_pEnergyBar->setPercent(BarPercent(info.m_nEnergy, maxEnergy));
    }
    setNumber(m_pTitleGems, values.m_nGems);
    setNumber(m_pTitleGold, values.m_nGold);
    setNumber(m_pTitleMoon, values.m_nMoonlight);
}

std::string UI_MainPanel::formatCountdown(int seconds)
{
    char text[32];
    // Minutes are not folded into hours: 125 seconds give "02:05", 3725 give "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void UI_MainPanel::logicUpdate(float /*dt*/)
{
    const PlayerData* data = dataCenter()->getPlayerData();
    const int countdown = data->getCountDownTimeForAddVit();
    if (m_pEnergyTime != nullptr) {
        // The countdown shows only while it is running and energy is below the maximum; at full
        // energy the label is hidden.
        const bool counting = countdown != 0 && data->m_playerInfo.m_nEnergy < data->getMaxVit();
        m_pEnergyTime->setVisible(counting);
        if (counting) {
            m_pEnergyTime->setText(formatCountdown(countdown));
        }
    }
    // Badges are recomputed on every one-second tick, not on data updates.
    updateTabBadges();
}

void UI_MainPanel::updateTabBadges()
{
    const PersonalBaseData* base = dataCenter()->getPersonalBaseData();
    const PlayerData* data = dataCenter()->getPlayerData();
    // Each hero condition counts only while its feature is unlocked, except part compounding,
    // which always counts.
    const bool heroes = (!gIsLock(UNLOCK_SKILL_LVUP) && base->hasCanUpgradeSkillHero()) ||
                        base->hasCanCompountHeroPart() ||
                        (!gIsLock(UNLOCK_HERO_EVOLUTION) && base->hasHeroWithEnoughEvoResource()) ||
                        (!gIsLock(UNLOCK_BLOODLINE) && base->hasCanAwakeHeroWithEnoughSrc());
    UIUtil::setRedPointVisible(m_apTabs[MAIN_TAB_HERO], heroes, CCPoint());
    engine::ui::Button* town = m_apTabs[MAIN_TAB_TOWN];
    BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager();
    // The town's red point is left alone while its padlock is on, so a locked tab never shows
    // both.
    if (town != nullptr && town->getChildByTag(FEATURE_LOCK_TAG) == nullptr &&
        buildings != nullptr) {
        UIUtil::setRedPointVisible(town, buildings->isRedpointNeedNow(), CCPoint());
    }
    // The lottery tab shows a red point while either free draw is available.
    UIUtil::setRedPointVisible(m_apTabs[MAIN_TAB_LOTTERY],
                               data->canFreeLottoWithFriendValue() || data->canFreeLottoWithGem(),
                               CCPoint());
    UIUtil::setRedPointVisible(m_apTabs[MAIN_TAB_COMPETITIVE], base->checkBabelRewardCanGot(),
                               CCPoint());
}

// Only the slide in is seen: the bar is hidden before it moves out and shown before it moves in.
void UI_MainPanel::showPlayerInfoBarAtTop(bool show)
{
    // Example: while the bar is hidden, a show makes it visible and moves it down 150 points; a
    // second show does nothing, so the bar ends up in the right place.
    if (m_pTopBar == nullptr || m_pTopBar->isVisible() == show) {
        return;
    }
    m_pTopBar->setVisible(show);
    moveBar(m_pTopBar, show ? -kBarSlide : kBarSlide);
}

void UI_MainPanel::showBottomBar(bool show)
{
    if (m_pBottomBar == nullptr || m_pBottomBar->isVisible() == show) {
        return;
    }
    // Disabled as well as hidden, so the tab buttons take no touches while the bar is away.
    m_pBottomBar->setEnabled(show);
    m_pBottomBar->setVisible(show);
    moveBar(m_pBottomBar, show ? kBarSlide : -kBarSlide);
}

void UI_MainPanel::vipmarkTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_BEGAN) {
        // Replaces the top of the stack instead of pushing, so the VIP page takes the place of the
        // page shown.
        queueEvent(EVENT_REPLACE_PANEL, PANEL_VIP);
    }
}

void UI_MainPanel::showNotice(bool show)
{
    // Found by tag on the hub root, so only one notice is ever created; hiding it keeps it for the
    // next show.
    auto* notice = dynamic_cast<Widget*>(m_pHubRoot->getChildByTag(NOTICE_TAG));
    if (notice == nullptr) {
        notice = UI_Notice::create();
        if (notice == nullptr) {
            return;
        }
        m_pHubRoot->addChild(notice, kNoticeZ, NOTICE_TAG);
    }
    notice->setVisible(show);
}

// ---- The touch effect

void UI_MainPanel::registerWithTouchDispatcher()
{
    // Registered as not swallowing, so touches still reach the widgets after the effect has
    // started.
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, kTouchEffectPriority, false);
}

bool UI_MainPanel::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* /*event*/)
{
    // A new touch removes the previous effect and cancels its removal timer, so each touch gets a
    // full 1.2 seconds.
    removeChildByTag(TOUCH_EFFECT_TAG, true);
    unschedule(schedule_selector(UI_MainPanel::onRemoveTouchEffect));
    if (auto* effect = engine::CCParticleSystemQuad::create(kTouchEffect)) {
        effect->setPosition(convertToNodeSpace(touch->getLocation()));
        addChild(effect, kTouchEffectZ, TOUCH_EFFECT_TAG);
    }
    scheduleOnce(schedule_selector(UI_MainPanel::onRemoveTouchEffect), kTouchEffectSeconds);
    // Returning true claims the touch; the moved, ended and cancelled handlers below do nothing.
    return true;
}

void UI_MainPanel::ccTouchMoved(engine::CCTouch*, engine::CCEvent*) {}
void UI_MainPanel::ccTouchEnded(engine::CCTouch*, engine::CCEvent*) {}
void UI_MainPanel::ccTouchCancelled(engine::CCTouch*, engine::CCEvent*) {}

void UI_MainPanel::onRemoveTouchEffect(float /*dt*/)
{
    removeChildByTag(TOUCH_EFFECT_TAG, true);
}

// ---- Dialogs

void UI_MainPanel::handleDialogEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_SHOW_MSGBOX:
            // A plain prompt: its confirm button carries no game event.
            showMsgBox("ui_tishijm_5.ExportJson", event.strParam, EVENT_NONE, 0);
            break;
        case EVENT_SHOW_VIP_MSGBOX:
            showMsgBox("ui_tishijm_6.ExportJson", event.strParam, EVENT_PUSH_PANEL, PANEL_VIP);
            break;
        case EVENT_SHOW_REWARD_BOX:
            showRewardBox(event.nParam1, event.nParam2);
            break;
        case EVENT_CLOSE_MSGBOX:
            closeMsgBox();
            break;
        case EVENT_SHOW_BUY_DIALOG:
            showBuy(event.nParam1, event.nParam2);
            break;
        case EVENT_SHOW_HERO_INFO:
        case EVENT_SHOW_HERO_INFO_BY_ID:
        case EVENT_SHOW_HERO_INFO_BY_DATA:
            showHeroInfo(event);
            break;
        case EVENT_SHOW_HERO_APPROACH: {
            ScreenArgs args;
            args.nParam1 = event.nParam1;
            showScreenOnRoot(SCREEN_HERO_APPROACH, args, kHeroApproachZ, HERO_APPROACH_TAG);
            break;
        }
        case EVENT_CLOSE_HERO_INFO:
            closeHeroInfo();
            break;
        case EVENT_NEED_ENERGY:
            // Opens the energy buy dialog (kind 0); the second integer 1 does nothing there, since
            // showBuy passes a value only to kind 2.
            Game::sharedGame()->TransformEvent(EVENT_SHOW_BUY_DIALOG, 0, 1, 0);
            break;
        case EVENT_GEM_NOT_ENOUGH:
            showMsgBox("ui_tishijm_4.ExportJson", dictionaryText("IDS_2013_0608_Not_ENUPH_GEM"),
                       EVENT_NONE, 0);
            break;
        case EVENT_GOLD_NOT_ENOUGH:
            showMsgBox("ui_tishijm_4.ExportJson", dictionaryText("IDS_GOLD_NOT_ENOUGH"),
                       EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS);
            break;
        case EVENT_VIP_TOO_LOW:
            showMsgBox("ui_tishijm_6.ExportJson",
                       FormatText(dictionaryText("IDS_20141115_3"), {event.nParam1}),
                       EVENT_PUSH_PANEL, PANEL_VIP);
            break;
        case EVENT_CHECK_UNLOCK:
            // Sent when unlocks are checked again; padlocks whose level has just been reached are
            // removed.
            removeOpenedPadlocks();
            break;
        case EVENT_SHOW_LOGIN_REWARD:
            // The calendar has nothing to show until a reward day has been granted.
            if (UI_LoginReward::RewardID == 0) {
                break;
            }
            showScreenOnRoot(SCREEN_LOGIN_REWARD, ScreenArgs(), kLoginRewardZ, LOGIN_REWARD_TAG);
            break;
        case EVENT_NICKNAME_NEXT:
            showInputNickNameNextDlg();
            break;
        default:
            break;
    }
}

// A null widget is ignored, so a dialog or screen that failed to build is simply not shown.
void UI_MainPanel::addToRoot(Widget* widget, int zOrder, int tag)
{
    if (widget != nullptr) {
        m_pHubRoot->addChild(widget, zOrder, tag);
    }
}

// A message box of the layout, or null (with a log line) when it cannot be read.
UIMsgBox* UI_MainPanel::makeBox(const char* layout)
{
    return UIMsgBox::create(layout);
}

// Button 2 of the box queues the event (none: EVENT_NONE) with its first integer.
void UI_MainPanel::setButtonEvent(UIMsgBox* box, int buttonEvent, int value)
{
    // With EVENT_NONE the box is left with whatever button 2 does by default.
    if (buttonEvent == EVENT_NONE) {
        return;
    }
    EventDefine event;
    event.index = static_cast<EVENT_INDEX_DEFINE>(buttonEvent);
    event.nParam1 = value;
    // Button 2 is the one that carries the game event; onGetPower and onGetGetItemBag treat tag 2
    // as the confirm button as well.
    box->setBtnGameEvent(2, event);
}

void UI_MainPanel::showMsgBox(const char* layout, const std::string& prompt, int buttonEvent,
                              int value)
{
    if (UIMsgBox* box = makeBox(layout)) {
        box->setPrompt(prompt.c_str());
        setButtonEvent(box, buttonEvent, value);
        // Tagged MSGBOX_TAG, so EVENT_CLOSE_MSGBOX can find the box; buy boxes have no tag.
        addToRoot(box, kMsgBoxZ, MSGBOX_TAG);
    }
}

void UI_MainPanel::showRewardBox(int kind, int value)
{
    static const char* const kLayouts[] = {"ui_tishijm_7.ExportJson", "ui_tishijm_7.ExportJson",
                                           "ui_dhm_jl.ExportJson", "ui_dhm_jl.ExportJson",
                                           "ui_dhm_jl.ExportJson"};
    // Checked before indexing the five-entry layout table. Example: kind 3 uses "ui_dhm_jl" and
    // signinReward, and the value is unused.
    if (kind < 0 || kind > 4) {
        SDK_Log("reward box of unknown kind %d: not shown", kind);
        return;
    }
    UIMsgBox* box = makeBox(kLayouts[kind]);
    if (box == nullptr) {
        return;
    }
    switch (kind) {
        case 0:
            box->dailyQuestsReward(value);
            break;
        case 1:
            box->questsReward(value);
            break;
        case 2:
            box->cdkeyReward();
            break;
        case 3:
            box->signinReward();
            break;
        default:
            box->openReward(value);
            break;
    }
    addToRoot(box, kMsgBoxZ, MSGBOX_TAG);
}

void UI_MainPanel::closeMsgBox()
{
    // With no tagged box present nothing happens and no closed event is sent; EVENT_MSGBOX_CLOSED
    // follows only an actual removal.
    engine::CCNode* box = m_pHubRoot->getChildByTag(MSGBOX_TAG);
    if (box == nullptr) {
        return;
    }
    box->removeFromParentAndCleanup(true);
    queueEvent(EVENT_MSGBOX_CLOSED, 0);
}

void UI_MainPanel::showScreenOnRoot(int screen, const ScreenArgs& args, int zOrder, int tag)
{
    // A screen that is not a widget turns into null here and is dropped by addToRoot.
    addToRoot(dynamic_cast<Widget*>(ScreenRegistry::Open(screen, args)), zOrder, tag);
}

// The popup carries what the event names (a guid, a table id, or the record the event owns),
// never the address of a card's record, which may be gone by the time the event is delivered.
void UI_MainPanel::showHeroInfo(EventDefine const& event)
{
    ScreenArgs args;
    args.nParam1 = event.nParam1;
    args.nParam2 = event.nParam2;
    args.heroRecord = event.heroRecord;
    // The text tells the screen which of the carried values identifies the hero: the guid, the
    // table id or the record.
    args.text = event.index == EVENT_SHOW_HERO_INFO         ? "guid"
                : event.index == EVENT_SHOW_HERO_INFO_BY_ID ? "id"
                                                            : "record";
    showScreenOnRoot(SCREEN_HERO_INFO, args, kHeroInfoZ, HERO_INFO_TAG);
    // The page under the popup is disabled until closeHeroInfo turns it back on; only the content
    // layer's page is affected.
    setPageEnabled(false);
}

void UI_MainPanel::closeHeroInfo()
{
    // The page is re-enabled even when no hero popup is open.
    setPageEnabled(true);
    if (auto* info = dynamic_cast<UI_MainCCSLayer*>(m_pHubRoot->getChildByTag(HERO_INFO_TAG))) {
        // The callback targets the popup itself, so it removes itself after its "quit" timeline
        // without the hub keeping anything.
        info->removeWithAnimation(
            engine::CCCallFunc::create(info, callfunc_selector(engine::CCNode::removeFromParent)));
    }
}

void UI_MainPanel::setPageEnabled(bool enabled)
{
    if (Widget* page = getCurrentPage()) {
        page->setEnabled(enabled);
    }
}

// Only at the level that opens the feature: a padlock passed by more than one level at once
// stays until the hub is built again, while the tab itself opens at once.
void UI_MainPanel::removeOpenedPadlocks()
{
    if (!Game::sharedGame()->getCheckUnLock()) {
        return;
    }
    // Example: the town opens at level 10; once the player reaches 10 its padlock goes, and a jump
    // from 9 to 11 leaves the padlock in place.
    const int level = player().m_nLevel;
    const std::pair<const FIELD*, int> tabs[] = {{m_pTownUnlockRow, MAIN_TAB_TOWN},
                                                 {m_pLotteryUnlockRow, MAIN_TAB_LOTTERY}};
    for (const auto& [row, tab] : tabs) {
        engine::ui::Button* button = m_apTabs[tab];
        if (row == nullptr || button == nullptr ||
            level != TableCellInt(TABLE_UNLOCKLEVEL, row, kUnlockLevelColumn)) {
            continue;
        }
        if (engine::CCNode* padlock = button->getChildByTag(FEATURE_LOCK_TAG)) {
            padlock->removeFromParentAndCleanup(true);
            // The button gets its full tint back once its padlock is gone.
            button->setColor(kOpenTint);
        }
    }
}

void UI_MainPanel::showInputNickNameDlg()
{
    // Both nickname dialogs share one tag and z order.
    addToRoot(UIInputNickNameDlg::create(), kNicknameZ, NICKNAME_DLG_TAG);
}

void UI_MainPanel::showInputNickNameNextDlg()
{
    addToRoot(UIInputNickNameNextDlg::create(), kNicknameZ, NICKNAME_DLG_TAG);
}

// ---- Buy dialogs

void UI_MainPanel::showBuy(int kind, int value)
{
    // Kinds 0 to 5; only kind 2 uses the value, as the stage to reset, and unknown kinds do
    // nothing.
    switch (kind) {
        case 0:
            buyEnergy();
            break;
        case 1:
            buyHeroSlot();
            break;
        case 2:
            buyStageReset(value);
            break;
        case 3:
            queueEvent(EVENT_PUSH_PANEL, PANEL_HAND_OF_MIDAS);
            break;
        case 4:
            queueEvent(EVENT_PUSH_PANEL, PANEL_TIMER_SHOP);
            break;
        case 5:
            buySkillPoints();
            break;
        default:
            break;
    }
}

void UI_MainPanel::buyEnergy()
{
    const PlayerData* data = dataCenter()->getPlayerData();
    const PlayerInfo& info = data->m_playerInfo;
    // At full energy only a tip is shown and no box.
    if (info.m_nEnergy >= data->getMaxVit()) {
        PopupTipByKey("IDS_Shop_TiLi_1");
        return;
    }
    // The daily limit comes from VIP column 2 and is compared with the purchases recorded for
    // today's key.
    const int limit = vipColumn(2);
    const int bought =
        PurchasesMadeToday(info.m_nEnergyPurchaseDay, info.m_nEnergyPurchases, TodayKey());
    const int left = ShareLeft(bought, limit);
    // With no purchase left today a system message box is shown, not a buy box.
    if (left < 1) {
        Game::sharedGame()->PopupSystemMsgBox(
            dictionaryText("IDS_20141010_BUYVIT_TIMES_TO_LIMIT").c_str());
        return;
    }
    int price = 0;
    int amount = 0;
    // Priced at the ladder's rung of this purchase, the one after those made today.
    GetShopItemPriceAndCount(0, bought, price, amount);
    // Too few gems turn into the gem-shortage message box instead of the buy box.
    if (gemsBelow(price)) {
        queueEvent(EVENT_GEM_NOT_ENOUGH, 0);
        return;
    }
    // The prompt shows price, amount and purchases left; buying starts only from the box's button
    // 2, through onGetPower.
    showBuyBox(FormatText(dictionaryText("IDS_Shop_TiLi_2"), {price, amount, left}), EVENT_NONE, 0,
               &UI_MainPanel::onGetPower);
}

void UI_MainPanel::buyHeroSlot()
{
    const int cells = dataCenter()->getPlayerData()->getHeroCellNum();
    const GameConfig* config = GameConfig::GetInstancePtr();
    // At the configured maximum of hero cells only a tip is shown.
    if (cells >= config->m_nMaxHeroCell) {
        PopupTipByKey("IDS_Shop_GeWei_1");
        return;
    }
    int price = 0;
    int amount = 0;
    // The rung is the number of cells bought beyond the initial ones, never below 0: with 20
    // initial cells, 25 cells give rung 5 and 18 give rung 0.
    GetShopItemPriceAndCount(2, std::max(cells - config->m_nInitHeroCell, 0), price, amount);
    if (gemsBelow(price)) {
        queueEvent(EVENT_GEM_NOT_ENOUGH, 0);
        return;
    }
    showBuyBox(FormatText(dictionaryText("IDS_Shop_GeWei_2"), {price, amount}), EVENT_NONE, 0,
               &UI_MainPanel::onGetGetItemBag);
}

void UI_MainPanel::buyStageReset(int stage)
{
    const PlayerInfo& info = player();
    // Stage resets use VIP column 3 as their daily limit and their own purchase day and count.
    const int limit = vipColumn(3);
    const int bought = PurchasesMadeToday(info.m_nStageResetDay, info.m_nStageResets, TodayKey());
    const int left = ShareLeft(bought, limit);
    if (left < 1) {
        Game::sharedGame()->PopupSystemMsgBox(
            dictionaryText("IDS_20141012_RESET_ACS_TO_LIMIT").c_str());
        return;
    }
    int price = 0;
    int amount = 0;
    GetShopItemPriceAndCount(3, bought, price, amount);
    if (gemsBelow(price)) {
        queueEvent(EVENT_GEM_NOT_ENOUGH, 0);
        return;
    }
    // Confirming queues EVENT_CONFIRM_RESET_STAGE carrying the stage, in place of a listener.
    showBuyBox(FormatText(dictionaryText("IDS_20141011_RESET_ACS_TIPS"), {price, amount, left}),
               EVENT_CONFIRM_RESET_STAGE, stage, nullptr);
}

void UI_MainPanel::buySkillPoints()
{
    // The skill point price is read from VIP column 7; the same number fills both places in the
    // prompt.
    const int price = vipColumn(7);
    if (gemsBelow(price)) {
        queueEvent(EVENT_GEM_NOT_ENOUGH, 0);
        return;
    }
    showBuyBox(FormatText(dictionaryText("IDS_Shop_BuySkillPoint"), {price, price}),
               EVENT_CONFIRM_BUY_SKILL_POINTS, 0, nullptr);
}

// Buy boxes carry no tag: the close event leaves them to their own buttons.
void UI_MainPanel::showBuyBox(const std::string& prompt, int buttonEvent, int value,
                              void (UI_MainPanel::*listener)(engine::CCObject*, int))
{
    UIMsgBox* box = makeBox("ui_tishijm_4.ExportJson");
    if (box == nullptr) {
        return;
    }
    box->setPrompt(prompt.c_str());
    if (listener != nullptr) {
        // The member pointer is cast to the message box's button selector type; energy and hero
        // slots buy through a listener, resets and skill points through the button event.
        box->addButtonTouchEventListener(this, static_cast<SEL_MsgBoxButton>(listener));
    }
    setButtonEvent(box, buttonEvent, value);
    // Same z as the message boxes, so a buy box and a tagged box can be open together.
    m_pHubRoot->addChild(box, kMsgBoxZ);
}

void UI_MainPanel::onGetPower(engine::CCObject* /*box*/, int tag)
{
    // Only button 2 buys: it asks for shop item 0, the same item whose price buyEnergy read, and
    // starts waiting for the server's reply.
    if (tag == 2) {
        Game::sharedGame()->GetNetworkManager()->askBuyShopItem(0, -1);
        Game::sharedGame()->beginWaitingSeverResponse();
    }
}

void UI_MainPanel::onGetGetItemBag(engine::CCObject* /*box*/, int tag)
{
    if (tag == 2) {
        // The same path for shop item 2, the hero cell item priced in buyHeroSlot.
        Game::sharedGame()->GetNetworkManager()->askBuyShopItem(2, -1);
        Game::sharedGame()->beginWaitingSeverResponse();
    }
}
