#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/Game/Game.h"
#include "Classes/gamestate/ClientConfig.h"
#include "Classes/shell/AutoLogin.h"
#include "Classes/shell/channel/ChannelAccountService.h"
#include "Classes/table/TableDefine.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "engine/platform/linux/CCFontLibrary.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "proj.linux/FirstFramePictures.h"
#include "proj.linux/FrameSnapshot.h"
#include "proj.linux/ProgramLog.h"
#include "proj.linux/ProgramOptions.h"

namespace {

using engine::CCGLSurface;

// The display named in the environment, for the messages.
std::string displayName()
{
    const char* x11 = std::getenv("DISPLAY");
    if (x11 != nullptr && *x11 != '\0') {
        return x11;
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland != nullptr ? wayland : "";
}

// True when the chosen content folder holds the game: its tables and, unless the command line
// names the servers, its "client.ini"; otherwise says what is missing.
bool holdsTheGame(const ProgramOptions& options)
{
    auto* files = engine::CCFileUtils::sharedFileUtils();
    const std::string& folder = static_cast<engine::CCFileUtilsLinux*>(files)->getContentFolder();
    const char* missing = gFirstMissingTableFile();
    if (missing == nullptr && options.clientConfig.empty() &&
        !files->isFileExist(files->fullPathForFilename(kClientConfigFile))) {
        missing = kClientConfigFile;
    }
    if (missing == nullptr) {
        return true;
    }
    std::fprintf(stderr,
                 "ravlin: %s holds no game content (no %s); name the content folder with "
                 "--content DIR\n",
                 folder.c_str(), missing);
    return false;
}

// Points the files at the content folder and says where it is. False when the folder cannot be
// used.
bool chooseContent(const ProgramOptions& options)
{
    auto* files = static_cast<engine::CCFileUtilsLinux*>(engine::CCFileUtils::sharedFileUtils());
    if (!options.contentFolder.empty()) {
        if (!engine::ccPathExists(options.contentFolder)) {
            std::fprintf(stderr, "ravlin: the content folder %s does not exist\n",
                         options.contentFolder.c_str());
            return false;
        }
        if (!engine::ccIsDirectory(options.contentFolder)) {
            std::fprintf(stderr, "ravlin: %s is not a folder; --content needs the content folder\n",
                         options.contentFolder.c_str());
            return false;
        }
        files->setContentFolder(options.contentFolder);
        if (!holdsTheGame(options)) {
            return false;
        }
        std::fprintf(stderr, "ravlin: content from %s (--content)\n",
                     files->getContentFolder().c_str());
        return true;
    }
    const std::string& folder = files->getContentFolder();
    if (!engine::ccIsDirectory(folder)) {
        std::fprintf(stderr,
                     "ravlin: no content folder at %s (beside the program); name one with "
                     "--content DIR\n",
                     folder.c_str());
        return false;
    }
    if (!holdsTheGame(options)) {
        return false;
    }
    std::fprintf(stderr, "ravlin: content from %s (beside the program)\n", folder.c_str());
    return true;
}

// False, with the reason, when the last frame could not be saved where --snapshot asks: checked
// before the run rather than after it.
bool snapshotFolderWritable(const ProgramOptions& options)
{
    if (options.snapshotFile.empty()) {
        return true;
    }
    const std::filesystem::path file = std::filesystem::absolute(options.snapshotFile);
    const std::string folder = file.parent_path().string();
    if (engine::ccIsWritableFolder(folder)) {
        return true;
    }
    std::fprintf(stderr,
                 "ravlin: cannot save the last frame to %s: %s is not a folder this "
                 "program can write in\n",
                 options.snapshotFile.c_str(), folder.c_str());
    return false;
}

// Points the game at the servers of the "client.ini" the command line names, if any. False when
// that file cannot be read.
bool chooseServers(const ProgramOptions& options)
{
    if (options.clientConfig.empty()) {
        return true;
    }
    if (!engine::ccIsReadableFile(options.clientConfig)) {
        std::fprintf(stderr,
                     "ravlin: %s is not a file this program can read; --client-ini needs "
                     "a client.ini\n",
                     options.clientConfig.c_str());
        return false;
    }
    const std::string path = std::filesystem::absolute(options.clientConfig).string();
    setClientConfigFile(path);
    std::fprintf(stderr, "ravlin: servers named by %s (--client-ini)\n", path.c_str());
    return true;
}

// Opens the drawing surface and says where the program draws. A window that cannot be opened
// falls back to drawing off screen.
CCGLSurface* openSurface(const ProgramOptions& options)
{
    if (options.headless) {
        CCGLSurface* surface = CCGLSurface::open(true);
        if (surface != nullptr) {
            std::fputs("ravlin: drawing off screen (--headless)\n", stderr);
        }
        return surface;
    }
    if (!CCGLSurface::displayAvailable()) {
        CCGLSurface* surface = CCGLSurface::open(true);
        if (surface != nullptr) {
            std::fputs(
                "ravlin: drawing off screen: no display (neither DISPLAY nor "
                "WAYLAND_DISPLAY is set)\n",
                stderr);
        }
        return surface;
    }
    if (CCGLSurface* surface = CCGLSurface::open(false)) {
        std::fprintf(stderr, "ravlin: drawing in a window on display %s\n", displayName().c_str());
        return surface;
    }
    std::fprintf(stderr,
                 "ravlin: cannot open a window on display %s (%s); drawing off screen instead\n",
                 displayName().c_str(), CCGLSurface::lastOpenError().c_str());
    return CCGLSurface::open(true);
}

}  // namespace

int main(int argc, char** argv)
{
    // A peer that closes its socket must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Whole lines as they come, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IOLBF, 0);

    ProgramOptions options = parseProgramOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "ravlin: %s\n%s", options.error.c_str(), programUsage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(programUsage(), stdout);
        return 0;
    }
    if (options.checkOnly) {
        return 0;
    }
    ProgramLog log(engine::CCFileUtils::sharedFileUtils()->getWritablePath(), options.verbose);
    if (!chooseContent(options) || !chooseServers(options) || !snapshotFolderWritable(options)) {
        return 2;
    }
    std::fprintf(stderr, "ravlin: the log goes to %s%s\n", log.path().c_str(),
                 options.verbose ? " and here (--verbose)" : "");
    // The first frame's pictures are decoded, and the fonts' configuration read, on other
    // threads while the surface opens, which takes a tenth of a second or more.
    FirstFramePictures firstPictures(
        engine::ccUserFolder("XDG_CACHE_HOME", ".cache") + "first-frame-pictures",
        static_cast<engine::CCFileUtilsLinux*>(engine::CCFileUtils::sharedFileUtils())
            ->getContentFolder());
    firstPictures.prepareAndFollow();
    engine::FontSet::loadConfigurationInBackground();
    CCGLSurface* surface = openSurface(options);
    if (surface == nullptr) {
        std::fprintf(stderr, "ravlin: no drawing surface could be made (%s)\n",
                     CCGLSurface::lastOpenError().c_str());
        return 1;
    }
    if (surface->isHeadless() && options.frameLimit < 0) {
        std::fputs("ravlin: running until stopped: press Ctrl+C, or pass --frames N\n", stderr);
    }
    engine::CCDirectorCaller::sharedDirectorCaller()->setFrameLimit(options.frameLimit);
    FrameSnapshot snapshot;
    if (!options.snapshotFile.empty()) {
        snapshot.follow(*surface);
    }
    if (options.autoLogin) {
        std::fputs("ravlin: the login screen's begin is pressed without a person (--auto-login)\n",
                   stderr);
        AutoLogin::start();
    }
    int status = 0;
    {
        AppDelegate app;
        status = app.run();
        firstPictures.save();
        ChannelAccountService::instance()->reset();
        Game::sharedGame()->shutdown();
    }
    CCGLSurface::close();
    if (!options.snapshotFile.empty() && !snapshot.save(options.snapshotFile) && status == 0) {
        status = 1;
    }
    return status;
}
