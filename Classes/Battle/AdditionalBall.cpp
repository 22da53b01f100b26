/*
 * Puts a collectible pickup on the field. Creating one makes a dynamic Box2D sensor body from a
 * shape file, links it to this sprite and places it at a random side-edge point, redrawn a few
 * times to keep clear of the heroes and then of the enemies. What it shows comes from its row in
 * the additional-item table: a PNG sprite or an armature, plus an optional particle that is
 * removed after a second. Each battle step counts toward the row's step limit; when the limit is
 * reached, the pickup takes the row's next id and rebuilds its display. Every update it first
 * removes itself if marked, and otherwise moves the node to the body.
 */
#include "Classes/Battle/AdditionalBall.h"

#include <cstring>
#include <list>
#include <string>

#include "Classes/Battle/BattleRandom.h"
#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/Battle/GB2ShapeCache.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/table/TableDefine.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/TouchGroup.h"

using battlephysics::kPointsPerMetre;

namespace {

// Draws made for a place away from the heroes, and again away from the enemies.
constexpr int kDraws = 5;

template <typename BallList>
float nearestDistance(const BallList& balls, const engine::CCPoint& point)
{
    // The large starting value makes an empty list count as far away from every point.
    float nearest = 1.0e9f;
    for (auto* ball : balls) {
        nearest = std::min(nearest, engine::ccpDistance(ball->getPosition(), point));
    }
    return nearest;
}

}  // namespace

AdditionalBall::AdditionalBall(BattleScene* battle)
    : b2Sprite(battle), m_nId(0), m_pBattleScene(battle), m_nSteps(0)
{
}

AdditionalBall* AdditionalBall::create(BattleScene* battle, int id)
{
    AdditionalBall* ball = new AdditionalBall(battle);
    // The result of InitAdditionalBall decides, through autoreleasedIf, what the caller gets back.
    return engine::autoreleasedIf(ball, ball->InitAdditionalBall(id));
}

bool AdditionalBall::InitAdditionalBall(int id)
{
    // The id is stored even when the body cannot be made.
    m_nId = id;
    b2World* world = m_pBattleScene != nullptr ? m_pBattleScene->getWorld() : nullptr;
    // Box2D refuses to create bodies while the world is locked in a step, so a pickup created from
    // a contact callback fails here.
    if (world == nullptr || world->IsLocked()) {
        return false;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    m_pBody = world->CreateBody(&def);
    engine::GB2ShapeCache* shapes = engine::GB2ShapeCache::sharedGB2ShapeCache();
    shapes->addShapesWithFile("heroshapetype/orange.plist");
    shapes->addFixturesToBody(m_pBody, "img");
    battlephysics::setSprite(m_pBody, this);
    // A sensor reports contacts but gets no collision response, so heroes pass through the pickup
    // while still touching it.
    setSensor(true);
    setPosition(getAdditionalPos());
    onDisplay();
    battlefx::addChild(this, battlefx::particle("effects/effect_itemstar_01.plist"), 0, -1);
    return true;
}

engine::CCPoint AdditionalBall::getRandomAdditionalBallPos()
{
    // The x is either the left edge (24) or the right edge (616), with equal odds. The y is 240
    // plus 0 to 669, so it ranges from 240 to 909.
    const float x = gBattleRand() % 2 == 0 ? 24.0f : 616.0f;
    return engine::CCPoint(x, 240.0f + gBattleRand() % 670);
}

engine::CCPoint AdditionalBall::getAdditionalPos()
{
    engine::CCPoint point = getRandomAdditionalBallPos();
    if (m_pBattleScene == nullptr) {
        return point;
    }
    std::list<CorpsBall*> heroes;
    m_pBattleScene->getAllCorpsList(heroes, false);
    // The first draw counts as one, so this pass makes at most four redraws while a hero is within
    // 100 points.
    for (int draws = 1; !heroes.empty() && draws < kDraws && nearestDistance(heroes, point) <= 100;
         ++draws) {
        point = getRandomAdditionalBallPos();
    }
    std::list<EnemyBall*> enemies;
    m_pBattleScene->getAllEnemyList(enemies);
    // This pass makes up to five redraws while an enemy is within 150 points. It does not check
    // the heroes again, so its point may land near one.
    for (int draws = 0;
         !enemies.empty() && draws < kDraws && nearestDistance(enemies, point) <= 150; ++draws) {
        point = getRandomAdditionalBallPos();
    }
    return point;
}

void AdditionalBall::onDisplay()
{
    const BattleRow row(TABLE_ADDITIONAITEM, m_nId);
    if (!row) {
        return;
    }
    // A particle column of three characters or fewer is taken as no particle. When one is shown,
    // it is removed after a second.
    if (std::strlen(row.s(3)) > 3) {
        battlefx::addChild(this, battlefx::particle(row.s(3)), 0, kTagShowParticle);
        scheduleOnce(schedule_selector(AdditionalBall::destoryEffect), 1.0f);
    }
    // The display column decides the kind by its extension. A name with neither extension shows
    // nothing.
    const std::string display = row.s(2);
    if (display.find(".png") != std::string::npos) {
        if (engine::CCSprite* sprite = battlefx::sprite(display.c_str())) {
            // The sprite starts tiny and springs to full size over a second. The 45-degree tilt
            // stays.
            sprite->setScale(0.1f);
            sprite->setRotation(45);
            sprite->runAction(engine::CCEaseElasticOut::create(engine::CCScaleTo::create(1.0f, 1)));
            addChild(sprite, 0, kTagDisplay);
        }
    } else if (display.find(".ExportJson") != std::string::npos) {
        if (m_pBattleScene != nullptr) {
            // The armature data is registered with the scene before the armature is created from
            // it.
            m_pBattleScene->addArmatureInfo(display.c_str());
        }
        engine::extension::CCArmature* armature =
            battlefx::armature(battlefx::armatureNameOf(display.c_str()).c_str());
        if (armature != nullptr) {
            engine::ui::TouchGroup* holder = engine::ui::TouchGroup::create();
            holder->addChild(armature);
            armature->getAnimation()->playWithIndex(0);
            // Both display kinds use kTagDisplay, so onCorpsBattleStep can remove either before
            // rebuilding.
            addChild(holder, 0, kTagDisplay);
        }
    }
}

void AdditionalBall::destoryEffect(float /*dt*/)
{
    removeChildByTag(kTagShowParticle, true);
}

void AdditionalBall::onCorpsBattleStep()
{
    m_nSteps += 1;
    const BattleRow row(TABLE_ADDITIONAITEM, m_nId);
    // Column 5 is the next id and column 6 is the step count. With 7 and 3, the third step turns
    // this pickup into item 7 and resets the count. A next id below 1 means the pickup never
    // changes.
    if (row.i(5) >= 1 && m_nSteps >= row.i(6)) {
        m_nSteps = 0;
        m_nId = row.i(5);
        removeChildByTag(kTagDisplay, true);
        onDisplay();
    }
}

void AdditionalBall::update(float /*dt*/)
{
    // A pickup marked by setDestory goes away here, before its body is read.
    if (removeIfPending()) {
        return;
    }
    if (m_pBody != nullptr && isVisible()) {
        const b2Vec2 at = m_pBody->GetPosition();
        // CCNode's version is called by name, skipping any override in b2Sprite. Box2D metres
        // become points through kPointsPerMetre.
        engine::CCNode::setPosition(
            engine::CCPoint(at.x * kPointsPerMetre, at.y * kPointsPerMetre));
    }
}
