/*
 * Runs the team-choice screen shown before a stage starts. init fills a page view with one
 * UIHeroTeamWithAssistant page per team; each page binds the position images role1 onward, places
 * the leader badge, and puts a hero card on every filled slot of its team. Touching a slot or its
 * card stores the position in UI_HeroList::s_nTeamMemberIndex and pushes the hero list. onEnter
 * turns to the active team, writes the stage and chapter captions, refreshes the page controls and
 * the team summary, and continues the guide. Turning a page reports a new active team to the
 * server, and the fight button checks that the team is full and of the stage's nature before
 * starting the stage.
 */
#include "Classes/UI/UI_HeroTeamChoice.h"

#include <cstdio>
#include <map>
#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_guanka_dy_c.ExportJson";
const char* const kTeamLayout = "ui/ui_guanka_dy_cys.ExportJson";
const char* const kPromptLayout = "ui_tishijm_5.ExportJson";
const char* const kTeamNotFull = "IDS_2014_0623_prompt4";
const char* const kWrongNature = "IDS_20141120_Nature";
const int kPromptFightButton = 2;
const int kStageChapterColumn = 1;
const int kStageNameColumn = 2;
const int kStageNatureColumn = 23;
const int kChapterFirstTextColumn = 1;
const int kChapterSecondTextColumn = 2;
// The guide step shown on entering while each step is current.
const std::pair<int, int> kGuideSteps[] = {{503, 42},    {65, 66}, {1621, 1622},
                                           {1631, 1632}, {95, 96}, {1701, 1702}};

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Slots are keyed across all teams as team * kPositions + position, which loadTeam and
// buttonFightTouched both read back.
std::map<int, HeroDynamicData> heroTeams()
{
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    return slots;
}

// Table texts go through the dictionary's ToUTF8 before they reach a label.
std::string fromGbk(const std::string& text)
{
    return WordDictory::sharedWordDictory()->ToUTF8(text.c_str());
}

}  // namespace

// ---- One team's page

UIHeroTeamWithAssistant::UIHeroTeamWithAssistant() : m_pRootWidget(nullptr), m_aPositionImages{} {}

bool UIHeroTeamWithAssistant::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Each page reads its own copy of the team layout, so every page has its own position images
    // and badge.
    m_pRootWidget = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kTeamLayout);
    if (m_pRootWidget == nullptr) {
        SDK_Log("hero team layout %s cannot be read", kTeamLayout);
        return false;
    }
    addChild(m_pRootWidget);
    bool bound = true;
    for (int position = 0; position < kPositions; ++position) {
        char name[16];
        // The layout names its images from role1 while positions count from 0.
        std::snprintf(name, sizeof name, "role%d", position + 1);
        bound &= BindWidget(m_pRootWidget, kTeamLayout, name, m_aPositionImages[position]);
    }
    if (!bound) {
        return false;
    }
    for (int position = 0; position < kPositions; ++position) {
        m_aPositionImages[position]->setTouchEnabled(true);
        // The position passed here is the value heroBgTouchEvent later reads back as the sender's
        // tag.
        ListenByTag(m_aPositionImages[position], position, this,
                    toucheventselector(UIHeroTeamWithAssistant::heroBgTouchEvent));
    }
    return true;
}

engine::ui::ImageView* UIHeroTeamWithAssistant::getPositionImage(int position) const
{
    // A position outside 0..kPositions-1 gives null rather than reading past the array.
    return position >= 0 && position < kPositions ? m_aPositionImages[position] : nullptr;
}

