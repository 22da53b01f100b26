// make_demo_content [--picture-names] FOLDER: writes the demo content into the folder, with a
// "client.ini" that points the game at the stand-in servers (ravlin-server) on their default
// port. --picture-names writes the names of loose pictures and figures on them, to find which
// file a screen shows.
#include <cstdio>
#include <cstring>

#include "tests/peer/DemoWorld.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoPack.h"

int main(int argc, char** argv)
{
    const bool names = argc == 3 && std::strcmp(argv[1], "--picture-names") == 0;
    if (argc != 2 && !names) {
        std::fputs("usage: make_demo_content [--picture-names] FOLDER\n", stderr);
        return 2;
    }
    const char* path = argv[argc - 1];
    contentkit::SetPictureNamesDrawn(names);
    contentkit::ContentFolder folder(path);
    const std::string clientIni = testpeer::GameHttpSide::ClientIniFor(demoworld::kHttpPort);
    if (!contentkit::WriteDemoPack(folder, clientIni)) {
        std::fprintf(stderr, "make_demo_content: the demo content in %s is incomplete\n", path);
        return 1;
    }
    return 0;
}
