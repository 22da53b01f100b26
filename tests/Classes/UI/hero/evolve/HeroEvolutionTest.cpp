// The evolution screen and its target panels: one panel per target column, the requirement
// slots filled from what the player holds, the evolve button's checks and request, the item a
// player lacks, the skills in turn, the reply, and the rebuild when the heroes change.
#include <algorithm>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/hero/UIHeroEvoTarget.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "tests/Classes/UI/hero/evolve/EvolveTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace evolvetest;

namespace {

class HeroEvolutionTest : public EvolveFixture {
protected:
    // The panel of the only target of the hero's screen.
    UIHeroEvoTarget* onlyTarget(UI_HeroEvolution* screen)
    {
        if (screen == nullptr || screen->getTargets().size() != 1) {
            ADD_FAILURE() << "not one target panel";
            return nullptr;
        }
        return screen->getTargets().front();
    }

    static UITreasureCard* itemCard(UIHeroEvoTarget* panel, int slot)
    {
        engine::CCArray* children = panel->getSlot(slot)->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* card = dynamic_cast<UITreasureCard*>(children->objectAtIndex(i))) {
                return card;
            }
        }
        return nullptr;
    }

    static UIHeroListCard* heroCard(UIHeroEvoTarget* panel, int slot)
    {
        engine::CCArray* children = panel->getSlot(slot)->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* card = dynamic_cast<UIHeroListCard*>(children->objectAtIndex(i))) {
                return card;
            }
        }
        return nullptr;
    }

    // Steps to the next turn of the skills, saying whether the label took the flash's steel
    // blue meanwhile. The turns fall 1.2 s apart from when the screen entered.
    bool flashesBeforeTheNextTurn(engine::ui::Label* label)
    {
        bool flashed = false;
        for (int tick = 0; tick < 24; ++tick) {
            step(0.05);
            const engine::ccColor3B tint = label->getColor();
            flashed = flashed || (tint.r < 100 && tint.g < 160 && tint.b < 200);
        }
        return flashed;
    }

    void press(UIHeroEvoTarget* panel)
    {
        panel->buttonEvoConfirmTouched(panel->getEvolveButton(), engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(HeroEvolutionTest, TargetsInTheSecondAndFourthColumnsGiveTwoPanelsTheFirstOnTop)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kTwoSpecial.id));
    holds(info);
    UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
    ASSERT_NE(screen, nullptr);
    const std::vector<UIHeroEvoTarget*>& targets = screen->getTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->getTargetIndex(), 1);
    EXPECT_EQ(targets[1]->getTargetIndex(), 3);
    EXPECT_EQ(targets[0]->getTargetData().m_nHeroId, 4201);
    EXPECT_EQ(targets[1]->getTargetData().m_nHeroId, 4203);
    EXPECT_FALSE(targets[0]->getTargetData().m_Guid.IsValid());
    const float height = targets[0]->getSize().height;
    EXPECT_FLOAT_EQ(targets[0]->getPosition().y, height);
    EXPECT_FLOAT_EQ(targets[1]->getPosition().y, 0);
    EXPECT_GE(screen->getTargetView()->getInnerContainerSize().height, 2 * height);
    EXPECT_EQ(screen->getTargetView()->getChildrenCount(), 2u);
    // The source on the left: its card, name and the record taken on entering.
    EXPECT_EQ(text(screen->getRootWidget(), "Label_name1"), "Hero 4100");
    EXPECT_EQ(UI_HeroEvolution::s_OldHeroData.m_nHeroId, kTwoSpecial.id);
    EXPECT_NE(
        screen->getWidgetByName("layer_head")->getChildByTag(UI_HeroEvolution::kSourceCardTag),
        nullptr);
}

