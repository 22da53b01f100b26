/*
 * Lists owned heroes as cards so the player can fill one position of the active team. init sorts
 * by the saved property, caches the guids in destiny chains, and gives a HeroCardGrid makeCard as
 * its card factory plus a callback that relabels cards by the sort property. Tapping a card sends
 * AddHeroToTeam for the slot targetSlot computes, and the screen pops itself when the base data
 * reports code 12. After the entry animation, guide steps 34 and 36 get their next step; step 34
 * also points an arrow at the first listed hero that is in no team.
 */
#include "Classes/UI/hero/UI_HeroList.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Widget;

namespace {

const char* const kTitle = "ui_all/ui_head_title_hero.png";
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";
const int kTeamsReplaced = 12;
// Each team has four positions, so a slot number is team * 4 + position.
const int kPositions = 4;
// Guide steps: the arrow goes to a hero free to take the position at the first.
const int kGuidePickStep = 34;
const int kGuidePickShown = 35;
const int kGuideLaterStep = 36;
const int kGuideLaterShown = 37;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

UI_HeroList* UI_HeroList::create()
{
    auto* screen = new UI_HeroList();
    return engine::autoreleasedIf(screen, screen->init());
}

bool UI_HeroList::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_sortedHeroes.init(nullptr);
    if (!initLayout(kTitle, false)) {
        return false;
    }
    // Sorting happens before the grid is built, so the grid starts in the saved order.
    sortBy(s_dChangePropertyFlag);
    // Destiny guids are read once here; changes while the list is open are not picked up.
    m_destinyHeroes = base()->getDestinyChainGuids();
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [](UIHeroListCard* card) { card->changeBottomShow(s_dChangePropertyFlag); }));
    return true;
}

void UI_HeroList::onEnter()
{
    HeroBrowseScreen::onEnter();
    BeginObserver(SUBJECT_PERSONAL_BASE_DATA);
}

void UI_HeroList::onExit()
{
    EndObserver(SUBJECT_PERSONAL_BASE_DATA);
    HeroBrowseScreen::onExit();
}

// Neither the order of acquisition nor the handbook's is offered.
HeroListCardForSelectProperty UI_HeroList::nextProperty(
    HeroListCardForSelectProperty property) const
{
    return static_cast<HeroListCardForSelectProperty>(HeroSortAfter(property));
}

void UI_HeroList::sortBy(HeroListCardForSelectProperty property)
{
    m_sortedHeroes.sortHero(property);
}

void UI_HeroList::showCount(engine::ui::LabelAtlas* count)
{
    ShowHeroCount(count, OwnedHeroCount());
}

int UI_HeroList::targetSlot() const
{
    // For example, active team 2 and position 1 give slot 9.
    return base()->getPersonalBaseData()->m_nActiveTeam * kPositions + s_nTeamMemberIndex;
}

UIHeroListCard* UI_HeroList::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    const auto inSlot = slots.find(targetSlot());
    // Only the hero already holding the target slot gets initState, with the slot's record as the
    // second argument.
    if (inSlot != slots.end() && inSlot->second.m_Guid == hero.m_Guid) {
        card->initState(hero, inSlot->second);
    }
    card->addTouchEventListener(
        this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(&UI_HeroList::selectEvent));
    card->changeBottomShow(s_dChangePropertyFlag);
    // The equipped mark is set for membership in any team, not just the target one.
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    if (m_destinyHeroes.count(hero.m_Guid) > 0) {
        card->setDestinyMarkVisible(true);
    }
    return card;
}

UIHeroListCard* UI_HeroList::getCard(const HeroGuid& guid)
{
    // The result is null when no child has the hero's tag or the child is not a card.
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroList::DataUpdate(DATA_SUBJECT_TYPE subject, int code)
{
    // Only code 12 closes the list; other updates of the base data are ignored.
    if (subject == SUBJECT_PERSONAL_BASE_DATA && code == kTeamsReplaced) {
        game()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
    }
}

void UI_HeroList::selectEvent(engine::CCObject* card, int /*unused*/)
{
    const HeroDynamicData& hero = static_cast<UIHeroListCard*>(card)->getHeroData();
    // A destiny-chain hero gets a message and no request is sent.
    if (m_destinyHeroes.count(hero.m_Guid) > 0) {
        game()->PopupSystemMsgBox(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kOnDestiny).c_str());
        return;
    }
    std::map<int, HeroDynamicData> slots;
    base()->getHeroTeam(slots);
    // For example, slot 9 gives team 2, whose positions are slots 8 to 11.
    const int team = targetSlot() / kPositions;
    for (int position = 0; position < kPositions; ++position) {
        const auto member = slots.find(team * kPositions + position);
        // A hero already in the target team is ignored silently, with no sound or request.
        if (member != slots.end() && member->second.m_Guid == hero.m_Guid) {
            return;
        }
    }
    PlayClick();
    // The list closes later, when DataUpdate receives code 12.
    game()->GetNetworkManager()->AddHeroToTeam(targetSlot(), hero.m_Guid);
}

void UI_HeroList::onEnterAnimationCompleted()
{
    const int step = BeginnerGuideLayer::getCurStepId();
    if (step == kGuideLaterStep) {
        BeginnerGuideLayer::ShowBeginnerGuide(kGuideLaterShown, nullptr);
        return;
    }
    // Any step other than 34 or 36 shows nothing.
    if (step != kGuidePickStep) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuidePickShown, nullptr);
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        if (base()->isHeroInTeam(entry.first)) {
            continue;
        }
        // The loop ends at the first hero not in a team, whether or not its card exists yet.
        if (UIHeroListCard* free = getCard(entry.first)) {
            BeginnerGuideLayer::AddGuideArrowForPos(
                free->getParent()->convertToWorldSpace(free->getPosition()));
        }
        return;
    }
}

void UI_HeroList::onQuitAnimationStart()
{
    // Any guide overlay is removed as the screen starts to quit.
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
