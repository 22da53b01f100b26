/*
 * Lists, as a grid of cards, the owned heroes that isOffered admits for cell s_nHeroIndex of the
 * hero team in UI_Destiny::nSelectTeamIndex; both statics must be set before the picker is made.
 * init binds the layout and builds a HeroCardGrid over m_sortedHeroes, which draws each card
 * through makeCard and markCard. initList refills, sorts and rebuilds the grid. A card tap sends
 * one placement under m_reply; the chain-changed event closes the picker, and the end of waiting
 * frees m_reply for another tap.
 */
#include "Classes/UI/destiny/UI_DestinyHeroList.h"

#include <map>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_jueseliebiao.ExportJson";
const char* const kTitle = "ui_all/ui_title_w_1.png";
const float kSliderRotation = 90;
const int kPositions = PersonalBaseInfo::TEAM_POSITIONS;
const int kCells = PersonalBaseInfo::DESTINY_CELLS;
const int kTeams = PersonalBaseInfo::TEAMS;
const int kGuidePick = 1204;
const int kGuidePicked = 1205;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

// Every card at once, its rows from the top of the grid.
HeroGridMetrics PickerMetrics()
{
    HeroGridMetrics metrics;
    metrics.allAtOnce = true;
    metrics.topMargin = 0;
    return metrics;
}

// The sort button's order: the handbook's order is skipped.
HeroListCardForSelectProperty NextProperty(HeroListCardForSelectProperty property)
{
    // Goes by the enum's order: one past PROPERTY_BATTLE_SCORE wraps to 0, and landing on
    // PROPERTY_HANDBOOK steps once more.
    int next = property + 1;
    if (next == PROPERTY_HANDBOOK) {
        ++next;
    }
    return static_cast<HeroListCardForSelectProperty>(next > PROPERTY_BATTLE_SCORE ? 0 : next);
}

bool SameFamily(int left, int right)
{
    // True when left matches right, as gIsHeroOneOfThem judges it against a one-hero list.
    return gIsHeroOneOfThem(left, std::vector<int>{right});
}

}  // namespace

