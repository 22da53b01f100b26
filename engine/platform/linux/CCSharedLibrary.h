#ifndef ENGINE_PLATFORM_LINUX_CCSHAREDLIBRARY_H
#define ENGINE_PLATFORM_LINUX_CCSHAREDLIBRARY_H

#include <string>

namespace engine {

// A system library opened when it is first needed rather than with the program. Every library the
// program is linked with is loaded, and its symbols bound, before main runs; the sound mixer and
// the HTTP library bring some fifty libraries of their own, which would delay every start. The
// library stays loaded until the process ends (its threads may outlive any user).
class CCSharedLibrary {
public:
    // Opens the library by its file name, as the system's loader finds it.
    explicit CCSharedLibrary(const char* fileName);
    CCSharedLibrary(const CCSharedLibrary&) = delete;
    CCSharedLibrary& operator=(const CCSharedLibrary&) = delete;

    // False once the library could not be opened or lacked a function asked for.
    bool usable() const { return m_bUsable; }
    // Why it is not usable.
    const std::string& error() const { return m_error; }

    // Points the function at the library's function of that name; on failure it stays as it is.
    template <typename Function>
    void bind(const char* name, Function*& function)
    {
        if (void* symbol = find(name)) {
            function = reinterpret_cast<Function*>(symbol);
        }
    }

private:
    void* find(const char* name);

    void* m_pHandle;
    bool m_bUsable;
    std::string m_error;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCSHAREDLIBRARY_H
