// One battle frame (the fixed physics step and every node following its body) beside the same
// 227 bodies (226 balls and the body of the four walls) stepped by a bare physics world, in the
// same run: each iteration is one round of kRoundFrames frames of the battle and one of the bare
// world, both from the same places and speeds. The counter "ratio" is the battle's processor time
// over the bare world's, the battle's own frame work on top of the physics step;
// "ratio_median" the median of the rounds' ratios, which a busy machine disturbs less.
//
// Instruction counts are steadier than time on a busy machine; the two rounds are separate
// functions so that a profiler's inclusive counts give the same ratio:
//     valgrind --tool=callgrind --callgrind-out-file=frame.out bench_BattleFrameBench
//     callgrind_annotate --inclusive=yes frame.out | grep Round

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "Classes/Battle/AdditionalBall.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/DecelerationBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/Battle/SkillBall.h"
#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "engine/CCDirector.h"
#include "tests/support/DesignView.h"
#include "tests/support/OffscreenGL.h"

namespace {

constexpr float kStep = 1.0f / 60;
// A second of battle: short enough that no projectile leaves the window, where the battle would
// remove it and the two worlds would no longer hold the same bodies.
constexpr int kRoundFrames = 60;

struct Layout {
    BALL_TYPE type;
    int count;
    int firstTag;
    float radius;
    bool sensor;
};

// 4 heroes, 9 enemies, 3 slowing zones, 10 pickups and 200 projectiles.
const Layout kLayout[] = {
    {BALL_TYPE_CORPS, 4, 20, 1.2f, false},          {BALL_TYPE_ENEMY, 9, 30, 1.4f, false},
    {BALL_TYPE_DECELERATION, 3, 10021, 2.0f, true}, {BALL_TYPE_ADDITIONAL, 10, 10010, 0.6f, true},
    {BALL_TYPE_SKILL, 200, 100, 0.3f, true},
};
constexpr int kBallCount = 4 + 9 + 3 + 10 + 200;

bool movesOf(BALL_TYPE type)
{
    return type == BALL_TYPE_CORPS || type == BALL_TYPE_SKILL;
}

// Where a ball starts and how fast. Projectiles cross the field slowly enough to stay inside the
// walls for a round. Heroes rest, as between launches: a moving hero slows down by the battle's
// own speed rules but not in the bare world, which would make the two steps differ.
struct Start {
    b2Vec2 at;
    b2Vec2 velocity;
};

Start startOf(int kind, int i)
{
    const b2Vec2 at(2.0f + (i * 37 % 160) / 10.0f, 8.5f + kind * 3.5f + (i * 13 % 30) / 10.0f);
    switch (kLayout[kind].type) {
        case BALL_TYPE_SKILL:
            return {at, b2Vec2(0.5f * ((i % 5) - 2), 1.0f * ((i % 7) - 3))};
        default:
            return {at, b2Vec2(0, 0)};
    }
}

b2Body* addBody(b2World* world, int kind, int i)
{
    const Layout& layout = kLayout[kind];
    b2BodyDef def;
    def.type = movesOf(layout.type) ? b2_dynamicBody : b2_staticBody;
    def.position = startOf(kind, i).at;
    b2Body* body = world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = layout.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.restitution = 0.7f;
    fixture.isSensor = layout.sensor;
    body->CreateFixture(&fixture);
    return body;
}

// Puts every ball back where the round starts; bodies are listed in layout order.
void restart(const std::vector<b2Body*>& bodies)
{
    size_t next = 0;
    for (int kind = 0; kind < 5; ++kind) {
        for (int i = 0; i < kLayout[kind].count; ++i) {
            b2Body* body = bodies[next++];
            const Start start = startOf(kind, i);
            body->SetTransform(start.at, 0);
            if (body->GetType() == b2_dynamicBody) {
                body->SetLinearDamping(0);
                body->SetLinearVelocity(start.velocity);
                body->SetAngularVelocity(0);
                body->SetAwake(true);
            }
        }
    }
}

b2Sprite* makeBall(BattleScene* battle, BALL_TYPE type, b2Vec2 at)
{
    const engine::CCPoint point(at.x * battlephysics::kPointsPerMetre,
                                at.y * battlephysics::kPointsPerMetre);
    switch (type) {
        case BALL_TYPE_CORPS:
            return new CorpsBall(battle, nullptr, 0, 1, point);
        case BALL_TYPE_ENEMY:
            return new EnemyBall(battle, 0, 1, point);
        case BALL_TYPE_DECELERATION:
            return new DecelerationBall(battle);
        case BALL_TYPE_ADDITIONAL:
            return new AdditionalBall(battle);
        default:
            return new SkillBall(battle);
    }
}

// The battle with balls of its own kinds, their bodies made without table rows, registered as
// the battle's setup and factories register them. Its sprites are kept to check at the end
// that none was removed on the way.
struct Battle {
    BattleScene* scene = new BattleScene();
    std::vector<b2Sprite*> sprites;
    std::vector<b2Body*> bodies;

    Battle()
    {
        scene->init();
        for (int kind = 0; kind < 5; ++kind) {
            const Layout& layout = kLayout[kind];
            for (int i = 0; i < layout.count; ++i) {
                add(kind, i, layout.firstTag + i);
            }
        }
        scene->update(kStep);  // leaves the first state outside the timing
    }

