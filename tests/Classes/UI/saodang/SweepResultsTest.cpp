// The rows of the sweep results.
#include "tests/Classes/UI/CampaignResultSupport.h"
#include "tests/support/ScreenBoxes.h"

#include <limits>

namespace {

using namespace campaigntest;
using engine::ui::Widget;

// ---- The sweep results

TEST_F(CampaignResultTest, ARunsCardsShowTheLuckyDropOnceAndAreTheSameWhenBuiltAgain)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson", "ui_suipian_3.ExportJson"});
    CopyScene_Result_By_Server run;
    run.clear();
    run.m_nGold = 100;
    // The run's own part 3001 × 2 and treasure 5001 × 1 come first in the cards. The hero part in
    // prize slot 2 follows as 3003 × 1 with 1 in its last field. The gold prize in slot 0 adds 300
    // to the run's 100, making 400.
    run.m_mapHeroParts = {{3001, 2}};
    run.m_mapTreasures = {{5001, 1}};
    run.m_aPrizes[2] = {eRes_HeroPart, 3003};
    run.m_aPrizes[0] = {eRes_Gold, 300};
    UI_SaoDang::saoDangData = {run};
    // Building the row twice must give the same cards, so the prize part is added once and not
    // again on a rebuild.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        UI_SaoDangItem* row = UI_SaoDangItem::create();
        ASSERT_NE(row, nullptr);
        row->setTag(1);
        row->initData(UI_SaoDang::saoDangData[0]);
        const std::vector<DropItemData> expected = {
            {eRes_HeroPart, 3001, 2, 0}, {eRes_HeroPart, 3003, 1, 1}, {eRes_Treasure, 5001, 1, 0}};
        EXPECT_EQ(row->getCards(), expected);
        EXPECT_EQ(row->getGoldTotal(), 400);
    }
    // initData must leave the shared run list as it was: one part entry and the original 100 gold.
    EXPECT_EQ(UI_SaoDang::saoDangData[0].m_mapHeroParts.size(), 1u) << "the runs stay as sent";
    EXPECT_EQ(UI_SaoDang::saoDangData[0].m_nGold, 100);
}

// The run's gold and the extra gold are the server's and may lie anywhere in 32 bits: their sum
// stops at the nearer end rather than wrapping round to the other sign.
TEST_F(CampaignResultTest, GoldAtTheEndsOfItsRangeAddsUpToTheNearerEnd)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson"});
    struct Case {
        const char* name;
        int gold;
        int extraGold;
        int total;
        const char* shown;
    };
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        {"the lowest twice", lowest, lowest, lowest, "-2147483648"},
        {"the highest twice", highest, highest, highest, "2147483647"},
        {"the lowest and the highest", lowest, highest, highest - 1, "2147483646"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyScene_Result_By_Server run;
        run.clear();
        run.m_nGold = c.gold;
        // Both prize slots carry the extra gold, so three values are summed. For lowest, highest,
        // highest the first two give −1, and adding highest gives 2147483646 without reaching the
        // end.
        run.m_aPrizes[0] = {eRes_Gold, c.extraGold};
        run.m_aPrizes[1] = {eRes_Gold, c.extraGold};
        UI_SaoDangItem* row = UI_SaoDangItem::create();
        ASSERT_NE(row, nullptr);
        row->initData(run);
        EXPECT_EQ(row->getGoldTotal(), c.total);
        auto* shown =
            dynamic_cast<engine::ui::LabelAtlas*>(row->getWidgetByName("player_gold_number"));
        ASSERT_NE(shown, nullptr);
        // The label must show the same clamped total as getGoldTotal.
        EXPECT_EQ(std::string(shown->getStringValue()), c.shown);
    }
}

