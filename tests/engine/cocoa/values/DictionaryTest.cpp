/*
 * Checks the dictionary's ordering, ownership and key rules. Each test gets one empty dictionary,
 * created after the shared value fixture's setup and released before its teardown. contents()
 * walks the dictionary with CCDICT_FOREACH and writes each entry as "key=value " so the order can
 * be compared as a single string. Table cases replay set and remove steps. The other tests use
 * tracked objects and retain counts to check releases, and cover integer, long and empty keys, key
 * listing, deep copies and removal during iteration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ValueFixture.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"
#include "tests/engine/TrackedObject.h"

using namespace engine;
using enginetest::TrackedObject;

namespace {

class Dictionary : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        dict = new CCDictionary();
    }
    void TearDown() override
    {
        // Released before the base teardown, in the reverse order of SetUp.
        dict->release();
        ValueTest::TearDown();
    }

    // "key=value" pairs in iteration order.
    std::string contents() const
    {
        std::string text;
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(dict, element)
        {
            // The cast assumes every value is a CCString, so contents() is only used where the
            // tests store strings.
            text += std::string(element->getStrKey()) + "=" +
                    static_cast<CCString*>(element->getObject())->text + " ";
        }
        return text;
    }

    CCDictionary* dict = nullptr;
};

// One replay script, named so that each instance of the parameterised test carries a readable
// name.
struct OrderCase {
    const char* name;
    // Each step is "+key=value" (set) or "-key" (remove).
    std::vector<std::string> steps;
    const char* expected;
};

// Setting an existing key to a new value moves that key to the end. For example, a=X, b=Y, a=Z
// iterates as b=Y a=Z. Removing a key and adding it again also puts it last.
const OrderCase kOrderCases[] = {
    {"insertion", {"+a=1", "+b=2", "+c=3"}, "a=1 b=2 c=3 "},
    {"resetMovesKeyToEnd", {"+a=X", "+b=Y", "+a=Z"}, "b=Y a=Z "},
    {"removeMiddle", {"+a=1", "+b=2", "+c=3", "-b"}, "a=1 c=3 "},
    {"removeFirstThenAddIt", {"+a=1", "+b=2", "-a", "+a=3"}, "b=2 a=3 "},
    {"removeAbsentChangesNothing", {"+a=1", "-zz", "+b=2"}, "a=1 b=2 "},
    {"removeAllThenRefill", {"+a=1", "-a", "+b=2", "+a=3"}, "b=2 a=3 "},
    {"resetLastStaysLast", {"+a=1", "+b=2", "+b=5"}, "a=1 b=5 "},
};

class DictionaryOrder : public Dictionary, public testing::WithParamInterface<OrderCase> {};

TEST_P(DictionaryOrder, FollowsInsertionAndResetRules)
{
    for (const std::string& step : GetParam().steps) {
        // For "+a=1", equals is 2, so the key is substr(1, 1), "a", and the value is substr(3),
        // "1". Remove steps never use equals.
        const size_t equals = step.find('=');
        if (step[0] == '+') {
            dict->setObject(CCString::create(step.substr(equals + 1)), step.substr(1, equals - 1));
        } else {
            dict->removeObjectForKey(step.substr(1));
        }
    }
    EXPECT_EQ(contents(), GetParam().expected);
}

// The generator uses the case name, so the failures name cases such as removeMiddle.
INSTANTIATE_TEST_SUITE_P(Cases, DictionaryOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Dictionary, ResetReleasesTheOldValueOnceAndKeepsTheSameObjectUntouched)
{
    std::vector<int> deaths;
    TrackedObject* first = new TrackedObject(1, &deaths);
    dict->setObject(first, "a");
    // 1 from creation + 1 from the dictionary = 2. Setting the same object under the same key
    // again leaves it at 2.
    EXPECT_EQ(first->retainCount(), 2u);
    dict->setObject(first, "a");
    EXPECT_EQ(first->retainCount(), 2u);

    TrackedObject* second = new TrackedObject(2, &deaths);
    dict->setObject(second, "a");
    // Replacing the value releases the old one exactly once, back to the creator's reference.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(dict->objectForKey("a"), second);
    EXPECT_EQ(dict->count(), 1u);

    first->release();
    second->release();
    // first dies at its own release. second lives on because the dictionary still holds it, and
    // dies only when its key is removed.
    EXPECT_EQ(deaths, std::vector<int>{1});
    dict->removeObjectForKey("a");
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

TEST_F(Dictionary, ResetSurvivesWhenOnlyTheOldValueKeptTheNewAlive)
{
    // The new value lives inside the old one: replacing must not free it midway.
    CCDictionary* inner = new CCDictionary();
    CCString* kept = new CCString("kept");
    inner->setObject(kept, "x");
    kept->release();
    dict->setObject(inner, "a");
    inner->release();
    dict->setObject(kept, "a");
    ASSERT_EQ(dict->objectForKey("a"), kept);
    EXPECT_EQ(kept->text, "kept");
    // inner is gone by now, so the dictionary's entry is the only reference left to kept.
    EXPECT_EQ(kept->retainCount(), 1u);
}

TEST_F(Dictionary, KeysOfAnyLengthAreFoundAgain)
{
    // The keys are 255 and 300 characters long, plus a third of 300 characters that differs only
    // in its first character. A 299-character prefix of longKey must not match.
    const std::string exact(255, 'k');
    const std::string longKey = std::string(300, 'k');
    const std::string otherLongKey = std::string("x") + std::string(299, 'k');
    dict->setObject(CCString::create("exact"), exact);
    dict->setObject(CCString::create("long"), longKey);
    dict->setObject(CCString::create("other"), otherLongKey);
    EXPECT_EQ(dict->count(), 3u);
    EXPECT_EQ(dict->valueForKey(exact)->text, "exact");
    EXPECT_EQ(dict->valueForKey(longKey)->text, "long");
    EXPECT_EQ(dict->valueForKey(otherLongKey)->text, "other");
    EXPECT_EQ(dict->objectForKey(std::string(299, 'k')), nullptr);
    dict->removeObjectForKey(longKey);
    EXPECT_EQ(dict->objectForKey(longKey), nullptr);
    EXPECT_EQ(dict->count(), 2u);
}

TEST_F(Dictionary, EmptyStringIsAKeyLikeAnyOther)
{
    dict->setObject(CCString::create("nothing"), "");
    EXPECT_EQ(dict->valueForKey("")->text, "nothing");
    EXPECT_EQ(dict->objectForKey("a"), nullptr);
}

TEST_F(Dictionary, IntegerKeysKeepOrderAndComeBackAsIntegers)
{
    // An empty dictionary gives null from allKeys, not an empty array.
    EXPECT_EQ(dict->allKeys(), nullptr);
    EXPECT_EQ(dict->objectForKey(3L), nullptr);
    // Integer keys switch keyKind to integer. The lookups pass long literals such as 3L.
    dict->setObject(CCString::create("three"), 3);
    dict->setObject(CCString::create("one"), 1);
    dict->setObject(CCString::create("minus"), -1);
    EXPECT_EQ(dict->keyKind, kCCDictKeyInteger);
    EXPECT_EQ(static_cast<CCString*>(dict->objectForKey(-1L))->text, "minus");
    EXPECT_EQ(dict->objectForKey(2L), nullptr);

    CCArray* keys = dict->allKeys();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->count(), 3u);
    // Keys come back in insertion order, not sorted order.
    const int expected[] = {3, 1, -1};
    for (unsigned int i = 0; i < 3; ++i) {
        CCInteger* key = dynamic_cast<CCInteger*>(keys->objectAtIndex(i));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->getValue(), expected[i]);
        EXPECT_EQ(key->retainCount(), 1u) << "the array holds the only reference";
    }
}

TEST_F(Dictionary, StringKeysComeBackAsStringsInOrder)
{
    // The values are CCBool because only the keys are read.
    dict->setObject(CCBool::create(true), "b");
    dict->setObject(CCBool::create(false), "a");
    CCArray* keys = dict->allKeys();
    ASSERT_EQ(keys->count(), 2u);
    EXPECT_EQ(static_cast<CCString*>(keys->objectAtIndex(0))->text, "b");
    EXPECT_EQ(static_cast<CCString*>(keys->objectAtIndex(1))->text, "a");
}

TEST_F(Dictionary, ValueForKeyGivesOnlyStrings)
{
    dict->setObject(CCInteger::create(5), "number");
    dict->setObject(CCString::create("text"), "word");
    CCString* number = dict->valueForKey("number");
    ASSERT_NE(number, nullptr);
    // A non-string value gives an empty string object, separate from the stored value. An absent
    // key gives the same kind of result, so callers can read it without a null check.
    EXPECT_EQ(number->length(), 0u);
    EXPECT_NE(static_cast<CCObject*>(number), dict->objectForKey("number"));
    EXPECT_EQ(dict->valueForKey("absent")->length(), 0u);
    EXPECT_EQ(dict->valueForKey("word")->text, "text");
}

TEST_F(Dictionary, RemovalsReleaseAndKeepTheKeyKind)
{
    EXPECT_EQ(dict->keyKind, kCCDictKeyNone);
    // Removing from a dictionary with no entries must not fail.
    dict->removeObjectForKey("nothing stored yet");
    std::vector<int> deaths;
    int tag = 0;
    for (const char* key : {"a", "b", "c", "d"}) {
        TrackedObject* value = new TrackedObject(tag++, &deaths);
        dict->setObject(value, key);
        // After this release the dictionary holds the only reference, so each removal shows up in
        // deaths at once. The tags are a=0, b=1, c=2 and d=3.
        value->release();
    }
    CCArray* doomed = CCArray::create();
    doomed->addObject(CCString::create("b"));
    doomed->addObject(CCString::create("zz"));
    // "zz" is absent and ignored, so only b (tag 1) dies.
    dict->removeObjectsForKeys(doomed);
    EXPECT_EQ(deaths, std::vector<int>{1});
    dict->removeObjectForElememt(nullptr);
    // A null element is ignored. elements is the head of the list, entry a (tag 0).
    dict->removeObjectForElememt(dict->elements);
    EXPECT_EQ(deaths, (std::vector<int>{1, 0}));
    EXPECT_EQ(dict->objectForKey("a"), nullptr);

    dict->removeAllObjects();
    // The remaining entries die in insertion order, c then d. keyKind stays string after the
    // dictionary empties.
    EXPECT_EQ(deaths, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(dict->count(), 0u);
    EXPECT_EQ(dict->elements, nullptr);
    EXPECT_EQ(dict->keyKind, kCCDictKeyString);
}

TEST_F(Dictionary, DestructionReleasesEveryValue)
{
    std::vector<int> deaths;
    CCDictionary* owner = new CCDictionary();
    for (long key = 0; key < 5; ++key) {
        TrackedObject* value = new TrackedObject(static_cast<int>(key), &deaths);
        // The keys are 0 to 4. owner holds the only references, so releasing it must destroy all
        // five values.
        owner->setObject(value, key);
        value->release();
    }
    owner->release();
    EXPECT_EQ(deaths.size(), 5u);
}

TEST_F(Dictionary, CopyIsDeepAndKeepsOrder)
{
    CCDictionary* nested = CCDictionary::create();
    nested->setObject(CCString::create("inner"), "x");
    dict->setObject(CCString::create("2"), "second");
    dict->setObject(nested, "nested");
    dict->setObject(CCString::create("1"), "first");

    CCDictionary* copied = CCDictionary::createWithDictionary(dict);
    ASSERT_NE(copied, dict);
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(copied->keyKind, kCCDictKeyString);

    CCDictElement* original = dict->elements;
    CCDictElement* duplicate = copied->elements;
    // Walks both lists in step. The copy must have the same keys in the same order, its own value
    // objects each with a count of 1, and exactly as many entries.
    for (; original != nullptr; original = original->next(), duplicate = duplicate->next()) {
        ASSERT_NE(duplicate, nullptr);
        EXPECT_STREQ(duplicate->getStrKey(), original->getStrKey());
        EXPECT_NE(duplicate->getObject(), original->getObject());
        EXPECT_EQ(duplicate->getObject()->retainCount(), 1u);
    }
    EXPECT_EQ(duplicate, nullptr);

    CCDictionary* nestedCopy = static_cast<CCDictionary*>(copied->objectForKey("nested"));
    EXPECT_NE(nestedCopy, nested);
    EXPECT_NE(nestedCopy->objectForKey("x"), nested->objectForKey("x"));
    EXPECT_EQ(nestedCopy->valueForKey("x")->text, "inner");
    // The nested dictionary was copied too, so removing from its copy leaves the original's entry
    // in place.
    nestedCopy->removeObjectForKey("x");
    EXPECT_EQ(nested->valueForKey("x")->text, "inner");
}

TEST_F(Dictionary, CopyLeavesOutValuesThatCannotBeCopied)
{
    dict->setObject(CCInteger::create(1), 1);
    dict->setObject(CCString::create("two"), 2);
    CCDictionary* copied = static_cast<CCDictionary*>(dict->copy());
    // The integer value under key 1 is left out of the copy and the string under key 2 is kept, so
    // the copy has one entry.
    EXPECT_EQ(copied->count(), 1u);
    EXPECT_EQ(static_cast<CCString*>(copied->objectForKey(2L))->text, "two");
    copied->release();

    CCDictionary* empty = static_cast<CCDictionary*>(CCDictionary::create()->copy());
    EXPECT_EQ(empty->count(), 0u);
    // Copying an empty dictionary keeps keyKind as none.
    EXPECT_EQ(empty->keyKind, kCCDictKeyNone);
    empty->release();
}

TEST_F(Dictionary, IterationMayRemoveTheCurrentEntry)
{
    for (const char* key : {"a", "b", "c"}) {
        dict->setObject(CCString::create(key), key);
    }
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(dict, element)
    {
        if (std::string(element->getStrKey()) != "b") {
            // Removing the current element inside CCDICT_FOREACH must not break the walk. a and c
            // go and b stays.
            dict->removeObjectForElememt(element);
        }
    }
    EXPECT_EQ(contents(), "b=b ");
}

}  // namespace
