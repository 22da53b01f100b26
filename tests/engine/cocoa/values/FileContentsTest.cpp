#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ValueFixture.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"

using namespace engine;

namespace {

class FileContents : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        folder = std::filesystem::path(RAVLIN_TEST_OUTPUT_DIR) / "values-files";
        std::filesystem::create_directories(folder);
    }

    std::string write(const char* name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(FileContents, StringReadsTheWholeFileUpToAZeroByte)
{
    EXPECT_EQ(
        CCString::createWithContentsOfFile(write("plain.txt", "line one\nline two").c_str())->text,
        "line one\nline two");
    const std::string withZero("ab\0cd", 5);
    EXPECT_EQ(CCString::createWithContentsOfFile(write("zero.bin", withZero).c_str())->text, "ab");
    EXPECT_EQ(CCString::createWithContentsOfFile((folder / "missing.txt").string().c_str()),
              nullptr);
}

TEST_F(FileContents, DictionaryFromPropertyList)
{
    const std::string path = write("values.plist",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<plist version=\"1.0\"><dict>"
                                   "<key>name</key><string>hero</string>"
                                   "<key>level</key><string>12</string>"
                                   "</dict></plist>\n");
    CCDictionary* owned = CCDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->valueForKey("name")->text, "hero");
    EXPECT_EQ(owned->valueForKey("level")->intValue(), 12);
    owned->release();

    CCDictionary* pooled = CCDictionary::createWithContentsOfFile(path.c_str());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->count(), 2u);
}

TEST_F(FileContents, MissingDictionaryFileGivesNull)
{
    const std::string missing = (folder / "missing.plist").string();
    EXPECT_EQ(CCDictionary::createWithContentsOfFileThreadSafe(missing.c_str()), nullptr);
    EXPECT_EQ(CCDictionary::createWithContentsOfFile(missing.c_str()), nullptr);
}

}  // namespace
