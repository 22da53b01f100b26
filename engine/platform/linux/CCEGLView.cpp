/*
 * Connects the engine's view protocol to the shared drawing surface. Each call looks the surface
 * up again and does nothing when none is open, and end stops the frame driver before closing the
 * surface.
 */
#include "engine/platform/linux/CCEGLView.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCGLSurface.h"
#include "engine/text_input_node/CCIMEDispatcher.h"

namespace engine {

CCEGLView* CCEGLView::sharedOpenGLView()
{
    static CCEGLView view;
    return &view;
}

CCEGLView::CCEGLView()
{
    // Without an open surface, the frame size is not set here.
    if (CCGLSurface* surface = CCGLSurface::sharedSurface()) {
        setFrameSize(static_cast<float>(surface->getWidth()),
                     static_cast<float>(surface->getHeight()));
    }
}

void CCEGLView::end()
{
    CCDirectorCaller::destroy();
    CCGLSurface::close();
}

bool CCEGLView::isOpenGLReady()
{
    return CCGLSurface::sharedSurface() != nullptr;
}

void CCEGLView::swapBuffers()
{
    if (CCGLSurface* surface = CCGLSurface::sharedSurface()) {
        surface->swapBuffers();
    }
}

// A desktop keyboard takes no room on screen: the notifications carry an empty rectangle.
void CCEGLView::setIMEKeyboardState(bool open)
{
    CCIMEKeyboardNotificationInfo info;
    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    if (open) {
        dispatcher->dispatchKeyboardWillShow(info);
    } else {
        dispatcher->dispatchKeyboardWillHide(info);
    }
    // Text input is switched between the will and did notifications, so listeners get the will
    // event before the window's input changes.
    if (CCGLSurface* surface = CCGLSurface::sharedSurface()) {
        surface->setTextInput(open);
    }
    if (open) {
        dispatcher->dispatchKeyboardDidShow(info);
    } else {
        dispatcher->dispatchKeyboardDidHide(info);
    }
}

bool CCEGLView::setContentScaleFactor(float contentScaleFactor)
{
    // Any policy other than kResolutionUnKnown ends the program here instead of returning false.
    if (m_eResolutionPolicy != kResolutionUnKnown) {
        std::fputs("Engine: the content scale factor is fixed once a design resolution is set\n",
                   stderr);
        std::abort();
    }
    m_fScaleX = m_fScaleY = contentScaleFactor;
    return true;
}

}  // namespace engine
