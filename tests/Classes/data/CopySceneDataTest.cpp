/*
 * Tests the stage data kept by the data center. setPVEReady drops any earlier result, result data
 * and borrowed hero without telling observers. setCopysceneData replaces the whole stored stage
 * and, like setBattleResult, notifies observers of the stage subject on every call. Observers
 * write their name and the notification's numbers into a shared log, which each test compares at
 * the end.
 */
#include <gtest/gtest.h>

#include "Classes/data/CopySceneData.h"
#include "tests/Classes/data/DataTestSupport.h"

using datatest::Log;
using datatest::RecordingObserver;

namespace {

class CopySceneDataTest : public datatest::DataFixture {
protected:
    CopySceneData* stage() { return center()->getCopysceneData(); }

    // Builds a hero that differs only in guid serial and table id, so tests can tell heroes apart
    // in maps.
    static HeroDynamicData hero(int serial, int tableId)
    {
        HeroDynamicData data;
        data.m_Guid = HeroGuid(1, serial);
        data.m_nHeroId = tableId;
        return data;
    }

    Log log;
};

TEST_F(CopySceneDataTest, PickingAStageDropsTheEarlierStageResultAndAssistant)
{
    // Fills every field setPVEReady must clear: a borrowed hero with its owner, a win at round 3,
    // and a result with gold and a treasure.
    stage()->setAssistantHero(hero(9, 1001), 4242, "借将者", 30, 5, 17, true);
    stage()->setBattleResult(BATTLE_RESULT_WIN, 3);
    CopyScene_Result_By_Server result;
    result.m_nGold = 500;
    result.m_mapTreasures[7] = 2;
    stage()->setBattleResultData(result);
    EXPECT_EQ(stage()->getAssistantPlayerGuid(), 4242);
    EXPECT_STREQ(stage()->getAssistantPlayerName(), "借将者");
    EXPECT_EQ(stage()->getBattleResultData().m_mapTreasures.at(7), 2);

    RecordingObserver observer("screen", &log);
    observer.BeginObserver(SUBJECT_COPYSCENE_DATA);
    // Sets the stage id and resets the type, assistant, outcome and result data to defaults; the
    // observer registered just before shows no notification is sent.
    stage()->setPVEReady(1203);
    EXPECT_EQ(stage()->getCopySceneType(), 0);
    EXPECT_EQ(stage()->getCopysceneData().m_nStageId, 1203);
    EXPECT_EQ(stage()->getAssistantPlayerGuid(), -1);
    EXPECT_EQ(stage()->getAssistantHero().m_Guid, InvalidHeroGuid);
    EXPECT_EQ(stage()->getAssistantHero().m_nHeroId, HeroDynamicData().m_nHeroId);
    EXPECT_STREQ(stage()->getAssistantPlayerName(), "");
    EXPECT_FALSE(stage()->getAssistantIsFriend());
    EXPECT_EQ(stage()->getBattleResult(), 0);
    EXPECT_EQ(stage()->getNowRound(), 0);
    EXPECT_TRUE(stage()->getBattleResultData().m_mapTreasures.empty());
    EXPECT_EQ(stage()->getBattleResultData().m_nGold, 0);
    EXPECT_EQ(log, Log{}) << "preparing a stage is not announced";
    observer.EndObserver(SUBJECT_COPYSCENE_DATA);
}

TEST_F(CopySceneDataTest, AStoredStageReplacesTheMapsOfTheOneBeforeAndIsAnnounced)
{
    RecordingObserver observer("battle", &log);
    observer.BeginObserver(SUBJECT_COPYSCENE_DATA);
    COPYSCENE_DATA first;
    first.m_nStageId = 1001;
    first.m_mapHeroes[0] = hero(1, 2001);
    first.m_mapHeroes[1] = hero(2, 2002);
    first.m_mapDrops[5].m_nKind = 3;
    first.SetBattleKey("key-1");
    stage()->setCopysceneData(first);

    COPYSCENE_DATA second;
    second.m_nStageId = 1002;
    second.m_nKind = 2;
    second.m_mapHeroes[3] = hero(3, 2003);
    // The second store replaces the first entirely: its maps are not merged, and the battle key
    // set only on the first comes back empty.
    stage()->setCopysceneData(second);

    const COPYSCENE_DATA& stored = stage()->getCopysceneData();
    EXPECT_EQ(stored.m_nStageId, 1002);
    EXPECT_EQ(stage()->getCopySceneType(), 2);
    ASSERT_EQ(stored.m_mapHeroes.size(), 1u);
    EXPECT_EQ(stored.m_mapHeroes.begin()->first, 3);
    EXPECT_TRUE(stored.m_mapDrops.empty());
    EXPECT_EQ(stored.GetBattleKey(), "");
    EXPECT_EQ(log, (Log{"battle 1:0", "battle 1:0"}));
    observer.EndObserver(SUBJECT_COPYSCENE_DATA);
}

TEST_F(CopySceneDataTest, EveryReportedOutcomeIsAnnouncedEvenWhenUnchanged)
{
    RecordingObserver observer("result", &log);
    observer.BeginObserver(SUBJECT_COPYSCENE_DATA);
    stage()->setBattleResult(BATTLE_RESULT_LOSE, 2);
    // The same outcome twice still notifies twice; no change check is made.
    stage()->setBattleResult(BATTLE_RESULT_LOSE, 2);
    EXPECT_EQ(stage()->getBattleResult(), BATTLE_RESULT_LOSE);
    EXPECT_EQ(stage()->getNowRound(), 2);
    EXPECT_EQ(log, (Log{"result 1:1", "result 1:1"}));
    observer.EndObserver(SUBJECT_COPYSCENE_DATA);
}

}  // namespace
