/*
 * Builds skill projectiles and keeps them in step with the battle. SkillBall::create and
 * TrackSkillBall::create both go through finish. finish runs InitSkillBall, which makes a dynamic
 * circle body in the battle's world, links it to the sprite and adds a picture, particle effect or
 * armature chosen by the file's extension. The battle's factories then set the launch velocity,
 * hand out a wrapping tag and add the ball to the scene and its moving-ball list. Each frame,
 * update either removes a ball whose removal was requested, or copies the body's position onto the
 * node and removes balls that stray past the window margin.
 */
#include "Classes/Battle/SkillBall.h"

#include <cstring>
#include <string>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Public/PublicFunc.h"
#include "engine/CCDirector.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/TouchGroup.h"

using battlephysics::kPointsPerMetre;

namespace {

// The collision category of skill projectiles.
constexpr uint16_t kSkillCategory = 0x0100;

}  // namespace

SkillBall::SkillBall(BattleScene* battle) : b2Sprite(battle) {}

SkillBall* SkillBall::create(BattleScene* battle, const char* file, int radius,
                             const engine::CCPoint& position, float angle, int senderTag,
                             int serial, bool nodeStays)
{
    return finish(new SkillBall(battle), file, radius, position, angle, senderTag, serial,
                  nodeStays);
}

TrackSkillBall* TrackSkillBall::create(BattleScene* battle, const char* file, int radius,
                                       const engine::CCPoint& position, float angle, int senderTag,
                                       int serial, bool nodeStays)
{
    // The downcast relies on finish returning the very ball it was given, or null.
    return static_cast<TrackSkillBall*>(finish(new TrackSkillBall(battle), file, radius, position,
                                               angle, senderTag, serial, nodeStays));
}

SkillBall* SkillBall::finish(SkillBall* ball, const char* file, int radius,
                             const engine::CCPoint& position, float angle, int senderTag,
                             int serial, bool nodeStays)
{
    // A null file becomes an empty name, which matches no extension in addLook, so the ball gets
    // no look.
    const bool made = ball->init() && ball->InitSkillBall(file != nullptr ? file : "", radius,
                                                          position, angle, nodeStays);
    // The sender tag and serial are set whatever init returned; autoreleasedIf is told whether
    // both inits succeeded.
    ball->setskillsendertag(senderTag);
    ball->setskillserialid(serial);
    return engine::autoreleasedIf(ball, made);
}

