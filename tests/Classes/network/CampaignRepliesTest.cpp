// The campaign, battle and tower replies: each packet built by its class goes through the
// network manager's table to its handler; the stage data, the state machine, the base record,
// the static lists of the campaign screens and the queued events show what it did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/data/BattleAssistantListData.h"
#include "Classes/data/BattleGuideSteps.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/TowerPackets.h"
#include "tests/Classes/network/RepliesTestSupport.h"

using replytest::Log;

namespace {

// The dictionary text of the reward-taken key; Customise stores it, and the tower case expects it
// in the tip.
const char* const kRewardTakenText = "奖励已领取";

// A guide that is at its first enter-battle step and writes down when it is completed.
class EnterBattleGuide : public BattleGuideSteps {
public:
    // Only the first enter-battle step reports as guiding, so a cleared stage can complete just
    // that step.
    bool isBattleGuiding() const override { return false; }
    bool isGuidingEnterBattle() const override { return true; }
    bool isGuidingEnterBattle_2() const override { return false; }
    bool isGuidingEnterBattle_3() const override { return false; }
    // Counts the completions the handler asks for; the other steps' setters do nothing.
    void SetEnterBattleGuided() override { ++completed; }
    void SetEnterBattle_2_Guided() override {}
    void SetEnterBattle_3_Guided() override {}

    int completed = 0;
};

class CampaignRepliesTest : public replytest::RepliesTest {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // Gives the reward-taken key a row, so the tip has text to look up.
        tree.Table(TABLE_DICT)
            .Row({{0, "500"}, {1, "IDS_20141212_GETREWARD"}, {2, kRewardTakenText}});
    }

    void TearDown() override
    {
        // The sweep list is static and outlives a test.
        UI_SaoDang::saoDangData.clear();
        RepliesTest::TearDown();
    }

    PersonalBaseData* base() { return center()->getPersonalBaseData(); }
    CopySceneData* stage() { return center()->getCopysceneData(); }

    // A stage record of the kind, stored as the stage reply would.
    void PlayingStage(int kind)
    {
        // Stores a stage record as the stage reply would. It then calls Announced to throw away
        // the announcement that storing made, so the test sees only what the next reply announces.
        COPYSCENE_DATA data;
        data.m_nStageId = 10203;
        data.m_nKind = kind;
        stage()->setCopysceneData(data);
        Announced();
    }

    static SCAskBabelInfoRet TowerReply(int kind)
    {
        // Level 6, two enemy health fractions and one drop; only the reply kind differs between
        // cases.
        SCAskBabelInfoRet reply;
        reply.m_nLevel = 6;
        reply.m_vecEnemyHp = {0.5f, 0.25f};
        reply.m_ucReplyKind = static_cast<uint8_t>(kind);
        _Babel_Reward_Info_ drop;
        drop.m_nKind = 3;
        drop.m_nId = 77;
        drop.m_nCount = 2;
        reply.m_vecDrops = {drop};
        return reply;
    }
};

TEST_F(CampaignRepliesTest, TheStageDataIsStoredAndLeadsIntoTheBattle)
{
    SCSendCopysceneInfo reply;
    reply.m_Data.m_nStageId = 10104;
    reply.m_Data.m_nKind = 0;

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    EXPECT_EQ(stage()->getCopysceneData().m_nStageId, 10104);
    EXPECT_EQ(Announced(), (Log{"data 1:0"}));
    // The waiting indicator is hidden before the battle event is queued.
    EXPECT_EQ(Delivered(), (Log{"hide waiting", "20:0"}));
}

