#ifndef ENGINE_EFFECTS_CCGRABBER_H
#define ENGINE_EFFECTS_CCGRABBER_H

#include <GLES2/gl2.h>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCTexture2D;

// Redirects drawing into a texture through a frame buffer of its own, and back.
class CCGrabber : public CCObject {
public:
    CCGrabber();
    ~CCGrabber() override;

    // Attaches the texture as the frame buffer's colour; the binding in force is kept.
    void grab(CCTexture2D* texture);
    // Draws into the texture from here on, starting from a transparent, cleared image.
    void beforeRender(CCTexture2D* texture);
    // Restores the frame buffer and clear colour that beforeRender found.
    void afterRender(CCTexture2D* texture);

private:
    CCGrabber(const CCGrabber&) = delete;
    CCGrabber& operator=(const CCGrabber&) = delete;

    GLuint m_FBO;
    GLint m_oldFBO;
    GLfloat m_oldClearColor[4];
};

}  // namespace engine

#endif  // ENGINE_EFFECTS_CCGRABBER_H
