// The victory screen after a won stage.
#include <limits>

#include "tests/Classes/UI/CampaignResultSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/ScreenLetters.h"

namespace {

using namespace campaigntest;
using engine::ui::Widget;

// ---- The victory screen

class BattleResultTest : public CampaignResultTest {
protected:
    // Writes the five layouts the screen loads and only then creates and shows it. Tests call
    // `fillResult()` first, so the screen finds the settled data when it is created.
    UI_BattleResult* result()
    {
        writeLayouts({"ui_zdjl_2.ExportJson", "ui_tou_gift.ExportJson", "ui_item.ExportJson",
                      "ui_tou.ExportJson", "ui_suipian_3.ExportJson"});
        return show(UI_BattleResult::create());
    }

    // The experience row of level 6 needs 100, level 7 too.
    void Customise(tablefixture::TableTree& tree) override
    {
        // Level 8 needing 0 is the row that the top-level test relies on as the level with nothing
        // left to reach.
        CampaignResultTest::Customise(tree);
        tree.Table(TABLE_PLAYERLEVELCONFIG)
            .ClearRows()
            .Row({{0, "6"}, {1, "100"}})
            .Row({{0, "7"}, {1, "100"}})
            .Row({{0, "8"}, {1, "0"}});
    }

    void fillResult()
    {
        CopyScene_Result_By_Server& run = settled();
        // Clearing first keeps values from an earlier loop iteration out of the result, since
        // several tests refill it on each pass.
        run.clear();
        run.m_nResult = 1;
        run.m_nStars = 2;
        run.m_nGold = 300;
        run.m_nExp = 80;
        run.m_mapTreasures = {{5003, 2}, {5001, 1}};
        run.m_aPrizes[2] = {eRes_Treasure, 5002};  // lucky
        run.m_aPrizes[0] = {eRes_Treasure, 5004};  // bonus
        run.m_aPrizes[3] = {eRes_Hero, 2005};      // second prize: no box
        run.m_aPrizes[1] = {eRes_Gold, 1000};      // first prize: no box
        HeroDynamicData hero;
        hero.m_nHeroId = 2001;
        hero.m_nLevel = 3;
        run.m_vecHeroes = {hero};
        run.m_mapHeroParts = {{3002, 4}};
        // From level 6 at 90/100 to level 7 at 30/100, the bar must pass full at the level-up and
        // then settle at 30 %, as the count-up test checks.
        UI_BattleResult::s_nOldLevel = 6;
        UI_BattleResult::s_nOldExp = 90;
        player().m_nLevel = 7;
        player().m_nExp = 30;
    }
};

TEST_F(BattleResultTest, TheCountUpRunsOnItsClockAndTheBarPassesThroughFull)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // From the end of "enter": the first star at 0.1 s, the second at 0.3 s.
    ASSERT_TRUE(RunUntilEntered(screen));
    struct Moment {
        double at;
        int starsLit;
        bool gold;
        bool exp;
    };
    // Each moment is a time after entry, with the stars lit and the gold and experience labels
    // expected visible at that time. The loop steps by the gap from the previous moment in 0.01 s
    // ticks.
    const std::vector<Moment> moments = {
        {0.05, 0, false, false}, {0.15, 1, false, false}, {0.35, 2, false, false},
        {1.15, 2, true, false},  {1.45, 2, true, true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        step(m.at - now, 0.01);
        now = m.at;
        int lit = 0;
        for (int i = 0; i < 3; ++i) {
            // A star counts as lit once its armature child tagged `kStarArmatureTag` exists.
            lit += screen->getStar(i)->getNodeByTag(UI_BattleResult::kStarArmatureTag) != nullptr;
        }
        EXPECT_EQ(lit, m.starsLit);
        EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_gold")
                      ->isVisible(),
                  m.gold);
        EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_exp")
                      ->isVisible(),
                  m.exp);
    }
    // The bar fills, empties and rises to the new level's share.
    std::vector<int> shown;
    // Samples the bar every 0.01 s for 0.4 s and keeps only changes, so `shown` is the run of
    // distinct percentages. A 100 followed by a value below 30 and a final 30 proves the refill.
    for (int i = 0; i < 40; ++i) {
        step(0.01, 0.01);
        const int percent = screen->getExpBar()->getShownPercent();
        if (shown.empty() || shown.back() != percent) {
            shown.push_back(percent);
        }
    }
    const auto full = std::find(shown.begin(), shown.end(), 100);
    ASSERT_NE(full, shown.end());
    EXPECT_LT(*std::min_element(full, shown.end()), 30) << "the bar starts again from empty";
    EXPECT_EQ(shown.back(), 30);
}