TEST_F(CampaignRepliesTest, ABattleResultLeavesTheBattleAndKeepsTheResultOfAnOrdinaryStage)
{
    struct Case {
        const char* name;
        int stageKind;
        int outcome;
        bool stored;
        int returnCode;
    };
    const int unchanged = PersonalBaseData::HOME_RETURN_NOTHING;
    // A won ordinary stage (kind 0) keeps the result and sets the home return code. A lost one
    // keeps the result but leaves the code. A battle against a player (kind 1) keeps neither.
    const std::vector<Case> cases = {
        {"a won stage", 0, BATTLE_RESULT_WIN, true, PersonalBaseData::HOME_RETURN_BATTLE_RESULT},
        {"a lost stage", 0, BATTLE_RESULT_LOSE, true, unchanged},
        {"a won battle against a player", 1, BATTLE_RESULT_WIN, false, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingStage(c.stageKind);
        // The return code and the transition's next state are set before each case, so the reply's
        // own writes can be seen.
        base()->m_nHomeReturnCode = unchanged;
        auto* transition =
            static_cast<GameStateTransition*>(states()->GetState(kGameStateTransition));
        transition->SetNextState(kGameStateBattle);
        SCBattleResult reply;
        reply.m_Result.m_nResult = c.outcome;
        reply.m_Result.m_nGold = 250;

        EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

        // Every outcome leaves through the transition, which now points at home instead of the
        // battle.
        EXPECT_EQ(states()->GetPendingState(), transition);
        EXPECT_EQ(transition->GetNextState(), kGameStateHomestead);
        EXPECT_EQ(stage()->getBattleResultData().m_nGold, c.stored ? 250 : 0);
        EXPECT_EQ(base()->m_nHomeReturnCode, c.returnCode);
        EXPECT_EQ(Delivered(), (Log{"hide waiting"}));
        EXPECT_EQ(Announced(), Log{});
        // Clears the stage so the next case starts with no stored result.
        stage()->clear();
    }
}

TEST_F(CampaignRepliesTest, FightLogsReplaceTheListInWireOrder)
{
    FightLogDefine older;
    older.m_nValue = 2;
    // One older log, which the reply must replace rather than add to.
    base()->setFightLogData({older});
    SCSendFightLog reply;
    reply.m_vecLogs.resize(3);
    for (int i = 0; i < 3; ++i) {
        reply.m_vecLogs[i].m_nValue = 30 - i;
    }

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    std::vector<int> values;
    for (const FightLogDefine& log : base()->getFightLogData()) {
        values.push_back(log.m_nValue);
    }
    EXPECT_EQ(values, (std::vector<int>{30, 29, 28}));
    EXPECT_EQ(Delivered(), Log{}) << "the waiting indicator stays";
}

TEST_F(CampaignRepliesTest, AStageLogIsStoredAndAClearedOneCountsAsPassed)
{
    EnterBattleGuide guide;
    // The counting guide takes the place of the beginner data for this test and is put back at its
    // end.
    base()->SetBattleGuideSteps(&guide);
    struct Case {
        const char* name;
        int cleared;
        int guideCompleted;
    };
    const std::vector<Case> cases = {
        {"not cleared", 0, 0},
        {"cleared", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guide.completed = 0;
        SCAddBattleLog reply;
        reply.m_nCopysceneId = 10005;
        reply.m_Log.m_ucStars = 2;
        reply.m_Log.m_ucPassed = static_cast<uint8_t>(c.cleared);

        EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

        // Stars are stored whether or not the stage was cleared. Only a cleared stage completes
        // the enter-battle step, and only once.
        EXPECT_EQ(base()->getCopysceneStar(10005), 2);
        EXPECT_EQ(guide.completed, c.guideCompleted);
        EXPECT_EQ(Announced(), (Log{"data 2:10"}));
        EXPECT_EQ(Delivered(), Log{});
    }
    base()->SetBattleGuideSteps(center()->getBeginnerData());
}

TEST_F(CampaignRepliesTest, ASweepReplacesTheSweepListAndOpensTheSweepScreen)
{
    UI_SaoDang::saoDangData.resize(5);
    SCSweepResult reply;
    reply.m_vecResults.resize(2);
    reply.m_vecResults[0].m_nExp = 11;
    reply.m_vecResults[1].m_nExp = 12;

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    // The five old entries are replaced by the reply's two.
    ASSERT_EQ(UI_SaoDang::saoDangData.size(), 2u);
    EXPECT_EQ(UI_SaoDang::saoDangData[1].m_nExp, 12);
    EXPECT_EQ(Delivered(), (Log{"hide waiting", "44:53"}));
}

TEST_F(CampaignRepliesTest, ATowerReplyStoresTheTowerAndActsByItsKind)
{
    struct Case {
        const char* name;
        int kind;
        Log delivered;
        size_t dropsKept;
    };
    // Kind 0 opens a screen. Kind 1 delivers its own event and is the only kind that keeps the
    // drops. Kind 2 shows the reward-taken tip, and kind 3 delivers another event. Each then hides
    // the waiting indicator.
    const std::vector<Case> cases = {
        {"the tower's state", 0, {"41:48", "hide waiting"}, 0},
        {"a floor settled", 1, {"83:0", "hide waiting"}, 1},
        {"a reward taken", 2, {std::string("tip ") + kRewardTakenText, "hide waiting"}, 0},
        {"the next floor", 3, {"84:0", "hide waiting"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops are emptied before each case, so only a kind that stores them leaves one.
        base()->SetBabelCalcDropItem({});
        SCAskBabelInfoRet reply = TowerReply(c.kind);

        EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

        // Level and enemy health are stored for every kind.
        EXPECT_EQ(base()->GetNowBabelLevel(), 6);
        std::vector<float> enemyHp;
        base()->GetBabelTargetHpPercent(enemyHp);
        EXPECT_EQ(enemyHp, reply.m_vecEnemyHp);
        std::vector<_Babel_Reward_Info_> drops;
        base()->GetBabelCalcDropItem(drops);
        EXPECT_EQ(drops.size(), c.dropsKept);
        EXPECT_EQ(Delivered(), c.delivered);
    }
}

TEST_F(CampaignRepliesTest, TheAssistantsOfBothGroupsAreListedBeforeTheirScreenOpens)
{
    SCAskBattleAssistantListRet reply;
    reply.m_vecFirst.resize(2);
    reply.m_vecSecond.resize(1);
    reply.m_vecFirst[0].m_nPlayerId = 1;
    reply.m_vecFirst[1].m_nPlayerId = 2;
    reply.m_vecSecond[0].m_nPlayerId = 3;

    EXPECT_EQ(Receive(reply), MSG_RETURN_OK);

    BattleAssistantListData* list = center()->getBattleAssistantListData();
    ASSERT_EQ(list->count(), 3);
    // Index 0 is the last of the second group and index 2 the first of the first group, so the
    // combined list runs from the end.
    EXPECT_EQ(list->data(0)->m_nPlayerId, 3) << "counted from the end";
    EXPECT_EQ(list->data(2)->m_nPlayerId, 1);
    EXPECT_EQ(Announced(), (Log{"data 11:11"}));
    EXPECT_EQ(Delivered(), (Log{"hide waiting", "41:5"}));
}

}  // namespace
