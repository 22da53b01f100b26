/*
 * Finds the entry points of the GL ES vertex-array-object and buffer-mapping extensions once a
 * context is current, and wraps them in functions that fall back to doing nothing. An extension's
 * procs are kept only if its name appears as a whole word in the extension string and all its
 * procs resolve; otherwise all of them stay null. The Supports functions also obey the switch set
 * by ccGLSetExtensionsEnabled, while delete, bind and unmap go by the loaded pointers alone.
 */
#include "engine/shaders/ccGLExtensions.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {

namespace {

struct ExtensionProcs {
    PFNGLGENVERTEXARRAYSOESPROC genVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSOESPROC deleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYOESPROC bindVertexArray = nullptr;
    PFNGLMAPBUFFEROESPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFEROESPROC unmapBuffer = nullptr;
};

// The flag is read on every call, so switching it changes the Supports answers at once.
bool s_bExtensionsEnabled = true;

// Whole-word search: one extension's name can be the prefix of another's.
bool hasExtension(const char* name)
{
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) {
        return false;
    }
    const size_t length = std::strlen(name);
    // Searching again from found + 1 also finds later and overlapping occurrences.
    for (const char* found = std::strstr(list, name); found; found = std::strstr(found + 1, name)) {
        // Example: when looking for GL_X in "GL_X_two GL_X", the first hit is followed by '_' and
        // is skipped. The second hit follows a space and ends the string, so it matches.
        const bool startsWord = found == list || found[-1] == ' ';
        const bool endsWord = found[length] == ' ' || found[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

template <typename Proc>
Proc loadProc(const char* name)
{
    return reinterpret_cast<Proc>(eglGetProcAddress(name));
}

// Mesa hands out entry points for extensions the context lacks, so the extension string decides.
ExtensionProcs loadProcs()
{
    ExtensionProcs procs;
    if (hasExtension("GL_OES_vertex_array_object")) {
        procs.genVertexArrays = loadProc<PFNGLGENVERTEXARRAYSOESPROC>("glGenVertexArraysOES");
        procs.deleteVertexArrays =
            loadProc<PFNGLDELETEVERTEXARRAYSOESPROC>("glDeleteVertexArraysOES");
        procs.bindVertexArray = loadProc<PFNGLBINDVERTEXARRAYOESPROC>("glBindVertexArrayOES");
        // All three are kept or none: a partial set would let ccGLSupportsVertexArrays say yes
        // while bind or delete is missing.
        if (!procs.genVertexArrays || !procs.deleteVertexArrays || !procs.bindVertexArray) {
            procs.genVertexArrays = nullptr;
            procs.deleteVertexArrays = nullptr;
            procs.bindVertexArray = nullptr;
        }
    }
    if (hasExtension("GL_OES_mapbuffer")) {
        procs.mapBuffer = loadProc<PFNGLMAPBUFFEROESPROC>("glMapBufferOES");
        procs.unmapBuffer = loadProc<PFNGLUNMAPBUFFEROESPROC>("glUnmapBufferOES");
        // The pair is all or nothing, so mapping is never offered without unmapping.
        if (!procs.mapBuffer || !procs.unmapBuffer) {
            procs.mapBuffer = nullptr;
            procs.unmapBuffer = nullptr;
        }
    }
    return procs;
}

// Loaded once a GL context is current; before that every entry point is missing.
const ExtensionProcs& loadedProcs()
{
    static ExtensionProcs procs;
    static bool loaded = false;
    // Without a current context glGetString returns null and loaded stays false, so the next call
    // tries again. Until then, every call sees null procs.
    if (!loaded && glGetString(GL_EXTENSIONS)) {
        procs = loadProcs();
        loaded = true;
    }
    return procs;
}

}  // namespace

bool ccGLSupportsVertexArrays()
{
    return s_bExtensionsEnabled && loadedProcs().genVertexArrays;
}

bool ccGLSupportsMapBuffer()
{
    return s_bExtensionsEnabled && loadedProcs().mapBuffer;
}

void ccGLGenVertexArrays(GLsizei count, GLuint* names)
{
    if (ccGLSupportsVertexArrays()) {
        loadedProcs().genVertexArrays(count, names);
        return;
    }
    // Names of 0 stand for no object, so binding them later just binds the default state.
    for (GLsizei i = 0; i < count; ++i) {
        names[i] = 0;
    }
}

// Deleting and binding stay available while the extensions are switched off, so that objects
// made before can still be unbound and freed.
void ccGLDeleteVertexArrays(GLsizei count, const GLuint* names)
{
    if (loadedProcs().deleteVertexArrays) {
        loadedProcs().deleteVertexArrays(count, names);
    }
}

void ccGLBindVertexArray(GLuint name)
{
    if (loadedProcs().bindVertexArray) {
        loadedProcs().bindVertexArray(name);
    }
}

void* ccGLMapBuffer(GLenum target, GLenum access)
{
    // The result is null both when the extension is absent and when it is switched off.
    return ccGLSupportsMapBuffer() ? loadedProcs().mapBuffer(target, access) : nullptr;
}

GLboolean ccGLUnmapBuffer(GLenum target)
{
    return loadedProcs().unmapBuffer ? loadedProcs().unmapBuffer(target) : GL_FALSE;
}

void ccGLSetExtensionsEnabled(bool enabled)
{
    s_bExtensionsEnabled = enabled;
}

}  // namespace engine
