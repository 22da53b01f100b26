/*
 * Opens a library through the dynamic loader and looks up its symbols; a failed open or a failed
 * lookup marks the object unusable and keeps the loader's message.
 */
#include "engine/platform/linux/CCSharedLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

std::string lastLoaderError()
{
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

}  // namespace

CCSharedLibrary::CCSharedLibrary(const char* fileName)
    : m_pHandle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)), m_bUsable(m_pHandle != nullptr)
{
    if (!m_bUsable) {
        m_error = lastLoaderError();
    }
}

void* CCSharedLibrary::find(const char* name)
{
    if (m_pHandle == nullptr) {
        return nullptr;
    }
    // Clears any stale loader error so the message read after a failed lookup belongs to this
    // lookup.
    dlerror();
    void* symbol = dlsym(m_pHandle, name);
    if (symbol == nullptr) {
        m_bUsable = false;
        m_error = lastLoaderError();
    }
    return symbol;
}

}  // namespace engine
