/*
 * Turns make_demo_content's arguments into DemoOptions and holds the usage text printed on
 * request. A first pass looks only for help, which outranks any other argument; a second pass sets
 * the picture-names flag, takes one folder and stops at the first refusal, leaving error set.
 */
#include "tests/support/content/DemoOptions.h"

namespace contentkit {

const char* const kDemoUsage =
    "usage: make_demo_content [--picture-names] FOLDER\n"
    "  FOLDER           where the demo content is written (a folder whose name starts with \"-\"\n"
    "                   is named as ./-NAME)\n"
    "  --picture-names  draw the names of loose pictures and figures on them, to find which file\n"
    "                   a screen shows\n"
    "  --help, -h       show this text\n";

DemoOptions ParseDemoOptions(const std::vector<std::string>& args)
{
    DemoOptions options;
    for (const std::string& arg : args) {
        // Checked before anything else, so "x --bogus -h" still shows the usage rather than an
        // error.
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
            return options;
        }
    }
    for (const std::string& arg : args) {
        if (arg == "--picture-names") {
            options.pictureNames = true;
        } else if (!arg.empty() && arg[0] == '-') {
            options.error = "unknown option " + arg + " (a folder of that name is ./" + arg + ")";
            return options;
        } else if (!options.folder.empty()) {
            options.error = "one folder only, not " + options.folder + " and " + arg;
            return options;
        } else {
            // An empty argument lands here but leaves folder empty, so a later argument can still
            // take its place.
            options.folder = arg;
        }
    }
    if (options.folder.empty()) {
        options.error = "no folder named to write the demo content into";
    }
    return options;
}

}  // namespace contentkit
