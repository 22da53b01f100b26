#pragma once

#include <SDL.h>

// The program's drawing surface: an SDL window in portrait at the design size
// (scaled down to fit the screen), or the same surface off screen, with a
// GLES 2 context current on the main thread.
class GLWindow {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;

    GLWindow() = default;
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;
    ~GLWindow();

    // Returns false (after saying why on stderr) when no surface can be made.
    bool open(bool headless);
    void swapBuffers();
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }

private:
    void chooseSize(bool headless);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    int m_width = kDesignWidth;
    int m_height = kDesignHeight;
};
