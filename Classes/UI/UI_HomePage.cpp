/*
 * Builds and runs the page of the home tab. init loads the main layout and, in turn, binds the
 * information panel, the open-reward button, the quick start, the campaign strip, the page's own
 * buttons and the carousel; it then grafts two sub-menu layouts in place of two page buttons and
 * binds their buttons too. Every bound button sends its touch to onButtonTouchEvent, which tries
 * the unlock gates first, then the table of pushed panels, then a switch for the remaining tags.
 * onEnter starts observing the base data, schedules the data wait and a red point refresh, and
 * shows the first guide step that applies; onExit undoes these.
 */
#include "Classes/UI/UI_HomePage.h"

#include "Classes/Battle/story/UI_Story.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/RotationStage.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/WrapScrollView.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::CCPoint;
using engine::ui::Widget;

// ---- Sections: building the page; entering and leaving; buttons and sub-menus; the campaign
// strip; red points and events. The carousel and the information panel are in
// UI_HomePageHeroes.cpp.

namespace {

// The main layout, also given to bindIn as the layout under which the page's own buttons are
// looked up.
const char* const kLayout = "ui_zhujm_b.ExportJson";
const char* const kBackground = "ui/other/ui_zcj_1.jpg";
const char* const kQuickStartLayout = "ui/ui_kszd.ExportJson";
// Index 0 is the more menu, grafted over Button_r, and index 1 the hero menu, grafted over
// Button_yc; the same index selects m_pSubMenus and m_abSubMenuOpen.
const char* const kSubMenuLayouts[2] = {"ui/ui_zhujm_b_1.ExportJson", "ui/ui_zhujm_b_2.ExportJson"};

// In seconds, as schedule takes them: red points are recomputed once a second, and the wait for
// the base record polls five times as often.
const float kRedPointInterval = 1.0f;
const float kDataWaitInterval = 0.2f;

// The page's own buttons (the sub-menus bind theirs when they are loaded).
struct PageButton {
    const char* name;
    int tag;
};
// "Button_emil" also appears in kMoreMenuButtons with another tag; each is looked up in its own
// widget tree, so the two never clash.
const PageButton kPageButtons[] = {
    {"Button_emil", UI_HomePage::kTagRewards},     {"Button_acc", UI_HomePage::kTagBindAccount},
    {"Button_mrrw", UI_HomePage::kTagDailyQuests}, {"Button_phb", UI_HomePage::kTagRanking},
    {"Button_add", UI_HomePage::kTagStronger},
};
// Looked up inside the more menu's tree; its Button_r carries kTagMoreMenu, so the unfolded menu
// can be folded again from within.
const PageButton kMoreMenuButtons[] = {
    {"Button_r", UI_HomePage::kTagMoreMenu},    {"Button_help", UI_HomePage::kTagInfo},
    {"Button_mail", UI_HomePage::kTagMail},     {"Button_friend", UI_HomePage::kTagFriends},
    {"Button_emil", UI_HomePage::kTagSettings},
};
const PageButton kHeroMenuButtons[] = {
    {"Button_r", UI_HomePage::kTagHeroMenu}, {"Button_qh", UI_HomePage::kTagEnhance},
    {"Button_jn", UI_HomePage::kTagEvolve},  {"Button_sh", UI_HomePage::kTagSkills},
    {"Button_sl", UI_HomePage::kTagParts},
};

// Where a button simply pushes a screen.
struct PushedPanel {
    int tag;
    int panel;
};
// Looked up before the switch in onButtonTouchEvent, so a tag listed here never reaches that
// switch. kTagEnhance is absent because it must reset the enhance list's statics before the push.
const PushedPanel kPushedPanels[] = {
    {UI_HomePage::kTagInfo, PANEL_XINXI},
    {UI_HomePage::kTagRewards, PANEL_ALL_REWARD},
    {UI_HomePage::kTagMail, PANEL_MAIL_BOX},
    {UI_HomePage::kTagDailyQuests, PANEL_DAILY_QUESTS},
    {UI_HomePage::kTagRanking, PANEL_RANKING_LIST},
    {UI_HomePage::kTagSettings, PANEL_XINXI},
    {UI_HomePage::kTagFriends, PANEL_FRIEND},
    {UI_HomePage::kTagEvolve, PANEL_HERO_LIST_FOR_EVOLUTION},
    {UI_HomePage::kTagSkills, PANEL_HERO_LIST_FOR_SKILL_LVUP},
    {UI_HomePage::kTagParts, PANEL_HERO_PARTS},
    {UI_HomePage::kTagStronger, PANEL_STRONG},
};

// The hero growth buttons lead to the same lists as the hero menu's and are closed by the same
// unlock rows, so a list never opens here before it opens there.
struct GatedButton {
    int tag;
    UNLOCK_TYPE unlock;
};
// Only these three tags are checked against the unlock table; every other button acts whatever the
// player's level.
const GatedButton kGatedButtons[] = {
    {UI_HomePage::kTagEnhance, UNLOCK_HERO_ENHANCE},
    {UI_HomePage::kTagEvolve, UNLOCK_HERO_EVOLUTION},
    {UI_HomePage::kTagSkills, UNLOCK_SKILL_LVUP},
};

// Returns gTipIfClosed's answer for a gated tag and false for any other, and a true answer ends
// the touch handling before any panel is pushed.
bool tipIfClosed(int tag)
{
    for (const GatedButton& gated : kGatedButtons) {
        if (gated.tag == tag) {
            return gTipIfClosed(gated.unlock);
        }
    }
    return false;
}

// Guide steps shown on entering the page, the first that applies.
struct EntryGuide {
    // Receives the guide data and the step id current when the page is entered.
    bool (*applies)(const BeginnerData& guide, int currentStep);
    int step;
};
// The order matters, because only the first entry whose test passes is shown. For example, with
// current step 92 the page shows 93 only when neither enter-battle test holds.
const EntryGuide kEntryGuides[] = {
    {[](const BeginnerData& g, int s) { return g.isGuidingEnterBattle() || s == 501; }, 39},
    {[](const BeginnerData& g, int) { return g.isGuidingEnterBattle_3(); }, 68},
    {[](const BeginnerData&, int s) { return s == 92; }, 93},
    {[](const BeginnerData& g, int) { return g.isEnhance2Guiding(); }, 609},
    {[](const BeginnerData& g, int) { return g.isGuidingEvolution(); }, 610},
    {[](const BeginnerData&, int s) { return s == 150; }, 151},
    {[](const BeginnerData&, int s) { return s == 170; }, 171},
    {[](const BeginnerData& g, int) { return g.isGuidingDailyQuests(); }, 1501},
    {[](const BeginnerData&, int s) { return s == 184; }, 185},
};
// Equals the step of the entry for current step 150, so showing that entry also records the
// activity guide as done.
const int kActivityGuideStep = 151;
// Shown before the table is checked and independently of it, so a table step may follow it on the
// same entry.
const int kWorldTreasureGuideStep = 200;
// Shown when the first battle story closes while the gold lottery guide is running.
const int kLotteryGuideStep = 20;
// The step whose guide ends when the player leaves the page.
const int kLeavingGuideStep = 185;

DataCenter* dataCenter()
{
    return Game::sharedGame()->GetDataCenter();
}

void showTip(const std::string& text)
{
    Game::sharedGame()->PopupSystemTips(text.c_str());
}

}  // namespace

