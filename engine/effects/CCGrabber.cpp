/*
 * Wraps one frame buffer object that sends drawing into a texture. grab attaches the texture once,
 * then beforeRender and afterRender bracket the drawing, switching to the frame buffer and back.
 * grab and beforeRender both overwrite m_oldFBO, so each beforeRender has to be followed by
 * afterRender before any further grab or beforeRender.
 */
#include "engine/effects/CCGrabber.h"

#include "engine/textures/CCTexture2D.h"

namespace engine {

CCGrabber::CCGrabber() : m_FBO(0), m_oldFBO(0), m_oldClearColor{0, 0, 0, 0}
{
    glGenFramebuffers(1, &m_FBO);
}

CCGrabber::~CCGrabber()
{
    glDeleteFramebuffers(1, &m_FBO);
}

void CCGrabber::grab(CCTexture2D* texture)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(),
                           0);
    // An incomplete frame buffer only leaves the capture empty.
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Puts back the binding that was in force on entry.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
}

void CCGrabber::beforeRender(CCTexture2D* /*texture*/)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    // The clear colour is saved for afterRender to restore; the clear then leaves transparent
    // black and empty depth.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCGrabber::afterRender(CCTexture2D* /*texture*/)
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace engine
