/*
 * Builds a skill's temporary wall from a table row and a point, running it from that point to one
 * edge of the arena. The row gives the wall's id, damage and step count, and the point decides
 * whether the wall lies across the arena or along it. The wall shows as a line of particle copies
 * spaced 50 points apart and is backed by a static box body marked as a sensor. onOneStep counts
 * the steps down and marks the wall for removal, which update carries out before stepping the
 * sprite. draw adds a red outline of the box when physics outlines are shown.
 */
#include "Classes/Battle/SpecialWall.h"

#include <cmath>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/GB2ShapeCache.h"
#include "Classes/Battle/PhysicsAdapter.h"
#include "Classes/table/TableDefine.h"
#include "base/Utility.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"

using battlephysics::kPointsPerMetre;

namespace {

// The arena a wall runs to the edge of, in points.
constexpr float kLeft = 24;
constexpr float kRight = 616;
constexpr float kBottom = 230;
constexpr float kTop = 935;
// Half the wall's thickness, in metres (10 points thick).
constexpr float kHalfThickness = 0.3125f;

}  // namespace

// These defaults hold only until InitBall reads the row: id -1, 5 steps, 10 damage, horizontal, 10
// points long.
SpecialWall::SpecialWall(BattleScene* battle)
    : b2Sprite(battle),
      m_nWallId(-1),
      m_nSteps(5),
      m_nDamage(10),
      m_pBattleScene(battle),
      m_bHorizontal(true),
      m_fLength(10)
{
}

SpecialWall* SpecialWall::create(BattleScene* battle, int id, const engine::CCPoint& point)
{
    SpecialWall* wall = new SpecialWall(battle);
    return engine::autoreleasedIf(wall, wall->InitBall(id, point));
}

bool SpecialWall::InitBall(int id, const engine::CCPoint& p)
{
    const BattleRow row(TABLE_SPECIALWALL, id);
    b2World* world = m_pBattleScene != nullptr ? m_pBattleScene->getWorld() : nullptr;
    // Box2D cannot create bodies while the world is locked during a step, so the wall is refused
    // then rather than made without a body.
    if (!row || world == nullptr || world->IsLocked()) {
        SDK_Log("battle: special wall %d not made (no row or no world to hold it)", id);
        return false;
    }
    m_nWallId = row.i(0);
    m_nSteps = row.i(8);
    m_nDamage = row.i(7);
    // For a horizontal wall, column 6 being set means it runs left to kLeft; for a vertical wall
    // it means it runs up to kTop.
    const bool towardsStart = row.i(6) != 0;
    // Only a point more than 1 point inside both side edges gives a horizontal wall. A point at or
    // near a side edge gives a vertical one.
    m_bHorizontal = p.x > kLeft + 1 && p.x < kRight - 1;
    engine::CCPoint centre;
    float length = 0;
    if (m_bHorizontal) {
        // For example, p = (200, 500) running to the start gives centre (112, 500) and length 176.
        centre = towardsStart ? engine::CCPoint((p.x + kLeft) / 2, p.y)
                              : engine::CCPoint((p.x + kRight) / 2, p.y);
        length = towardsStart ? p.x - kLeft : kRight - p.x;
    } else {
        centre = towardsStart ? engine::CCPoint(p.x, (p.y + kTop) / 2)
                              : engine::CCPoint(p.x, (p.y + kBottom) / 2);
        length = towardsStart ? kTop - p.y : p.y - kBottom;
    }
    // A point beyond the edge it runs to still makes a short wall, not one of negative length.
    m_fLength = std::max(length, 10.0f);

    // For example, length 176 needs ceil(3.52) = 4 copies, at offsets -63, -13, 37 and 87 from the
    // centre. The minimum length of 10 needs one copy, at offset 20.
    const int copies = static_cast<int>(std::ceil(m_fLength / 50));
    for (int i = 0; i < copies; ++i) {
        engine::CCParticleSystemQuad* particle = battlefx::particle(row.s(3));
        // Copies stop at the first particle that fails to load, but the body is still made.
        if (particle == nullptr) {
            break;
        }
        const float offset = 25 - m_fLength / 2 + 50 * i;
        particle->setPosition(m_bHorizontal ? engine::CCPoint(offset, 0)
                                            : engine::CCPoint(0, offset));
        if (!m_bHorizontal) {
            particle->setRotation(90);
        }
        addChild(particle);
    }

    b2BodyDef def;
    def.type = b2_staticBody;
    def.allowSleep = true;
    m_pBody = world->CreateBody(&def);
    b2PolygonShape box;
    // The length is halved and put into metres, the same unit as kHalfThickness.
    const float half = m_fLength / 2 / kPointsPerMetre;
    if (m_bHorizontal) {
        box.SetAsBox(half, kHalfThickness);
    } else {
        box.SetAsBox(kHalfThickness, half);
    }
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0;
    fixture.restitution = 1.0f;
    fixture.density = 10.0f;
    // The wall has its own category bit and a mask of every bit, so the filter lets it meet any
    // category.
    fixture.filter.categoryBits = 0x0100;
    fixture.filter.maskBits = 0xFFFF;
    m_pBody->CreateFixture(&fixture);
    // The sprite is tied to the body before it is marked as a sensor and placed at the centre.
    battlephysics::setSprite(m_pBody, this);
    setSensor(true);
    setPosition(centre);
    scheduleUpdate();
    return true;
}

void SpecialWall::onOneStep()
{
    // Each call takes one step. At zero or below the wall is marked for removal, and further calls
    // mark it again.
    m_nSteps -= 1;
    if (m_nSteps <= 0) {
        toDestory();
    }
}

void SpecialWall::update(float dt)
{
    // A wall already marked is removed here and is not stepped again.
    if (removeIfPending()) {
        return;
    }
    b2Sprite::update(dt);
}

void SpecialWall::draw()
{
    b2Sprite::draw();
    if (!physicsOutlinesShown()) {
        return;
    }
    const float ratio = engine::GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    // The outline is drawn in the node's own space around its centre, scaled by the shape cache's
    // ratio rather than kPointsPerMetre.
    const float halfLength = m_fLength / 2 / kPointsPerMetre * ratio;
    const float halfThickness = kHalfThickness * ratio;
    const float w = m_bHorizontal ? halfLength : halfThickness;
    const float h = m_bHorizontal ? halfThickness : halfLength;
    const engine::CCPoint corners[4] = {engine::CCPoint(-w, -h), engine::CCPoint(w, -h),
                                        engine::CCPoint(w, h), engine::CCPoint(-w, h)};
    glLineWidth(1);
    engine::ccDrawColor4F(255, 0, 0, 200);
    engine::ccDrawPoly(corners, 4, true);
}
