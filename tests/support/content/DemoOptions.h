#ifndef TESTS_SUPPORT_CONTENT_DEMOOPTIONS_H
#define TESTS_SUPPORT_CONTENT_DEMOOPTIONS_H

// The command line of make_demo_content: the folder to write the demo content into, whether the
// names of loose pictures are drawn on them, or a request for the usage.

#include <string>
#include <vector>

namespace contentkit {

extern const char* const kDemoUsage;

struct DemoOptions {
    std::string folder;
    bool pictureNames = false;
    bool showHelp = false;
    // Why the arguments were refused; empty when they were not.
    std::string error;
};

// The arguments after the program's name. An argument that starts with "-" is an option, never
// the folder: a mistyped option must not become a folder of that name.
DemoOptions ParseDemoOptions(const std::vector<std::string>& args);

}  // namespace contentkit

#endif