bool SkillBall::InitSkillBall(const char* file, int radius, const engine::CCPoint& position,
                              float angle, bool nodeStays)
{
    m_fRadius = static_cast<float>(radius);
    m_bNodeFollowsBody = !nodeStays;
    b2World* world = m_pBattle != nullptr ? m_pBattle->getWorld() : nullptr;
    if (world == nullptr) {
        return false;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = 1;
    def.linearDamping = 0;
    def.angularDamping = 0;
    m_pBody = world->CreateBody(&def);
    b2CircleShape circle;
    // The radius comes in points; multiplying by 0.03125, which is 1/32, turns it into metres to
    // match kPointsPerMetre, so a 16-point radius gives a 0.5 m circle.
    circle.m_radius = static_cast<float>(static_cast<double>(radius) * 0.03125);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0;
    fixture.restitution = 1;
    fixture.density = 10;
    fixture.filter.categoryBits = kSkillCategory;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    m_pBody->CreateFixture(&fixture);
    m_pBody->SetSleepingAllowed(true);
    // Links the body back to this sprite so a contact on the body can be traced to the ball.
    battlephysics::setSprite(m_pBody, this);
    m_pBody->SetLinearDamping(0);
    m_pBody->SetAngularDamping(0);
    setSensor(true);
    setPosition(position);
    addLook(file, angle);
    return true;
}

void SkillBall::addLook(const char* file, float angle)
{
    // The first extension found wins, tested in the order .png, .plist, .ExportJson; any other
    // name leaves the node bare.
    if (std::strstr(file, ".png") != nullptr) {
        if (engine::CCSprite* picture = engine::CCSprite::create(file)) {
            picture->setRotation(angle);
            addChild(picture);
        }
    } else if (std::strstr(file, ".plist") != nullptr) {
        battlefx::addChild(this, engine::CCParticleSystemQuad::create(file), 0, -1);
    } else if (std::strstr(file, ".ExportJson") != nullptr) {
        // The armature data is registered with the battle before an armature of that name is built
        // from it.
        m_pBattle->addArmatureInfo(file);
        engine::extension::CCArmature* armature =
            battlefx::armature(battlefx::armatureNameOf(file).c_str());
        if (armature != nullptr) {
            addChild(engine::ui::TouchGroup::create());
            armature->getAnimation()->playByIndex(0, -1, -1, 1, 10000);
            armature->setRotation(angle);
            addChild(armature);
            // When a pass of the armature's movement completes, the battle's onOnceAnimMovement
            // stops it and takes it off this node.
            armature->getAnimation()->setMovementEventCallFunc(
                m_pBattle, movementEvent_selector(BattleScene::onOnceAnimMovement));
        }
    }
}

void SkillBall::update(float /*dt*/)
{
    // A removal asked for through toDestroy is carried out here, in the frame update, not at the
    // moment it was asked for.
    if (m_bDestroyRequested) {
        destoryself();
        return;
    }
    // A ball whose node stays put returns here, so it also skips the window check below and lives
    // until something else removes it.
    if (!m_bNodeFollowsBody) {
        return;
    }
    if (m_pBody != nullptr && isVisible()) {
        const b2Vec2 at = m_pBody->GetPosition();
        // Calls the node's own setPosition directly, skipping any override in b2Sprite; metres
        // times 32 give points, so a body at (2, 3) puts the node at (64, 96).
        engine::CCNode::setPosition(
            engine::CCPoint(at.x * kPointsPerMetre, at.y * kPointsPerMetre));
    }
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
    const engine::CCPoint at = getPosition();
    // x below -20 or above the window width plus 20 removes the ball; a ball at exactly -20 stays.
    if (at.x < -kWindowMargin || at.x > window.width + kWindowMargin || at.y < -kWindowMargin ||
        at.y > window.height + kWindowMargin) {
        destoryself();
    }
}

// ---- the battle's factories

namespace {

// Projectile tags run from 100 to 9999 and wrap around.
constexpr int kFirstSkillBallTag = 100;
constexpr int kLastSkillBallTag = 9999;
constexpr int kSkillBallZ = 12;

}  // namespace

SkillBall* BattleScene::createSkillBall(const engine::CCPoint& point, const char* file,
                                        const b2Vec3& entry, float radius, int ownerTag, int serial)
{
    // entry.z is the look's rotation in degrees; the radius is clamped into int range before it
    // reaches the body.
    SkillBall* ball =
        SkillBall::create(this, file, ClampToInt(radius), point, entry.z, ownerTag, serial, false);
    if (ball == nullptr) {
        return nullptr;
    }
    // entry carries the launch velocity in metres per second in its x and y.
    ball->getBody()->SetLinearVelocity(b2Vec2(entry.x, entry.y));
    addSkillBall(ball);
    return ball;
}

TrackSkillBall* BattleScene::createSkillTrack(const engine::CCPoint& point, const char* file,
                                              const b2Vec3& entry, float radius, int ownerTag,
                                              int serial)
{
    // Homing balls get no velocity; their node does not follow the body, and an action moves the
    // node instead.
    TrackSkillBall* ball = TrackSkillBall::create(this, file, ClampToInt(radius), point, entry.z,
                                                  ownerTag, serial, true);
    if (ball != nullptr) {
        addSkillBall(ball);
    }
    return ball;
}

void BattleScene::addSkillBall(SkillBall* ball)
{
    const int tag = m_nNextSkillBallTag;
    // After 9999 the counter goes back to 100, so a tag can come round again once 9900 more balls
    // have been made.
    m_nNextSkillBallTag = tag >= kLastSkillBallTag ? kFirstSkillBallTag : tag + 1;
    addChild(ball, kSkillBallZ, tag);
    // The tag is the key TrackImpact uses to find a ball again with getChildByTag.
    m_lSkillBalls.push_back(movingChild(ball));
}

void BattleScene::onOnceAnimMovement(engine::extension::CCArmature* armature,
                                     engine::extension::MovementEventType type,
                                     const char* /*movement*/)
{
    // Only the end of a pass matters; other movement events leave the armature playing.
    if (armature == nullptr ||
        (type != engine::extension::COMPLETE && type != engine::extension::LOOP_COMPLETE)) {
        return;
    }
    armature->getAnimation()->stop();
    armature->removeFromParentAndCleanup(true);
}
