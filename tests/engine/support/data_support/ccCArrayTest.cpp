/*
 * Exercises the engine's C-style arrays: ccCArray, which holds raw pointers, and ccArray, which
 * holds reference-counted objects. The growth cases run a list of appends and inserts, check after
 * each one that a free slot remains, and then check the final slot count. The other tests check
 * order after edits, retain and release on insert and removal, and the order in which removing
 * everything releases objects. TrackedObject adds its tag to deaths when it is destroyed and can
 * run an onDestroy callback, so a test can inspect the array while an element dies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/support/data_support/ccCArray.h"
#include "tests/engine/TrackedObject.h"

using namespace engine;
using enginetest::TrackedObject;

namespace {

std::vector<void*> valuesOf(const ccCArray* arr)
{
    // Copies only the used slots, 0 to elementCount-1, so spare capacity never enters a
    // comparison.
    return std::vector<void*>(arr->slots, arr->slots + arr->elementCount);
}

// Distinct pointers to store; their targets are never read.
int g_values[8];

void* value(int i)
{
    return &g_values[i];
}

struct CArrayGrowthCase {
    const char* name;
    unsigned int capacity;
    std::vector<unsigned int> insertAt;  // kCCInvalidIndex appends
    unsigned int expectedSlots;
};

class CArrayGrowthTest : public ::testing::TestWithParam<CArrayGrowthCase> {};

TEST_P(CArrayGrowthTest, KeepsOneSlotFreeAfterEveryAddition)
{
    const CArrayGrowthCase& c = GetParam();
    ccCArray* arr = ccCArrayNew(c.capacity);
    int next = 0;
    for (unsigned int index : c.insertAt) {
        if (index == kCCInvalidIndex) {
            ccCArrayAppendValue(arr, value(next++));
        } else {
            ccCArrayInsertValueAtIndex(arr, value(next++), index);
        }
        // After each addition the array has grown enough that elementCount stays strictly below
        // slotCount.
        EXPECT_LT(arr->elementCount, arr->slotCount);
    }
    EXPECT_EQ(arr->slotCount, c.expectedSlots);
    ccCArrayFree(arr);
}

// For example, two_appends starts with 1 slot: the first append makes 1 element and grows to 2
// slots, and the second makes 2 and grows to 4. In mixed, 2 slots become 4 at the second element
// and 8 at the fourth. zero_means_one turns a capacity of 0 into 1 slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, CArrayGrowthTest,
    ::testing::Values(CArrayGrowthCase{"zero_means_one", 0, {}, 1},
                      CArrayGrowthCase{"one_append", 1, {kCCInvalidIndex}, 2},
                      CArrayGrowthCase{"two_appends", 1, {kCCInvalidIndex, kCCInvalidIndex}, 4},
                      CArrayGrowthCase{"two_inserts_at_front", 1, {0, 0}, 4},
                      CArrayGrowthCase{"room_left", 4, {kCCInvalidIndex, 0}, 4},
                      CArrayGrowthCase{"mixed", 2, {0, kCCInvalidIndex, 1, 0}, 8}),
    [](const ::testing::TestParamInfo<CArrayGrowthCase>& info) { return info.param.name; });

TEST(CArrayEdits, InsertRemoveAndSearchKeepOrder)
{
    ccCArray* arr = ccCArrayNew(1);
    ccCArrayAppendValue(arr, value(1));
    ccCArrayAppendValue(arr, value(3));
    ccCArrayInsertValueAtIndex(arr, value(0), 0);
    ccCArrayInsertValueAtIndex(arr, value(2), 2);
    ccCArrayAppendValue(arr, value(1));
    EXPECT_EQ(valuesOf(arr),
              (std::vector<void*>{value(0), value(1), value(2), value(3), value(1)}));

    // Only the first occurrence of value(1) goes; the later duplicate stays at the end.
    ccCArrayRemoveValue(arr, value(1));
    EXPECT_EQ(valuesOf(arr), (std::vector<void*>{value(0), value(2), value(3), value(1)}));
    // value(7) is not stored, so nothing changes.
    ccCArrayRemoveValue(arr, value(7));
    EXPECT_EQ(arr->elementCount, 4u);
    ccCArrayRemoveValueAtIndex(arr, 3);
    EXPECT_EQ(valuesOf(arr), (std::vector<void*>{value(0), value(2), value(3)}));
    EXPECT_TRUE(ccCArrayContainsValue(arr, value(2)));
    EXPECT_FALSE(ccCArrayContainsValue(arr, value(1)));

    unsigned int slots = arr->slotCount;
    // Clearing empties the array but keeps its capacity.
    ccCArrayRemoveAllValues(arr);
    EXPECT_EQ(arr->elementCount, 0u);
    EXPECT_EQ(arr->slotCount, slots);
    EXPECT_FALSE(ccCArrayContainsValue(arr, value(0)));
    ccCArrayFree(arr);
}

class ObjectArrayTest : public ::testing::Test {
protected:
    void TearDown() override { ccArrayFree(arr); }

    // The append retains the object and the release then drops the creation reference, so the
    // array holds the only reference and removing with release destroys the object.
    TrackedObject* adopt(int tag)
    {
        TrackedObject* object = new TrackedObject(tag, &deaths);
        ccArrayAppendObjectWithResize(arr, object);
        object->release();
        return object;
    }

    // Starts with zero capacity, so every adopt has to resize.
    ccArray* arr = ccArrayNew(0);
    std::vector<int> deaths;
};

TEST_F(ObjectArrayTest, NewArrayHasZeroedSlots)
{
    ccArray* wide = ccArrayNew(4);
    for (unsigned int i = 0; i < wide->slotCount; ++i) {
        EXPECT_EQ(wide->slots[i], nullptr);
    }
    ccArrayFree(wide);
    // ccArrayFree also sets the passed variable itself to null.
    EXPECT_EQ(wide, nullptr);
}

TEST_F(ObjectArrayTest, EnsureExtraCapacityDoublesUntilItFits)
{
    ccArray* sized = ccArrayNew(3);
    // 3 spare slots are needed and 3 are free, so nothing changes; 7 needs doubling from 3 to 6,
    // which is still short, and then to 12.
    ccArrayEnsureExtraCapacity(sized, 3);
    EXPECT_EQ(sized->slotCount, 3u);
    ccArrayEnsureExtraCapacity(sized, 7);
    EXPECT_EQ(sized->slotCount, 12u);
    ccArrayFree(sized);
}

TEST_F(ObjectArrayTest, RemoveAllReleasesLastFirstAndHidesTheDyingObject)
{
    std::vector<unsigned int> countsSeen;
    for (int tag = 1; tag <= 3; ++tag) {
        TrackedObject* object = adopt(tag);
        // Runs while the object is being destroyed: by then it must no longer be found, and the
        // count already leaves it out.
        object->onDestroy = [this, object, &countsSeen] {
            EXPECT_FALSE(ccArrayContainsObject(arr, object));
            countsSeen.push_back(arr->elementCount);
        };
    }
    ccArrayRemoveAllObjects(arr);
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
    // The last element goes first: tag 3 dies with 2 left, then tag 2 with 1 left, then tag 1 with
    // 0 left.
    EXPECT_EQ(countsSeen, (std::vector<unsigned int>{2, 1, 0}));
}

TEST_F(ObjectArrayTest, RemoveAtIndexReleasesOnlyWhenAsked)
{
    TrackedObject* first = adopt(1);
    adopt(2);
    adopt(3);
    first->retain();
    // With false the slot is dropped without a release, so first still has the array's reference
    // plus the test's retain.
    ccArrayRemoveObjectAtIndex(arr, 0, false);
    EXPECT_EQ(first->retainCount(), 2u);
    first->release();
    // Once index 0 is gone, index 1 holds tag 3; releasing it destroys that object.
    ccArrayRemoveObjectAtIndex(arr, 1, true);
    EXPECT_EQ(deaths, std::vector<int>{3});
    ASSERT_EQ(arr->elementCount, 1u);
    EXPECT_EQ(static_cast<TrackedObject*>(arr->slots[0])->tag(), 2);
    // Gives up the reference the array handed over without releasing, which destroys first.
    first->release();
}

TEST_F(ObjectArrayTest, InsertRetainsAndShiftsTheTail)
{
    adopt(1);
    adopt(3);
    TrackedObject* middle = new TrackedObject(2, &deaths);
    // The insert retains, so the count goes from the creation reference of 1 to 2.
    ccArrayInsertObjectAtIndex(arr, middle, 1);
    EXPECT_EQ(middle->retainCount(), 2u);
    middle->release();
    EXPECT_EQ(ccArrayGetIndexOfObject(arr, middle), 1u);
    EXPECT_EQ(static_cast<TrackedObject*>(arr->slots[2])->tag(), 3);
}

#ifndef NDEBUG
TEST(ObjectArrayDeathTest, AppendWithoutRoomStopsDebugBuilds)
{
    ccArray* full = ccArrayNew(1);
    TrackedObject* object = new TrackedObject(1, nullptr);
    ccArrayAppendObject(full, object);
    // Appending with no room left and removing at an index equal to the count both stop a debug
    // build.
    EXPECT_DEATH(ccArrayAppendObject(full, object), "");
    EXPECT_DEATH(ccArrayRemoveObjectAtIndex(full, 1), "");
    ccArrayFree(full);
    object->release();
}
#endif

}  // namespace