    ~Battle()
    {
        for (b2Sprite* sprite : sprites) {
            sprite->release();
        }
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
    }

    void add(int kind, int i, int tag)
    {
        const BALL_TYPE type = kLayout[kind].type;
        b2Sprite* sprite = makeBall(scene, type, startOf(kind, i).at);
        b2Body* body = addBody(scene->getWorld(), kind, i);
        sprite->setBody(body);
        battlephysics::setSprite(body, sprite);
        scene->addChild(sprite, 1, tag);
        if (type == BALL_TYPE_SKILL) {
            scene->addSkillBallTag(tag);
        } else if (type == BALL_TYPE_ADDITIONAL) {
            scene->addAdditionalBallTag(tag);
        }
        sprites.push_back(sprite);
        bodies.push_back(body);
    }

    bool holdsEveryBall() const
    {
        for (b2Sprite* sprite : sprites) {
            if (sprite->getParent() != scene || sprite->getBody() == nullptr) {
                return false;
            }
        }
        return scene->getWorld()->GetBodyCount() == kBallCount + 1;  // and the walls
    }
};

// The same bodies and a copy of the battle's walls (the body no sprite follows).
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;

    explicit BareWorld(b2World* battleWorld)
    {
        world.SetAllowSleeping(true);
        world.SetContinuousPhysics(true);
        for (b2Body* body = battleWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (battlephysics::spriteOf(body) == nullptr) {
                copyWalls(body);
            }
        }
        for (int kind = 0; kind < 5; ++kind) {
            for (int i = 0; i < kLayout[kind].count; ++i) {
                bodies.push_back(addBody(&world, kind, i));
            }
        }
    }

    void copyWalls(b2Body* walls)
    {
        b2BodyDef def;
        def.position = walls->GetPosition();
        b2Body* copy = world.CreateBody(&def);
        for (b2Fixture* wall = walls->GetFixtureList(); wall != nullptr; wall = wall->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = wall->GetShape();
            fixture.friction = wall->GetFriction();
            fixture.restitution = wall->GetRestitution();
            fixture.density = wall->GetDensity();
            fixture.isSensor = wall->IsSensor();
            copy->CreateFixture(&fixture);
        }
    }
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

__attribute__((noinline)) void battleRound(BattleScene* battle)
{
    for (int frame = 0; frame < kRoundFrames; ++frame) {
        battle->update(kStep);
    }
}

__attribute__((noinline)) void bareRound(b2World* world)
{
    for (int frame = 0; frame < kRoundFrames; ++frame) {
        world->Step(kStep, 10, 10);
        world->ClearForces();
    }
}

double timeBattleRound(Battle& battle)
{
    restart(battle.bodies);
    const double start = threadSeconds();
    battleRound(battle.scene);
    return threadSeconds() - start;
}

double timeBareRound(BareWorld& bare)
{
    restart(bare.bodies);
    const double start = threadSeconds();
    bareRound(&bare.world);
    return threadSeconds() - start;
}

// The battle's display reads the player's settings from the game's data center, and its
// projectiles the window's size from the director.
struct BattleGame {
    testing_support::DesignView view{640, 960};

    BattleGame()
    {
        engine::CCDirector::sharedDirector()->setOpenGLView(&view);
        DataCenter* data = new DataCenter();
        data->Instance();
        Game::sharedGame()->AdoptDataCenter(data);
    }
    ~BattleGame()
    {
        Game::sharedGame()->AdoptDataCenter(nullptr);
        engine::CCDirector::sharedDirector()->setOpenGLView(nullptr);
    }
};

void BM_BattleFrame(benchmark::State& state)
{
    if (testing_support::OffscreenGL::shared() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    BattleGame game;
    Battle battle;
    BareWorld bare(battle.scene->getWorld());
    double battleSeconds = 0;
    double bareSeconds = 0;
    std::vector<double> roundRatios;
    for (auto _ : state) {
        // Every other round the bare world goes first, so that neither side always finds the
        // caches as the other left them.
        const bool bareFirst = roundRatios.size() % 2 == 1;
        double bareRoundSeconds = bareFirst ? timeBareRound(bare) : 0;
        const double battleRoundSeconds = timeBattleRound(battle);
        if (!bareFirst) {
            bareRoundSeconds = timeBareRound(bare);
        }
        state.SetIterationTime(battleRoundSeconds);
        battleSeconds += battleRoundSeconds;
        bareSeconds += bareRoundSeconds;
        roundRatios.push_back(battleRoundSeconds / bareRoundSeconds);
    }
    if (!battle.holdsEveryBall()) {
        state.SkipWithError("the battle removed some of its balls; the worlds differ");
        return;
    }
    const double frames = static_cast<double>(state.iterations()) * kRoundFrames;
    state.counters["battle_us"] = battleSeconds / frames * 1e6;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = battleSeconds / bareSeconds;
    std::nth_element(roundRatios.begin(), roundRatios.begin() + roundRatios.size() / 2,
                     roundRatios.end());
    state.counters["ratio_median"] = roundRatios[roundRatios.size() / 2];
}
BENCHMARK(BM_BattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
