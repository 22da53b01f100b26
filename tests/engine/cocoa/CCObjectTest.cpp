/*
 * Tests CCObject: ids that start at 1 and rise by one, stay unique across threads and are never
 * reused; reference counts; copy() and isEqual; and visitor dispatch. TrackedObject records its
 * tag in a deaths list when it dies. RecordingVisitor writes a name for each overload it receives,
 * so the order of calls can be compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCObject.h"
#include "engine/cocoa/CCSet.h"
#include "tests/engine/TrackedObject.h"

using engine::CCObject;
using enginetest::TrackedObject;

namespace {

// Built during static initialisation, before any test constructs an object, so it is the
// first engine object of this program.
const unsigned int g_firstObjectId = [] {
    // A stack object, so the id is read before the object is destroyed.
    CCObject first;
    return first.m_uID;
}();

TEST(CCObjectIdentity, FirstObjectOfTheProcessGetsIdOne)
{
    EXPECT_EQ(g_firstObjectId, 1u);
}

TEST(CCObjectIdentity, IdsIncreaseByOneAndAreNeverReused)
{
    CCObject* first = new CCObject();
    unsigned int firstId = first->m_uID;
    // The first object is freed before the next two are made, yet their ids go on from its id
    // rather than reusing it.
    first->release();
    CCObject second;
    CCObject third;
    EXPECT_EQ(second.m_uID, firstId + 1);
    EXPECT_EQ(third.m_uID, firstId + 2);
}

TEST(CCObjectIdentity, IdsStayUniqueWhenThreadsConstructObjects)
{
    const int kThreads = 4;
    // 4 × 500 = 2000 objects, so the set must end with 2000 distinct ids.
    const int kPerThread = 500;
    std::vector<std::vector<unsigned int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own vector, so the threads share nothing but the id counter.
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kPerThread; ++i) {
                CCObject object;
                ids[t].push_back(object.m_uID);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<unsigned int> unique;
    for (const std::vector<unsigned int>& list : ids) {
        unique.insert(list.begin(), list.end());
    }
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kPerThread));
}

TEST(CCObjectIdentity, CopyConstructionMakesAFreshObject)
{
    CCObject* source = new CCObject();
    source->retain();
    CCObject copied(*source);
    EXPECT_NE(copied.m_uID, source->m_uID);
    // The copy starts with one reference, even though the source has two.
    EXPECT_EQ(copied.retainCount(), 1u);
    source->release();
    source->release();
}

TEST(CCObjectReferenceCount, NewObjectHasOneReferenceAndNoPoolEntry)
{
    CCObject* object = new CCObject();
    EXPECT_EQ(object->retainCount(), 1u);
    EXPECT_EQ(object->autoreleaseCount(), 0u);
    EXPECT_EQ(object->m_nScriptHandle, 0);
    object->release();
}

TEST(CCObjectReferenceCount, RetainThenReleaseKeepsTheObject)
{
    std::vector<int> deaths;
    TrackedObject* object = new TrackedObject(1, &deaths);
    object->retain();
    EXPECT_EQ(object->retainCount(), 2u);
    object->release();
    EXPECT_EQ(object->retainCount(), 1u);
    EXPECT_TRUE(deaths.empty());
    object->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST(CCObjectCopy, ClassWithoutCopySupportYieldsNull)
{
    CCObject* object = new CCObject();
    EXPECT_EQ(object->copy(), nullptr);
    object->release();
}

TEST(CCObjectEquality, OnlyTheVeryObjectIsEqual)
{
    CCObject a;
    CCObject b;
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(nullptr));
}

// Records which overload a visited object chose.
class RecordingVisitor : public engine::CCDataVisitor {
public:
    void visitObject(const CCObject*) override { visited.push_back("object"); }
    void visit(const engine::CCBool*) override { visited.push_back("bool"); }
    void visit(const engine::CCInteger*) override { visited.push_back("integer"); }
    void visit(const engine::CCFloat*) override { visited.push_back("float"); }
    void visit(const engine::CCDouble*) override { visited.push_back("double"); }
    void visit(const engine::CCString*) override { visited.push_back("string"); }
    void visit(const engine::CCArray*) override { visited.push_back("array"); }
    void visit(const engine::CCDictionary*) override { visited.push_back("dictionary"); }
    void visit(const engine::CCSet*) override { visited.push_back("set"); }

    std::vector<std::string> visited;
};

TEST(CCObjectVisitor, EachClassCallsItsOwnOverload)
{
    RecordingVisitor visitor;
    CCObject plain;
    TrackedObject derived(0, nullptr);
    engine::CCArray* array = new engine::CCArray();
    // A stack set alongside a heap array: the array is released at the end, while the set goes out
    // of scope.
    engine::CCSet set;

    plain.acceptVisitor(visitor);
    derived.acceptVisitor(visitor);
    array->acceptVisitor(visitor);
    set.acceptVisitor(visitor);

    // The derived TrackedObject lands in the object overload like the plain CCObject, while the
    // array and the set each reach their own overload.
    EXPECT_EQ(visitor.visited, (std::vector<std::string>{"object", "object", "array", "set"}));
    array->release();
}

}  // namespace
