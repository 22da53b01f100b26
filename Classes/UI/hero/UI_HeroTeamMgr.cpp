/*
 * Lets the player arrange hero teams on a page view, with one page per team and kPositions cards
 * per page. init adds empty pages up to kTeams. onEnter fills only the active team's page and
 * jumps to it, and a one-shot timer started after the enter animation fills the other pages.
 * Turning a page refreshes the header and asks the server to make that team active. A card tap
 * opens the hero list for that position, and a leader-badge tap asks for a leader change, which is
 * shown when EVENT_TEAM_LEADER_CHANGED arrives. Leaving the screen or opening the hero list
 * cancels the timer and empties every page except the shown one.
 */
#include "Classes/UI/hero/UI_HeroTeamMgr.h"

#include <cstdio>
#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UIHeroTeamCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_biandui_z.ExportJson";
const char* const kTeamNotFull = "IDS_2014_0623_prompt3";
const char* const kRemoveAllSound = "sound/quxiao.wav";
// init moves the content layer left along x by this amount.
const float kContentShift = -1000;
// The width in which each page's row of cards is centred.
const float kRowWidth = 640;
// The guide step shown once the screen stands still while each step is current.
const std::pair<int, int> kGuideSteps[] = {{33, 34}, {35, 38}};
// The team guide is marked done only when the hero team map holds exactly this many entries across
// all teams.
const int kGuideTeamMembers = 3;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

int activeTeam()
{
    return base()->getPersonalBaseData()->m_nActiveTeam;
}

// Returns a copy keyed by team * kPositions + position.
std::map<int, HeroDynamicData> heroTeams()
{
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    return slots;
}

// In 64 bits: the leader's key is the server's, anywhere in 32 bits; a key of another team gives a
// position outside this one, so no card shows the badge.
int leaderPosition(int team)
{
    // The key is widened before the subtraction and then passed through ClampToInt. If kPositions
    // were 5, a stored key of 12 gives position 2 for team 2, but position 12 for team 0, which
    // matches no card.
    const long long key = base()->getPersonalBaseData()->m_anTeamLeaders[team];
    return ClampToInt(key - team * UI_HeroTeamMgr::kPositions);
}

int membersOf(int team)
{
    int members = 0;
    for (const auto& slot : heroTeams()) {
        // A slot's team is its key divided by kPositions; with 5 positions, key 7 belongs to team
        // 1.
        members += slot.first / UI_HeroTeamMgr::kPositions == team ? 1 : 0;
    }
    return members;
}

}  // namespace

UI_HeroTeamMgr* UI_HeroTeamMgr::create()
{
    auto* screen = new UI_HeroTeamMgr();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroTeamMgr::UI_HeroTeamMgr()
    : m_pPageView(nullptr),
      m_pTeamNumber(nullptr),
      m_pRemoveAllButton(nullptr),
      m_pLeftButton(nullptr),
      m_pRightButton(nullptr)
{
}

UI_HeroTeamMgr::~UI_HeroTeamMgr() = default;

bool UI_HeroTeamMgr::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    engine::ui::Layout* panel = nullptr;
    engine::ui::Layout* content = nullptr;
    // `&=` keeps binding after a failure, so every missing widget is tried before init fails.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "biandui_z", panel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_Content", content);
    bound &= BindWidget(m_pRootWidget, kLayout, "Page", m_pPageView);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom_r", m_pTeamNumber);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_del", m_pRemoveAllButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_l", m_pLeftButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_r", m_pRightButton);
    bound &= BindHeroTeamSummary(m_pRootWidget, kLayout, "Label_1", m_summary);
    if (!bound) {
        return false;
    }
    // The panel itself stops taking touches, which leaves them to the widgets inside it.
    panel->setTouchEnabled(false);
    back->addTouchEventListener(this, toucheventselector(UI_HeroTeamMgr::buttonBackTouched));
    m_pRemoveAllButton->addTouchEventListener(
        this, toucheventselector(UI_HeroTeamMgr::buttonRemoveAllTouched));
    m_pLeftButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroTeamMgr::buttonLeftTouched));
    m_pRightButton->addTouchEventListener(this,
                                          toucheventselector(UI_HeroTeamMgr::buttonRightTouched));
    m_pPageView->addEventListenerPageView(this,
                                          pagevieweventselector(UI_HeroTeamMgr::pageViewEvent));
    content->setPosition(content->getPosition() + engine::CCPoint(kContentShift, 0));
    // Pages that come with the layout are kept; empty Layouts the size of the page view are added
    // until there are kTeams.
    for (int team = m_pPageView->getPages()->count(); team < kTeams; ++team) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        page->setSize(m_pPageView->getSize());
        m_pPageView->addPage(page);
    }
    return true;
}

