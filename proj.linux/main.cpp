#include <GLES2/gl2.h>
#include <SDL.h>

#include <csignal>
#include <cstdio>

#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "proj.linux/GLWindow.h"
#include "proj.linux/ProgramOptions.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

// True when the player asked to leave: the window was closed or Escape pressed.
bool pollQuitRequest()
{
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
            quit = true;
        }
    }
    return quit;
}

void drawFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Sleeps until the next frame is due, so that the loop runs at a steady rate.
void waitForNextFrame(Uint64* nextFrame)
{
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 interval = static_cast<Uint64>(frequency / kFramesPerSecond);
    *nextFrame += interval;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (*nextFrame > now) {
        SDL_Delay(static_cast<Uint32>((*nextFrame - now) * 1000 / frequency));
    } else {
        *nextFrame = now;  // a late frame does not make the next ones rush
    }
}

int runFrameLoop(GLWindow& window, long frameLimit)
{
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        if (pollQuitRequest()) {
            break;
        }
        drawFrame();
        window.swapBuffers();
        waitForNextFrame(&nextFrame);
    }
    return 0;
}

}  // namespace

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
    GLWindow window;
    if (!window.open(options.headless)) {
        return 1;
    }
    glViewport(0, 0, window.pixelWidth(), window.pixelHeight());
    return runFrameLoop(window, options.frameLimit);
}
