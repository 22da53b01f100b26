/*
 * Tests DictionaryHelper's getters on one parsed rapidjson document that holds a member of each
 * kind. Every getter takes a root value and a key or index. It returns the member's value, or the
 * caller's default when the root is not an object or array, the key is missing, the value is null
 * or of the wrong type, or the index is out of range. The fixture parses kDocument before each
 * test and takes the helper from shareHelper. A default-constructed Value serves as a null root.
 */
#include <gtest/gtest.h>
#include "extensions/editor/Json/JsonDocument.h"

#include <string>

#include "extensions/editor/Json/DictionaryHelper.h"

using engine::extension::DictionaryHelper;

namespace {

// One document holding a member of every kind the getters meet in editor files.
const char* const kDocument = R"({
    "int": 5, "negative": -7, "float": 2.5, "integral": 3, "big": 4294967296,
    "true": true, "false": false,
    "text": "hello", "empty": "",
    "null": null,
    "object": {"inner": 9},
    "array": [1, null, 2], "strings": ["a", null, 7], "none": []
})";

class DictionaryHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A parse error stops the test before any getter runs on a half-built document.
        document.Parse(kDocument);
        ASSERT_FALSE(document.HasParseError());
    }

    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    rapidjson::Document document;
    // A default-constructed rapidjson Value is null, so it gives a root that is neither object nor
    // array.
    const rapidjson::Value nullRoot;
};

TEST_F(DictionaryHelperTest, ScalarGettersReadPresentValuesAndDefaultEverythingElse)
{
    struct Row {
        const char* name;
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        const char* asString;
        int count;
    };
    // Defaults used below: int 42, float 4.5, bool true, string "default", count -1.
    const Row rows[] = {
        {"integer", "int", 5, 5.0f, true, "default", -1},
        {"negative integer", "negative", -7, -7.0f, true, "default", -1},
        {"fraction", "float", 42, 2.5f, true, "default", -1},
        {"integer read as number", "integral", 3, 3.0f, true, "default", -1},
        {"integer past 32 bits", "big", 42, 4294967296.0f, true, "default", -1},
        {"true", "true", 42, 4.5f, true, "default", -1},
        {"false", "false", 42, 4.5f, false, "default", -1},
        {"string", "text", 42, 4.5f, true, "hello", -1},
        {"empty string", "empty", 42, 4.5f, true, "", -1},
        {"null", "null", 42, 4.5f, true, "default", -1},
        {"missing", "absent", 42, 4.5f, true, "default", -1},
        {"object", "object", 42, 4.5f, true, "default", -1},
        {"array", "array", 42, 4.5f, true, "default", 3},
        {"empty array", "none", 42, 4.5f, true, "default", 0},
    };
    // Each row asks all five getters for one key. Integers also read as floats, but 2.5 and
    // 4294967296 (2^32, past int) give the int default 42. Only true and false read as bool, only
    // text as a string, and only arrays give a count.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(helper->getIntValue_json(document, row.key, 42), row.asInt);
        EXPECT_FLOAT_EQ(helper->getFloatValue_json(document, row.key, 4.5f), row.asFloat);
        EXPECT_EQ(helper->getBooleanValue_json(document, row.key, true), row.asBool);
        EXPECT_STREQ(helper->getStringValue_json(document, row.key, "default"), row.asString);
        EXPECT_EQ(helper->getArrayCount_json(document, row.key, -1), row.count);
    }
}

TEST_F(DictionaryHelperTest, RootsThatAreNotObjectsGiveTheDefaults)
{
    rapidjson::Document array;
    array.Parse("[1, 2]");
    rapidjson::Document number;
    number.Parse("12");
    // A null value, an array, a number and a string member: none is an object, so every getter is
    // expected to return its default, nullptr for the string and a null value for the
    // sub-dictionary.
    const rapidjson::Value* roots[] = {&nullRoot, &array, &number, &document["text"]};
    for (const rapidjson::Value* root : roots) {
        EXPECT_EQ(helper->getIntValue_json(*root, "int", 42), 42);
        EXPECT_FLOAT_EQ(helper->getFloatValue_json(*root, "int", 4.5f), 4.5f);
        EXPECT_TRUE(helper->getBooleanValue_json(*root, "true", true));
        EXPECT_EQ(helper->getStringValue_json(*root, "text"), nullptr);
        EXPECT_EQ(helper->getArrayCount_json(*root, "array", 7), 7);
        EXPECT_FALSE(helper->checkObjectExist_json(*root, "int"));
        EXPECT_TRUE(helper->getSubDictionary_json(*root, "object").IsNull());
    }
    EXPECT_EQ(helper->getIntValue_json(document, nullptr, 42), 42) << "no key at all";
}

TEST_F(DictionaryHelperTest, TheCallersDefaultsAreZeroFalseAndNoString)
{
    EXPECT_EQ(helper->getIntValue_json(document, "absent"), 0);
    EXPECT_EQ(helper->getFloatValue_json(document, "absent"), 0.0f);
    EXPECT_FALSE(helper->getBooleanValue_json(document, "absent"));
    // The string default is a null pointer, so callers must check it before use.
    EXPECT_EQ(helper->getStringValue_json(document, "absent"), nullptr);
    EXPECT_EQ(helper->getArrayCount_json(document, "absent"), 0);
}

