/*
 * Checks isSpriteContainPoint on a 20 × 10 sprite anchored at its corner, placed at (100, 50) and
 * scaled by 2, so it covers world x 100 to 140 and y 50 to 70. Each row gives a world point,
 * whether it should count as inside, and the local point the call writes back.
 */
#include <gtest/gtest.h>

#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/Armature/utils/CCUtilMath.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using namespace engine;
using namespace engine::extension;

namespace {

class SpriteContainsPoint : public sprite_test::SpriteTest {};

TEST_F(SpriteContainsPoint, TestsThePointInTheSpritesOwnSpace)
{
    CCSprite* sprite = CCSprite::create();
    sprite->setContentSize(CCSize(20, 10));
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(100, 50));
    sprite->setScale(2);

    struct Row {
        const char* name;
        CCPoint world;
        bool inside;
        CCPoint local;
    };
    const Row rows[] = {
        {"centre", CCPoint(120, 60), true, CCPoint(10, 5)},
        {"origin corner", CCPoint(100, 50), true, CCPoint(0, 0)},
        {"far corner", CCPoint(140, 70), true, CCPoint(20, 10)},
        {"left of it", CCPoint(99, 60), false, CCPoint(-0.5f, 5)},
        {"above it", CCPoint(120, 71), false, CCPoint(10, 10.5f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCPoint local;
        // local is written even for points outside: (99, 60) maps to ((99 - 100) / 2, (60 - 50) /
        // 2) = (-0.5, 5). The far corner (140, 70) counts as inside, so the edges are included.
        EXPECT_EQ(isSpriteContainPoint(sprite, row.world, local), row.inside);
        EXPECT_NEAR(local.x, row.local.x, 1e-4);
        EXPECT_NEAR(local.y, row.local.y, 1e-4);
    }
}

}  // namespace
