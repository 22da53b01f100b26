/*
 * Checks that a weak reference reads its object while the object lives, reads null once the last
 * release destroys it, and adds no retain of its own. Copies and assignments of a weak reference
 * follow the same object. A new reference still works after an earlier one was destroyed, and
 * reset can point a reference elsewhere or clear it.
 */
#include <gtest/gtest.h>

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCWeakRef.h"

using engine::CCNode;
using engine::CCObject;
using engine::CCWeakRef;

namespace {

TEST(CCWeakRef, ReadsTheObjectWhileItLivesAndNullAfterwards)
{
    CCNode* node = new CCNode();
    CCWeakRef<CCNode> weak(node);
    CCWeakRef<CCNode> copy(weak);
    CCWeakRef<CCNode> assigned;
    assigned = copy;
    EXPECT_EQ(weak.get(), node);
    EXPECT_EQ(assigned.get(), node);
    EXPECT_EQ(node->retainCount(), 1u) << "weak references keep nothing alive";

    node->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(assigned.get(), nullptr);
}

TEST(CCWeakRef, OutlivesOrIsOutlivedInEitherOrder)
{
    CCObject* object = new CCObject();
    {
        CCWeakRef<CCObject> shortLived(object);
        EXPECT_EQ(shortLived.get(), object);
    }
    CCWeakRef<CCObject> later(object);
    EXPECT_EQ(later.get(), object) << "a new reference after an earlier one went";
    object->release();
    EXPECT_EQ(later.get(), nullptr);

    CCObject* other = new CCObject();
    // The reference was left null by the earlier object's death and can still be re-pointed at a
    // new object.
    later.reset(other);
    EXPECT_EQ(later.get(), other);
    later.reset();
    EXPECT_EQ(later.get(), nullptr);
    other->release();
}

TEST(CCWeakRef, ACopiedObjectIsWatchedApart)
{
    CCObject* original = new CCObject();
    CCWeakRef<CCObject> watched(original);
    CCObject* copy = new CCObject(*original);
    // Destroying a copy-constructed object must leave the weak reference to the original readable.
    copy->release();
    EXPECT_EQ(watched.get(), original) << "the copy's death says nothing of the original";
    original->release();
    EXPECT_EQ(watched.get(), nullptr);
}

}  // namespace