// ---- Building the page

UI_HomePage* UI_HomePage::create()
{
    auto* page = new UI_HomePage();
    return engine::autoreleasedIf(page, page->init());
}

// The empty initializers value-initialize the arrays, so every widget pointer starts null and both
// sub-menus start closed. Later code tests those nulls before using a widget.
UI_HomePage::UI_HomePage()
    : m_pStage(nullptr),
      m_pStrip(nullptr),
      m_pStripHolder(nullptr),
      m_nSelectedSlot(1),
      m_pInfoPanel(nullptr),
      m_pElement(nullptr),
      m_pCaptain(nullptr),
      m_pHeroName(nullptr),
      m_pBattleScore(nullptr),
      m_pLuck(nullptr),
      m_pLevel(nullptr),
      m_pSpeedPicture(nullptr),
      m_apStars(),
      m_apEmptyStars(),
      m_apPagePoints(),
      m_pSubMenus(),
      m_abSubMenuOpen(),
      m_pQuestButton(nullptr),
      m_pRewardsButton(nullptr),
      m_pOpenRewardButton(nullptr),
      m_pBindButton(nullptr),
      m_pMoreButton(nullptr),
      m_pMailButton(nullptr),
      m_pFriendsButton(nullptr),
      m_pActivityUnlock(nullptr)
{
}

