// One battle frame (the fixed physics step and every node following its body) beside the same
// bodies and the same four walls stepped by a bare physics world. The ratio of the two is the
// cost of the battle's own frame work; the report prints it as the counter "ratio" of the battle
// benchmark.

#include <benchmark/benchmark.h>

#include <chrono>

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

namespace {

constexpr float kStep = 1.0f / 60;

// Gives a ball of the battle's own kind a body of the given shape, made without table rows, so
// that the battle's contact handling meets the classes it expects.
void attachBody(b2Sprite* sprite, BattleScene* battle, b2Vec2 at, float radius, bool sensor)
{
    b2BodyDef def;
    const BALL_TYPE type = sprite->getType();
    def.type = type == BALL_TYPE_CORPS || type == BALL_TYPE_SKILL ? b2_dynamicBody : b2_staticBody;
    def.position = at;
    b2Body* body = battle->getWorld()->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.restitution = 0.7f;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    sprite->setBody(body);
    battlephysics::setSprite(body, sprite);
}

b2Sprite* makeBall(BattleScene* battle, BALL_TYPE type, b2Vec2 at)
{
    const engine::CCPoint point(at.x * 32, at.y * 32);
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

struct Layout {
    BALL_TYPE type;
    int count;
    int firstTag;
    float radius;
    bool sensor;
};

const Layout kLayout[] = {
    {BALL_TYPE_CORPS, 4, 20, 1.2f, false},          {BALL_TYPE_ENEMY, 9, 30, 1.4f, false},
    {BALL_TYPE_DECELERATION, 3, 10021, 2.0f, true}, {BALL_TYPE_ADDITIONAL, 10, 10010, 0.6f, true},
    {BALL_TYPE_SKILL, 200, 100, 0.3f, true},
};

b2Vec2 placeOf(int kind, int i)
{
    return b2Vec2(2.0f + (i * 37 % 160) / 10.0f, 8.5f + kind * 3.5f + (i * 13 % 30) / 10.0f);
}

void launch(b2Body* body, int i)
{
    if (body->GetType() == b2_dynamicBody) {
        body->SetLinearVelocity(b2Vec2(6.0f * ((i % 3) - 1) + 3, 5.0f * ((i % 5) - 2) + 2));
    }
}

BattleScene* makeBattle()
{
    BattleScene* battle = new BattleScene();
    battle->init();
    for (int kind = 0; kind < 5; ++kind) {
        const Layout& layout = kLayout[kind];
        for (int i = 0; i < layout.count; ++i) {
            b2Sprite* sprite = makeBall(battle, layout.type, placeOf(kind, i));
            attachBody(sprite, battle, placeOf(kind, i), layout.radius, layout.sensor);
            launch(sprite->getBody(), i);
            battle->addChild(sprite, 1, layout.firstTag + i);
            sprite->release();
            if (layout.type == BALL_TYPE_SKILL) {
                battle->addSkillBallTag(layout.firstTag + i);
            } else if (layout.type == BALL_TYPE_ADDITIONAL) {
                battle->addAdditionalBallTag(layout.firstTag + i);
            }
        }
    }
    return battle;
}

// The battle's walls: the bodies of its world that no sprite follows.
void copyWalls(b2World* battleWorld, b2World* world)
{
    for (b2Body* body = battleWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (battlephysics::spriteOf(body) != nullptr) {
            continue;
        }
        b2BodyDef def;
        def.position = body->GetPosition();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* wall = body->GetFixtureList(); wall != nullptr; wall = wall->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = wall->GetShape();
            fixture.friction = wall->GetFriction();
            fixture.restitution = wall->GetRestitution();
            fixture.density = wall->GetDensity();
            fixture.isSensor = wall->IsSensor();
            copy->CreateFixture(&fixture);
        }
    }
}

b2World* makeBareWorld(b2World* battleWorld)
{
    b2World* world = new b2World(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    copyWalls(battleWorld, world);
    for (int kind = 0; kind < 5; ++kind) {
        const Layout& layout = kLayout[kind];
        for (int i = 0; i < layout.count; ++i) {
            b2BodyDef def;
            def.type = layout.type == BALL_TYPE_CORPS || layout.type == BALL_TYPE_SKILL
                           ? b2_dynamicBody
                           : b2_staticBody;
            def.position = placeOf(kind, i);
            b2Body* body = world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = layout.radius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.restitution = 0.7f;
            fixture.isSensor = layout.sensor;
            body->CreateFixture(&fixture);
            launch(body, i);
        }
    }
    return world;
}

double secondsPerBareFrame(b2World* battleWorld)
{
    b2World* world = makeBareWorld(battleWorld);
    const int frames = 600;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world->Step(kStep, 10, 10);
        world->ClearForces();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    delete world;
    return spent.count() / frames;
}

// The battle's display reads the player's settings from the game's data center.
struct BattleGame {
    BattleGame()
    {
        engine::CCDirector::sharedDirector();
        DataCenter* data = new DataCenter();
        data->Instance();
        Game::sharedGame()->AdoptDataCenter(data);
    }
    ~BattleGame() { Game::sharedGame()->AdoptDataCenter(nullptr); }
};

void BM_BareWorldFrame(benchmark::State& state)
{
    BattleGame game;
    BattleScene* battle = makeBattle();
    b2World* world = makeBareWorld(battle->getWorld());
    for (auto _ : state) {
        world->Step(kStep, 10, 10);
        world->ClearForces();
    }
    delete world;
    battle->removeAllChildrenWithCleanup(true);
    battle->release();
}
BENCHMARK(BM_BareWorldFrame);

void BM_BattleFrame(benchmark::State& state)
{
    BattleGame game;
    BattleScene* battle = makeBattle();
    battle->update(kStep);  // leaves the first state outside the timing
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        battle->update(kStep);
        ++frames;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double bare = secondsPerBareFrame(battle->getWorld());
    if (frames > 0 && bare > 0) {
        state.counters["ratio"] = spent.count() / frames / bare;
    }
    battle->removeAllChildrenWithCleanup(true);
    battle->release();
}
BENCHMARK(BM_BattleFrame);

}  // namespace
