// One battle frame (the fixed physics step and every node following its body) beside the same
// bodies stepped by a bare physics world. The ratio of the two is the cost of the battle's own
// frame work; the report prints it as the counter "ratio" of the battle benchmark.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Classes/Battle/Ball.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "engine/CCDirector.h"

namespace {

constexpr float kStep = 1.0f / 60;

// A body of the given kind and shape, made without table rows.
class BenchSprite : public Ball {
public:
    BenchSprite(BattleScene* battle, BALL_TYPE type, b2Vec2 at, float radius, bool sensor)
        : Ball(battle, 0, 1, engine::CCPoint(at.x * 32, at.y * 32)), m_type(type)
    {
        b2BodyDef def;
        def.type =
            type == BALL_TYPE_CORPS || type == BALL_TYPE_SKILL ? b2_dynamicBody : b2_staticBody;
        def.position = at;
        m_pBody = battle->getWorld()->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.restitution = 0.7f;
        fixture.isSensor = sensor;
        m_pBody->CreateFixture(&fixture);
        battlephysics::setSprite(m_pBody, this);
    }
    BALL_TYPE getType() override { return m_type; }

private:
    BALL_TYPE m_type;
};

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
            BenchSprite* sprite = new BenchSprite(battle, layout.type, placeOf(kind, i),
                                                  layout.radius, layout.sensor);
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

b2World* makeBareWorld()
{
    b2World* world = new b2World(b2Vec2(0, 0));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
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

double secondsPerBareFrame()
{
    b2World* world = makeBareWorld();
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

void BM_BareWorldFrame(benchmark::State& state)
{
    b2World* world = makeBareWorld();
    for (auto _ : state) {
        world->Step(kStep, 10, 10);
        world->ClearForces();
    }
    delete world;
}
BENCHMARK(BM_BareWorldFrame);

void BM_BattleFrame(benchmark::State& state)
{
    engine::CCDirector::sharedDirector();
    BattleScene* battle = makeBattle();
    battle->update(kStep);  // leaves the first state outside the timing
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        battle->update(kStep);
        ++frames;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double bare = secondsPerBareFrame();
    if (frames > 0 && bare > 0) {
        state.counters["ratio"] = spent.count() / frames / bare;
    }
    battle->removeAllChildrenWithCleanup(true);
    battle->release();
}
BENCHMARK(BM_BattleFrame);

}  // namespace