UI_HomePage::~UI_HomePage() = default;

bool UI_HomePage::init()
{
    // A missing layout fails init before anything is bound.
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    if (auto* back = FindWidget<engine::ui::ImageView>(m_pRootWidget, "pic_back")) {
        back->loadTexture(kBackground);
    }
    bindInfoPanel();
    // Bind failures are gathered with &= rather than &&, so every later bind still runs; a single
    // missing button makes init return false, but the remaining buttons keep working.
    bool bound = bindIn(m_pRootWidget, kLayout, "Button_kfjl", kTagOpenReward, m_pOpenRewardButton);
    // Has to follow the bind, since it does nothing while m_pOpenRewardButton is null.
    updateOpenReward();
    buildQuickStart();
    buildStrip();
    bound &= bindPageButtons();
    buildStage();
    // The unlock row that openActivityStages reads for the level and the name.
    m_pActivityUnlock = FindTableRow(TABLE_UNLOCKLEVEL, UNLOCK_ACTIVITY_COPYSCENE);
    // loadSubMenu returns the tree's "layer_all", or null when the graft failed, in which case
    // none of that menu's buttons are bound.
    if (Widget* more = loadSubMenu(0, "Button_r")) {
        for (const PageButton& button : kMoreMenuButtons) {
            engine::ui::Button* widget = nullptr;
            bound &= bindIn(more, kSubMenuLayouts[0], button.name, button.tag, widget);
            // Each ternary keeps the previous value unless the tag matches, so each member ends up
            // holding the widget bound for its own tag, or null if that bind failed.
            m_pMoreButton = button.tag == kTagMoreMenu ? widget : m_pMoreButton;
            m_pMailButton = button.tag == kTagMail ? widget : m_pMailButton;
            m_pFriendsButton = button.tag == kTagFriends ? widget : m_pFriendsButton;
        }
    }
    // The hero menu's buttons are not kept, since no red point or enabling state depends on them.
    if (Widget* heroes = loadSubMenu(1, "Button_yc")) {
        for (const PageButton& button : kHeroMenuButtons) {
            engine::ui::Button* widget = nullptr;
            bound &= bindIn(heroes, kSubMenuLayouts[1], button.name, button.tag, widget);
        }
    }
    return bound;
}

bool UI_HomePage::bindIn(Widget* tree, const char* layout, const char* name, int tag,
                         engine::ui::Button*& button)
{
    // On failure no listener is attached and the caller's pointer is left as it was, which is null
    // for every caller here.
    if (!BindWidget(tree, layout, name, button)) {
        return false;
    }
    button->setTouchEnabled(true);
    // onButtonTouchEvent tells the buttons apart only by the widget's tag, so the tag given here
    // decides what the button does.
    ListenByTag(button, tag, this, toucheventselector(UI_HomePage::onButtonTouchEvent));
    return true;
}

void UI_HomePage::buildQuickStart()
{
    Widget* quickStart =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kQuickStartLayout);
    Widget* holder = FindWidget<Widget>(m_pRootWidget, "Panel_394340");
    // Without the layout or its holder the page is built without a quick start; this does not
    // affect init's result.
    if (quickStart == nullptr || holder == nullptr) {
        SDK_Log("home page: no quick start");
        return;
    }
    // Its tap is handled by openCampaign through kTagQuickStart.
    if (auto* button = FindWidget<Widget>(quickStart, "buttenevent")) {
        button->setTouchEnabled(true);
        ListenByTag(button, kTagQuickStart, this,
                    toucheventselector(UI_HomePage::onButtonTouchEvent));
    }
    holder->addChild(quickStart);
    PlayTimeline(quickStart, "anim");
}