TEST_F(BattleResultTest, TheBoxesFollowTheDropOrderInRowsOfFive)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    // Twelve seconds of stepping is long enough for every box to be laid out.
    step(12.0, 0.1);
    // Treasures from the map come first in id order (5001, then 5003). The lucky prize 5002
    // follows with its flag set to 1, then the bonus 5004, then the hero at level 3 and the hero
    // part with a count of 4. The gold and hero prizes add no box.
    const std::vector<DropItemData> expected = {
        {eRes_Treasure, 5001, 1, 0}, {eRes_Treasure, 5003, 2, 0}, {eRes_Treasure, 5002, 1, 1},
        {eRes_Treasure, 5004, 1, 0}, {eRes_Hero, 2001, 3, 0},     {eRes_HeroPart, 3002, 4, 0},
    };
    EXPECT_EQ(screen->getDropList(), expected);
    engine::ui::ScrollView* view = screen->getScrollView();
    EXPECT_GE(view->getInnerContainerSize().height, 236);
    Widget* first = dynamic_cast<Widget*>(view->getChildByTag(0));
    Widget* sixth = dynamic_cast<Widget*>(view->getChildByTag(5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(sixth, nullptr);
    // With five boxes to a row, the sixth box starts the second row. It sits under the first box,
    // one `kBoxSpacing` lower.
    EXPECT_FLOAT_EQ(sixth->getPosition().x, first->getPosition().x);
    EXPECT_FLOAT_EQ(first->getPosition().y - sixth->getPosition().y, UI_BattleResult::kBoxSpacing);
    // Tag 2 is the third drop, the lucky 5002, which carries a "lucky" child.
    EXPECT_NE(dynamic_cast<Widget*>(view->getChildByTag(2))->getChildByName("lucky"), nullptr);
}

// A row of five boxes, each with what it holds, shows whole inside the boxes' view, which lies
// on the screen.
TEST_F(BattleResultTest, TheBoxesAndTheirCardsShowWholeInTheirView)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(12.0, 0.1);
    engine::ui::ScrollView* view = screen->getScrollView();
    const engine::CCRect shown = testing_support::WidgetBoxOnScreen(view);
    EXPECT_TRUE(testing_support::Within(shown, engine::CCRect(0, 0, 640, 960)))
        << testing_support::BoxText(shown);
    // At least one full row of five is needed for the row to be checked.
    ASSERT_GE(screen->getDropList().size(), 5u);
    for (int i = 0; i < static_cast<int>(screen->getDropList().size()); ++i) {
        SCOPED_TRACE(i);
        auto* box = dynamic_cast<Widget*>(view->getChildByTag(i));
        ASSERT_NE(box, nullptr);
        auto* back = engine::ui::UIHelper::seekWidgetByName(box, "head_b");
        auto* head = engine::ui::UIHelper::seekWidgetByName(box, "head");
        ASSERT_TRUE(back != nullptr && head != nullptr);
        const engine::CCRect drawn = testing_support::DrawnBoxOnScreen(back);
        EXPECT_TRUE(testing_support::Within(drawn, shown))
            << testing_support::BoxText(drawn) << " in " << testing_support::BoxText(shown);
        engine::CCArray* held = head->getChildren();
        // Each box's head must hold exactly one card, which is then checked to lie within the
        // drawn box.
        ASSERT_TRUE(held != nullptr && held->count() == 1) << "the box holds its card";
        const engine::CCRect card =
            testing_support::DrawnTreeBoxOnScreen(static_cast<Widget*>(held->objectAtIndex(0)));
        EXPECT_TRUE(testing_support::Within(card, drawn))
            << testing_support::BoxText(card) << " on " << testing_support::BoxText(drawn);
    }
    testing_support::OffscreenGL::shared()->saveFrame("battle_result_boxes");
}

