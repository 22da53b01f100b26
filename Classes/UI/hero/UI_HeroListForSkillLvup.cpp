/*
 * Builds the list of owned heroes from which the player picks one whose skills to raise, on the
 * browse-screen base. init sorts the SortedHeroList by the kept property and hands a HeroCardGrid
 * two callbacks: makeCard builds a card for a hero, and refreshCard updates its bottom value and
 * red point. Tapping a card stores its guid in UI_HeroSkill's static and then pushes the skill
 * panel. At the guide step, the end of the entry animation scrolls to the first listed hero of
 * level 1 or more and points an arrow at it; the quit animation removes the guide.
 */
#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "extensions/editor/GUI/ScrollView.h"

using engine::ui::Widget;

namespace {

const char* const kTitle = "ui_all/ui_title_w_8.png";
const engine::CCPoint kRedPointOffset(60, 60);
// Guide steps: the list points at a hero to raise the skills of.
const int kGuideStep = 1001;
const int kGuideShown = 1002;

Game* game()
{
    return Game::sharedGame();
}

PersonalBaseData* base()
{
    return game()->GetDataCenter()->getPersonalBaseData();
}

}  // namespace

UI_HeroListForSkillLvup* UI_HeroListForSkillLvup::create()
{
    auto* screen = new UI_HeroListForSkillLvup();
    return engine::autoreleasedIf(screen, screen->init());
}

// The layout decides whether the title panel takes touches.
bool UI_HeroListForSkillLvup::init()
{
    if (!Widget::init()) {
        return false;
    }
    m_sortedHeroes.init(nullptr);
    if (!initLayout(kTitle, true)) {
        return false;
    }
    // The list is sorted before the grid is made from it, so the grid's first layout already
    // follows the kept property.
    sortBy(s_dChangePropertyFlag);
    // Both callbacks capture this, so the grid must not outlive the screen.
    setGrid(new HeroCardGrid(
        m_pHeroGrid, m_pSlider, m_sortedHeroes, HeroGridMetrics(),
        [this](const HeroDynamicData& hero) { return makeCard(hero); },
        [this](UIHeroListCard* card) { refreshCard(card); }));
    return true;
}

HeroListCardForSelectProperty UI_HeroListForSkillLvup::nextProperty(
    HeroListCardForSelectProperty property) const
{
    // HeroSortWithAcquisitionAfter returns an int, which is cast back to the property enum.
    return static_cast<HeroListCardForSelectProperty>(HeroSortWithAcquisitionAfter(property));
}

void UI_HeroListForSkillLvup::sortBy(HeroListCardForSelectProperty property)
{
    m_sortedHeroes.sortHero(property);
}

void UI_HeroListForSkillLvup::showCount(engine::ui::LabelAtlas* count)
{
    ShowHeroCount(count, OwnedHeroCount());
}

UIHeroListCard* UI_HeroListForSkillLvup::makeCard(const HeroDynamicData& hero)
{
    UIHeroListCard* card = UIHeroListCard::create();
    // A failed create hands null back to the grid, with no card built.
    if (card == nullptr) {
        return nullptr;
    }
    card->initWithHeroData(hero);
    card->initState(hero);
    card->addTouchEventListener(this, static_cast<UIHeroCardBase::SEL_HeroCardTouch>(
                                          &UI_HeroListForSkillLvup::selectEvent));
    // The bottom line shows the value of the kept sort property.
    card->changeBottomShow(s_dChangePropertyFlag);
    // Team members are marked as equipped but stay tappable.
    if (base()->isHeroInTeam(hero.m_Guid)) {
        card->setEquiped();
    }
    return card;
}

void UI_HeroListForSkillLvup::refreshCard(UIHeroListCard* card)
{
    card->changeBottomShow(s_dChangePropertyFlag);
    // Any nonzero result from hasCanUpgradeSkill shows the red point, placed 60 right and 60 up
    // from the card's origin.
    UIUtil::setRedPointVisible(card, base()->hasCanUpgradeSkill(card->getHeroData()) != 0,
                               kRedPointOffset);
}

UIHeroListCard* UI_HeroListForSkillLvup::getCard(const HeroGuid& guid)
{
    // The sorted list gives the hero's tag, and the grid finds the child with that tag;
    // dynamic_cast yields null when no such card is there.
    return dynamic_cast<UIHeroListCard*>(
        m_pHeroGrid->getChildByTag(m_sortedHeroes.getHeroTag(guid)));
}

void UI_HeroListForSkillLvup::selectEvent(engine::CCObject* card, int /*unused*/)
{
    PlayClick();
    // The guid must be stored before the push, because the skill panel reads it from this static.
    UI_HeroSkill::s_heroguid = static_cast<UIHeroListCard*>(card)->getHeroGuid();
    game()->TransformEvent(EVENT_PUSH_PANEL, PANEL_HERO_SKILL, 0, 0);
}

void UI_HeroListForSkillLvup::onEnterAnimationCompleted()
{
    // Only guide step 1001 leads to step 1002 and the arrow.
    if (BeginnerGuideLayer::getCurStepId() != kGuideStep) {
        return;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(kGuideShown, nullptr);
    for (const auto& entry : m_sortedHeroes.getHeroes()) {
        // Heroes below level 1 are skipped as targets.
        if (entry.second.m_nLevel < 1) {
            continue;
        }
        if (UIHeroListCard* card = getCard(entry.first)) {
            // The card is scrolled into view first, so its world position is taken where it now
            // shows.
            getGrid()->bringIntoView(card);
            // The card's position is in its parent's space, so it is converted through the parent
            // to place the arrow.
            BeginnerGuideLayer::AddGuideArrowForPos(
                card->getParent()->convertToWorldSpace(card->getPosition()));
        }
        // The loop stops at the first qualifying hero even when it has no card yet, so at most one
        // arrow is added.
        return;
    }
}

void UI_HeroListForSkillLvup::onQuitAnimationStart()
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
}
