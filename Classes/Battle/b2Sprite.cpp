/*
 * Keeps a battle node and its physics body in step: a position set on the node is pushed to the
 * body, and each update copies the body's position and angle back to the node. Changes to the body
 * go through battlephysics helpers that take a stepping world into account. The body is destroyed
 * once, whether by destoryself or by the destructor, because destroyBody forgets it.
 */
#include "Classes/Battle/b2Sprite.h"

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Public/GameConfig.h"
#include "base/Utility.h"

using battlephysics::kDegreesPerRadian;
using battlephysics::kPointsPerMetre;

b2Sprite::b2Sprite(BattleScene* battle) : m_pBody(nullptr), m_pBattle(battle), m_bDestroyed(false)
{
}

b2Sprite::~b2Sprite()
{
    m_bDestroyed = true;
    destroyBody();
}

void b2Sprite::setPosition(const engine::CCPoint& position)
{
    engine::CCNode::setPosition(position);
    if (m_pBody != nullptr) {
        b2Body* body = m_pBody;
        // Points become metres at 32 points per metre, so (64, 96) becomes (2, 3). Box2D refuses
        // SetTransform while its world is locked in a step, and the lambda holds copies of the
        // body and target, not the sprite.
        const b2Vec2 metres(position.x / kPointsPerMetre, position.y / kPointsPerMetre);
        battlephysics::whenUnlocked(
            body->GetWorld(), [body, metres] { body->SetTransform(metres, body->GetAngle()); });
    }
}

void b2Sprite::update(float /*dt*/)
{
    // A hidden node is not moved and keeps its last position until it is shown again.
    if (m_pBody == nullptr || !isVisible()) {
        return;
    }
    // The node's own setter: the body is the source here and must not be moved back.
    const b2Vec2 at = m_pBody->GetPosition();
    engine::CCNode::setPosition(engine::CCPoint(at.x * kPointsPerMetre, at.y * kPointsPerMetre));
    // A body angle of pi/2 radians shows as a rotation of -90 degrees.
    setRotation(m_pBody->GetAngle() * -kDegreesPerRadian);
}

void b2Sprite::hide()
{
    if (m_pBody == nullptr) {
        return;
    }
    b2Body* body = m_pBody;
    battlephysics::whenUnlocked(body->GetWorld(), [body] {
        if (body->GetType() != b2_staticBody) {
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
        }
        body->SetAwake(false);
    });
}

float b2Sprite::mag()
{
    // A velocity of (3, 4) gives 25, not 5.
    return m_pBody == nullptr ? 0.0f : m_pBody->GetLinearVelocity().LengthSquared();
}

void b2Sprite::setSensor(bool sensor)
{
    if (m_pBody == nullptr || m_pBody->GetFixtureList() == nullptr) {
        SDK_Log("battle: sensor flag of a sprite without a body or fixture ignored");
        return;
    }
    m_pBody->GetFixtureList()->SetSensor(sensor);
}

void b2Sprite::destoryself()
{
    // The node may be the last thing holding itself; keep it alive to the end of this call.
    retain();
    stopAllActions();
    unscheduleAllSelectors();
    // Set before the body goes, so isDestroyed is already true while the node is being removed.
    m_bDestroyed = true;
    destroyBody();
    removeFromParentAndCleanup(true);
    release();
}

bool b2Sprite::removeIfPending()
{
    if (!m_bRemovePending) {
        return false;
    }
    destoryself();
    return true;
}

bool b2Sprite::physicsOutlinesShown()
{
    const GameConfig* config = GameConfig::GetInstancePtr();
    return config != nullptr && config->m_nShowPhysics >= 1;
}

void b2Sprite::destroyBody()
{
    if (m_pBody == nullptr) {
        return;
    }
    // The battle's world is preferred. Without a battle, or when the battle has no world, the
    // body's own world is used.
    b2World* world = m_pBattle != nullptr ? m_pBattle->getWorld() : nullptr;
    if (world == nullptr) {
        world = m_pBody->GetWorld();
    }
    battlephysics::destroyBody(world, m_pBody);
    m_pBody = nullptr;
}
