/*
 * Checks how the reference-counting set handles membership: duplicate adds, removing absent
 * members, iteration order, copies, and releasing members on removal and destruction. Each test
 * starts with a fresh fixture holding six tracked objects and one empty set. Tests add those
 * objects to the set and then read retain counts, and the shared deaths list, to see which
 * references the set took or gave back. TearDown releases the set before the fixture's own
 * references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/cocoa/CCSet.h"
#include "tests/engine/TrackedObject.h"

using engine::CCObject;
using engine::CCSet;
using enginetest::TrackedObject;

namespace {

class SetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int tag = 0; tag < 6; ++tag) {
            // Each object starts with one reference, owned by the fixture, so a non-member reads 1
            // and a member of one set reads 2.
            objects.push_back(new TrackedObject(tag, &deaths));
        }
    }
    void TearDown() override
    {
        // The set is released first so that it drops its member references while the fixture still
        // holds its own. The loop then gives back the last reference of each object.
        set->release();
        for (CCObject* object : objects) {
            object->release();
        }
    }

    static std::vector<CCObject*> membersOf(CCSet* source)
    {
        // Collects members in the set's own iteration order, so comparing against a sorted vector
        // checks that order.
        return std::vector<CCObject*>(source->begin(), source->end());
    }

    CCSet* set = new CCSet();
    std::vector<CCObject*> objects;
    std::vector<int> deaths;
};

TEST_F(SetTest, AddingAMemberAgainChangesNothing)
{
    set->addObject(objects[0]);
    set->addObject(objects[0]);
    EXPECT_EQ(set->count(), 1);
    // The second add takes no extra reference: 1 from the fixture plus 1 from the set gives 2.
    EXPECT_EQ(objects[0]->retainCount(), 2u);
}

TEST_F(SetTest, RemovingANonMemberDoesNothing)
{
    set->addObject(objects[0]);
    set->removeObject(objects[1]);
    EXPECT_EQ(set->count(), 1);
    // Removing a non-member must not release it, so objects[1] keeps only the fixture's reference.
    EXPECT_EQ(objects[1]->retainCount(), 1u);
    set->removeObject(objects[0]);
    EXPECT_EQ(set->count(), 0);
    EXPECT_FALSE(set->containsObject(objects[0]));
    EXPECT_EQ(objects[0]->retainCount(), 1u);
}

TEST_F(SetTest, IterationIsInAscendingAddressOrderWhateverTheInsertionOrder)
{
    std::vector<CCObject*> insertion = {objects[3], objects[0], objects[5],
                                        objects[1], objects[4], objects[2]};
    for (CCObject* object : insertion) {
        set->addObject(object);
    }
    std::vector<CCObject*> expected = objects;
    // std::less gives the total pointer order, and the set must iterate in that order whatever the
    // insertion order (3,0,5,1,4,2).
    std::sort(expected.begin(), expected.end(), std::less<CCObject*>());
    EXPECT_EQ(membersOf(set), expected);
}

TEST_F(SetTest, CopyHoldsItsOwnReferences)
{
    set->addObject(objects[0]);
    set->addObject(objects[1]);
    CCSet* copied = set->copy();
    // The copy comes back with a count of 1 and no pending autorelease, so this test must release
    // it itself.
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->autoreleaseCount(), 0u);
    EXPECT_EQ(membersOf(copied), membersOf(set));
    // Each shared member gains one reference: 1 fixture + 1 set + 1 copy = 3.
    EXPECT_EQ(objects[0]->retainCount(), 3u);

    copied->removeObject(objects[0]);
    EXPECT_TRUE(set->containsObject(objects[0]));
    copied->release();
    // The copy had already dropped objects[0], and releasing the copy gives back its hold on
    // objects[1]. Both members are back to fixture plus original set.
    EXPECT_EQ(objects[0]->retainCount(), 2u);
    EXPECT_EQ(objects[1]->retainCount(), 2u);
}

TEST_F(SetTest, DestructionAndRemoveAllReleaseEveryMember)
{
    for (CCObject* object : objects) {
        set->addObject(object);
    }
    // Copy-constructing and then releasing checks that destruction gives back every reference the
    // copy took.
    CCSet* local = new CCSet(*set);
    local->release();
    set->removeAllObjects();
    EXPECT_EQ(set->count(), 0);
    for (CCObject* object : objects) {
        EXPECT_EQ(object->retainCount(), 1u);
    }
}

TEST_F(SetTest, MemberDyingDuringRemoveAllNoLongerSeesItself)
{
    TrackedObject* member = new TrackedObject(9, &deaths);
    set->addObject(member);
    member->release();
    // Starts true so that a hook that never ran also fails the check.
    bool sawItself = true;
    // The set holds the member's last reference, so removeAllObjects runs this destructor hook.
    // The member must already be gone from the set when the hook looks.
    member->onDestroy = [this, member, &sawItself] { sawItself = set->containsObject(member); };
    set->removeAllObjects();
    EXPECT_FALSE(sawItself);
    EXPECT_EQ(deaths, std::vector<int>{9});
}

}  // namespace