UI_DestinyHeroList* UI_DestinyHeroList::create()
{
    auto* screen = new UI_DestinyHeroList();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_DestinyHeroList::UI_DestinyHeroList()
    : m_pHeroGrid(nullptr), m_pHeroCount(nullptr), m_pSlider(nullptr), m_pSortName(nullptr)
{
}

UI_DestinyHeroList::~UI_DestinyHeroList() = default;

bool UI_DestinyHeroList::isOffered(const HeroDynamicData& hero)
{
    // The team comes from the destiny screen's static. Hero team members are keyed team x
    // kPositions + position.
    const int team = UI_Destiny::nSelectTeamIndex;
    std::map<int, HeroDynamicData> members;
    base()->getHeroTeam(members);
    std::vector<int> partners;
    // Every hero of each fate of each member, other than that member, becomes a partner; an empty
    // position is skipped, and a partner may be added more than once.
    for (int p = 0; p < kPositions; ++p) {
        const auto member = members.find(team * kPositions + p);
        if (member == members.end()) {
            continue;
        }
        const int memberId = member->second.m_nHeroId;
        std::vector<int> fates;
        gGetDestinyChainsOfHero(GetHeroStaticData(memberId), fates);
        for (int fate : fates) {
            std::vector<int> heroes;
            gGetHeroTblIdInDestinyChain(GetDestinyChainCfg(fate), heroes);
            for (int id : heroes) {
                if (id != memberId) {
                    partners.push_back(id);
                }
            }
        }
    }
    // Only a partner, as gIsHeroOneOfThem matches it, can be offered at all.
    if (!gIsHeroOneOfThem(hero.m_nHeroId, partners)) {
        return false;
    }
    std::map<int, HeroDynamicData> chains;
    base()->getHeroDestinyChain(chains);
    // Chain keys are team x kCells + cell, so key / kCells names the team: with ten cells, key 23
    // is team 2's cell 3. Keys outside every team's cells are ignored. In the shown team's own
    // cells any hero of the same family bars the hero; in another team's cells only that very
    // hero, by guid, does.
    for (const auto& [key, placed] : chains) {
        if (key < 0 || key >= kTeams * kCells) {
            continue;
        }
        const bool ownTeam = key / kCells == team;
        if (ownTeam ? SameFamily(hero.m_nHeroId, placed.m_nHeroId) : placed.m_Guid == hero.m_Guid) {
            return false;
        }
    }
    // Lastly, a hero matching any member in the map is not offered.
    for (const auto& member : members) {
        if (SameFamily(hero.m_nHeroId, member.second.m_nHeroId)) {
            return false;
        }
    }
    return true;
}

bool UI_DestinyHeroList::init()
{
    if (!Widget::init()) {
        return false;
    }
    if (!loadLayout(kLayout)) {
        return false;
    }
    engine::ui::ImageView* title = nullptr;
    engine::ui::Layout* titlePanel = nullptr;
    engine::ui::Layout* heroPanel = nullptr;
    engine::ui::Button* back = nullptr;
    engine::ui::Button* sort = nullptr;
    // Every binding is tried, and &= keeps a failure, so one missing widget makes init fail.
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_word_q", title);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_title", titlePanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "layer_hero", heroPanel);
    bound &= BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "Button_show", sort);
    bound &= BindWidget(m_pRootWidget, kLayout, "sort_name", m_pSortName);
    bound &= BindWidget(m_pRootWidget, kLayout, "word_nom", m_pHeroCount);
    bound &= BindWidget(m_pRootWidget, kLayout, "Slider", m_pSlider);
    bound &= BindWidget(m_pRootWidget, kLayout, "hero_list", m_pHeroGrid);
    if (!bound) {
        return false;
    }
    title->loadTexture(kTitle, engine::ui::UI_TEX_TYPE_PLIST);
    titlePanel->setTouchEnabled(false);
    heroPanel->setTouchEnabled(false);
    sort->addTouchEventListener(this, toucheventselector(UI_DestinyHeroList::buttonChangeProperty));
    back->addTouchEventListener(this, toucheventselector(UI_DestinyHeroList::buttonBackTouched));
    // The slider starts at the metrics' top value and is turned 90 degrees.
    m_pSlider->setPercent(PickerMetrics().sliderTop);
    m_pSlider->setRotation(kSliderRotation);
    // The grid reads m_sortedHeroes and draws through makeCard and markCard; it must exist before
    // initList, which builds it.
    m_pGrid.reset(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, PickerMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [this](UIHeroListCard* card) { markCard(card); }));
    initList(s_dChangePropertyFlag);
    return true;
}

void UI_DestinyHeroList::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Count and marks are drawn before events are handled; onExit stops handling after the base
    // exit.
    UpdateUI();
    beginHandler();
}

void UI_DestinyHeroList::onExit()
{
    UI_MainCCSLayer::onExit();
    endHandler();
}

UIHeroListCard* UI_DestinyHeroList::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    // A card that cannot be made gives null; a made card sends its taps to selectEvent.
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->setCardTouchEnabled(true);
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_DestinyHeroList::selectEvent));
    return card;
}

// What a card shows at each layout: the sort's value, and a member of a hero team greyed.
void UI_DestinyHeroList::markCard(UIHeroListCard* card)
{
    card->changeBottomShow(s_dChangePropertyFlag);
    card->hideBadge();
    // The grey is cleared first, so each call sets it from the current hero team state alone.
    card->setDisabled(false);
    if (base()->isHeroInTeam(card->getHeroGuid())) {
        card->setDisabled(true);
        card->setEquiped();
    }
}