// A used-up requirement: the least luck that meets the slot, then the lowest level; never the
// source, and never a hero an earlier slot took.
TEST_F(HeroEvolutionTest, EachHeroSlotTakesTheLeastCandidateNotTakenBefore)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByHeroes.id, kMaxLevel, 9));
    Own(info, Hero(2, kMaterialKind, 1, 2));
    Own(info, Hero(3, kMaterialKind, 9, 4));
    Own(info, Hero(4, kMaterialKind, 20, 3));
    Own(info, Hero(5, kMaterialKind, 8, 3));
    holds(info);
    UIHeroEvoTarget* panel = onlyTarget(evolutionOf(HeroGuid(1, 1)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTargetIndex(), 2);
    EXPECT_EQ(panel->getRequiredHero(0), HeroGuid(1, 5)) << "luck 3, level 8";
    EXPECT_EQ(panel->getRequiredHero(1), HeroGuid(1, 4)) << "the next: luck 3, level 20";
    // The third slot takes the source's own kind, of which the player has only the source.
    EXPECT_FALSE(panel->getRequiredHero(2).IsValid());
    EXPECT_FALSE(panel->isEnough());
    UIHeroListCard* shown = heroCard(panel, 2);
    ASSERT_NE(shown, nullptr) << "the slot shows the kind it takes";
    EXPECT_EQ(shown->getHeroData().m_nHeroId, kByHeroes.id);
    EXPECT_FALSE(shown->getHeroGuid().IsValid());
    EXPECT_EQ(heroCard(panel, 0)->getHeroGuid(), HeroGuid(1, 5));
    EXPECT_EQ(panel->getCostGold(), kHeroesGold);

    // With a second hero of the source's kind every slot is met.
    Own(info, Hero(6, kByHeroes.id, 1, 0));
    holds(info);
    panel = onlyTarget(evolutionOf(HeroGuid(1, 1)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getRequiredHero(2), HeroGuid(1, 6));
    EXPECT_TRUE(panel->isEnough());
}

TEST_F(HeroEvolutionTest, TheCandidateOrderPutsTheLeastLuckMeetingTheThresholdFirst)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByHeroes.id));
    Own(info, Hero(2, kMaterialKind, 1, 2));
    Own(info, Hero(3, kMaterialKind, 9, 4));
    Own(info, Hero(4, kMaterialKind, 20, 3));
    Own(info, Hero(5, kMaterialKind, 8, 3));
    holds(info);
    // Filling the panel leaves the threshold at the last hero slot's, 0.
    onlyTarget(evolutionOf(HeroGuid(1, 1)));
    std::vector<HeroGuid> order = {HeroGuid(1, 2), HeroGuid(1, 3), HeroGuid(1, 4), HeroGuid(1, 5)};
    std::sort(order.begin(), order.end(), UIHeroEvoTarget::compareHeroForEvolution);
    EXPECT_EQ(order, (std::vector<HeroGuid>{HeroGuid(1, 2), HeroGuid(1, 5), HeroGuid(1, 4),
                                            HeroGuid(1, 3)}));
}

// Each check in its turn: the first that fails is the one the player hears of, and nothing is
// sent.
TEST_F(HeroEvolutionTest, TheEvolveButtonChecksLevelThenGoldThenRequirements)
{
    struct Case {
        const char* name;
        int level;
        int gold;
        int heldA;
        const char* tip;
    };
    const Case cases[] = {
        {"below the top level, short of all", kMaxLevel - 1, 0, 0, kLevelTip},
        {"gold short, items short", kMaxLevel, kItemsGold - 1, 0, kGoldTip},
        {"items short", kMaxLevel, kItemsGold, 1, kItemsTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(1, kByItems.id, c.level));
        info.m_mapItems[kItemA] = c.heldA;
        info.m_mapItems[kItemB] = 1;
        holds(info, c.gold);
        UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
        UIHeroEvoTarget* panel = onlyTarget(screen);
        ASSERT_NE(panel, nullptr);
        events.events.clear();
        press(panel);
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_TRUE(heroRequests().empty());
        EXPECT_TRUE(delivered(EVENT_WAITING).empty());
        screen->removeFromParent();
    }
}

// The ordinary target names no heroes; a special one names its slots' heroes in slot order. The
// waiting indicator follows the request.
TEST_F(HeroEvolutionTest, TheRequestCarriesTheTargetIndexAndTheSlotsHeroesInOrder)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    Own(info, Hero(2, kByHeroes.id));
    Own(info, Hero(3, kMaterialKind, 1, 5));
    Own(info, Hero(4, kMaterialKind, 1, 3));
    Own(info, Hero(5, kByHeroes.id, 3, 0));
    info.m_mapItems[kItemA] = 2;
    info.m_mapItems[kItemB] = 1;
    holds(info);
    UI_HeroEvolution* items = evolutionOf(HeroGuid(1, 1));
    press(onlyTarget(items));
    UI_HeroEvolution* heroes = evolutionOf(HeroGuid(1, 2));
    press(onlyTarget(heroes));
    const auto sent = heroRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->m_ucOperation, HERO_OP_EVOLVE);
    EXPECT_EQ(sent[0]->m_Target, HeroGuid(1, 1));
    EXPECT_EQ(sent[0]->m_ucChoice, 0);
    EXPECT_TRUE(sent[0]->m_vecHeroes.empty());
    EXPECT_EQ(sent[1]->m_ucOperation, HERO_OP_EVOLVE);
    EXPECT_EQ(sent[1]->m_Target, HeroGuid(1, 2));
    EXPECT_EQ(sent[1]->m_ucChoice, 2);
    EXPECT_EQ(sent[1]->m_vecHeroes,
              (std::vector<HeroGuid>{HeroGuid(1, 4), HeroGuid(1, 3), HeroGuid(1, 5)}));
    std::vector<int> waiting;
    for (const EventDefine& event : delivered(EVENT_WAITING)) {
        waiting.push_back(event.nParam1);
    }
    EXPECT_EQ(waiting, (std::vector<int>{1, 1}));
}