// The strip shows one cell at a time and clips the others, set out a strip's width apart; a dot
// under it stands for each cell.
void UI_HomePage::buildStrip()
{
    // The dots select_point1..4 fill slots 0..3; slot 3 is the marker that moves over the others.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "select_point" + std::to_string(i + 1);
        m_apPagePoints[i] = FindWidget<Widget>(m_pRootWidget, name.c_str());
    }
    m_pStripHolder = FindWidget<Widget>(m_pRootWidget, "layer2");
    if (m_pStripHolder == nullptr) {
        return;
    }
    // Touches go to the strip inside the holder, not to the holder.
    m_pStripHolder->setTouchEnabled(false);
    if (auto* holder = dynamic_cast<engine::ui::Layout*>(m_pStripHolder)) {
        holder->setClippingEnabled(true);
    }
    m_pStrip = new WrapScrollView();
    m_pStrip->init();
    m_pStrip->autorelease();
    m_pStrip->setContentSize(m_pStripHolder->getSize());
    m_pStripHolder->addNode(m_pStrip);
    m_pStrip->setButtonCallBack(this, wrapscrollselector(UI_HomePage::onButtonEvent));
    // Strip indices follow the order the cells are found: campaign 0, arena 1. If the campaign
    // cell is missing, the arena cell takes index 0 and opens the campaign.
    for (const char* cell : {"Button_campaign", "Button_arena"}) {
        if (Widget* button = FindWidget<Widget>(m_pRootWidget, cell)) {
            // The strip answers touches on its cells: a cell taking them itself would swallow
            // both its taps and the swipes that start on it.
            button->setTouchEnabled(false);
            m_pStrip->addCell(button);
            m_vStripCells.push_back(button);
        }
    }
    // The last dot is the marker that moves over the others.
    for (size_t i = m_vStripCells.size(); i < 3; ++i) {
        if (m_apPagePoints[i] != nullptr) {
            m_apPagePoints[i]->setVisible(false);
        }
    }
    placeStripCells();
}

// The current cell in the strip's middle, the ones after it in turn to its right.
void UI_HomePage::placeStripCells()
{
    // An empty strip skips the loop, so the modulo never divides by zero.
    const int count = static_cast<int>(m_vStripCells.size());
    const float width = m_pStripHolder->getSize().width;
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the left operand non-negative. For example, with 2 cells and current
        // index 1, cell 0 is (0-1+2)%2 = 1 page away at 1.5 widths, and cell 1 is at half a width.
        const int pagesAway = (i - m_pStrip->getCurIndex() + count) % count;
        m_vStripCells[i]->setPositionX(width / 2 + width * pagesAway);
    }
}

bool UI_HomePage::bindPageButtons()
{
    bool bound = true;
    for (const PageButton& button : kPageButtons) {
        engine::ui::Button* widget = nullptr;
        bound &= bindIn(m_pRootWidget, kLayout, button.name, button.tag, widget);
        // Same keep-unless-matching pattern as in init, so each member holds its own tag's button
        // or null.
        m_pRewardsButton = button.tag == kTagRewards ? widget : m_pRewardsButton;
        m_pBindButton = button.tag == kTagBindAccount ? widget : m_pBindButton;
        m_pQuestButton = button.tag == kTagDailyQuests ? widget : m_pQuestButton;
    }
    return bound;
}

