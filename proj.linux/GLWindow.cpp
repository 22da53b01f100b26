/*
 * Opens the SDL window and its GLES 2 context. open switches to the offscreen video driver when
 * headless is asked for or no display is named. It then requests the surface attributes, sizes the
 * window from the usable screen, creates the window and the context, and reads back the drawable
 * size in pixels. The destructor deletes the context before the window and then shuts the video
 * subsystem down.
 */
#include "proj.linux/GLWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

GLWindow::~GLWindow()
{
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

static bool displayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

static void requestGLES2Surface()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // RGB565 where the driver offers it; larger formats are accepted otherwise.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool GLWindow::open(bool headless)
{
    if (headless || !displayAvailable()) {
        // The hint is set before the video subsystem starts, so the offscreen driver is the one
        // picked.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        headless = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ravlin: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    requestGLES2Surface();
    chooseSize(headless);
    Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window = SDL_CreateWindow("Ravlin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width,
                                m_height, flags);
    if (!m_window) {
        std::fprintf(stderr, "ravlin: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        std::fprintf(stderr, "ravlin: cannot create a GLES 2 context: %s\n", SDL_GetError());
        return false;
    }
    // The drawable size in pixels can differ from the requested window size, so it is read back
    // into the width and height.
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    return true;
}

void GLWindow::chooseSize(bool headless)
{
    m_width = kDesignWidth;
    m_height = kDesignHeight;
    SDL_Rect usable;
    if (headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return;
    }
    // Keep the portrait design's aspect, shrinking only when the screen is smaller.
    const float scale = std::min({1.0f, usable.w / static_cast<float>(kDesignWidth),
                                  usable.h / static_cast<float>(kDesignHeight)});
    // A usable area of 1920 x 720 gives scale min(1, 3.0, 0.75) = 0.75, so the window is 480 x
    // 720; the max keeps each side at least 1.
    m_width = std::max(1, static_cast<int>(kDesignWidth * scale));
    m_height = std::max(1, static_cast<int>(kDesignHeight * scale));
}

void GLWindow::swapBuffers()
{
    SDL_GL_SwapWindow(m_window);
}