// Only the card of an item the player lacks answers, and it opens the synthesis only for an item
// that can be had.
TEST_F(HeroEvolutionTest, AShortItemsCardOpensItsSynthesisWhenTheItemCanBeHad)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    info.m_mapItems[kItemA] = 1;
    holds(info);
    UIHeroEvoTarget* panel = onlyTarget(evolutionOf(HeroGuid(1, 1)));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isEnough());
    UITreasureCard* obtainable = itemCard(panel, 0);
    UITreasureCard* rare = itemCard(panel, 1);
    ASSERT_NE(obtainable, nullptr);
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(obtainable->getTreasureId(), kItemA);
    EXPECT_EQ(obtainable->getZOrder(), UIHeroEvoTarget::kItemCardZ);

    events.events.clear();
    panel->buttonEvoSrcTouched(rare, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
    EXPECT_EQ(UI_ItemSynthesize::s_nTargetItem, 0);
    panel->buttonEvoSrcTouched(obtainable, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_ITEM_SYNTHESIZE);
    EXPECT_EQ(UI_ItemSynthesize::s_nTargetItem, kItemA);
}

TEST_F(HeroEvolutionTest, AHeldItemsCardTakesNoTouch)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    info.m_mapItems[kItemA] = 2;
    holds(info);
    UIHeroEvoTarget* panel = onlyTarget(evolutionOf(HeroGuid(1, 1)));
    ASSERT_NE(panel, nullptr);
    UITreasureCard* held = itemCard(panel, 0);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isCardTouchEnabled());
    UITreasureCard* missing = itemCard(panel, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isCardTouchEnabled());
}

// Two active skills take turns every 1.2 s, each turn flashing the label towards steel blue; an
// empty friend queue shows no name, and the number is the skill row's.
TEST_F(HeroEvolutionTest, TwoActiveSkillsTakeTurnsWithAFlashWhileNoFriendSkillShowsNoName)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    holds(info);
    UIHeroEvoTarget* panel = onlyTarget(evolutionOf(HeroGuid(1, 1)));
    ASSERT_NE(panel, nullptr);
    Widget* layout = panel->getLayout();
    auto* name = dynamic_cast<engine::ui::Label*>(
        engine::ui::UIHelper::seekWidgetByName(layout, "Label_skill_a1"));
    ASSERT_NE(name, nullptr);
    std::vector<std::string> names;
    std::vector<std::string> numbers;
    std::vector<bool> flashed;
    for (int turn = 0; turn < 3; ++turn) {
        names.push_back(name->getStringValue());
        numbers.push_back(text(layout, "Label_skill_a1_num"));
        EXPECT_EQ(text(layout, "Label_skill_a2"), "");
        flashed.push_back(flashesBeforeTheNextTurn(name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Charge", "Blaze", "Charge"}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "5", "3"}));
    EXPECT_EQ(flashed, (std::vector<bool>{true, true, true}));
}

// On the left, one active skill stays still while three friend skills take turns.
TEST_F(HeroEvolutionTest, TheSourcesSingleActiveSkillStaysWhileItsFriendSkillsTurn)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    holds(info);
    UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
    ASSERT_NE(screen, nullptr);
    auto* active = dynamic_cast<engine::ui::Label*>(screen->getWidgetByName("Label_skill_a"));
    auto* friends = dynamic_cast<engine::ui::Label*>(screen->getWidgetByName("Label_skill_f"));
    ASSERT_NE(active, nullptr);
    ASSERT_NE(friends, nullptr);
    std::vector<std::string> shown;
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_EQ(std::string(active->getStringValue()), "Charge");
        shown.push_back(friends->getStringValue());
        EXPECT_FALSE(flashesBeforeTheNextTurn(active)) << "a single skill stays still";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Cheer", "Guard", "Wind", "Cheer"}));
}

TEST_F(HeroEvolutionTest, TheEvolveButtonShowsARedPointOnlyWithEverythingMetAtTheTopLevel)
{
    struct Case {
        const char* name;
        int level;
        int heldA;
        bool red;
    };
    const Case cases[] = {
        {"everything met at the top level", kMaxLevel, 2, true},
        {"everything met a level short", kMaxLevel - 1, 2, false},
        {"an item short at the top level", kMaxLevel, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(1, kByItems.id, c.level));
        info.m_mapItems[kItemA] = c.heldA;
        info.m_mapItems[kItemB] = 1;
        holds(info);
        UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
        UIHeroEvoTarget* panel = onlyTarget(screen);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(redPoint(panel->getEvolveButton()), c.red);
        screen->removeFromParent();
    }
}

// The reply ends the waiting either way; success opens the result, a refusal says so.
TEST_F(HeroEvolutionTest, TheReplyOpensTheResultOrTellsOfTheFailure)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    holds(info);
    ASSERT_NE(evolutionOf(HeroGuid(1, 1)), nullptr);
    events.events.clear();
    game->TransformEvent(EVENT_OPERATION_RESPONSE, 0, 0, 0);
    EXPECT_EQ(tips(), std::vector<std::string>{kFailedTip});
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty());
    ASSERT_EQ(delivered(EVENT_WAITING).size(), 1u);
    EXPECT_EQ(delivered(EVENT_WAITING)[0].nParam1, 0);

    events.events.clear();
    game->TransformEvent(EVENT_OPERATION_RESPONSE, 1, 0, 0);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_EVOLUTION_RESULT);
    EXPECT_TRUE(tips().empty());
}

