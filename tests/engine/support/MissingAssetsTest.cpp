/*
 * Checks the reporting of missing assets: each report logs the asset kind, the quoted name and who
 * asked, but only the first time a pair of kind and name is seen. The fixture forgets every
 * reported pair before and after each test, so no pair carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/support/CCMissingAssets.h"
#include "tests/support/LogCapture.h"

using engine::ccForgetReportedMissingAssets;
using engine::ccReportMissingAsset;

namespace {

class MissingAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { ccForgetReportedMissingAssets(); }
    void TearDown() override { ccForgetReportedMissingAssets(); }
};

}  // namespace

TEST_F(MissingAssetsTest, EachKindAndNameIsLoggedOnceWithWhoAsked)
{
    LogCapture log;
    ccReportMissingAsset("sprite frame", "ui_all/a.png", "widget \"icon\"");
    ccReportMissingAsset("sprite frame", "ui_all/a.png", "widget \"other\"");
    ccReportMissingAsset("text", "ui_all/a.png", "Screen.cpp:3");
    ccReportMissingAsset("sprite frame", "ui_all/b.png", "widget \"icon\"");

    // Four reports give three lines: the second repeats the kind and name with a different asker
    // and is dropped, while the third differs only in kind and is logged.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(
        log.lines()[0].find("missing sprite frame \"ui_all/a.png\", asked by widget \"icon\""),
        std::string::npos);
    EXPECT_NE(log.lines()[1].find("missing text \"ui_all/a.png\", asked by Screen.cpp:3"),
              std::string::npos);
    EXPECT_NE(log.lines()[2].find("\"ui_all/b.png\""), std::string::npos);
}

TEST_F(MissingAssetsTest, AnEmptyNameIsNothingAskedFor)
{
    LogCapture log;
    ccReportMissingAsset("text", "", "Screen.cpp:3");
    // Both an empty name and a null name are ignored without any log line.
    ccReportMissingAsset("text", nullptr, "Screen.cpp:3");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MissingAssetsTest, ANewRunLogsANameAgain)
{
    LogCapture log;
    ccReportMissingAsset("sound", "sound/x.wav", "A.cpp:1");
    ccForgetReportedMissingAssets();
    ccReportMissingAsset("sound", "sound/x.wav", "A.cpp:1");
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(MissingAssetsTest, ASourcePlaceIsTheFileNameAndLine)
{
    // Everything up to the last slash is dropped, and a colon and the line number follow; a bare
    // file name is kept whole.
    EXPECT_EQ(engine::ccSourcePlace("/src/Classes/UI/UI_Set.cpp", 42), "UI_Set.cpp:42");
    EXPECT_EQ(engine::ccSourcePlace("UI_Set.cpp", 7), "UI_Set.cpp:7");
}
