// make_demo_content FOLDER: writes the demo content into the folder, with a "client.ini" that
// points the game at the stand-in servers (ravlin-server) on their default port.
#include <cstdio>

#include "tests/peer/DemoWorld.h"
#include "tests/peer/GameHttpSide.h"
#include "tests/support/content/DemoPack.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_demo_content FOLDER\n", stderr);
        return 2;
    }
    contentkit::ContentFolder folder(argv[1]);
    const std::string clientIni = testpeer::GameHttpSide::ClientIniFor(demoworld::kHttpPort);
    if (!contentkit::WriteDemoPack(folder, clientIni)) {
        std::fprintf(stderr, "make_demo_content: the demo content in %s is incomplete\n", argv[1]);
        return 1;
    }
    return 0;
}
