/*
 * Tests the beginner guide kept in the player's guide flags word. The low 16 bits hold the current
 * step, bits 16 and 17 mark the finished skill-upgrade and bloodline guides, and higher bits set
 * by the server survive every setter. Each setter writes the word, sends it in a packet 66 frame
 * with a 4-byte little-endian body, and reports an event named "xs_" plus the word in decimal.
 * SendToGuide picks a guide from the player level and the unlock-level table set up in Customise,
 * SkipCurrentGuide ends every step, and CleanUp clears only the marks. SetUp makes a fresh frame
 * capture and empties the analytics reports, so each test sees only its own traffic.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/data/BeginnerData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/TableDefine.h"
#include "tests/Classes/data/DataTestSupport.h"
#include "tests/support/SentRequests.h"

using testing_support::Int32;
using testing_support::SentFrame;

namespace {

// Id every captured frame must carry; sentWords flags any other frame but still decodes it.
const int kGuideFlagsPacket = 66;

class BeginnerDataTest : public datatest::DataFixture {
protected:
    // Clears the unlock-level table before adding rows, so only these ten exist; column 0 is the
    // row id and column 1 the level that opens it.
    void Customise(tablefixture::TableTree& tree) override
    {
        // Rows 5 and 6 open at the same level, which is also a level of its own guide.
        tree.Table(TABLE_UNLOCKLEVEL).ClearRows();
        // Example: row 10 opens at level 12, and the level-12 case below expects step 23 and guide
        // 190; level 3 matches no row and shows nothing.
        const std::vector<std::pair<int, int>> rows = {{1, 50},  {2, 51},  {5, 5},   {6, 5},
                                                       {10, 12}, {13, 44}, {14, 45}, {15, 46},
                                                       {16, 47}, {17, 48}};
        for (const auto& row : rows) {
            tree.Table(TABLE_UNLOCKLEVEL)
                .Row({{0, std::to_string(row.first)}, {1, std::to_string(row.second)}});
        }
    }

    void SetUp() override
    {
        DataFixture::SetUp();
        // A new capture per test, so frames from an earlier test never appear in sentWords.
        sent.reset(new testing_support::SentRequests(game));
        // Empties the reports made so far, so events() holds only what the test itself triggers.
        StatisticsBridge::sharedStatisticsBridge()->clearReports();
    }

    BeginnerData* guide() { return center()->getBeginnerData(); }
    int32_t word() { return center()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags; }
    // Writes the flags word and the player level together, because SendToGuide reads both; the
    // setter tests keep the default level 1.
    void setWord(uint32_t value, int level = 1)
    {
        center()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags = static_cast<int32_t>(value);
        center()->getPlayerData()->m_playerInfo.m_nLevel = level;
    }

    // The guide words sent to the server, in order.
    std::vector<int32_t> sentWords()
    {
        std::vector<int32_t> words;
        for (const SentFrame& frame : sent->frames()) {
            EXPECT_EQ(frame.id, kGuideFlagsPacket);
            EXPECT_EQ(frame.body.size(), 4u);
            int32_t value = 0;
            // Rebuilds the word from a little-endian body, byte 3 first, each shift moving the
            // earlier bytes up. Example: bytes 1E 00 01 00 give 0x0001001E, which is 65566. The
            // uint8_t cast keeps a byte above 0x7F from sign-extending into the higher bits.
            for (int i = 3; i >= 0; --i) {
                value = (value << 8) | static_cast<uint8_t>(frame.body[i]);
            }
            words.push_back(value);
        }
        return words;
    }

    // Collects the names of the analytics reports of kind "event", in order; other kinds are
    // skipped, and at(0) throws if an event report carries no text.
    std::vector<std::string> events()
    {
        std::vector<std::string> names;
        for (const AnalyticsReport& report :
             StatisticsBridge::sharedStatisticsBridge()->reports()) {
            if (report.kind == "event") {
                names.push_back(report.texts.at(0));
            }
        }
        return names;
    }

    std::unique_ptr<testing_support::SentRequests> sent;
};

// Every case starts from step 7 with the unknown flag 0x40000 set, at level 1, with nothing sent
// or reported, so it must produce exactly one frame and one event. The step is replaced, not
// raised: battle takes 7 down to 1. Example: skill upgrade done gives 0x40000 | 0x10000 | 30 =
// 327710, sent as that word and reported as "xs_327710".
TEST_F(BeginnerDataTest, EachSetterPutsItsStepAndFlagIntoTheWordSendsItAndReportsIt)
{
    struct Case {
        const char* name;
        std::function<void(BeginnerData&)> set;
        std::function<bool(BeginnerData&)> query;  // true right after the setter
        uint32_t word;                             // from a start word of 0x40000 | 7
    };
    const uint32_t keep = 0x40000;  // a flag of the server's that no setter knows
    const std::vector<Case> cases = {
        {"battle", [](BeginnerData& g) { g.SetBattleGuided(); },
         [](BeginnerData& g) { return g.isGuidingGoldLotteryNow(); }, keep | 1},
        {"gold lottery", [](BeginnerData& g) { g.SetGoldLotteryDrawGuided(); },
         [](BeginnerData& g) { return g.isGuidingTeamMgr_1(); }, keep | 3},
        {"gem lottery ends on the same step", [](BeginnerData& g) { g.SetGemLotteryDrawGuided(); },
         [](BeginnerData& g) { return g.isGuidingTeamMgr_1(); }, keep | 3},
        {"second team step", [](BeginnerData& g) { g.SetTeamMgrGuided_2(); },
         [](BeginnerData& g) { return g.isGuidingEnterBattle(); }, keep | 5},
        {"enter battle", [](BeginnerData& g) { g.SetEnterBattleGuided(); },
         [](BeginnerData& g) { return g.isGuidingEnterBattle_2(); }, keep | 6},
        {"third battle", [](BeginnerData& g) { g.SetEnterBattle_3_Guided(); },
         [](BeginnerData& g) { return !g.isGuidingEnterBattle_3(); }, keep | 8},
        {"evolution starts", [](BeginnerData& g) { g.SetEvolutionGuiding(); },
         [](BeginnerData& g) { return g.isGuidingEvolution(); }, keep | 11},
        {"skill upgrade starts", [](BeginnerData& g) { g.SetGuidingSkillUpgrade(); },
         [](BeginnerData& g) { return g.isGuidingSkillUpgrade() && !g.isSkillUpgradeGuided(); },
         keep | 29},
        {"skill upgrade done sets bit 16", [](BeginnerData& g) { g.SetSkillUpgradeGuided(); },
         [](BeginnerData& g) { return g.isSkillUpgradeGuided(); }, keep | 0x10000 | 30},
        {"bloodline done sets bit 17", [](BeginnerData& g) { g.SetHeroBloodBringupGuided(); },
         [](BeginnerData& g) { return g.isHeroBloodBringupGuided() && !g.isSkillUpgradeGuided(); },
         keep | 0x20000 | 34},
        {"daily quests start", [](BeginnerData& g) { g.setBeginnerFlagVal(41, eBFO_None); },
         [](BeginnerData& g) { return g.isGuidingDailyQuests(); }, keep | 41},
        {"tower", [](BeginnerData& g) { g.SetBabelGuided(); }, [](BeginnerData&) { return true; },
         keep | 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWord(keep | 7);
        sent->clear();
        StatisticsBridge::sharedStatisticsBridge()->clearReports();

        c.set(*guide());
        // word() is signed; the cast compares it bit for bit with the unsigned expectation.
        EXPECT_EQ(static_cast<uint32_t>(word()), c.word);
        EXPECT_TRUE(c.query(*guide()));
        EXPECT_EQ(sentWords(), (std::vector<int32_t>{static_cast<int32_t>(c.word)}));
        EXPECT_EQ(events(), (std::vector<std::string>{"xs_" + std::to_string(c.word)}));
    }
}

TEST_F(BeginnerDataTest, StepThirtyWithItsFlagIsReportedAsItsDecimalWordAndLaterStepsKeepTheFlag)
{
    // From step 29, completing skill upgrade gives 0x10000 | 30 = 65536 + 30 = 65566, the reported
    // event. SetBattleGuided then sets step 1 and keeps bit 16, giving 0x10001 = 65537.
    setWord(29);
    guide()->SetSkillUpgradeGuided();
    EXPECT_EQ(events(), (std::vector<std::string>{"xs_65566"}));

    guide()->SetBattleGuided();
    EXPECT_EQ(word(), 0x10001) << "the step may go back; the flag stays";
    EXPECT_TRUE(guide()->isSkillUpgradeGuided());
    guide()->SetBattleGuided();
    EXPECT_EQ(sentWords(), (std::vector<int32_t>{65566, 0x10001, 0x10001}))
        << "every call is sent, also an unchanged word";
}

TEST_F(BeginnerDataTest, SkippingClearsTheMarksAndEndsEveryStepButKeepsTheFlags)
{
    // Level 11 sets the hero-sell mark and level 7 then sets the guide-7 mark, so both are held at
    // once before the skip.
    setWord(0x30000 | 5, 11);
    guide()->SendToGuide();
    setWord(0x30000 | 5, 7);
    guide()->SendToGuide();
    ASSERT_TRUE(guide()->isGuidingHeroSell());
    ASSERT_TRUE(guide()->isGuide7Pending());

    // Skipping fills the low 16 bits and keeps bits 16 and 17: 0x30000 | 0xFFFF = 262143, the
    // single reported event.
    guide()->SkipCurrentGuide();
    EXPECT_EQ(word(), 0x3FFFF);
    EXPECT_FALSE(guide()->isGuidingHeroSell());
    EXPECT_FALSE(guide()->isGuide7Pending());
    EXPECT_FALSE(guide()->isBattleGuiding());
    EXPECT_FALSE(guide()->isGuidingEnterBattle());
    EXPECT_TRUE(guide()->isSkillUpgradeGuided());
    EXPECT_TRUE(guide()->isHeroBloodBringupGuided());
    EXPECT_EQ(events(), (std::vector<std::string>{"xs_262143"}));
}

// Each case uses a fresh BeginnerData at step 2, so no mark or shown guide carries over between
// levels, while the word itself lives in the center's player record. A step left at 2 sends
// nothing, and any change sends one frame.
TEST_F(BeginnerDataTest, ALevelGuideTakesTheFirstUnlockRowOfThatLevelBeforeTheLevelItself)
{
    using Mark = std::function<bool(const BeginnerData&)>;
    const Mark anyMark = [](const BeginnerData& g) {
        return g.isGuide5Pending() || g.isGuide7Pending() || g.isGuide27Pending() ||
               g.isGoldmineGuiding() || g.isGuidingHeroSell() || g.isActivityGuiding();
    };
    struct Case {
        int level;
        int step;   // the step afterwards (started from 2)
        int shown;  // the guide shown, -1 for none
        Mark mark;  // the mark that must be set; none set when empty
    };
    const std::vector<Case> cases = {
        {5, 9, 80, {}},  // rows 5 and 6 and the level's own guide all match: row 5 alone acts
        {50, 2, 170, {}},
        {51, 2, 150, {}},
        {12, 23, 190, {}},
        {44, 27, 1000, {}},
        {48, 39, 1400, {}},
        {8, 41, 1500, {}},
        {13, 17, 140, {}},
        {25, 25, 200, {}},
        {7, 2, 400, [](const BeginnerData& g) { return g.isGuide7Pending(); }},
        {11, 2, 110, [](const BeginnerData& g) { return g.isGuidingHeroSell(); }},
        {27, 2, 220, [](const BeginnerData& g) { return g.isGuide27Pending(); }},
        {35, 2, 230, [](const BeginnerData& g) { return g.isGoldmineGuiding(); }},
        {3, 2, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BeginnerData fresh;
        setWord(2, c.level);
        sent->clear();

        fresh.SendToGuide();
        EXPECT_EQ(word(), c.step);
        EXPECT_EQ(fresh.getLastShownGuide(), c.shown);
        EXPECT_EQ(sentWords().size(), c.step != 2 ? 1u : 0u);
        // anyMark must equal whether the case names a mark: an empty Mark converts to false, so
        // then no mark at all may be set, and otherwise the named mark must be the one set.
        EXPECT_EQ(anyMark(fresh), static_cast<bool>(c.mark));
        if (c.mark) {
            EXPECT_TRUE(c.mark(fresh));
        }
    }
}

TEST_F(BeginnerDataTest, CleaningUpForgetsTheMarksAndLeavesTheWord)
{
    // Level 35 with step 33 sets the goldmine mark; neither this SendToGuide nor CleanUp sends a
    // frame.
    setWord(0x10000 | 33, 35);
    guide()->SendToGuide();
    ASSERT_TRUE(guide()->isGoldmineGuiding());
    guide()->CleanUp();
    EXPECT_FALSE(guide()->isGoldmineGuiding());
    // Still true after CleanUp, so this query does not depend on the cleared marks.
    EXPECT_TRUE(guide()->isGuidingHeroBloodBringup());
    EXPECT_TRUE(sent->frames().empty());
}

}  // namespace

TEST_F(BeginnerDataTest, PassingAStageCompletesTheEnterBattleStepTheGuideIsOn)
{
    // Passing a stage through the personal base data advances an enter-battle step by one: 5 to 6,
    // then 7 to 8, in the same word the center's guide holds.
    setWord(5);
    center()->getPersonalBaseData()->OnCopyScenePassed(1, false);
    EXPECT_EQ(word(), 6) << "the base asks the data center's own guide";

    setWord(7);
    center()->getPersonalBaseData()->OnCopyScenePassed(1, false);
    EXPECT_EQ(word(), 8);
}
