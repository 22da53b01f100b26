#ifndef ENGINE_PLATFORM_LINUX_CCEGLVIEW_H
#define ENGINE_PLATFORM_LINUX_CCEGLVIEW_H

#include "engine/platform/CCEGLViewProtocol.h"

namespace engine {

// The engine's way to the drawing surface (the shared CCGLSurface). One per process.
class CCEGLView : public CCEGLViewProtocol {
public:
    // Made on first call, with the frame and design sizes of the open surface in pixels: the
    // surface must be open before.
    static CCEGLView* sharedOpenGLView();

    // Stops the frame driver and closes the surface; the view object stays.
    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    // Switches the window's text input on or off.
    void setIMEKeyboardState(bool open) override;

    // Only while no resolution policy was set; stops the program otherwise.
    virtual bool setContentScaleFactor(float contentScaleFactor);

private:
    CCEGLView();
    ~CCEGLView() override = default;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCEGLVIEW_H
