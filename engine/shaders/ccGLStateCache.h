#ifndef ENGINE_SHADERS_CCGLSTATECACHE_H
#define ENGINE_SHADERS_CCGLSTATECACHE_H

// The GL state the drawing code changes most often, remembered so that a request for what is
// already set reaches no driver. Program, blending (its factors, and whether it is on), the
// active texture unit, 2D texture binding, vertex array objects and attribute arrays must change
// only through these functions: a direct GL call leaves the cache believing the old value until
// that state is next requested with a different one.
// Main (GL) thread only.

#include <GLES2/gl2.h>

namespace engine {

// Bits of ccGLEnableVertexAttribs, one per fixed attribute location.
enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};

// Server-side capabilities a node asks for before drawing; the nodes here ask for none.
typedef int ccGLServerState;

// Texture units the cache tracks.
const unsigned int kCCMaxActiveTexture = 16;

// Forgets every remembered state (and the matrix stacks), so that each next request goes to GL.
void ccGLInvalidateStateCache();

void ccGLUseProgram(GLuint program);
void ccGLDeleteProgram(GLuint program);

// (GL_ONE, GL_ZERO) switches blending off; any other pair switches it on.
void ccGLBlendFunc(GLenum source, GLenum destination);

void ccGLBindTexture2D(GLuint texture);
// Units 0 to kCCMaxActiveTexture - 1; other units are ignored.
void ccGLBindTexture2DN(GLuint textureUnit, GLuint texture);
// Forgets the texture on every unit that holds it.
void ccGLDeleteTexture(GLuint texture);

void ccGLBindVAO(GLuint vaoId);

// Enables the attribute arrays whose bits are set and disables the others; unbinds any vertex
// array object first, so that arrays set up directly do not land in one.
void ccGLEnableVertexAttribs(unsigned int flags);

void ccGLEnable(ccGLServerState flags);

// The built-in uniforms are compared with what was last sent, so nothing needs marking.
void ccSetProjectionMatrixDirty();

// Every drawing node calls this after each draw call: it counts the draw (g_uNumberOfDraws).
void ccGLDrawIssued();

}  // namespace engine

#endif  // ENGINE_SHADERS_CCGLSTATECACHE_H