void UIHeroTeamWithAssistant::loadTeam(int team)
{
    if (auto* number = FindWidget<engine::ui::Label>(m_pRootWidget, "word_nom")) {
        char text[16];
        // Team 0 reads "1/" followed by the team count.
        std::snprintf(text, sizeof text, "%d/%d", team + 1, UI_HeroTeamChoice::kTeams);
        number->setText(text);
    }
    const int leaderKey = base()->getPersonalBaseData()->m_anTeamLeaders[team];
    // The stored leader is a global slot key, so the team's first key is subtracted: for team 1, a
    // key of kPositions + 2 gives position 2.
    const int leader = leaderKey - team * kPositions;
    auto* badge = FindWidget<engine::ui::ImageView>(m_pRootWidget, "leader");
    // A missing badge or a leader outside this team leaves the badge where it was; otherwise only
    // its x follows the leader's image.
    if (badge != nullptr && leader >= 0 && leader < kPositions) {
        badge->setPosition(
            engine::CCPoint(m_aPositionImages[leader]->getPosition().x, badge->getPosition().y));
    }
    const std::map<int, HeroDynamicData> slots = heroTeams();
    for (int position = 0; position < kPositions; ++position) {
        const auto slot = slots.find(team * kPositions + position);
        // An empty slot gets no card, and its image stays bare but still opens the hero list.
        if (slot == slots.end()) {
            continue;
        }
        UIHeroListCard* card = UIHeroListCard::create();
        if (card == nullptr) {
            continue;
        }
        // An image's children stand on its centre, and so does a card.
        m_aPositionImages[position]->addChild(card);
        card->initWithHeroData(slot->second);
        card->changeBottomShow(PROPERTY_LEVEL);
        card->setNewMarkVisible(false);
        card->setScale(1.0f);
        // The card's touch goes to herocardTouchEvent, which finds the position through the parent
        // image's tag; that works only because the card was added under that image.
        card->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                              &UIHeroTeamWithAssistant::herocardTouchEvent));
    }
}

void UIHeroTeamWithAssistant::heroBgTouchEvent(engine::CCObject* sender,
                                               engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The position within the team is stored before the push, since the hero list reads it from
    // this static.
    UI_HeroList::s_nTeamMemberIndex = static_cast<Widget*>(sender)->getTag();
    PlayClick();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST, 0, 0);
}

void UIHeroTeamWithAssistant::herocardTouchEvent(engine::CCObject* sender, int /*unused*/)
{
    UI_HeroList::s_nTeamMemberIndex = static_cast<Widget*>(sender)->getWidgetParent()->getTag();
    PlayClick();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_LIST, 0, 0);
}

// ---- The screen

UI_HeroTeamChoice* UI_HeroTeamChoice::create()
{
    auto* screen = new UI_HeroTeamChoice();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_HeroTeamChoice::UI_HeroTeamChoice()
    : m_pPageView(nullptr),
      m_pChapterLabel(nullptr),
      m_pStageLabel(nullptr),
      m_pFightButton(nullptr),
      m_pLeftButton(nullptr),
      m_pRightButton(nullptr),
      m_pStageRow(nullptr)
{
}

UI_HeroTeamChoice::~UI_HeroTeamChoice() = default;

bool UI_HeroTeamChoice::init()
{
    if (!Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Page", m_pPageView);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_Checkpointname_b", m_pChapterLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_Checkpointname_l", m_pStageLabel);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_fight", m_pFightButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_l", m_pLeftButton);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_page_r", m_pRightButton);
    bound &= BindHeroTeamSummary(m_pRootWidget, kLayout, "Label_112250", m_summary);
    if (!bound) {
        return false;
    }
    if (auto* panel = FindWidget<engine::ui::Layout>(m_pRootWidget, "biandui_z")) {
        panel->setTouchEnabled(false);
    }
    back->addTouchEventListener(this, toucheventselector(UI_HeroTeamChoice::buttonBackTouched));
    m_pFightButton->addTouchEventListener(
        this, toucheventselector(UI_HeroTeamChoice::buttonFightTouched));
    m_pLeftButton->addTouchEventListener(this,
                                         toucheventselector(UI_HeroTeamChoice::buttonLeftTouched));
    m_pRightButton->addTouchEventListener(
        this, toucheventselector(UI_HeroTeamChoice::buttonRightTouched));
    m_pPageView->addEventListenerPageView(this,
                                          pagevieweventselector(UI_HeroTeamChoice::pageViewEvent));
    // One page per team; if any page fails its init, the whole screen's init fails.
    for (int team = 0; team < kTeams; ++team) {
        auto* page = new UIHeroTeamWithAssistant();
        if (!page->init()) {
            page->release();
            return false;
        }
        page->autorelease();
        page->loadTeam(team);
        // A page the layout already holds is reused; otherwise a new holder the size of the page
        // view is appended.
        engine::ui::Layout* holder = m_pPageView->getPage(team);
        if (holder == nullptr) {
            holder = engine::ui::Layout::create();
            holder->setSize(m_pPageView->getSize());
            m_pPageView->addPage(holder);
        }
        holder->addChild(page);
        char dot[24];
        std::snprintf(dot, sizeof dot, "select_point%d", team + 1);
        // Pagination dots are optional: a missing select_point widget is simply not added.
        if (Widget* found = FindWidget<Widget>(m_pRootWidget, dot)) {
            m_dotPagination.addDotBG(found);
        }
    }
    if (Widget* marker = FindWidget<Widget>(m_pRootWidget, "select_point_w")) {
        m_dotPagination.setSelDot(marker);
    }
    return true;
}

UIHeroTeamWithAssistant* UI_HeroTeamChoice::getTeamPage(int team) const
{
    // Returns the first child of the team's holder that is a team page, or null when there is no
    // holder or no such child.
    engine::ui::Layout* holder = m_pPageView->getPage(team);
    engine::CCArray* children = holder != nullptr ? holder->getChildren() : nullptr;
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* page = dynamic_cast<UIHeroTeamWithAssistant*>(children->objectAtIndex(i))) {
            return page;
        }
    }
    return nullptr;
}