// The sub-menu takes the place of the page's button of that name.
Widget* UI_HomePage::loadSubMenu(int menu, const char* replaced)
{
    // The page's button is looked up before the graft and removed by it, so a second call for the
    // same name would fail and log.
    Widget* button = FindWidget<Widget>(m_pRootWidget, replaced);
    Widget* tree =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kSubMenuLayouts[menu]);
    if (tree == nullptr || button == nullptr || button->getParent() == nullptr) {
        SDK_Log("home page: sub-menu %s cannot take the place of %s", kSubMenuLayouts[menu],
                replaced);
        return nullptr;
    }
    // The sub-menu takes the button's position in the button's own parent, so it appears where the
    // button was.
    tree->setPosition(button->getPosition());
    button->getParent()->addChild(tree);
    button->removeFromParentAndCleanup(true);
    // Set only on success, which lets toggleSubMenu ignore a menu that failed to load.
    m_pSubMenus[menu] = tree;
    return FindWidget<Widget>(tree, "layer_all");
}

// ---- Entering and leaving

void UI_HomePage::onEnter()
{
    // The base class is entered first; onExit leaves it last.
    UI_MainCCSLayer::onEnter();
    beginHandler();
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
    if (m_pBindButton != nullptr) {
        // Account binding is offered only to guest accounts, and EVENT_ACCOUNT_BOUND disables the
        // button again.
        m_pBindButton->setEnabled(PlatformHelper::defaultHelper()->isGuestAccount());
    }
    // Puts the marker over the first dot and raises it one z-step so it draws on top; each entry
    // raises it one step more.
    if (m_apPagePoints[3] != nullptr && m_apPagePoints[0] != nullptr) {
        m_apPagePoints[3]->setPosition(m_apPagePoints[0]->getPosition());
        m_apPagePoints[3]->setZOrder(m_apPagePoints[3]->getZOrder() + 1);
    }
    // unscheduleAllSelectors in onExit stops this timer and the red point timer together.
    schedule(schedule_selector(UI_HomePage::timerWaitingForData), kDataWaitInterval);
    updateHeroInfo();
    showGuideOnEntry();
    // Red points are refreshed at once, so they do not wait a full interval after entry.
    updateRedPoint();
    schedule(schedule_selector(UI_HomePage::redPointChange), kRedPointInterval);
}

void UI_HomePage::showGuideOnEntry()
{
    BeginnerData* guide = dataCenter()->getBeginnerData();
    if (guide->isGuidingWorldTreasure()) {
        BeginnerGuideLayer::ShowBeginnerGuide(kWorldTreasureGuideStep, nullptr);
    }
    // Read once, so every table entry is tested against the same step id.
    const int current = BeginnerGuideLayer::getCurStepId();
    for (const EntryGuide& entry : kEntryGuides) {
        if (!entry.applies(*guide, current)) {
            continue;
        }
        BeginnerGuideLayer::ShowBeginnerGuide(entry.step, nullptr);
        if (entry.step == kActivityGuideStep) {
            guide->SetActivityGuided();
        }
        return;
    }
}

void UI_HomePage::onExit()
{
    // The bar and number animations are stopped before the timers are removed and the observer and
    // handler are ended.
    stopBars();
    if (engine::extension::ActionObject* numbers = FindTimeline(m_pRootWidget, "enter_num")) {
        if (numbers->isPlaying()) {
            numbers->stop();
        }
    }
    unscheduleAllSelectors();
    // Only the guide at kLeavingGuideStep ends on leaving; any other guide step stays shown.
    if (BeginnerGuideLayer::getCurStepId() == kLeavingGuideStep) {
        BeginnerGuideLayer::RemoveBeginnerGuide();
    }
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    endHandler();
    UI_MainCCSLayer::onExit();
}