// The screen follows a won stage only, and its banner says so in words.
TEST_F(BattleResultTest, TheBannerSaysTheStageIsWon)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(12.0, 0.1);
    auto* banner = engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "pic_word_r");
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(testing_support::LetterPixelsIn(testing_support::DrawnBoxOnScreen(banner)), 0)
        << "a bare banner";
}

TEST_F(BattleResultTest, AFirstTimeHeroListedTwiceRevealsOnceAndTheGoPhaseLeavesForTheList)
{
    fillResult();
    HeroDynamicData hero;
    hero.m_nHeroId = 2001;
    settled().m_vecHeroes.push_back(hero);
    // Hero 2001 is now listed twice and is marked as first-time. Only one reveal may follow, and
    // the first-time set must be emptied.
    game->firstTimeHeroes().insert(2001);
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(12.0, 0.1);
    std::vector<EventDefine> reveals;
    for (const EventDefine& event : delivered(EVENT_SHOW_POPUP_PANEL)) {
        if (event.nParam1 == PANEL_HERO_REVEAL) {
            reveals.push_back(event);
        }
    }
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(UI_HeroReveal::s_nHeroTblIndex, 2001);
    EXPECT_TRUE(game->firstTimeHeroes().empty());
    EXPECT_FALSE(screen->inGoPhase()) << "the sequence waits for the reveal";
    // The closed-reveal event is what lets the sequence continue to the go phase.
    game->TransformEvent(EVENT_HERO_REVEAL_CLOSED, 0, 0, 0);
    step(12.0, 0.1);
    ASSERT_TRUE(screen->inGoPhase());
    // Clearing the events leaves only those caused by the touch to be counted.
    events.events.clear();
    screen->buttonTouched(screen->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    step(0.05);
    const std::vector<EventDefine> popped = delivered(EVENT_POP_PANEL);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(popped.size(), 1u);
    // The touch pops the current panel with -1 and then pushes the category list.
    EXPECT_EQ(popped[0].nParam1, -1);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_COPY_SCENE_CATEGORY_LIST);
}

TEST_F(BattleResultTest, StarsOutsideOneToThreeLightTheStarWidgetsThereAre)
{
    struct Case {
        const char* name;
        int stars;
        int lit;
    };
    // Star counts below one still light one star, and counts above three light only the three
    // widgets.
    for (const Case& c : std::vector<Case>{{"none", 0, 1}, {"three", 3, 3}, {"five", 5, 3}}) {
        SCOPED_TRACE(c.name);
        fillResult();
        settled().m_nStars = c.stars;
        events.events.clear();
        UI_BattleResult* screen = result();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(RunUntilEntered(screen));
        step(1.0, 0.05);
        int lit = 0;
        for (int i = 0; i < 3; ++i) {
            lit += screen->getStar(i)->getNodeByTag(UI_BattleResult::kStarArmatureTag) != nullptr;
        }
        EXPECT_EQ(lit, c.lit);
        // Removing the screen's grandparent clears it away so the next case starts from a new
        // screen.
        screen->getParent()->getParent()->removeFromParent();
    }
}

