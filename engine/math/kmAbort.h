#ifndef ENGINE_MATH_KMABORT_H
#define ENGINE_MATH_KMABORT_H

#include <cstdio>
#include <cstdlib>

// Misuse of the matrix library is a programming error: report it and stop.
[[noreturn]] inline void kmAbort(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}

#endif
