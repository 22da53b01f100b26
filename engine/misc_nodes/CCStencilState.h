#ifndef ENGINE_MISC_NODES_CCSTENCILSTATE_H
#define ENGINE_MISC_NODES_CCSTENCILSTATE_H

#include <GLES2/gl2.h>

namespace engine {

// The stencil state a clipped visit changes, saved before it and put back afterwards, so that
// clipping nodes and clipping layouts nest inside each other's drawing.
struct CCStencilState {
    GLboolean testEnabled = GL_FALSE;
    GLint writeMask = 0;
    GLint func = 0;
    GLint ref = 0;
    GLint valueMask = 0;
    GLint fail = 0;
    GLint passDepthFail = 0;
    GLint passDepthPass = 0;

    void save()
    {
        testEnabled = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
        glGetIntegerv(GL_STENCIL_FUNC, &func);
        glGetIntegerv(GL_STENCIL_REF, &ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
        glGetIntegerv(GL_STENCIL_FAIL, &fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &passDepthFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &passDepthPass);
    }

    void restore() const
    {
        glStencilFunc(static_cast<GLenum>(func), ref, static_cast<GLuint>(valueMask));
        glStencilOp(static_cast<GLenum>(fail), static_cast<GLenum>(passDepthFail),
                    static_cast<GLenum>(passDepthPass));
        glStencilMask(static_cast<GLuint>(writeMask));
        if (!testEnabled) {
            glDisable(GL_STENCIL_TEST);
        }
    }
};

}  // namespace engine

#endif  // ENGINE_MISC_NODES_CCSTENCILSTATE_H
