/*
 * Tests CCArray. It covers capacity growth, the create functions, ordering and reference counts
 * across insert, remove and replace, clearing and re-init, destruction, deep copy, and debug-build
 * stops on bad indices. The ArrayTest fixture holds one reference to each object that make()
 * returns and releases them, and then the array, in TearDown. TrackedObject writes its tag into
 * deaths when it dies, which lets tests check which objects died and in what order. retainCount
 * values below count the fixture's reference plus one per array slot that holds the object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "tests/engine/TrackedObject.h"

using engine::CCArray;
using engine::CCObject;
using enginetest::TrackedObject;

namespace {

// A value object that supports copying the way engine value classes do.
class CopyableValue : public CCObject {
public:
    explicit CopyableValue(int value) : m_nValue(value) {}

    // Fills and returns the zone's target object when one is given; otherwise it returns a new
    // object with the same value, whose one reference belongs to the caller.
    CCObject* copyWithZone(engine::CCZone* pZone) override
    {
        // Both checks are needed: a null zone and a zone without a target both lead to a fresh
        // object.
        if (pZone != nullptr && pZone->m_pCopyObject != nullptr) {
            static_cast<CopyableValue*>(pZone->m_pCopyObject)->m_nValue = m_nValue;
            return pZone->m_pCopyObject;
        }
        return new CopyableValue(m_nValue);
    }

    int m_nValue;
};

class ArrayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The fixture's own references go first; objects still in the array stay alive until the
        // array's release below drops them.
        for (CCObject* object : owned) {
            object->release();
        }
        CCArray* array = this->array;
        // A test that has already released the array sets it to null, so this release is skipped
        // and the array is not released twice.
        if (array != nullptr) {
            array->release();
        }
    }

    // An object the fixture holds one reference to for the whole test.
    TrackedObject* make(int tag)
    {
        // The object starts with one reference, and that reference is the fixture's.
        TrackedObject* object = new TrackedObject(tag, &deaths);
        owned.push_back(object);
        return object;
    }

    std::vector<int> tagsOf(CCArray* source)
    {
        std::vector<int> tags;
        for (unsigned int i = 0; i < source->count(); ++i) {
            // Assumes every element is a TrackedObject; use it only on arrays filled with make().
            tags.push_back(static_cast<TrackedObject*>(source->objectAtIndex(i))->tag());
        }
        return tags;
    }

    CCArray* array = new CCArray();
    std::vector<CCObject*> owned;
    std::vector<int> deaths;
};

struct GrowthCase {
    unsigned int capacity;
    unsigned int appended;
    unsigned int expectedSlots;
};

class ArrayGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

// Capacity 0 becomes one slot, and a full array doubles: 1 → 2 → 4 → 8 for five appends, and 3 → 6
// for four.
TEST_P(ArrayGrowthTest, CapacityStartsAtLeastOneAndDoubles)
{
    const GrowthCase& c = GetParam();
    CCArray* array = new CCArray();
    array->initWithCapacity(c.capacity);
    std::vector<CCObject*> objects;
    for (unsigned int i = 0; i < c.appended; ++i) {
        objects.push_back(new CCObject());
        array->addObject(objects.back());
        // After this release, the array holds the only reference, so releasing the array frees the
        // objects.
        objects.back()->release();
    }
    EXPECT_EQ(array->storage->slotCount, c.expectedSlots);
    EXPECT_EQ(array->count(), c.appended);
    array->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayGrowthTest,
                         ::testing::Values(GrowthCase{0, 0, 1}, GrowthCase{0, 3, 4},
                                           GrowthCase{1, 1, 1}, GrowthCase{1, 2, 2},
                                           GrowthCase{1, 5, 8}, GrowthCase{3, 4, 6},
                                           GrowthCase{10, 11, 20}));

TEST(ArrayCreate, CreateFunctionsAutoreleaseAndHonourCapacity)
{
    // Purging first gives both arrays a fresh pool; the purge at the end drains it.
    engine::CCPoolManager::purgePoolManager();
    CCArray* zero = CCArray::createWithCapacity(0);
    CCArray* plain = CCArray::create();
    EXPECT_EQ(zero->storage->slotCount, 1u);
    EXPECT_EQ(plain->storage->slotCount, 1u);
    EXPECT_EQ(zero->autoreleaseCount(), 1u);
    EXPECT_EQ(plain->autoreleaseCount(), 1u);
    engine::CCPoolManager::purgePoolManager();
}

TEST_F(ArrayTest, InsertKeepsOrderAndRetains)
{
    array->addObject(make(1));
    array->addObject(make(3));
    array->insertObject(make(0), 0);
    array->insertObject(make(2), 2);
    array->insertObject(make(4), 4);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{0, 1, 2, 3, 4}));
    // 2 = the fixture's reference plus the array's.
    EXPECT_EQ(array->objectAtIndex(2)->retainCount(), 2u);
}

TEST_F(ArrayTest, SearchesOnEmptyArrayMiss)
{
    CCObject* absent = make(1);
    EXPECT_EQ(array->indexOfObject(absent), engine::kCCInvalidIndex);
    EXPECT_FALSE(array->containsObject(absent));
    EXPECT_EQ(array->lastObject(), nullptr);
}

TEST_F(ArrayTest, RemovingAnAbsentObjectReleasesNothing)
{
    TrackedObject* present = make(1);
    TrackedObject* absent = make(2);
    array->addObject(present);
    array->removeObject(absent);
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(absent->retainCount(), 1u);
    EXPECT_EQ(present->retainCount(), 2u);
}

// The object sits at index 0 and index 2, so its count is the fixture's reference plus two.
TEST_F(ArrayTest, RemovingAnObjectStoredTwiceTakesOnlyTheFirst)
{
    TrackedObject* twice = make(1);
    array->addObject(twice);
    array->addObject(make(2));
    array->addObject(twice);
    EXPECT_EQ(twice->retainCount(), 3u);

    // Only the first match, at index 0, is taken; the second copy moves to index 1 and keeps its
    // reference.
    array->removeObject(twice);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{2, 1}));
    EXPECT_EQ(twice->retainCount(), 2u);
    EXPECT_EQ(array->indexOfObject(twice), 1u);
}

TEST_F(ArrayTest, RemoveAtIndexWithoutReleaseHandsTheReferenceOver)
{
    TrackedObject* object = make(1);
    array->addObject(object);
    array->addObject(make(2));
    // Passing false skips the release, so the array's reference passes to the caller; the test
    // drops it below.
    array->removeObjectAtIndex(0, false);
    EXPECT_EQ(object->retainCount(), 2u);
    EXPECT_EQ(tagsOf(array), std::vector<int>{2});
    object->release();
}

TEST_F(ArrayTest, ReplaceAlwaysReleasesTheReplacedObject)
{
    TrackedObject* old = make(1);
    array->addObject(make(0));
    array->addObject(old);
    array->addObject(make(2));
    // Even with false, the old object loses the array's reference and falls back to the fixture's
    // one.
    array->replaceObjectAtIndex(1, make(9), false);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{0, 9, 2}));
    EXPECT_EQ(old->retainCount(), 1u);
}

// The array holds the only reference. Replacing the object with itself must not free it: the test
// expects no death and a count of 1.
TEST_F(ArrayTest, ReplacingAnObjectByItselfKeepsItAlive)
{
    TrackedObject* only = new TrackedObject(1, &deaths);
    array->addObject(only);
    only->release();
    array->replaceObjectAtIndex(0, only);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(only->retainCount(), 1u);
    EXPECT_EQ(array->count(), 1u);
}

TEST_F(ArrayTest, RemoveAllReleasesLastFirstAndKeepsCapacity)
{
    for (int tag = 1; tag <= 3; ++tag) {
        TrackedObject* object = new TrackedObject(tag, &deaths);
        array->addObject(object);
        object->release();
    }
    unsigned int slots = array->storage->slotCount;
    array->removeAllObjects();
    // The death order 3, 2, 1 shows elements are released from the last to the first.
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->storage->slotCount, slots);
}

TEST_F(ArrayTest, InitDropsTheOldContents)
{
    TrackedObject* object = make(1);
    array->addObject(object);
    array->addObject(make(2));
    // Re-init releases the old contents and sets the slot count to the new capacity, 5.
    EXPECT_TRUE(array->initWithCapacity(5));
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->storage->slotCount, 5u);
    EXPECT_EQ(object->retainCount(), 1u);
}

TEST_F(ArrayTest, DestroyingTheArrayReleasesEveryElement)
{
    TrackedObject* object = make(1);
    array->addObject(object);
    // Stored twice, so destroying the array drops two references and leaves only the fixture's.
    array->addObject(object);
    array->release();
    // Null tells TearDown the array is already gone.
    array = nullptr;
    EXPECT_EQ(object->retainCount(), 1u);
}

TEST_F(ArrayTest, CopyIsDeepAndOwnsOnlyItsCopies)
{
    for (int value : {4, 5, 6}) {
        CopyableValue* element = new CopyableValue(value);
        array->addObject(element);
        // The source array now holds the only reference, so the later count of 1 on each original
        // shows the copy did not retain them.
        element->release();
    }
    CCArray* copied = static_cast<CCArray*>(array->copy());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->autoreleaseCount(), 0u);
    // The copy's capacity equals the element count, 3, rather than the source's capacity.
    EXPECT_EQ(copied->storage->slotCount, 3u);
    ASSERT_EQ(copied->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        auto* original = static_cast<CopyableValue*>(array->objectAtIndex(i));
        auto* duplicate = static_cast<CopyableValue*>(copied->objectAtIndex(i));
        EXPECT_NE(original, duplicate);
        EXPECT_EQ(original->m_nValue, duplicate->m_nValue);
        EXPECT_EQ(duplicate->retainCount(), 1u);
        EXPECT_EQ(original->retainCount(), 1u);
    }
    // The copies are independent of the source.
    static_cast<CopyableValue*>(copied->objectAtIndex(0))->m_nValue = 40;
    EXPECT_EQ(static_cast<CopyableValue*>(array->objectAtIndex(0))->m_nValue, 4);
    copied->release();
}

TEST_F(ArrayTest, CopyOfAnEmptyArrayHasCapacityOne)
{
    CCArray* copied = static_cast<CCArray*>(array->copy());
    EXPECT_EQ(copied->count(), 0u);
    EXPECT_EQ(copied->storage->slotCount, 1u);
    copied->release();
}

TEST_F(ArrayTest, CopyLeavesOutElementsThatCannotBeCopied)
{
    CopyableValue* value = new CopyableValue(7);
    // The TrackedObject element is left out of the copy, so only the value 7 remains.
    array->addObject(make(1));
    array->addObject(value);
    value->release();
    CCArray* copied = static_cast<CCArray*>(array->copy());
    ASSERT_EQ(copied->count(), 1u);
    EXPECT_EQ(static_cast<CopyableValue*>(copied->objectAtIndex(0))->m_nValue, 7);
    copied->release();
}

#ifndef NDEBUG
TEST(ArrayDeathTest, OutOfRangeIndicesStopDebugBuilds)
{
    // The threadsafe style runs each death statement in a new process started from the beginning
    // of the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CCArray* array = new CCArray();
    CCObject* object = new CCObject();
    array->addObject(object);
    // Index 1 is past the single element. Insert may use index count, as the insert at 4 above
    // shows, so 2 is the first index out of range for it.
    EXPECT_DEATH(array->objectAtIndex(1), "");
    EXPECT_DEATH(array->removeObjectAtIndex(1), "");
    EXPECT_DEATH(array->insertObject(object, 2), "");
    EXPECT_DEATH(array->replaceObjectAtIndex(3, object), "");
    object->release();
    array->release();
}
#endif

}  // namespace
