/*
 * Checks the shared animation cache and an animation's frame list, both built on the engine's
 * reference-counted objects. The fixture purges the shared cache after each cache test, so every
 * test starts from a fresh instance. The cache tests show that a new cache answers null for every
 * name and that a purge gives up only the cache's own reference. The animation test follows the
 * retain counts of sprite frames while they are wrapped in animation frames, and drains the
 * autorelease pool before checking that the wrappers let go.
 */
#include <gtest/gtest.h>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/sprite_nodes/CCAnimation.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSpriteFrame.h"

using namespace engine;

namespace {

class AnimationCache : public ::testing::Test {
protected:
    void TearDown() override { CCAnimationCache::purgeSharedAnimationCache(); }
};

TEST_F(AnimationCache, EveryLookupAnswersNull)
{
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(CCAnimationCache::sharedAnimationCache(), cache) << "one instance until purged";
    for (const char* name : {"walk", "", "effects/attack"}) {
        EXPECT_EQ(cache->animationByName(name), nullptr) << name;
    }
    EXPECT_EQ(cache->animationByName(nullptr), nullptr);
}

TEST_F(AnimationCache, PurgeReleasesTheInstanceAndTheNextUseMakesANewOne)
{
    CCAnimationCache* first = CCAnimationCache::sharedAnimationCache();
    first->retain();  // keeps the old address taken, so a new instance cannot reuse it
    CCAnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(first->retainCount(), 1u) << "the purge gave up the cache's own reference";
    CCAnimationCache* second = CCAnimationCache::sharedAnimationCache();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->animationByName("walk"), nullptr);
    first->release();

    CCAnimationCache::purgeSharedAnimationCache();
    CCAnimationCache::purgeSharedAnimationCache();  // nothing left to purge
}

TEST(Animation, KeepsItsSpriteFramesInOrder)
{
    CCSpriteFrame* first = new CCSpriteFrame();
    CCSpriteFrame* second = new CCSpriteFrame();
    CCAnimation* animation = new CCAnimation();
    animation->addSpriteFrame(first);
    // A null sprite frame is skipped rather than stored, so the list below holds two entries, not
    // three.
    animation->addSpriteFrame(nullptr);
    animation->addSpriteFrame(second);

    ASSERT_EQ(animation->getFrames()->count(), 2u);
    auto frameAt = [&](unsigned int i) {
        return static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(i));
    };
    EXPECT_EQ(frameAt(0)->getSpriteFrame(), first);
    EXPECT_EQ(frameAt(1)->getSpriteFrame(), second);
    EXPECT_EQ(first->retainCount(), 2u) << "a frame holds its sprite frame";

    animation->release();
    // Popping the pool drains the autoreleased animation frames; until then they still hold first,
    // so its count would stay at 2.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