UIHeroListCard* UI_DestinyHeroList::getCard(const HeroGuid& guid)
{
    // Only a guid among the offered heroes is looked up by its tag in the grid; the cast gives
    // null for a child that is not a card.
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (entry.first == guid) {
            return dynamic_cast<UIHeroListCard*>(
                m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
        }
    }
    return nullptr;
}

// The cards are made afresh from the heroes offered, in the property's order.
void UI_DestinyHeroList::initList(HeroListCardForSelectProperty property)
{
    // isOffered is applied here, so the list reflects the chains and teams as of this call.
    m_sortedHeroes.init(&UI_DestinyHeroList::isOffered);
    m_sortedHeroes.sortHero(property);
    m_pSortName->loadTexture(HeroSortPicture(property), engine::ui::UI_TEX_TYPE_PLIST);
    // build runs after the sort, so the cards follow the new order, then relayout places them.
    m_pGrid->build();
    m_pGrid->relayout();
}

void UI_DestinyHeroList::UpdateUI()
{
    ShowHeroCount(m_pHeroCount, static_cast<int>(m_sortedHeroes.getHeroes().size()));
    UpdateHeroSelectMark();
}

void UI_DestinyHeroList::UpdateHeroSelectMark()
{
    for (const SortedHeroList::Entry& entry : m_sortedHeroes.getHeroes()) {
        if (UIHeroListCard* card = getCard(entry.first)) {
            markCard(card);
        }
    }
}

void UI_DestinyHeroList::buttonChangeProperty(engine::CCObject* /*sender*/,
                                              engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayClick();
    // The property is static, so a later visit opens in the same order; the rebuilt cards are then
    // marked.
    s_dChangePropertyFlag = NextProperty(s_dChangePropertyFlag);
    initList(s_dChangePropertyFlag);
    UpdateHeroSelectMark();
}

void UI_DestinyHeroList::buttonBackTouched(engine::CCObject* /*sender*/,
                                           engine::ui::TouchEventType type)
{
    // Unlike the sort button, this one acts on the touch's start, and it hides the slider before
    // the panel is popped.
    if (type != engine::ui::TOUCH_EVENT_BEGAN) {
        return;
    }
    PlayBack();
    m_pSlider->setVisible(false);
    game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}

// One placement at a time: the next tap goes out once the server answered or the waiting ended.
void UI_DestinyHeroList::selectEvent(engine::CCObject* card, int /*unused*/)
{
    auto* chosen = dynamic_cast<UIHeroListCard*>(card);
    if (chosen == nullptr || m_reply.waiting()) {
        return;
    }
    // One reply is awaited. The cell sent follows the chain key scheme isOffered reads: team 2 and
    // cell 3 give 23.
    m_reply.begin(1);
    game()->beginWaitingSeverResponse();
    game()->GetNetworkManager()->AddHeroToDestinyChain(
        s_nHeroIndex + UI_Destiny::nSelectTeamIndex * kCells, chosen->getHeroGuid());
}

int UI_DestinyHeroList::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_DESTINY_CHAIN_CHANGED:
            // The hero-change reply does not end the waiting indicator; its answer here does.
            if (m_reply.waiting()) {
                m_reply.replied();
                game()->endWaitingSeverResponse();
            }
            // The picker closes on any chain change, awaited or not.
            game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
            break;
        case EVENT_WAITING:
            // A parameter of 0 ends the waiting, so m_reply is freed even when no chain change
            // arrives.
            if (event.nParam1 == 0) {
                m_reply.replied();
            }
            break;
        default:
            break;
    }
    return 1;
}

void UI_DestinyHeroList::onEnterAnimationCompleted()
{
    // Only at guide step kGuidePick does it move the guide to kGuidePicked and record the destiny
    // chain guide as done.
    if (BeginnerGuideLayer::getCurStepId() == kGuidePick) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuidePicked, nullptr);
        game()->GetDataCenter()->getBeginnerData()->SetDestinyChainGuided();
    }
}

void UI_DestinyHeroList::onQuitAnimationStart() {}