void UI_HomePage::onQuitAnimationStart()
{
    // Unlike onExit, this removes the guide whatever step it is at.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

// ---- Buttons and sub-menus

void UI_HomePage::onButtonTouchEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<Widget*>(sender);
    // Acts on TOUCH_EVENT_BEGAN only, so a press that slides off the button has already fired, and
    // its end, move and cancel events are ignored.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    // The click plays even when the unlock tip then stops the action.
    PlayClick();
    const int tag = button->getTag();
    if (tipIfClosed(tag)) {
        return;
    }
    for (const PushedPanel& pushed : kPushedPanels) {
        if (pushed.tag == tag) {
            push(pushed.panel);
            return;
        }
    }
    switch (tag) {
        case kTagBindAccount:
            PlatformHelper::defaultHelper()->bindAccount();
            break;
        case kTagMoreMenu:
            toggleSubMenu(0);
            break;
        case kTagHeroMenu:
            toggleSubMenu(1);
            break;
        // Resets the enhance list's shared static selection before pushing it, so no choice from
        // an earlier visit carries over.
        case kTagEnhance:
            UI_HeroListForEnhance::s_bChooseTarget = true;
            UI_HeroListForEnhance::s_vMainHero.clear();
            UI_HeroListForEnhance::s_vSrcHeroes.clear();
            push(PANEL_HERO_LIST_FOR_ENHANCE);
            break;
        case kTagQuickStart:
            openCampaign();
            break;
        // Shown as a popup over the page rather than pushed as a panel.
        case kTagOpenReward:
            Game::sharedGame()->TransformEvent(EVENT_SHOW_POPUP_PANEL, PANEL_OPEN_REWARD, 0, 0);
            break;
        default:
            break;
    }
}

void UI_HomePage::push(int panel)
{
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, panel, 0, 0);
}

// The two sub-menus unfold over the same heroes, so opening one folds the other first.
void UI_HomePage::toggleSubMenu(int menu)
{
    // A menu whose layout failed to load ignores the toggle.
    if (m_pSubMenus[menu] == nullptr) {
        return;
    }
    const int other = 1 - menu;
    // Folds the other menu only when this one is about to open. For example, with more open and
    // hero closed, tapping hero closes more and then opens hero; tapping an open menu only closes
    // it.
    if (!m_abSubMenuOpen[menu] && m_abSubMenuOpen[other] && m_pSubMenus[other] != nullptr) {
        PlayTimeline(m_pSubMenus[other], "close");
        m_abSubMenuOpen[other] = false;
    }
    PlayTimeline(m_pSubMenus[menu], m_abSubMenuOpen[menu] ? "close" : "open");
    m_abSubMenuOpen[menu] = !m_abSubMenuOpen[menu];
}

