#ifndef ENGINE_PLATFORM_CCCOMMON_H
#define ENGINE_PLATFORM_CCCOMMON_H

namespace engine {

// Longest message CCLog writes; the rest of a longer one is cut.
constexpr int kMaxLogLen = 16383;

// Writes "Engine: ", the printf-formatted message (at most kMaxLogLen characters) and a newline
// to standard output. Safe from any thread; lines from different threads may interleave.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCCOMMON_H