TEST_F(BattleResultTest, TheTopLevelNeedingNothingShowsAFullBarAndNoFraction)
{
    fillResult();
    // The level 8 row needs 0, so the bar stays at 100 and the experience fraction label is empty.
    player().m_nLevel = 8;  // the top level: nothing to reach
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(0.05);
    EXPECT_EQ(screen->getExpBar()->getPercent(), 100);
    auto* fraction = dynamic_cast<engine::ui::LabelAtlas*>(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "Label_exp"));
    ASSERT_NE(fraction, nullptr);
    EXPECT_EQ(std::string(fraction->getStringValue()), "");
    step(2.0, 0.05);
    EXPECT_EQ(screen->getExpBar()->getPercent(), 100);
}

// Experience is the server's figure and may lie anywhere in 32 bits: the bar shows the nearer
// end rather than a share worked out past what an integer holds.
TEST_F(BattleResultTest, ExperienceAtTheEndsOfItsRangeFillsTheBarToTheNearerEnd)
{
    struct Case {
        const char* name;
        int oldExp;
        int curExp;
        int startPercent;
        int endPercent;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        {"the lowest before and after", lowest, lowest, 0, 0},
        {"the highest before and after", highest, highest, 100, 100},
        {"from the lowest to the highest", lowest, highest, 0, 100},
        {"from the highest to the lowest", highest, lowest, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillResult();
        // The old level 7 equals the player's level 7 set by `fillResult`, so there is no level-up
        // and the bar runs from the old share straight to the new one. The extreme values must end
        // at 0 or 100 rather than overflowing.
        UI_BattleResult::s_nOldLevel = 7;
        UI_BattleResult::s_nOldExp = c.oldExp;
        player().m_nExp = c.curExp;
        events.events.clear();
        UI_BattleResult* screen = result();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(RunUntilEntered(screen));
        step(0.05);
        EXPECT_EQ(screen->getExpBar()->getPercent(), c.startPercent);
        step(2.0, 0.05);
        EXPECT_EQ(screen->getExpBar()->getPercent(), c.endPercent);
        if (c.curExp == highest) {
            testing_support::OffscreenGL::shared()->saveFrame("battle_result_exp_highest");
        }
        screen->getParent()->getParent()->removeFromParent();
    }
}

// A layout without the timelines the sequence waits on still reaches the go phase: the boxes
// come at once and each opens after half a second.
TEST_F(BattleResultTest, WithoutItsTimelinesTheSequenceStillReachesTheGoPhase)
{
    // Showing a screen once writes the layouts into the folder. Two of them are then rewritten
    // without their "enter2" and "light" timelines.
    result()->getParent()->getParent()->removeFromParent();
    contentkit::ContentFolder content(folder.Path());
    for (const char* file : {"ui_zdjl_2.ExportJson", "ui_tou_gift.ExportJson"}) {
        contentkit::LayoutManifest bare = *contentkit::FindManifest(file);
        bare.timelines.erase(std::remove_if(bare.timelines.begin(), bare.timelines.end(),
                                            [](const char* name) {
                                                return std::string(name) == "enter2" ||
                                                       std::string(name) == "light";
                                            }),
                             bare.timelines.end());
        ASSERT_TRUE(contentkit::LayoutFor(bare).WriteTo(content));
    }
    // Purges cached file entries so the rewritten layouts are read in place of the cached ones.
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    fillResult();
    auto* screen = show(UI_BattleResult::create());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(FindTimeline(screen->getRootWidget(), "enter2"), nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    // The count-up ends at 1.7 s; six boxes are laid 0.1 s apart and open each 0.5 s after the
    // one before, 0.1 s between them.
    step(1.7 + 0.7 + 6 * 0.6 + 0.5, 0.05);
    // The step covers 1.7 + 0.7 + 3.6 + 0.5 = 6.5 s. After that, all six boxes must be in the view
    // and the go phase reached.
    EXPECT_TRUE(screen->inGoPhase());
    EXPECT_EQ(screen->getScrollView()->getChildrenCount(), 6u);
}

}  // namespace
