/*
 * Builds a slowing zone from a table row. It makes a static Box2D circle body marked as a sensor,
 * sizes it from the row's radius and stores the row's speed rate for the heroes that cross it. It
 * also attaches a visual picked by the display file's extension and scaled to the radius. Each
 * update first checks whether the zone was marked for removal. draw adds a red debug circle when
 * physics outlines are shown.
 */
#include "Classes/Battle/DecelerationBall.h"

#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/GB2ShapeCache.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/table/TableDefine.h"
#include "base/Utility.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/TouchGroup.h"

using battlephysics::kPointsPerMetre;

// The speed rate starts at 1 and the bound enemy tag at -1; both hold until InitBall or
// setbindenemytag change them.
DecelerationBall::DecelerationBall(BattleScene* battle)
    : b2Sprite(battle), m_fRadius(0), m_fSpeedRate(1), m_nBindEnemyTag(-1), m_pBattleScene(battle)
{
}

DecelerationBall* DecelerationBall::create(BattleScene* battle, int id,
                                           const engine::CCPoint& position)
{
    DecelerationBall* zone = new DecelerationBall(battle);
    return engine::autoreleasedIf(zone, zone->InitBall(id, position));
}

bool DecelerationBall::InitBall(int id, const engine::CCPoint& position)
{
    const BattleRow row(TABLE_DECELERATIONBALL, id);
    b2World* world = m_pBattleScene != nullptr ? m_pBattleScene->getWorld() : nullptr;
    // Box2D refuses to create bodies while the world is stepping (IsLocked), so the zone is not
    // made at all instead of being left half-built.
    if (!row || world == nullptr || world->IsLocked()) {
        SDK_Log("battle: slowing zone %d not made (no row or no world to hold it)", id);
        return false;
    }
    // Column 3 of the row is the radius in points and column 5 is the speed rate.
    m_fRadius = row.f(3);
    m_fSpeedRate = row.f(5);
    b2BodyDef def;
    // The body is static, so the zone never moves under physics; only setPosition places it.
    def.type = b2_staticBody;
    def.allowSleep = true;
    def.linearDamping = 0;
    def.angularDamping = 0;
    m_pBody = world->CreateBody(&def);
    b2CircleShape circle;
    // The radius is floored at 1 point before converting to metres, so a row radius of 0 still
    // gives a shape of 1/kPointsPerMetre metres.
    circle.m_radius = std::max(m_fRadius, 1.0f) / kPointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0;
    fixture.restitution = 1.0f;
    fixture.density = 10.0f;
    fixture.filter.categoryBits = 0x0100;
    fixture.filter.maskBits = 0xFFFF;
    m_pBody->CreateFixture(&fixture);
    battlephysics::setSprite(m_pBody, this);
    // As a sensor the fixture reports overlaps but pushes nothing, so balls pass through the zone.
    setSensor(true);
    setPosition(position);

    const std::string display = row.s(4);
    // The visual is scaled by radius over 270: a radius of 135 gives a scale of 0.5.
    const float scale = m_fRadius / 270;
    engine::CCNode* shown = nullptr;
    // The first matching extension wins. A name matching none leaves the zone invisible but still
    // working.
    if (display.find(".png") != std::string::npos) {
        shown = battlefx::sprite(display.c_str());
    } else if (display.find(".plist") != std::string::npos) {
        shown = battlefx::particle(display.c_str());
    } else if (display.find(".ExportJson") != std::string::npos) {
        // The armature data is registered with the scene before the armature is built from it.
        m_pBattleScene->addArmatureInfo(display.c_str());
        engine::extension::CCArmature* armature =
            battlefx::armature(battlefx::armatureNameOf(display.c_str()).c_str());
        if (armature != nullptr) {
            armature->getAnimation()->playWithIndex(0, -1, -1, 1);
            engine::ui::TouchGroup* holder = engine::ui::TouchGroup::create();
            holder->addChild(armature);
            shown = holder;
        }
    }
    if (shown != nullptr) {
        shown->setScale(scale);
        addChild(shown);
    }
    scheduleUpdate();
    return true;
}

void DecelerationBall::update(float dt)
{
    // A zone removed here must skip the base update.
    if (removeIfPending()) {
        return;
    }
    b2Sprite::update(dt);
}

void DecelerationBall::draw()
{
    b2Sprite::draw();
    if (!physicsOutlinesShown()) {
        return;
    }
    const float ratio = engine::GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    glLineWidth(5);
    engine::ccDrawColor4F(255, 0, 0, 200);
    // The radius goes to metres and back through the shape cache's ratio, so the circle drawn
    // matches the fixture.
    engine::ccDrawCircle(engine::CCPoint(0, 0), m_fRadius / kPointsPerMetre * ratio, 0, 50, false);
}