void UI_HeroTeamChoice::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Turns to the active team before the captions, the summary and the guide are updated.
    m_pPageView->scrollToPage(base()->getPersonalBaseData()->m_nActiveTeam);
    fillStageCaptions();
    UpdateUI();
    continueGuide();
}

void UI_HeroTeamChoice::onExit()
{
    UI_MainCCSLayer::onExit();
}

void UI_HeroTeamChoice::fillStageCaptions()
{
    const int stage = game()->GetDataCenter()->getCopysceneData()->getCopysceneData().m_nStageId;
    // Without a stage row the captions keep the layout's text and m_pStageRow stays null, which
    // buttonFightTouched reads through its default.
    m_pStageRow = FindTableRow(TABLE_COPYSCENEITEM, stage);
    if (m_pStageRow == nullptr) {
        return;
    }
    m_pStageLabel->setText(
        fromGbk(TableCellText(TABLE_COPYSCENEITEM, m_pStageRow, kStageNameColumn)));
    const FIELD* chapter = FindTableRow(
        TABLE_COPYSCENE, TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageChapterColumn, -1));
    // The table's texts are GBK and the dashes this file's own: each text is converted before
    // it joins them, so that converting the joined line cannot mangle the dashes.
    const std::string first =
        fromGbk(TableCellText(TABLE_COPYSCENE, chapter, kChapterFirstTextColumn));
    const std::string second =
        fromGbk(TableCellText(TABLE_COPYSCENE, chapter, kChapterSecondTextColumn));
    // With both texts the line reads "— first second —"; an empty first text gives "— second —".
    m_pChapterLabel->setText(first.empty() ? "— " + second + " —"
                                           : "— " + first + " " + second + " —");
}

void UI_HeroTeamChoice::continueGuide()
{
    const int current = BeginnerGuideLayer::getCurStepId();
    // The first pair whose first step is current shows its second, so step 65 shows 66; with no
    // match, nothing is shown.
    for (const auto& step : kGuideSteps) {
        if (step.first == current) {
            BeginnerGuideLayer::ShowBeginnerGuide(step.second, nullptr);
            return;
        }
    }
}

