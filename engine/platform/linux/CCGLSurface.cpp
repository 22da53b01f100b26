/*
 * Runs the engine's window on SDL: open() makes one shared CCGLSurface, whose create() starts
 * SDL's video subsystem, requests a GLES 2 context, sizes and opens the window and records its
 * drawable size. Each frame, swapBuffers may read the back buffer for a frame receiver before
 * presenting, and pollEvents drains SDL's queue through handleEvent. handleEvent routes mouse,
 * finger, text, key and window events to the GL view, the IME dispatcher, the keypad dispatcher
 * and the application. The mouse's left button and each real finger become touches with their own
 * identifiers, in drawable pixels. close() deletes the surface and clears the shared pointer, so a
 * later open() makes a new one.
 */
#include "engine/platform/linux/CCGLSurface.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/CCDirector.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCApplication.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/text_input_node/CCIMEDispatcher.h"

namespace engine {

namespace {

// The one open surface: open returns it while set, and close resets it.
CCGLSurface* s_sharedSurface = nullptr;
// Cleared at each open attempt and filled from SDL_GetError when creation fails.
std::string s_lastOpenError;

// Called by dl_iterate_phdr once per loaded object; returning 0 lets the walk go on to the next
// one.
int pinDriverObject(struct dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    const size_t length = name ? std::strlen(name) : 0;
    static const char kSuffix[] = "_dri.so";
    const size_t suffixLength = sizeof(kSuffix) - 1;
    // The name must be longer than the suffix and end with it; the main program's empty name gives
    // length 0 and is skipped.
    if (length > suffixLength && std::strcmp(name + length - suffixLength, kSuffix) == 0) {
        // Only raises the flag on the object already loaded; the handle is never closed.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// While text input is on, backspace deletes backward (repeating while held) and the return key
// types a newline, as a phone's keyboard does; true when the key was taken.
bool dispatchTextEditingKey(const SDL_KeyboardEvent& key)
{
    // With text input off, backspace and return fall through to handleKey instead.
    if (SDL_IsTextInputActive() != SDL_TRUE) {
        return false;
    }
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            dispatcher->dispatchDeleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // One byte, the newline.
            dispatcher->dispatchInsertText("\n", 1);
            return true;
        default:
            return false;
    }
}

void requestGLES2Surface()
{
    // create() calls this before the window and context exist, as SDL reads these attributes when
    // it creates them.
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

void dispatchKey(ccKeypadMSGType message)
{
    CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(message);
}

}  // namespace

CCGLSurface* CCGLSurface::open(bool headless)
{
    // An open surface is returned as it is, whatever headless now asks.
    if (s_sharedSurface) {
        return s_sharedSurface;
    }
    s_lastOpenError.clear();
    // Without a display the surface goes off screen even when headless is false.
    auto* surface = new CCGLSurface(headless || !displayAvailable());
    if (!surface->create()) {
        s_lastOpenError = SDL_GetError();
        // Deleting the partly made surface runs the destructor, which releases whatever create()
        // managed to make.
        delete surface;
        return nullptr;
    }
    s_sharedSurface = surface;
    return surface;
}

bool CCGLSurface::displayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

const std::string& CCGLSurface::lastOpenError()
{
    return s_lastOpenError;
}

void CCGLSurface::setIdleTimerDisabled(bool disabled)
{
    if (disabled) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void CCGLSurface::keepGLDriverLoaded()
{
    // Walks every object loaded at this moment, so it pins the driver only after a context has
    // loaded it, as create() does.
    dl_iterate_phdr(pinDriverObject, nullptr);
}

CCGLSurface* CCGLSurface::sharedSurface()
{
    return s_sharedSurface;
}

void CCGLSurface::close()
{
    // Deleting null does nothing, so close() without an open surface is harmless.
    delete s_sharedSurface;
    s_sharedSurface = nullptr;
}

CCGLSurface::~CCGLSurface()
{
    // The context goes before the window it was made for.
    if (m_pContext) {
        SDL_GL_DeleteContext(m_pContext);
    }
    if (m_pWindow) {
        SDL_DestroyWindow(m_pWindow);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool CCGLSurface::create()
{
    if (m_bHeadless) {
        // The hint must be set before the video subsystem starts to take effect.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        CCLog("cannot start video: %s", SDL_GetError());
        return false;
    }
    requestGLES2Surface();
    int width = 0;
    int height = 0;
    chooseWindowSize(&width, &height);
    // Resizable, so size changes arrive as window events that handleResize follows.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                         (m_bHeadless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_pWindow = SDL_CreateWindow("Ravlin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, flags);
    if (!m_pWindow) {
        CCLog("cannot open a window: %s", SDL_GetError());
        return false;
    }
    m_pContext = SDL_GL_CreateContext(m_pWindow);
    if (!m_pContext) {
        CCLog("cannot create a GLES 2 context: %s", SDL_GetError());
        return false;
    }
    keepGLDriverLoaded();
    // The drawable size in pixels can differ from the window size on high-density screens;
    // windowToPixels converts between the two.
    SDL_GL_GetDrawableSize(m_pWindow, &m_nWidth, &m_nHeight);
    return true;
}

void CCGLSurface::chooseWindowSize(int* width, int* height) const
{
    *width = kPortraitWidth;
    *height = kPortraitHeight;
    SDL_Rect usable;
    // Off screen, or when the screen's bounds are unknown, the full 640 by 960 is used.
    if (m_bHeadless || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return;
    }
    // Keep the portrait aspect, shrinking only when the screen is smaller.
    const float scale = std::min({1.0f, usable.w / static_cast<float>(kPortraitWidth),
                                  usable.h / static_cast<float>(kPortraitHeight)});
    *width = std::max(1, static_cast<int>(kPortraitWidth * scale));
    *height = std::max(1, static_cast<int>(kPortraitHeight * scale));
}

bool CCGLSurface::setIcon(const std::string& pngPath)
{
    CCImage image;
    // Only 8 bits per component match the 32-bit RGBA surface described below.
    if (!image.initWithImageFileThreadSafe(pngPath.c_str(), CCImage::kFmtPng) ||
        image.getBitsPerComponent() != 8) {
        return false;
    }
    // The decoder gives RGBA rows, top first, whatever the file holds.
    const int width = image.getWidth();
    // The surface borrows the image's pixels without copying, so it is freed here while the image
    // is still alive.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        image.getData(), width, image.getHeight(), 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(m_pWindow, icon);
    SDL_FreeSurface(icon);
    return true;
}

void CCGLSurface::swapBuffers()
{
    // Read before the swap: afterwards the back buffer's content is undefined.
    if (m_frameReceiver) {
        // Four bytes per pixel, 2,457,600 for 640 by 960; the buffer is reused from frame to
        // frame.
        m_frame.resize(static_cast<size_t>(m_nWidth) * m_nHeight * 4);
        // Alignment 1 packs rows tightly whatever the width, matching the buffer's size.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_frame.data());
        m_frameReceiver(m_nWidth, m_nHeight, m_frame);
    }
    SDL_GL_SwapWindow(m_pWindow);
    // Off screen nothing paces the frames: without a wait the program queues frames faster than
    // the renderer draws them, and the queued commands and their memory grow with the run.
    if (m_bHeadless) {
        glFinish();
    }
}

void CCGLSurface::setTextInput(bool enabled)
{
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool CCGLSurface::isTextInputEnabled() const
{
    return SDL_IsTextInputActive() == SDL_TRUE;
}

bool CCGLSurface::pollEvents()
{
    bool closeRequested = false;
    SDL_Event event;
    // Every pending event is handled even after a quit, so nothing queued behind it is dropped.
    while (SDL_PollEvent(&event)) {
        // handleEvent comes first, so it still runs once closeRequested is true.
        closeRequested = handleEvent(event) || closeRequested;
    }
    return closeRequested;
}

bool CCGLSurface::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger, event.type);
            break;
        case SDL_TEXTINPUT:
            // SDL delivers text as UTF-8; the length is in bytes.
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(
                event.text.text, static_cast<int>(std::strlen(event.text.text)));
            break;
        case SDL_KEYDOWN:
            // Editing keys taken while typing do not also reach the keypad dispatcher.
            if (!dispatchTextEditingKey(event.key)) {
                handleKey(event.key);
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        default:
            break;
    }
    return false;
}

void CCGLSurface::windowToPixels(int x, int y, float* px, float* py) const
{
    // Without a window the drawable size stands in, giving a scale of 1; with a window 640 wide
    // over a 1280-pixel drawable, x = 100 becomes 200.
    int windowWidth = m_nWidth;
    int windowHeight = m_nHeight;
    if (m_pWindow) {
        SDL_GetWindowSize(m_pWindow, &windowWidth, &windowHeight);
    }
    *px = windowWidth > 0 ? x * static_cast<float>(m_nWidth) / windowWidth : x;
    *py = windowHeight > 0 ? y * static_cast<float>(m_nHeight) / windowHeight : y;
}

void CCGLSurface::handleMouseButton(const SDL_MouseButtonEvent& button)
{
    // Touch screens also report their fingers as a mouse; those arrive as finger events.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const int id = kMouseFingerId;
    float x = 0;
    float y = 0;
    windowToPixels(button.x, button.y, &x, &y);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        // Presses set the flag that both motion and release require.
        m_bMouseDown = true;
        view->handleTouchesBegin(1, &id, &x, &y);
    } else if (m_bMouseDown) {
        m_bMouseDown = false;
        view->handleTouchesEnd(1, &id, &x, &y);
    }
}

void CCGLSurface::handleMouseMotion(const SDL_MouseMotionEvent& motion)
{
    if (motion.which == SDL_TOUCH_MOUSEID || !m_bMouseDown) {
        return;
    }
    const int id = kMouseFingerId;
    float x = 0;
    float y = 0;
    windowToPixels(motion.x, motion.y, &x, &y);
    CCEGLView::sharedOpenGLView()->handleTouchesMove(1, &id, &x, &y);
}

void CCGLSurface::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type)
{
    // SDL's finger identifiers are only distinct within one touch device, so the device is part of
    // the key.
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto found = m_fingerIds.find(key);
    if (type == SDL_FINGERDOWN && found == m_fingerIds.end()) {
        // A repeated down for a finger already tracked keeps its identifier.
        found = m_fingerIds.emplace(key, m_nNextFingerId).first;
        // After INT_MAX the numbering restarts at 1, skipping the mouse's 0.
        m_nNextFingerId = m_nNextFingerId == INT_MAX ? kMouseFingerId + 1 : m_nNextFingerId + 1;
    }
    // Motion or lift for a finger never seen going down is ignored.
    if (found == m_fingerIds.end()) {
        return;
    }
    const int id = found->second;
    // Finger positions come normalised to the window.
    const float x = finger.x * m_nWidth;
    const float y = finger.y * m_nHeight;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (type == SDL_FINGERDOWN) {
        view->handleTouchesBegin(1, &id, &x, &y);
    } else if (type == SDL_FINGERMOTION) {
        view->handleTouchesMove(1, &id, &x, &y);
    } else {
        // The identifier was copied above, so erasing first is fine; any type other than down or
        // motion ends the touch.
        m_fingerIds.erase(found);
        view->handleTouchesEnd(1, &id, &x, &y);
    }
}

void CCGLSurface::handleKey(const SDL_KeyboardEvent& key)
{
    // Key repeats are ignored, so holding Escape sends the back key once.
    if (key.repeat) {
        return;
    }
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            dispatchKey(kTypeBackClicked);
            break;
        case SDLK_MENU:
            dispatchKey(kTypeMenuClicked);
            break;
        default:
            break;
    }
}

void CCGLSurface::handleWindowEvent(const SDL_WindowEvent& window)
{
    // The resize is handled before the application check, so the view follows the window even with
    // no application yet.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        handleResize();
    }
    // Until an application exists, minimising and restoring reach nothing.
    if (!CCApplication::hasSharedApplication()) {
        return;
    }
    if (window.event == SDL_WINDOWEVENT_MINIMIZED) {
        CCApplication::sharedApplication()->applicationDidEnterBackground();
    } else if (window.event == SDL_WINDOWEVENT_RESTORED) {
        CCApplication::sharedApplication()->applicationWillEnterForeground();
    }
}

void CCGLSurface::handleResize()
{
    // Finger positions and frame reads use the size read here from then on.
    SDL_GL_GetDrawableSize(m_pWindow, &m_nWidth, &m_nHeight);
    CCEGLView::sharedOpenGLView()->resizeFrame(static_cast<float>(m_nWidth),
                                               static_cast<float>(m_nHeight));
}

}  // namespace engine
