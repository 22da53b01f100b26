// The damage routine of the battle's hits: evaluations per second of a hero's common hit and of
// a friend skill on an enemy, with the element wheel, the counter rule and the nature bonus.

#include <benchmark/benchmark.h>

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/SkillLogic.h"
#include "Classes/Game/EventHandler.h"
#include "Classes/Game/Game.h"
#include "Classes/table/TableDefine.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// A unit of the hero table without a body: the damage routine reads only its row and values.
class Unit : public Ball {
public:
    Unit(BALL_TYPE type, int heroId)
        : Ball(nullptr, heroId, 12, engine::CCPoint(0, 0)), m_type(type)
    {
        setmaxhp(1 << 30);
        sethp(1 << 30);
        setenhancedATK(35);
    }
    BALL_TYPE getType() override { return m_type; }

private:
    BALL_TYPE m_type;
};

class DamageTables {
public:
    DamageTables()
    {
        tablefixture::TableTree tree = tablefixture::TableTree::Standard();
        tree.Table(TABLE_HERO)
            .Row({{0, "7001"}, {13, "1"}, {14, "3"}, {17, "5"}, {25, "180"}, {26, "7.5"}})
            .Row({{0, "7002"}, {13, "3"}, {14, "5"}, {17, "4"}, {25, "90"}, {26, "3.5"}});
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, "7101"}, {29, "1"}, {30, "40"}, {31, "2.5"}, {32, "0.6"}});
        folder.Write(tree);
        gLoadAllTables();
        BattleScene::m_mAddNature[1] = 12.5f;
    }
    ~DamageTables()
    {
        BattleScene::m_mAddNature.clear();
        gUnloadAllTables();
    }

    tablefixture::TreeFolder folder;
};

// Delivers the hits' reports, as the game's frame does, when the game has its events running.
void deliverReports()
{
    if (EventManager* events = Game::sharedGame()->GetEventManager()) {
        events->Update(0);
    }
}

template <typename Logic>
void runHits(benchmark::State& state, Logic& logic, Ball& target)
{
    int64_t hits = 0;
    for (auto _ : state) {
        logic.onCalcTarget(&target, engine::CCPoint(0, 0), (hits & 1) != 0);
        target.sethp(target.getmaxhp());
        if (++hits % 4096 == 0) {
            deliverReports();
        }
    }
    deliverReports();
    state.SetItemsProcessed(hits);
}

void BM_CommonHitDamage(benchmark::State& state)
{
    DamageTables tables;
    Unit hero(BALL_TYPE_CORPS, 7001);
    Unit enemy(BALL_TYPE_ENEMY, 7002);
    CommonSkillLogic logic(SkillTrigger::GetSkillSerialID(), 1, &hero);
    runHits(state, logic, enemy);
}
BENCHMARK(BM_CommonHitDamage);

void BM_FriendSkillDamage(benchmark::State& state)
{
    DamageTables tables;
    Unit hero(BALL_TYPE_CORPS, 7001);
    Unit enemy(BALL_TYPE_ENEMY, 7002);
    FriendshipSkillLogic logic(SkillTrigger::GetSkillSerialID(), 7101, &hero);
    logic.setSkillLevel(4);
    runHits(state, logic, enemy);
}
BENCHMARK(BM_FriendSkillDamage);

}  // namespace