// The bonuses shown are the ones the next battle gets: below their level neither, so that no
// earlier bonus of the run reaches it.
void UI_HeroTeamChoice::UpdateUI()
{
    const int team = m_pPageView->getCurPageIndex();
    m_dotPagination.setCurSelIdx(team);
    // The arrows hide at the first and last pages.
    m_pLeftButton->setVisible(team > 0);
    m_pRightButton->setVisible(team < kTeams - 1);
    // ShowHeroTeamSummary fills the summary labels for the team and returns its bonuses, which go
    // straight into BattleScene's statics.
    const HeroTeamBonuses bonuses = ShowHeroTeamSummary(team, m_summary);
    BattleScene::m_nAddHP = bonuses.hp;
    BattleScene::m_mAddNature = bonuses.natures;
}

void UI_HeroTeamChoice::buttonBackTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

void UI_HeroTeamChoice::buttonLeftTouched(engine::CCObject* /*sender*/,
                                          engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    m_pPageView->scrollToPage(m_pPageView->getCurPageIndex() - 1);
}

void UI_HeroTeamChoice::buttonRightTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    m_pPageView->scrollToPage(m_pPageView->getCurPageIndex() + 1);
}

void UI_HeroTeamChoice::pageViewEvent(engine::CCObject* /*sender*/,
                                      engine::ui::PageViewEventType type)
{
    if (type != engine::ui::PAGEVIEW_EVENT_TURNING) {
        return;
    }
    UpdateUI();
    const int page = m_pPageView->getCurPageIndex();
    // The server is told only when the page differs from the active team, so settling back on the
    // active team sends nothing.
    if (page != base()->getPersonalBaseData()->m_nActiveTeam) {
        game()->GetNetworkManager()->ChangeActiveHeroTeam(page);
    }
}

// A stage without its row asks for no nature.
void UI_HeroTeamChoice::buttonFightTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    // Like the page arrows, the fight button acts when the touch starts.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayClick();
    const int team = m_pPageView->getCurPageIndex();
    const int nature = TableCellInt(TABLE_COPYSCENEITEM, m_pStageRow, kStageNatureColumn, 0);
    const std::map<int, HeroDynamicData> slots = heroTeams();
    int members = 0;
    int ofNature = 0;
    for (int position = 0; position < UIHeroTeamWithAssistant::kPositions; ++position) {
        const auto slot = slots.find(team * UIHeroTeamWithAssistant::kPositions + position);
        if (slot == slots.end()) {
            continue;
        }
        ++members;
        const _DBC_T_HERO* row = GetHeroStaticData(slot->second.m_nHeroId);
        // A hero without a static row counts as a member but not as one of the stage's nature.
        ofNature += row != nullptr && row->nNature == nature ? 1 : 0;
    }
    // Fullness is checked first; the prompt's button then pushes the team manager screen.
    if (members < UIHeroTeamWithAssistant::kPositions) {
        EventDefine teams;
        teams.index = EVENT_PUSH_PANEL;
        teams.nParam1 = PANEL_HERO_TEAM_MGR;
        showPrompt(kTeamNotFull, &teams);
        return;
    }
    // A nature of 0 or below asks nothing of the team; with nature 2, a team of 5 with only 4
    // heroes of nature 2 is refused.
    if (nature >= 1 && ofNature < members) {
        showPrompt(kWrongNature, nullptr);
        return;
    }
    // Only a full team that meets the nature rule starts the stage.
    game()->TransformEvent(EVENT_START_STAGE, 0, 0, 0);
}

void UI_HeroTeamChoice::showPrompt(const char* key, const EventDefine* buttonEvent)
{
    auto* box = new UIMsgBox();
    // If the box cannot init or load its model, it is released and no prompt is shown.
    if (!box->init() || !box->loadModel(kPromptLayout)) {
        box->release();
        return;
    }
    box->autorelease();
    box->setPrompt(WordDictory::sharedWordDictory()->GetWordDictoryByKey(key).c_str());
    if (buttonEvent != nullptr) {
        // Only the prompt's button kPromptFightButton gets the given event; without one, the box
        // shows just the text.
        box->setBtnGameEvent(kPromptFightButton, *buttonEvent);
    }
    // The prompt is shown over the screen as a child of its root widget.
    m_pRootWidget->addChild(box);
}
