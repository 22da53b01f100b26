// make_demo_content [--picture-names] FOLDER: writes the demo content into the folder, with a
// "client.ini" that points the game at the stand-in servers (ravlin-server) on their default
// port. --picture-names writes the names of loose pictures and figures on them, to find which
// file a screen shows; --help shows the usage.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/peer/DemoWorld.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoOptions.h"
#include "tests/support/content/DemoPack.h"

int main(int argc, char** argv)
{
    const contentkit::DemoOptions options =
        contentkit::ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "make_demo_content: %s\n%s", options.error.c_str(),
                     contentkit::kDemoUsage);
        return 2;
    }
    if (options.showHelp) {
        std::fputs(contentkit::kDemoUsage, stdout);
        return 0;
    }
    const char* path = options.folder.c_str();
    contentkit::SetPictureNamesDrawn(options.pictureNames);
    contentkit::ContentFolder folder(path);
    const std::string clientIni = testpeer::GameHttpSide::ClientIniFor(demoworld::kHttpPort);
    if (!contentkit::WriteDemoPack(folder, clientIni)) {
        std::fprintf(stderr, "make_demo_content: the demo content in %s is incomplete\n", path);
        return 1;
    }
    return 0;
}
