// The command line of make_demo_content: a folder, the picture names, the usage; an option it
// does not know is refused, never taken for the folder to write into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/content/DemoOptions.h"

namespace {

// One row of the table: the arguments given to ParseDemoOptions and what the parse should give.
// The folder and pictureNames fields are compared only when the case neither shows help nor is
// refused, so those rows leave them empty and false.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string folder;
    bool pictureNames;
    bool showHelp;
    // A word the refusal says, empty when the arguments are taken.
    std::string refusal;
};

// Each instance is named by its case's name field, through the lambda at the end of the
// instantiation.
class DemoOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DemoOptionsTest, TakesOrRefusesTheArguments)
{
    const Case& c = GetParam();
    const contentkit::DemoOptions options = contentkit::ParseDemoOptions(c.args);
    EXPECT_EQ(options.showHelp, c.showHelp);
    if (c.refusal.empty()) {
        EXPECT_EQ(options.error, "");
    } else {
        // The refusal is matched as a substring of the error, so a case names only the words it
        // needs, such as "no folder", not the whole message.
        EXPECT_NE(options.error.find(c.refusal), std::string::npos) << options.error;
    }
    if (!c.showHelp && c.refusal.empty()) {
        EXPECT_EQ(options.folder, c.folder);
        EXPECT_EQ(options.pictureNames, c.pictureNames);
    }
}

// DashAsFolder expects the refusal to point at "./-out", the path form that
// FolderStartingWithADashByItsPath shows is taken. HelpBesideAFolder shows that help is reported
// even when a folder is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoOptionsTest,
    ::testing::Values(
        Case{"Folder", {"out"}, "out", false, false, ""},
        Case{"PictureNamesFirst", {"--picture-names", "out"}, "out", true, false, ""},
        Case{"PictureNamesLast", {"out", "--picture-names"}, "out", true, false, ""},
        Case{"FolderStartingWithADashByItsPath", {"./-out"}, "./-out", false, false, ""},
        Case{"Help", {"--help"}, "", false, true, ""},
        Case{"ShortHelp", {"-h"}, "", false, true, ""},
        Case{"HelpBesideAFolder", {"out", "--help"}, "", false, true, ""},
        Case{"UnknownOption",
             {"--picture-name", "out"},
             "",
             false,
             false,
             "unknown option --picture-name"},
        Case{"DashAsFolder", {"-out"}, "", false, false, "./-out"},
        Case{"NoFolder", {}, "", false, false, "no folder"},
        Case{"OnlyPictureNames", {"--picture-names"}, "", false, false, "no folder"},
        Case{"TwoFolders", {"a", "b"}, "", false, false, "one folder only"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
