/*
 * Keeps file-static copies of GL state and calls GL only when a request differs from the copy.
 * Most values start as kUnset, or Unknown for blending, so the first request for each one always
 * reaches GL; ccGLInvalidateStateCache puts them back that way. ccGLBlendFunc also works out
 * whether blending is on or off. Texture binds switch the active unit only when needed, and
 * ccGLEnableVertexAttribs unbinds any vertex array object before it changes the attribute arrays.
 */
#include "engine/shaders/ccGLStateCache.h"

#include "engine/CCDirector.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccGLExtensions.h"

namespace engine {

namespace {

// "Unset" for the GL names below: no real name has every bit set.
const GLuint kUnset = static_cast<GLuint>(-1);

GLuint s_uCurrentShaderProgram = kUnset;
GLenum s_eBlendingSource = kUnset;
GLenum s_eBlendingDest = kUnset;
GLuint s_uCurrentBoundTexture[kCCMaxActiveTexture] = {
    kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset,
    kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset,
};
GLuint s_uActiveTextureUnit = kUnset;
// Blending on or off: unknown until first set.
enum class Blending { Unknown, Off, On };
Blending s_eBlending = Blending::Unknown;
// This starts at 0, the default object, and not at kUnset, so a request to bind 0 before any other
// VAO never reaches GL.
GLuint s_uVAO = 0;
bool s_bVertexAttribPosition = false;
bool s_bVertexAttribColor = false;
bool s_bVertexAttribTexCoords = false;

// Unknown never equals Off or On, so the first call always reaches GL.
void setBlending(Blending wanted)
{
    if (wanted == s_eBlending) {
        return;
    }
    s_eBlending = wanted;
    if (wanted == Blending::On) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void setAttribArray(GLuint location, bool wanted, bool* enabled)
{
    if (wanted == *enabled) {
        return;
    }
    if (wanted) {
        glEnableVertexAttribArray(location);
    } else {
        glDisableVertexAttribArray(location);
    }
    *enabled = wanted;
}

}  // namespace

void ccGLInvalidateStateCache()
{
    kmGLFreeAll();
    // The attribute arrays are reset to false, not to unknown, so a request to disable one right
    // after this does not reach GL.
    s_bVertexAttribPosition = false;
    s_bVertexAttribColor = false;
    s_bVertexAttribTexCoords = false;
    s_uCurrentShaderProgram = kUnset;
    for (GLuint& texture : s_uCurrentBoundTexture) {
        texture = kUnset;
    }
    s_eBlendingSource = kUnset;
    s_eBlendingDest = kUnset;
    s_eBlending = Blending::Unknown;
    s_uActiveTextureUnit = kUnset;
    // The VAO is likewise reset to 0, so binding 0 right after this is skipped.
    s_uVAO = 0;
}

void ccGLUseProgram(GLuint program)
{
    if (program != s_uCurrentShaderProgram) {
        s_uCurrentShaderProgram = program;
        glUseProgram(program);
    }
}

void ccGLDeleteProgram(GLuint program)
{
    if (program == s_uCurrentShaderProgram) {
        // Without this, a new program given the recycled name would be thought current and never
        // bound.
        s_uCurrentShaderProgram = kUnset;
    }
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum source, GLenum destination)
{
    if (source == s_eBlendingSource && destination == s_eBlendingDest) {
        return;
    }
    s_eBlendingSource = source;
    s_eBlendingDest = destination;
    // Turning blending off still records the pair, so repeating (GL_ONE, GL_ZERO) returns early.
    // glBlendFunc is not called in that case, so GL keeps the factors set last.
    if (source == GL_ONE && destination == GL_ZERO) {
        setBlending(Blending::Off);
    } else {
        setBlending(Blending::On);
        glBlendFunc(source, destination);
    }
}

void ccGLBindTexture2D(GLuint texture)
{
    ccGLBindTexture2DN(0, texture);
}

void ccGLBindTexture2DN(GLuint textureUnit, GLuint texture)
{
    if (textureUnit >= kCCMaxActiveTexture) {
        return;
    }
    // Example: binding texture 5 on unit 1 and then on unit 0 makes two glActiveTexture calls and
    // two glBindTexture calls. Binding 5 on unit 0 again makes none.
    if (s_uCurrentBoundTexture[textureUnit] != texture) {
        s_uCurrentBoundTexture[textureUnit] = texture;
        // The active unit changes only together with a binding, so it is left on whichever unit
        // was last bound.
        if (s_uActiveTextureUnit != textureUnit) {
            s_uActiveTextureUnit = textureUnit;
            glActiveTexture(GL_TEXTURE0 + textureUnit);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

// GL unbinds a deleted texture from every unit, and may hand its name to the next texture made.
void ccGLDeleteTexture(GLuint texture)
{
    for (GLuint& bound : s_uCurrentBoundTexture) {
        if (bound == texture) {
            bound = kUnset;
        }
    }
    glDeleteTextures(1, &texture);
}

void ccGLBindVAO(GLuint vaoId)
{
    if (s_uVAO != vaoId) {
        s_uVAO = vaoId;
        ccGLBindVertexArray(vaoId);
    }
}

void ccGLEnableVertexAttribs(unsigned int flags)
{
    // Attribute arrays enabled while a VAO is bound would be recorded in that VAO, so binding 0
    // first applies them to the default state.
    ccGLBindVAO(0);
    // The flag test gives an int, which converts to true for any set bit.
    setAttribArray(kCCVertexAttrib_Position, flags & kCCVertexAttribFlag_Position,
                   &s_bVertexAttribPosition);
    setAttribArray(kCCVertexAttrib_Color, flags & kCCVertexAttribFlag_Color, &s_bVertexAttribColor);
    setAttribArray(kCCVertexAttrib_TexCoords, flags & kCCVertexAttribFlag_TexCoords,
                   &s_bVertexAttribTexCoords);
}

// The argument is ignored and nothing is done.
void ccGLEnable(ccGLServerState) {}

void ccSetProjectionMatrixDirty() {}

void ccGLDrawIssued()
{
    // There is no GL call here; only the counter changes.
    ++g_uNumberOfDraws;
}

}  // namespace engine