void UI_HeroTeamMgr::onEnter()
{
    UI_MainCCSLayer::onEnter();
    UpdateUI();
    // Only the active team is built on entry; the other teams wait for the timer.
    loadTeamMembers(true);
    m_pPageView->jumpToPage(activeTeam());
    beginHandler();
}

void UI_HeroTeamMgr::onExit()
{
    // Cancelling the pending load keeps it from firing after the screen has left.
    unschedule(schedule_selector(UI_HeroTeamMgr::onTimerLoadOtherTeamMembers));
    UI_MainCCSLayer::onExit();
    endHandler();
}

void UI_HeroTeamMgr::onEnterAnimationCompleted()
{
    // The other teams are built after a delay, so entry only pays for one page.
    scheduleOnce(schedule_selector(UI_HeroTeamMgr::onTimerLoadOtherTeamMembers), kOtherTeamsDelay);
    continueGuide();
    BeginnerData* guide = game()->GetDataCenter()->getBeginnerData();
    // The guide data is checked for null before it is asked anything.
    if (guide != nullptr && heroTeams().size() == kGuideTeamMembers &&
        guide->isGuidingTeamMgr_1()) {
        guide->SetTeamMgrGuided_1();
    }
}

void UI_HeroTeamMgr::continueGuide()
{
    const int current = BeginnerGuideLayer::getCurStepId();
    // The first pair whose current step matches is shown; with no match, no guide step is shown.
    for (const auto& step : kGuideSteps) {
        if (step.first == current) {
            BeginnerGuideLayer::ShowBeginnerGuide(step.second, nullptr);
            return;
        }
    }
}

void UI_HeroTeamMgr::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}

void UI_HeroTeamMgr::onTimerLoadOtherTeamMembers(float /*dt*/)
{
    loadTeamMembers(false);
}

void UI_HeroTeamMgr::loadTeamMembers(bool activeOnly)
{
    const int active = activeTeam();
    for (int team = 0; team < kTeams; ++team) {
        // With activeOnly true, only the active team is loaded; with false, every other team is.
        // With team 1 active, true loads team 1 and false loads all the rest.
        if ((team == active) != activeOnly) {
            continue;
        }
        for (int position = 0; position < kPositions; ++position) {
            addCard(team, position);
        }
    }
}

void UI_HeroTeamMgr::addCard(int team, int position)
{
    engine::ui::Layout* page = m_pPageView->getPage(team);
    // Cards are tagged by position, so a page that already has one skips it; the timer never
    // duplicates the cards made on entry.
    if (page == nullptr || page->getChildByTag(position) != nullptr) {
        return;
    }
    // A card whose init fails is released and never added.
    auto* card = new UIHeroTeamCard();
    if (!card->init()) {
        card->release();
        return;
    }
    card->autorelease();
    const engine::CCSize size = UIHeroCardHelper::getHeroTeamCardSize();
    card->ignoreContentAdaptWithSize(false);
    card->setSize(size);
    card->m_nPosition = position;
    card->setPosition(
        engine::CCPoint(size.width * position + (kRowWidth - kPositions * size.width) * 0.5f, 0));
    page->addChild(card, 0, position);
    // Each card takes a fresh copy of the teams; a position missing from it keeps a bare card.
    const std::map<int, HeroDynamicData> slots = heroTeams();
    const auto slot = slots.find(team * kPositions + position);
    if (slot != slots.end()) {
        card->initWithHeroData(slot->second);
    }
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroTeamMgr::heroTouched));
    card->addTeamLeaderCheckBoxTouchEventListener(
        this,
        static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroTeamMgr::teamLeaderBadgeTouched));
    // Only the leader's position shows the badge.
    card->setTeamLeaderBadgeActive(position == leaderPosition(team));
}

UIHeroTeamCard* UI_HeroTeamMgr::getCard(int team, int position) const
{
    engine::ui::Layout* page = m_pPageView->getPage(team);
    // Null when the page or the card is missing, for example on a page emptied by
    // ClearOtherTeamMembers.
    return page != nullptr ? dynamic_cast<UIHeroTeamCard*>(page->getChildByTag(position)) : nullptr;
}

