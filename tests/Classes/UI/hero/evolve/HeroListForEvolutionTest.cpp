// The list of heroes that can evolve: only heroes with a target, counted as listed, red points by
// what evolving takes now, and the pick handed to the evolution screen (held back by the guide
// for any hero but its own).
#include "Classes/UI/hero/HeroCardGrid.h"
#include "tests/Classes/UI/hero/evolve/EvolveTestSupport.h"

using namespace evolvetest;

namespace {

class HeroListForEvolutionTest : public EvolveFixture {
protected:
    UI_HeroListForEvolution* shown()
    {
        UI_HeroListForEvolution* screen = UI_HeroListForEvolution::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            step(0.2);
        }
        return screen;
    }
};

TEST_F(HeroListForEvolutionTest, OnlyHeroesWithATargetAreListedAndCounted)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kTwoSpecial.id));
    Own(info, Hero(2, kNoTarget.id));
    Own(info, Hero(3, kByHeroes.id));
    Own(info, Hero(4, kMaterialKind));
    Own(info, Hero(5, kNoTarget.id));
    holds(info);
    player().m_sHeroBagPlaces = 2;
    UI_HeroListForEvolution* screen = shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getListedCount(), 2);
    EXPECT_NE(screen->getCard(HeroGuid(1, 1)), nullptr);
    EXPECT_NE(screen->getCard(HeroGuid(1, 3)), nullptr);
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 2u);
    // Two listed of two slots: the count is full, in red, though five heroes are owned.
    EXPECT_EQ(text(screen->getRootWidget(), "word_nom"), "2/2");
    // The count label is a LabelAtlas found by the same name, and a green channel of 0 is how its
    // red colour is checked.
    auto* count = dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("word_nom"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getColor().g, 0);
}

// The red point asks whether the hero is at its top level and one target's requirements are met.
TEST_F(HeroListForEvolutionTest, TheRedPointFollowsTheTopLevelAndWhatATargetTakes)
{
    // Each case owns one kByItems hero at a level, with held counts for the target's two items; a
    // heldB of 0 leaves kItemB out of the item map entirely.
    struct Case {
        const char* name;
        int level;
        int heldA;
        int heldB;
        bool red;
    };
    // As the cases show, the kByItems target wants two of kItemA and one of kItemB. The red point
    // also needs kMaxLevel, and five of A cannot make up for a missing B.
    const Case cases[] = {
        {"top level, every item held", kMaxLevel, 2, 1, true},
        {"a level short", kMaxLevel - 1, 2, 1, false},
        {"top level, one item short", kMaxLevel, 1, 1, false},
        {"top level, the other item missing", kMaxLevel, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalBaseInfo info;
        Own(info, Hero(1, kByItems.id, c.level));
        info.m_mapItems[kItemA] = c.heldA;
        if (c.heldB > 0) {
            info.m_mapItems[kItemB] = c.heldB;
        }
        holds(info);
        UI_HeroListForEvolution* screen = shown();
        ASSERT_NE(screen, nullptr);
        UIHeroListCard* card = screen->getCard(HeroGuid(1, 1));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(redPoint(card), c.red);
        // The card's red point must agree with the base data's own check on the same hero.
        EXPECT_EQ(c.red, base()->heroIsFullLvAndHasEvoTargetWithEnoughResouceNow(
                             card->getHeroData()) != 0);
        // Removed so that the next case's screen is the only one in the scene.
        screen->removeFromParent();
    }
}

TEST_F(HeroListForEvolutionTest, APickGoesToTheEvolutionScreenUnlessTheGuideWantsItsOwnHero)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    Own(info, Hero(2, kTwoSpecial.id));
    holds(info);
    UI_HeroListForEvolution* screen = shown();
    ASSERT_NE(screen, nullptr);

    // With the guide at step 604, picking hero 2 still records its guid for the evolution screen,
    // but no panel replace is delivered.
    GuideAt::Step(604);
    screen->selectEvent(screen->getCard(HeroGuid(1, 2)), 0);
    EXPECT_EQ(UI_HeroEvolution::s_nEvolvedHeroGuid, HeroGuid(1, 2));
    EXPECT_TRUE(delivered(EVENT_REPLACE_PANEL).empty()) << "the list stays";

    // At step -1 the pick records hero 1 and asks exactly once for the evolution panel to replace
    // the list.
    GuideAt::Step(-1);
    screen->selectEvent(screen->getCard(HeroGuid(1, 1)), 0);
    EXPECT_EQ(UI_HeroEvolution::s_nEvolvedHeroGuid, HeroGuid(1, 1));
    const std::vector<EventDefine> replaced = delivered(EVENT_REPLACE_PANEL);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].nParam1, PANEL_HERO_EVOLUTION);
}

TEST_F(HeroListForEvolutionTest, TheSortButtonStepsThroughTheListsPropertiesAndIsKept)
{
    PersonalBaseInfo info;
    Own(info, Hero(1, kByItems.id));
    holds(info);
    UI_HeroListForEvolution* screen = shown();
    ASSERT_NE(screen, nullptr);
    std::vector<int> seen;
    // ENDED presses alone advance the static flag. It steps 1, 2, 3, 4, 6 and back to 0, skipping
    // 5, and being static it outlives the screen.
    for (int press = 0; press < 6; ++press) {
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        seen.push_back(UI_HeroListForEvolution::s_dChangePropertyFlag);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 6, 0}));
}

}  // namespace
