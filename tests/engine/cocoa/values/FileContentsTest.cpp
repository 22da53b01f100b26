/*
 * Checks loading values from files: a string read from a file, and a dictionary read from a
 * property list through both the thread-safe factory and the pooled factory. Each test gets its
 * own temporary folder. Its write() creates a file and returns the path, while its / operator only
 * builds a path, which the tests use for files that do not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "ValueFixture.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class FileContents : public ValueTest {
protected:
    enginetest::TempFolder folder;
};

TEST_F(FileContents, StringReadsTheWholeFileUpToAZeroByte)
{
    EXPECT_EQ(
        CCString::createWithContentsOfFile(folder.write("plain.txt", "line one\nline two").c_str())
            ->text,
        "line one\nline two");
    // Five bytes with a zero at index 2. Reading stops there, so the text is "ab".
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(CCString::createWithContentsOfFile(folder.write("zero.bin", withZero).c_str())->text,
              "ab");
    EXPECT_EQ(CCString::createWithContentsOfFile((folder / "missing.txt").c_str()), nullptr);
}

TEST_F(FileContents, DictionaryFromPropertyList)
{
    const std::string path = folder.write("values.plist",
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<plist version=\"1.0\"><dict>"
                                          "<key>name</key><string>hero</string>"
                                          "<key>level</key><string>12</string>"
                                          "</dict></plist>\n");
    // The thread-safe factory returns a dictionary with a count of 1, and the test releases it
    // itself. The pooled result at 640 is not released by the test.
    CCDictionary* owned = CCDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->valueForKey("name")->text, "hero");
    // Plist strings stay strings, and intValue turns "12" into 12.
    EXPECT_EQ(owned->valueForKey("level")->intValue(), 12);
    owned->release();

    CCDictionary* pooled = CCDictionary::createWithContentsOfFile(path.c_str());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->count(), 2u);
}

TEST_F(FileContents, MissingDictionaryFileGivesNull)
{
    const std::string missing = folder / "missing.plist";
    // Both factories give null for a missing file, and neither returns an empty dictionary.
    EXPECT_EQ(CCDictionary::createWithContentsOfFileThreadSafe(missing.c_str()), nullptr);
    EXPECT_EQ(CCDictionary::createWithContentsOfFile(missing.c_str()), nullptr);
}

}  // namespace