TEST_F(DictionaryHelperTest, ArrayElementGettersDefaultNullWrongTypedAndOutOfRangeElements)
{
    struct Row {
        const char* name;
        const char* key;
        int index;
        float asFloat;
        const char* asString;
    };
    const Row rows[] = {
        {"number", "array", 0, 1.0f, "default"},
        {"null element", "array", 1, -1.0f, "default"},
        {"last", "array", 2, 2.0f, "default"},
        {"past the end", "array", 3, -1.0f, "default"},
        {"negative index", "array", -1, -1.0f, "default"},
        {"string", "strings", 0, -1.0f, "a"},
        {"null string", "strings", 1, -1.0f, "default"},
        {"number among strings", "strings", 2, 7.0f, "default"},
        {"missing array", "absent", 0, -1.0f, "default"},
        {"not an array", "object", 0, -1.0f, "default"},
        {"empty array", "none", 0, -1.0f, "default"},
    };
    // An element is read only when its type matches: the float getter takes 7 but not "a", and the
    // string getter takes only "a". Index -1 and index 3 lie outside the three elements.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(helper->getFloatValueFromArray_json(document, row.key, row.index, -1.0f),
                        row.asFloat);
        EXPECT_STREQ(helper->getStringValueFromArray_json(document, row.key, row.index, "default"),
                     row.asString);
    }
    // A null root gives the default even for a key that exists in document.
    EXPECT_FLOAT_EQ(helper->getFloatValueFromArray_json(nullRoot, "array", 0, -1.0f), -1.0f);
}

TEST_F(DictionaryHelperTest, SubValuesAreFoundOrNull)
{
    const rapidjson::Value& object = helper->getSubDictionary_json(document, "object");
    EXPECT_EQ(helper->getIntValue_json(object, "inner"), 9);

    // For a missing key the returned reference is a null value, and further lookups on it keep
    // returning defaults or null.
    const rapidjson::Value& missing = helper->getSubDictionary_json(document, "absent");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(helper->checkObjectExist_json(missing));
    EXPECT_EQ(helper->getIntValue_json(missing, "inner", 3), 3);
    EXPECT_TRUE(helper->getSubDictionary_json(missing, "deeper").IsNull()) << "chains stay safe";

    // With an index, element 2 of array reads as 2. Index 3 is past the end, and indexing an
    // object member gives null.
    EXPECT_EQ(helper->getSubDictionary_json(document, "array", 2).GetInt(), 2);
    EXPECT_TRUE(helper->getSubDictionary_json(document, "array", 3).IsNull());
    EXPECT_TRUE(helper->getSubDictionary_json(document, "object", 0).IsNull());
    EXPECT_EQ(helper->getDictionaryFromArray_json(document, "array", 0).GetInt(), 1);
    EXPECT_TRUE(helper->getDictionaryFromArray_json(document, "absent", 0).IsNull());

    const rapidjson::Value& array = document["array"];
    // The two-argument form indexes the root itself, so it works on the array but not on the
    // object document.
    EXPECT_EQ(helper->getSubDictionary_json(array, 0).GetInt(), 1);
    EXPECT_TRUE(helper->getSubDictionary_json(array, 5).IsNull());
    EXPECT_TRUE(helper->getSubDictionary_json(document, 0).IsNull()) << "an object has no index";
}

TEST_F(DictionaryHelperTest, ExistenceCountsNullMembersButNotMissingOnes)
{
    // Without a key, existence means the root is not null. With a key, a member whose value is
    // null still exists, even though the getters treat it as absent.
    EXPECT_TRUE(helper->checkObjectExist_json(document));
    EXPECT_FALSE(helper->checkObjectExist_json(nullRoot));
    EXPECT_TRUE(helper->checkObjectExist_json(document, "null"));
    EXPECT_EQ(helper->getIntValue_json(document, "null", 8), 8) << "yet it reads as the default";
    EXPECT_FALSE(helper->checkObjectExist_json(document, "absent"));
    EXPECT_FALSE(helper->checkObjectExist_json(document, "Int")) << "keys match case";

    const rapidjson::Value& array = document["array"];
    // Index 2 is the last of three elements. Index 3 and index -1 fall outside, and an index into
    // an object or a null root is false.
    EXPECT_TRUE(helper->checkObjectExist_json(array, 0));
    EXPECT_TRUE(helper->checkObjectExist_json(array, 2));
    EXPECT_FALSE(helper->checkObjectExist_json(array, 3));
    EXPECT_FALSE(helper->checkObjectExist_json(array, -1));
    EXPECT_FALSE(helper->checkObjectExist_json(document, 0)) << "an object is no array";
    EXPECT_FALSE(helper->checkObjectExist_json(nullRoot, 0));
}

TEST_F(DictionaryHelperTest, ReturnedTextBelongsToTheDocument)
{
    // The pointer is the document's own buffer, so it stays valid only while document lives and is
    // unchanged.
    const char* text = helper->getStringValue_json(document, "text");
    EXPECT_EQ(text, document["text"].GetString());
    EXPECT_EQ(DictionaryHelper::shareHelper(), helper);
}

}  // namespace
