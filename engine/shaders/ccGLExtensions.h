#ifndef ENGINE_SHADERS_CCGLEXTENSIONS_H
#define ENGINE_SHADERS_CCGLEXTENSIONS_H

// The vertex-array-object and buffer-mapping extensions of GL ES 2. Their entry points are
// fetched from the GL implementation the first time one of these functions runs with a GL
// context current; where an extension is missing, its functions do nothing and callers take the
// path without it.

#include <GLES2/gl2.h>

namespace engine {

bool ccGLSupportsVertexArrays();
bool ccGLSupportsMapBuffer();

// Without the extension, every name written is 0.
void ccGLGenVertexArrays(GLsizei count, GLuint* names);
void ccGLDeleteVertexArrays(GLsizei count, const GLuint* names);
// Callers bind vertex array objects through ccGLBindVAO, which keeps the state cache right.
void ccGLBindVertexArray(GLuint name);

// Null without the extension; the caller then uploads with glBufferSubData.
void* ccGLMapBuffer(GLenum target, GLenum access);
GLboolean ccGLUnmapBuffer(GLenum target);

// Lets the program (and its tests) run without the extensions on an implementation that has
// them, for drivers whose support is broken. Takes effect for objects made afterwards.
void ccGLSetExtensionsEnabled(bool enabled);

}  // namespace engine

#endif  // ENGINE_SHADERS_CCGLEXTENSIONS_H