// The hero changed elsewhere: the screen rebuilds from a fresh layout with the new record, while
// the record the result compares with stays the one taken on entering.
TEST_F(HeroEvolutionTest, AChangeOfHeroesRebuildsTheScreenFromTheNewRecord)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kTwoSpecial.id, kMaxLevel, 2));
    holds(info);
    UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
    ASSERT_NE(screen, nullptr);
    Widget* before = screen->getRootWidget();
    EXPECT_EQ(text(before, "word_luck_num"), "2");
    base()->getHeroesRef()[HeroGuid(1, 1)].m_nGrowth = 7;
    game->TransformEvent(EVENT_HERO_INFO_CHANGED, 0, 0, 0);
    step(0.05);
    Widget* after = screen->getRootWidget();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getParent(), screen);
    EXPECT_EQ(screen->getChildrenCount(), 1u) << "the old layout is gone";
    EXPECT_EQ(text(after, "word_luck_num"), "7");
    EXPECT_EQ(screen->getTargets().size(), 2u);
    EXPECT_EQ(screen->getTargetView()->getChildrenCount(), 2u);
    EXPECT_EQ(UI_HeroEvolution::s_OldHeroData.m_nGrowth, 2);
}

TEST_F(HeroEvolutionTest, BackAndTheSourcesCardReturnToTheList)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kTwoSpecial.id));
    holds(info);
    UI_HeroEvolution* screen = evolutionOf(HeroGuid(1, 1));
    ASSERT_NE(screen, nullptr);
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    screen->onPressedSelectHero(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_LIST_FOR_EVOLUTION);
    EXPECT_EQ(replaced[1].nParam1, PANEL_HERO_LIST_FOR_EVOLUTION);
}

TEST_F(HeroEvolutionTest, ALayoutWithoutAWidgetItBindsGivesNoScreen)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kTwoSpecial.id));
    holds(info);
    const contentkit::LayoutManifest* manifest = contentkit::FindManifest("ui_jhjm_1.ExportJson");
    ASSERT_NE(manifest, nullptr);
    contentkit::LayoutManifest broken = *manifest;
    broken.widgets.erase(std::remove_if(broken.widgets.begin(), broken.widgets.end(),
                                        [](const contentkit::WidgetEntry& entry) {
                                            return std::string(entry.name) == "layer_head";
                                        }),
                         broken.widgets.end());
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(broken).WriteTo(content));
    LogCapture log;
    UI_HeroEvolution::s_nEvolvedHeroGuid = HeroGuid(1, 1);
    EXPECT_EQ(UI_HeroEvolution::create(), nullptr);
    EXPECT_TRUE(log.Contains("ui_jhjm_1.ExportJson has no layer_head"));
}

}  // namespace
