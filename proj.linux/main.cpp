#include <csignal>
#include <cstdio>

#include "Classes/Game/Game.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "proj.linux/AppDelegate.h"
#include "proj.linux/ProgramOptions.h"

int main(int argc, char** argv)
{
    // A peer that closes its socket must not end the program.
    std::signal(SIGPIPE, SIG_IGN);

    ProgramOptions options = parseProgramOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "ravlin: %s\n%s", options.error.c_str(), programUsage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(programUsage(), stdout);
        return 0;
    }
    if (!options.contentFolder.empty()) {
        auto* files =
            static_cast<engine::CCFileUtilsLinux*>(engine::CCFileUtils::sharedFileUtils());
        files->setContentFolder(options.contentFolder);
    }
    if (!engine::CCGLSurface::open(options.headless)) {
        std::fputs("ravlin: no drawing surface could be made\n", stderr);
        return 1;
    }
    engine::CCDirectorCaller::sharedDirectorCaller()->setFrameLimit(options.frameLimit);
    AppDelegate app;
    const int status = app.run();
    Game::sharedGame()->shutdown();
    engine::CCGLSurface::close();
    return status;
}
