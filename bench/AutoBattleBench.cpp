// A headless automatic battle of three steps on generated tables, run frame by frame on stepped
// time as fast as it goes: the counter "realtime_ratio" is the battle's own time over the time
// it took to compute, how many times faster than real time a battle can be played out.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "tests/support/DesignView.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/content/BattleStage.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// The stage id the battle plays and the id under which battleTree writes the stage row and every
// enemy row, so the two must stay the same.
constexpr int kStage = 20101;
// The battle's time advances by exactly this much per frame, however long the frame took to
// compute, so 60 frames always count as one simulated second.
constexpr double kFrameTime = 1.0 / 60;
// A battle that has not ended after this many frames is reported as an error.
constexpr int kFrameLimit = 60 * 60 * 10;

// Answers the stage hook with kStage and the guided-battle hook with false, so the scene plays the
// tree's stage and nothing else.
class StageBattle : public BattleScene {
protected:
    int currentStageId() override { return kStage; }
    bool isGuidedBattle() override { return false; }
};

// Replaces the standard hero table with one of the same path and column count, then adds the three
// team heroes, enemy kind 3004, the kStage row and six enemy rows.
tablefixture::TableTree battleTree()
{
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    tree.SetTable(TABLE_HERO, tablefixture::TableFile(
                                  tree.Table(TABLE_HERO).Path(),
                                  tablefixture::Columns{tree.Table(TABLE_HERO).ColumnCount(),
                                                        {1, 2, 3, 4, 5, 45, 99, 100},
                                                        {7, 19, 21, 24, 26, 27, 28, 31}}
                                      .Words()));
    // These ids must match fillTeam's 2001 + i, or the team would name heroes with no row.
    for (int id : {2001, 2002, 2003}) {
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(id)},
                  {13, "1"},
                  {19, "1"},
                  {21, "40"},
                  {23, "1000"},
                  {25, "120"},
                  {27, "40"},
                  {101, "3"}});
    }
    tree.Table(TABLE_HERO)
        .Row({{0, "3004"}, {7, "100"}, {13, "3"}, {23, "150"}, {25, "20"}, {101, "1"}});
    tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kStage)}, {17, "3"}});
    // Two enemies per step: step 0 writes ids 100 and 101, step 2 writes 104 and 105, with 220 +
    // 200 * i giving 220 and 420.
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < 2; ++i) {
            tree.Table(TABLE_COPYSCENEENEMY)
                .Row(contentkit::StageEnemyRow(
                    {100 + step * 2 + i, kStage, step, 3004, 220 + 200 * i, 700}));
        }
    }
    contentkit::AddBallShapes(tree);
    tree.Config().Set("physics", "speedmoment1", "0").Set("physics", "speedmoment2", "0");
    return tree;
}

// Builds a fresh base every iteration rather than editing the old one, so each battle starts from
// the same three level-10 heroes in slots 0 to 2.
void fillTeam()
{
    PersonalBaseInfo info;
    info.m_nActiveTeam = 0;
    for (int i = 0; i < 3; ++i) {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, 100 + i);
        hero.m_nHeroId = 2001 + i;
        hero.m_nLevel = 10;
        info.m_mapHeroes[hero.m_Guid] = hero;
        info.m_mapTeamSlots[i] = hero.m_Guid;
    }
    Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
}

void BM_ThreeStepAutomaticBattle(benchmark::State& state)
{
    // Returns before any table, director or game is touched, so a skipped run leaves nothing to
    // tear down.
    if (testing_support::OffscreenGL::shared() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    // Written before the director and the game are set up, and kept alive until the function
    // returns.
    tablefixture::TreeFolder folder;
    folder.Write(battleTree());
    testing_support::DesignView view(640, 960);
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    double seconds = 1000;
    // Captured by reference, so each += in the frame loop is what the next mainLoop reads; for
    // example 1000.0167 splits into 1000 seconds and 16666 microseconds.
    director->setClock([&seconds] {
        engine::CCFrameTime time;
        time.seconds = static_cast<int64_t>(seconds);
        time.microseconds =
            static_cast<int64_t>((seconds - static_cast<double>(time.seconds)) * 1e6);
        return time;
    });
    director->setOpenGLView(&view);
    Game* game = Game::sharedGame();
    game->Instance();
    double simulated = 0;
    double spent = 0;
    for (auto _ : state) {
        fillTeam();
        StageBattle* battle = new StageBattle();
        battle->init();
        battle->m_bAutoFight = true;
        engine::CCScene* scene = engine::CCScene::create();
        scene->addChild(battle);
        // Drops the creation reference, so from here the scene keeps the battle alive until
        // removeAllChildrenWithCleanup.
        battle->release();
        director->runWithScene(scene);
        // Only the frame loop is timed; building the team and the scene stays outside.
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        // Stops on the result state or after kFrameLimit frames, 36000, which is ten simulated
        // minutes.
        while (battle->getNowBattleState() != BATTLE_STATE_CALC_RESULE && frames < kFrameLimit) {
            seconds += kFrameTime;
            director->mainLoop();
            game->GetEventManager()->Update(static_cast<float>(kFrameTime));
            ++frames;
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Counts stepped time, not wall time: 1800 frames add 30 simulated seconds.
        simulated += frames * kFrameTime;
        if (frames >= kFrameLimit) {
            state.SkipWithError("the battle did not end");
            break;
        }
        scene->removeAllChildrenWithCleanup(true);
    }
    // Averaged over the fixed three iterations.
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    // Guards against dividing by zero if no time was measured.
    state.counters["realtime_ratio"] = spent > 0 ? simulated / spent : 0;
    director->end();
    director->mainLoop();  // purges the director, which lets go of the view
    game->shutdown();
    gUnloadAllTables();
}
BENCHMARK(BM_ThreeStepAutomaticBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