void UI_HomePage::openCampaign()
{
    // Both screens keep their own static selection, so both are set to the normal campaign before
    // the map is pushed.
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
    UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
    push(PANEL_COPY_SCENE_MAP);
    // Writes the texture cache contents to the log; the push is unaffected.
    engine::CCTextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

// ---- The campaign strip

void UI_HomePage::onButtonEvent(int index, int kind)
{
    if (kind == WrapScrollView::kSettled) {
        // Moves the marker onto the dot of the settled cell; index 3 would put the marker onto
        // itself.
        if (index >= 0 && index < 4 && m_apPagePoints[3] != nullptr &&
            m_apPagePoints[index] != nullptr) {
            m_apPagePoints[3]->setPosition(m_apPagePoints[index]->getPosition());
        }
        // Re-centres the new current cell, with the others laid out in turn to its right.
        placeStripCells();
        return;
    }
    if (kind != WrapScrollView::kTapped) {
        return;
    }
    PlayClick();
    switch (index) {
        case 0:
            openCampaign();
            break;
        case 1:
            openActivityStages();
            break;
        case 2:
            showTip(
                WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_2013_0724_PLEASEWAIT"));
            break;
        default:
            break;
    }
}

void UI_HomePage::openActivityStages()
{
    const int level = TableCellInt(TABLE_UNLOCKLEVEL, m_pActivityUnlock, kUnlockLevelColumn);
    // When getCheckUnLock is false the level check is skipped and the stages always open.
    if (Game::sharedGame()->getCheckUnLock() &&
        dataCenter()->getPlayerData()->m_playerInfo.m_nLevel < level) {
        const std::string name = WordDictory::sharedWordDictory()->ToUTF8(
            TableCellText(TABLE_UNLOCKLEVEL, m_pActivityUnlock, kUnlockNameColumn));
        const std::string format =
            WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_2014_0901_UnlockAction");
        // The tip is built from the unlock row's name and level.
        showTip(FormatText(format, {name, level}));
        return;
    }
    UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_ACTIVITY;
    push(PANEL_COPY_SCENE_CATEGORY_LIST);
}

// ---- Red points and events

void UI_HomePage::updateRedPoint()
{
    const PlayerData* player = dataCenter()->getPlayerData();
    updateQuestBadge();
    // The rewards badge also lights while UI_LoginReward::RewardID is non-zero.
    UIUtil::setRedPointVisible(m_pRewardsButton,
                               player->hasRedPointSignInReward() || UI_LoginReward::RewardID != 0,
                               CCPoint());
    UIUtil::setRedPointVisible(m_pOpenRewardButton, player->hasRedPointOpenReward(), CCPoint());
    updateSocialBadges();
}

// Unread mail, friend requests and energy gifts to take; the closed sub-menu shows either.
void UI_HomePage::updateSocialBadges()
{
    DataCenter* center = dataCenter();
    const bool mail = center->getFriendMsgData()->hasNoReadMsg();
    const bool friends = center->getFriendRequestData()->getNoReadMsgCount() > 0 ||
                         center->getFriendData()->hasCanTakeVitGift();
    UIUtil::setRedPointVisible(m_pMailButton, mail, CCPoint());
    UIUtil::setRedPointVisible(m_pFriendsButton, friends, CCPoint());
    // The more button stands for both badges while its menu is folded.
    UIUtil::setRedPointVisible(m_pMoreButton, mail || friends, CCPoint());
}

void UI_HomePage::updateQuestBadge()
{
    const PlayerData* player = dataCenter()->getPlayerData();
    UIUtil::setRedPointVisible(m_pQuestButton,
                               player->hasRedPointDailyQuests() || player->hasRedPointGrowQuests(),
                               CCPoint());
}

// elapsed is ignored; each tick recomputes every badge in full.
void UI_HomePage::redPointChange(float /*elapsed*/)
{
    updateRedPoint();
}

// The button shows while some open-server reward has not been taken yet.
void UI_HomePage::updateOpenReward()
{
    if (m_pOpenRewardButton == nullptr) {
        return;
    }
    const CDataTable* rewards = FindTable(TABLE_OPENREWARD);
    // A missing table gives a count of 0, so the loop never runs and the button is hidden.
    const int count = rewards != nullptr ? rewards->GetRecordsNum() : 0;
    const PlayerData* player = dataCenter()->getPlayerData();
    bool waiting = false;
    // Ids run from 1 to count, and the loop stops at the first id for which checkOpenReward
    // returns false.
    for (int id = 1; id <= count && !waiting; ++id) {
        waiting = !player->checkOpenReward(id);
    }
    // Visibility and touch change together, so a hidden button cannot be tapped.
    m_pOpenRewardButton->setVisible(waiting);
    m_pOpenRewardButton->setTouchEnabled(waiting);
}

void UI_HomePage::DataUpdate(DATA_SUBJECT_TYPE type, int /*code*/)
{
    // Only the base data subject redraws the information panel.
    if (type == SUBJECT_PERSONAL_BASE_DATA) {
        updateHeroInfo();
    }
}

int UI_HomePage::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_DAILY_QUEST_CHANGED:
        case EVENT_GROW_QUEST_CHANGED:
            updateQuestBadge();
            break;
        case EVENT_ACCOUNT_BOUND:
            if (m_pBindButton != nullptr) {
                m_pBindButton->setEnabled(false);
            }
            break;
        case EVENT_STORY_CLOSED:
            // The story id is reset to 0, so a later close of the same story does not show the
            // lottery guide again.
            if (UI_Story::SceenId == UI_Story::kFirstBattleStory) {
                UI_Story::SceenId = 0;
                if (dataCenter()->getBeginnerData()->isGuidingGoldLotteryNow()) {
                    BeginnerGuideLayer::ShowBeginnerGuide(kLotteryGuideStep, nullptr);
                }
            }
            break;
        default:
            break;
    }
    // Returns 1 for every event, including those it ignores.
    return 1;
}
