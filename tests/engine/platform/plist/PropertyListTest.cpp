/*
 * Tests reading and writing XML property lists through CCFileUtilsLinux. Each test gets a fresh
 * shared file-utils object whose content folder is the content directory of a temporary tree. The
 * tests write plist files there with plist() and TempFolder and read them back with
 * createCCDictionaryWithContentsOfFile or createCCArrayWithContentsOfFile. describe flattens the
 * resulting tree of engine objects into one string, so a whole file is checked with a single
 * comparison. Cases cover conversion of values to strings, round trips through writeToFile, failed
 * and malformed input, arrays versus dictionaries, and lookup through search paths.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "tests/support/TempFolder.h"

using engine::CCArray;
using engine::CCBool;
using engine::CCDictionary;
using engine::CCFileUtils;
using engine::CCFileUtilsLinux;
using engine::CCInteger;
using engine::CCObject;
using engine::CCPoolManager;
using engine::CCString;
using enginetest::TempFolder;

namespace {

std::string plist(const std::string& body)
{
    // The body is wrapped in the XML declaration, doctype and plist root element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// A compact text form of an engine value tree, to compare whole trees at once: dictionaries as
// {key=value,...} in their own order, arrays as [a,b], strings quoted, other classes by name.
std::string describe(CCObject* object)
{
    if (object == nullptr) {
        return "null";
    }
    // Only strings, arrays and dictionaries have a form here; any other class, such as CCInteger,
    // prints as "other".
    if (auto* text = dynamic_cast<CCString*>(object)) {
        return "\"" + std::string(text->getCString()) + "\"";
    }
    if (auto* array = dynamic_cast<CCArray*>(object)) {
        std::string out = "[";
        for (unsigned int i = 0; i < array->count(); ++i) {
            out += (i > 0 ? "," : "") + describe(array->objectAtIndex(i));
        }
        return out + "]";
    }
    if (auto* dictionary = dynamic_cast<CCDictionary*>(object)) {
        std::string out = "{";
        engine::CCDictElement* element = nullptr;
        // CCDICT_FOREACH visits elements in the dictionary's own order, so the expected strings
        // fix that order. out starts as "{", so a size above 1 means an element is already written
        // and a comma is needed.
        CCDICT_FOREACH(dictionary, element)
        {
            out += (out.size() > 1 ? "," : "") + std::string(element->getStrKey()) + "=" +
                   describe(element->getObject());
        }
        return out + "}";
    }
    return "other";
}

std::string nestedArrays(int depth)
{
    std::string nested;
    // Depth 2 gives "<array><array></array></array>".
    for (int i = 0; i < depth; ++i) {
        nested += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        nested += "</array>";
    }
    return nested;
}

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Purging first drops any shared instance left from before, so search paths set by one
        // test never reach the next.
        CCFileUtils::purgeFileUtils();
        // The tests rely on the shared instance being a CCFileUtilsLinux, the class that offers
        // setContentFolder.
        utils = static_cast<CCFileUtilsLinux*>(CCFileUtils::sharedFileUtils());
        // Relative names such as "sheets/all.plist" resolve under tree/content.
        utils->setContentFolder(tree / "content");
    }

    void TearDown() override
    {
        CCFileUtils::purgeFileUtils();
        // The pool manager is purged as well, since the tests build values with create().
        CCPoolManager::purgePoolManager();
    }

    // Reads a dictionary and describes it; "none" when the file gives no dictionary.
    std::string readDictionary(const std::string& name)
    {
        CCDictionary* dictionary = utils->createCCDictionaryWithContentsOfFile(name);
        if (dictionary == nullptr) {
            return "none";
        }
        const std::string text = describe(dictionary);
        // The caller must hold the only reference, so one release frees the dictionary.
        EXPECT_EQ(1u, dictionary->retainCount());
        dictionary->release();
        return text;
    }

    std::string readArray(const std::string& name)
    {
        CCArray* array = utils->createCCArrayWithContentsOfFile(name);
        // A missing or malformed file must still give an array, only empty, never null.
        EXPECT_NE(nullptr, array);
        if (array == nullptr) {
            return "null";
        }
        const std::string text = describe(array);
        array->release();
        return text;
    }

    std::vector<std::string> folderEntries(const std::string& folder)
    {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        // A folder that cannot be opened yields no names, and readdir is never called on null.
        while (dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        if (dir != nullptr) {
            ::closedir(dir);
        }
        return names;
    }

    TempFolder tree;
    CCFileUtilsLinux* utils = nullptr;
};

TEST_F(PropertyListTest, ValuesBecomeStringsAndDatesAndDataAreLeftOut)
{
    tree.write("content/sheets/all.plist",
               plist("<dict>\n"
                     "  <key>flag</key><true/>\n"
                     "  <key>off</key><false/>\n"
                     "  <key>count</key><integer>7</integer>\n"
                     "  <key>hex</key><integer>0x10</integer>\n"
                     "  <key>negative</key><integer> -0042 </integer>\n"
                     "  <key>scale</key><real>1.25</real>\n"
                     "  <key>name</key><string>x &lt;&amp;&gt; y</string>\n"
                     "  <key>blank</key><string/>\n"
                     "  <key>when</key><date>2013-01-01T00:00:00Z</date>\n"
                     "  <key>bytes</key><data>AAEC</data>\n"
                     "  <key>list</key><array><integer>1</integer><date>2013-01-01T00:00:00Z"
                     "</date><array/><dict><key>deep</key><string>d</string></dict></array>\n"
                     "  <key>empty</key><dict/>\n"
                     "</dict>"));

    // Booleans become "1" and "0", and integers become decimal text ("0x10" → "16", " -0042 " →
    // "-42"). Reals keep their text and entities are decoded. Date and data values vanish together
    // with their keys, inside arrays as well.
    EXPECT_EQ(
        "{flag=\"1\",off=\"0\",count=\"7\",hex=\"16\",negative=\"-42\",scale=\"1.25\","
        "name=\"x <&> y\",blank=\"\",list=[\"1\",[],{deep=\"d\"}],empty={}}",
        readDictionary("sheets/all.plist"));
}

TEST_F(PropertyListTest, WrittenDictionariesReadBackTheSame)
{
    CCDictionary* inner = CCDictionary::create();
    inner->setObject(CCString::create("1.5"), std::string("real"));
    inner->setObject(CCString::create(""), std::string("empty"));
    CCArray* list = CCArray::create();
    list->addObject(CCString::create("first"));
    list->addObject(inner);
    list->addObject(CCArray::create());
    list->addObject(CCInteger::create(3));
    CCDictionary* top = CCDictionary::create();
    top->setObject(CCString::create("<tag> & \"quotes\" 'x'"), std::string("markup"));
    top->setObject(CCString::create("line\r\nnext\ttab \x01 \xc3\xbc  "), std::string("spaces"));
    top->setObject(list, std::string("list"));
    top->setObject(CCInteger::create(9), std::string("integer"));
    top->setObject(CCBool::create(true), std::string("boolean"));
    top->setObject(inner, std::string("inner"));
    top->setObject(CCString::create("k"), std::string("key with <&>"));

    const std::string path = tree / "writable/out.plist";
    tree.makeFolder("writable");
    ASSERT_TRUE(utils->writeToFile(top, path));

    // Values of classes without a property-list form are left out, keys and items alike.
    EXPECT_EQ(
        "{markup=\"<tag> & \"quotes\" 'x'\",spaces=\"line\r\nnext\ttab \x01 \xc3\xbc  \","
        "list=[\"first\",{real=\"1.5\",empty=\"\"},[]],inner={real=\"1.5\",empty=\"\"},"
        "key with <&>=\"k\"}",
        readDictionary(path));
    // The written file must not contain an integer element at all.
    EXPECT_EQ(std::string::npos, TempFolder::read(path).find("integer"));
    // Only the target file remains, so the write leaves no other file beside it.
    EXPECT_EQ(std::vector<std::string>{"out.plist"}, folderEntries(tree / "writable"));
}

TEST_F(PropertyListTest, IntegerKeysAreWrittenInDecimal)
{
    CCDictionary* numbered = CCDictionary::create();
    numbered->setObject(CCString::create("three"), 3);
    numbered->setObject(CCString::create("minus"), -1);
    const std::string path = tree / "numbered.plist";
    ASSERT_TRUE(utils->writeToFile(numbered, path));
    // The integer keys come back as decimal strings, in the order they were set.
    EXPECT_EQ("{3=\"three\",-1=\"minus\"}", readDictionary(path));
}

TEST_F(PropertyListTest, AFailedWriteReportsFailureAndLeavesTheOldFile)
{
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCString::create("v"), std::string("k"));

    // A missing folder makes the write fail, and the folder is not created.
    EXPECT_FALSE(utils->writeToFile(dictionary, tree / "no/such/folder/out.plist"));
    EXPECT_FALSE(TempFolder::exists(tree / "no"));
    EXPECT_FALSE(utils->writeToFile(nullptr, tree / "out.plist"));
    EXPECT_FALSE(utils->writeToFile(dictionary, ""));

    const std::string existing = tree.write("locked/old.plist", "old");
    ::chmod((tree / "locked").c_str(), 0500);
    const bool written = utils->writeToFile(dictionary, existing);
    ::chmod((tree / "locked").c_str(), 0700);
    // Root ignores folder permissions, so the write may succeed there and nothing is checked.
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
        // A failed write must keep the old contents intact.
        EXPECT_EQ("old", TempFolder::read(existing));
    }
}

TEST_F(PropertyListTest, MalformedFilesGiveNoDictionaryAndAnEmptyArray)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string full = plist("<dict><key>a</key><array><string>x</string></array></dict>");
    // Every case must give no dictionary and an empty array. The cases are truncation, non-XML
    // bytes, unpaired keys and values, unknown elements, unparsable or overflowing numbers, markup
    // inside a string, two top-level values and nesting 2000 arrays deep.
    const Case cases[] = {
        {"truncated", full.substr(0, full.size() / 2)},
        {"empty", ""},
        {"not xml", "\x89PNG\r\n\x1a\n"},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"unknown element", plist("<dict><key>a</key><color>red</color></dict>")},
        {"bad integer", plist("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"integer too large", plist("<dict><key>a</key><integer>99999999999999999999"
                                    "</integer></dict>")},
        {"bad real", plist("<dict><key>a</key><real>fast</real></dict>")},
        {"element inside a string", plist("<dict><key>a</key><string>x<b/></string></dict>")},
        {"two top values", plist("<dict/><dict/>")},
        {"too deep", plist(nestedArrays(2000))},
    };
    for (const Case& c : cases) {
        // Case names double as file names under content.
        tree.write(std::string("content/") + c.name + ".plist", c.bytes);
        EXPECT_EQ("none", readDictionary(std::string(c.name) + ".plist")) << c.name;
        EXPECT_EQ("[]", readArray(std::string(c.name) + ".plist")) << c.name;
    }
}

TEST_F(PropertyListTest, ArraysAndDictionariesAreReadOnlyAsWhatTheyAre)
{
    tree.write("content/list.plist",
               plist("<array><string>a</string><false/><real>2</real></array>"));
    tree.write("content/map.plist", plist("<dict><key>a</key><string>b</string></dict>"));

    EXPECT_EQ("[\"a\",\"0\",\"2\"]", readArray("list.plist"));
    // An array file yields no dictionary, and a dictionary file an empty array; a missing file
    // gives the same two results.
    EXPECT_EQ("none", readDictionary("list.plist"));
    EXPECT_EQ("[]", readArray("map.plist"));
    EXPECT_EQ("[]", readArray("missing.plist"));
    EXPECT_EQ("none", readDictionary("missing.plist"));
}

TEST_F(PropertyListTest, TheEngineReadsDictionariesThroughTheSearchPaths)
{
    tree.write("download/frames.plist", plist("<dict><key>from</key><string>dl</string></dict>"));
    tree.write("content/frames.plist",
               plist("<dict><key>from</key><string>bundle</string></dict>"));

    // With no search paths set, the name resolves in the content folder.
    EXPECT_EQ("{from=\"bundle\"}", readDictionary("frames.plist"));
    // With the download folder listed first, its copy wins over the content folder's.
    utils->setSearchPaths({tree / "download", ""});
    EXPECT_EQ("{from=\"dl\"}", readDictionary("frames.plist"));
}

}  // namespace