// A tap before the other teams' cards were made must not see them made after it.
void UI_HeroTeamMgr::ClearOtherTeamMembers()
{
    unschedule(schedule_selector(UI_HeroTeamMgr::onTimerLoadOtherTeamMembers));
    // The page in view keeps its cards; every other page is emptied.
    const int shown = m_pPageView->getCurPageIndex();
    for (int team = 0; team < kTeams; ++team) {
        engine::ui::Layout* page = m_pPageView->getPage(team);
        if (team != shown && page != nullptr) {
            page->removeAllChildren();
        }
    }
}

// The summary only shows: the bonuses reach a battle through the team choice alone.
void UI_HeroTeamMgr::UpdateUI()
{
    const int team = m_pPageView->getCurPageIndex();
    char number[16];
    // Page index 0 shows "1/" followed by kTeams.
    std::snprintf(number, sizeof number, "%d/%d", team + 1, kTeams);
    m_pTeamNumber->setStringValue(number);
    // Team 0 gets a dimmed, untouchable remove-all button. The arrow buttons are disabled at the
    // first and last page.
    m_pRemoveAllButton->setBright(team > 0);
    m_pRemoveAllButton->setTouchEnabled(team > 0);
    m_pLeftButton->setEnabled(team > 0);
    m_pRightButton->setEnabled(team < kTeams - 1);
    ShowHeroTeamSummary(team, m_summary);
}

void UI_HeroTeamMgr::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    ClearOtherTeamMembers();
    // The tip appears when the shown team has fewer than kPositions members, but the panel is
    // popped in either case.
    if (membersOf(m_pPageView->getCurPageIndex()) < kPositions) {
        PopupTipByKey(kTeamNotFull);
    }
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// Team 0 is never emptied from here.
void UI_HeroTeamMgr::buttonRemoveAllTouched(engine::CCObject* /*sender*/,
                                            engine::ui::TouchEventType type)
{
    const int team = m_pPageView->getCurPageIndex();
    // This button acts on the press, not the release, and team 0 is ignored.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || team <= 0) {
        return;
    }
    PlayUIEffect(kRemoveAllSound);
    game()->GetNetworkManager()->RemoveAllFromHeroTeam(team);
}

void UI_HeroTeamMgr::buttonLeftTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    // The edges need no check here, because UpdateUI disables the arrow that would leave the page
    // range.
    m_pPageView->scrollToPage(m_pPageView->getCurPageIndex() - 1);
}

void UI_HeroTeamMgr::buttonRightTouched(engine::CCObject* /*sender*/,
                                        engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    m_pPageView->scrollToPage(m_pPageView->getCurPageIndex() + 1);
}

void UI_HeroTeamMgr::pageViewEvent(engine::CCObject* /*sender*/, engine::ui::PageViewEventType type)
{
    // Only a finished turn acts.
    if (type != engine::ui::PAGEVIEW_EVENT_TURNING) {
        return;
    }
    UpdateUI();
    const int page = m_pPageView->getCurPageIndex();
    // A request goes out only when the shown page differs from the active team.
    if (page != activeTeam()) {
        game()->GetNetworkManager()->ChangeActiveHeroTeam(page);
    }
}

void UI_HeroTeamMgr::heroTouched(engine::CCObject* /*sender*/, int position)
{
    // Taps are ignored while the screen is closing.
    if (isClosing()) {
        return;
    }
    PlayClick();
    // The hero list reads the position from this static, so it is set before the push.
    UI_HeroList::s_nTeamMemberIndex = position;
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST, 0, 0);
    ClearOtherTeamMembers();
}

void UI_HeroTeamMgr::teamLeaderBadgeTouched(engine::CCObject* /*sender*/, int position)
{
    PlayClick();
    // Only the position is sent; the badges change when the server's event arrives.
    game()->GetNetworkManager()->askChangeHeroTeamLeader(position);
}

int UI_HeroTeamMgr::HandlerEvent(const EventDefine& event)
{
    if (event.index != EVENT_TEAM_LEADER_CHANGED) {
        return 0;
    }
    // Only the shown team's badges are refreshed, and the event returns 0 either way.
    const int team = m_pPageView->getCurPageIndex();
    const int leader = leaderPosition(team);
    for (int position = 0; position < kPositions; ++position) {
        if (UIHeroTeamCard* card = getCard(team, position)) {
            card->setTeamLeaderBadgeActive(position == leader);
        }
    }
    return 0;
}