TEST_F(CampaignResultTest, ARowLaysItsCardsOutOnceInLinesOfFiveAndSaysSoOnce)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson"});
    struct Case {
        const char* name;
        int items;
    };
    // Zero cards still expect exactly one "shown" event once the row's action has run.
    for (const Case& c : std::vector<Case>{{"one card", 1}, {"seven cards", 7}, {"none", 0}}) {
        SCOPED_TRACE(c.name);
        CopyScene_Result_By_Server run;
        run.clear();
        for (int i = 0; i < c.items; ++i) {
            run.m_mapTreasures[5001 + i] = 1;
        }
        UI_SaoDangItem* row = show(UI_SaoDangItem::create());
        ASSERT_NE(row, nullptr);
        row->setTag(1);
        row->initData(run);
        // Events from building and showing the row are dropped, so only those from startAction are
        // counted.
        events.events.clear();
        row->startAction();
        step(1.0, 0.01);
        EXPECT_EQ(delivered(EVENT_SWEEP_ITEM_SHOWN).size(), 1u);
        // Cards fill lines of five. The sixth card starts a new line under the first, kCardSpacing
        // lower, and the seventh sits beside it on the same line.
        if (c.items == 7) {
            Widget* first = row->getCard(0);
            Widget* sixth = row->getCard(5);
            Widget* seventh = row->getCard(6);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(sixth, nullptr);
            ASSERT_NE(seventh, nullptr);
            EXPECT_FLOAT_EQ(sixth->getPosition().x, first->getPosition().x);
            EXPECT_FLOAT_EQ(first->getPosition().y - sixth->getPosition().y,
                            UI_SaoDangItem::kCardSpacing);
            EXPECT_FLOAT_EQ(seventh->getPosition().y, sixth->getPosition().y);
        }
        // The holder two levels above the row is removed, so the next case starts without this row
        // on screen.
        row->getParent()->getParent()->removeFromParent();
    }
}

// A run's cards lie under their headings: its title, figures and headings stay in sight.
TEST_F(CampaignResultTest, ARunsCardsLeaveItsTitleFiguresAndHeadingsInSight)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson", "ui_suipian_3.ExportJson",
                  "ui_tou.ExportJson"});
    CopyScene_Result_By_Server run;
    run.clear();
    // One hero, one part and two treasures make the four cards asserted below.
    run.m_nGold = 120;
    run.m_nExp = 30;
    HeroDynamicData hero;
    hero.m_nHeroId = 2001;
    hero.m_nLevel = 1;
    run.m_vecHeroes = {hero};
    run.m_mapHeroParts = {{3001, 2}};
    run.m_mapTreasures = {{5001, 1}, {5002, 3}};
    UI_SaoDangItem* row = show(UI_SaoDangItem::create());
    ASSERT_NE(row, nullptr);
    row->setTag(2);
    row->initData(run);
    row->startAction();
    step(1.0, 0.01);
    // The title, experience and gold figures and both headings are measured as drawn after the
    // action, so each card's whole drawn tree can be checked against them.
    std::vector<std::pair<const char*, engine::CCRect>> texts;
    for (const char* name :
         {"Label_c", "player_jy_number", "player_gold_number", "Label_yl", "Label_dj"}) {
        texts.emplace_back(name, testing_support::DrawnBoxOnScreen(row->getWidgetByName(name)));
    }
    const int cards = static_cast<int>(row->getCards().size());
    ASSERT_EQ(cards, 4);
    for (int index = 0; index < cards; ++index) {
        SCOPED_TRACE(index);
        Widget* card = row->getCard(index);
        ASSERT_NE(card, nullptr);
        const engine::CCRect box = testing_support::DrawnTreeBoxOnScreen(card);
        for (const auto& [name, text] : texts) {
            EXPECT_FALSE(testing_support::Overlap(box, text))
                << testing_support::BoxText(box) << " over " << name << " "
                << testing_support::BoxText(text);
        }
    }
    // The saved frame shows the row as the overlap checks saw it.
    testing_support::OffscreenGL::shared()->saveFrame("sweep_run_cards");
}

}  // namespace
