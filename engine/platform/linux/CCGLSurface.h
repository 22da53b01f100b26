#ifndef ENGINE_PLATFORM_LINUX_CCGLSURFACE_H
#define ENGINE_PLATFORM_LINUX_CCGLSURFACE_H

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The GL view's shell: an SDL window in portrait with a GLES 2 context (RGB565 where offered,
// depth 24, stencil 8, no multisampling) current on the main thread, or the same surface off
// screen through SDL's off-screen driver. It presents frames and turns the window's events into
// what the engine expects: fingers in pixels for the GL view (the mouse's left button is one
// finger), Escape as the keypad's back key, and the window's close as the end of the run. The
// window may be resized: the GL view then fits its design size into the new one again.
class CCGLSurface {
public:
    // The portrait size the window starts from, shrunk to fit smaller screens.
    static constexpr int kPortraitWidth = 640;
    static constexpr int kPortraitHeight = 960;
    // The identifier of the finger the mouse stands for; real fingers get others.
    static constexpr int kMouseFingerId = 0;

    CCGLSurface(const CCGLSurface&) = delete;
    CCGLSurface& operator=(const CCGLSurface&) = delete;

    // Opens the shared surface: off screen when asked or when there is no display. Returns the
    // surface already open, if any; null (the reason logged) when none can be made.
    static CCGLSurface* open(bool headless);
    static CCGLSurface* sharedSurface();
    static void close();
    // Whether a display is named in the environment (DISPLAY or WAYLAND_DISPLAY).
    static bool displayAvailable();
    // Why the last open() made no surface; empty after a successful one.
    static const std::string& lastOpenError();
    // Keeps the GL driver a context has loaded for the rest of the process. The driver keeps
    // buffers referenced from its own globals for as long as it is loaded: closing the display
    // would unload it, which turns those buffers into leaks for the leak checker and makes the
    // next display load it again.
    static void keepGLDriverLoaded();
    // The screen saver (the phone's idle timer) off while true, as during a battle. Without a
    // video system nothing happens.
    static void setIdleTimerDisabled(bool disabled);

    // True when the surface draws off screen.
    bool isHeadless() const { return m_bHeadless; }

    // The drawable size in pixels.
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }

    // Shows the PNG picture as the window's icon. False (and nothing changes) when the file is
    // not a picture that can be read.
    bool setIcon(const std::string& pngPath);

    void swapBuffers();
    // Receives every frame just before it is presented: RGBA rows of getWidth() pixels, bottom
    // row first. For a program that keeps its last frame; reading a frame back costs time, so
    // nothing is read while no receiver is set.
    using FrameReceiver =
        std::function<void(int width, int height, const std::vector<unsigned char>& rgba)>;
    void setFrameReceiver(FrameReceiver receiver) { m_frameReceiver = std::move(receiver); }
    // Text input events on or off (the on-screen keyboard of a phone).
    void setTextInput(bool enabled);
    bool isTextInputEnabled() const;

    // Hands every pending event on; true when the window was asked to close.
    bool pollEvents();
    // Hands one event on; true when it asks the window to close.
    bool handleEvent(const SDL_Event& event);

private:
    explicit CCGLSurface(bool headless) : m_bHeadless(headless) {}
    ~CCGLSurface();

    bool create();
    void chooseWindowSize(int* width, int* height) const;
    // Window coordinates (as mouse events give them) to drawable pixels.
    void windowToPixels(int x, int y, float* px, float* py) const;

    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindowEvent(const SDL_WindowEvent& window);
    void handleResize();

    bool m_bHeadless;
    SDL_Window* m_pWindow = nullptr;
    SDL_GLContext m_pContext = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bMouseDown = false;
    // Each finger down gets an identifier of its own, kept until it lifts.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m_fingerIds;
    int m_nNextFingerId = kMouseFingerId + 1;
    FrameReceiver m_frameReceiver;
    std::vector<unsigned char> m_frame;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCGLSURFACE_H
