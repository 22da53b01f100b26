/*
 * Tests the autorelease pool manager. Autoreleasing an object adds an entry to the current pool,
 * and each pop releases that pool's entries newest first. Popping drops the top pool but never the
 * last one, and purging releases every pool's entries and removes all pools. The fixture purges
 * before and after each test, and TrackedObject records each death in deaths. autoreleased() hands
 * the object's only reference to the current pool, so the pool's release kills it unless the test
 * has retained it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "tests/engine/TrackedObject.h"

using engine::CCPoolManager;
using enginetest::TrackedObject;

namespace {

// Every test starts and ends without a pool manager, as a fresh process would.
class AutoreleasePoolTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::purgePoolManager(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    TrackedObject* autoreleased(int tag)
    {
        TrackedObject* object = new TrackedObject(tag, &deaths);
        object->autorelease();
        return object;
    }

    CCPoolManager* manager() { return CCPoolManager::sharedPoolManager(); }

    std::vector<int> deaths;
};

TEST_F(AutoreleasePoolTest, AutoreleaseBeforeAnyPushCreatesTheFirstPool)
{
    // No pool exists until the first autorelease, which creates one and makes it current.
    EXPECT_EQ(manager()->getPoolCount(), 0u);
    TrackedObject* object = autoreleased(1);
    EXPECT_EQ(manager()->getPoolCount(), 1u);
    EXPECT_NE(manager()->getCurrentPool(), nullptr);
    EXPECT_EQ(object->retainCount(), 1u);
    EXPECT_EQ(object->autoreleaseCount(), 1u);
}

TEST_F(AutoreleasePoolTest, PopBeforeAnyPushDoesNothing)
{
    manager()->pop();
    EXPECT_EQ(manager()->getPoolCount(), 0u);
    EXPECT_EQ(manager()->getCurrentPool(), nullptr);
}

TEST_F(AutoreleasePoolTest, PopReleasesNewestFirstAndKeepsRetainedObjects)
{
    manager()->push();
    autoreleased(1);
    TrackedObject* kept = autoreleased(2);
    // The extra retain leaves a count of 2, so the pop lowers it to 1 instead of killing it.
    kept->retain();
    autoreleased(3);
    autoreleased(4);

    manager()->pop();

    // The deaths come newest first: 4, 3, 1, with 2 surviving.
    EXPECT_EQ(deaths, (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(kept->autoreleaseCount(), 0u);
    kept->release();
    EXPECT_EQ(deaths.back(), 2);
}

TEST_F(AutoreleasePoolTest, PopWithOnePoolLeavesItCurrentAndEmpty)
{
    manager()->push();
    engine::CCAutoreleasePool* pool = manager()->getCurrentPool();
    autoreleased(1);

    // The last pool is kept and made empty rather than removed.
    manager()->pop();
    EXPECT_EQ(manager()->getCurrentPool(), pool);
    EXPECT_EQ(manager()->getPoolCount(), 1u);

    // Nothing left to release: a second pop must not release anything again.
    manager()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(AutoreleasePoolTest, PopWithTwoPoolsDropsTheTopOneOnly)
{
    manager()->push();
    engine::CCAutoreleasePool* bottom = manager()->getCurrentPool();
    autoreleased(1);
    manager()->push();
    EXPECT_NE(manager()->getCurrentPool(), bottom);
    autoreleased(2);
    autoreleased(3);

    manager()->pop();
    // Only the top pool's entries die, newest first; the bottom entry 1 waits for the next pop.
    EXPECT_EQ(deaths, (std::vector<int>{3, 2}));
    EXPECT_EQ(manager()->getPoolCount(), 1u);
    EXPECT_EQ(manager()->getCurrentPool(), bottom);

    manager()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(manager()->getCurrentPool(), bottom);
}

TEST_F(AutoreleasePoolTest, ObjectAutoreleasedTwiceIsReleasedTwice)
{
    manager()->push();
    TrackedObject* object = new TrackedObject(1, &deaths);
    object->retain();
    object->autorelease();
    // Each autorelease adds its own entry, so the pop releases twice and takes the count from 2 to
    // 0.
    object->autorelease();
    EXPECT_EQ(object->autoreleaseCount(), 2u);
    EXPECT_EQ(object->retainCount(), 2u);

    manager()->pop();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(AutoreleasePoolTest, ReleasingAnAutoreleasedObjectToZeroTakesItOutOfTheCurrentPool)
{
    manager()->push();
    TrackedObject* survivor = autoreleased(1);
    survivor->retain();
    TrackedObject* object = new TrackedObject(2, &deaths);
    object->retain();
    object->autorelease();
    // The two releases take the count from 2 to 0, so the object dies with its pool entry still
    // pending.
    object->release();
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{2});

    // The dead object's entry is gone: the pool releases only the survivor's.
    manager()->pop();
    EXPECT_EQ(survivor->retainCount(), 1u);
    survivor->release();
}

TEST_F(AutoreleasePoolTest, PurgeReleasesTheEntriesOfEveryPool)
{
    manager()->push();
    autoreleased(1);
    manager()->push();
    autoreleased(2);
    // The third pool is empty; two deaths show the entries of the first two pools were released.
    manager()->push();

    CCPoolManager::purgePoolManager();
    EXPECT_EQ(deaths.size(), 2u);
    EXPECT_EQ(manager()->getPoolCount(), 0u);
}

TEST_F(AutoreleasePoolTest, ObjectAutoreleasedWhileThePoolClearsIsReleasedToo)
{
    manager()->push();
    TrackedObject* parent = autoreleased(1);
    // The new object is autoreleased while the pool is being cleared, and it dies in the same pop.
    parent->onDestroy = [this] { autoreleased(2); };

    manager()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

}  // namespace
