#ifndef ENGINE_PLATFORM_CCCOMMON_H
#define ENGINE_PLATFORM_CCCOMMON_H

#include <functional>
#include <string>

namespace engine {

// Longest message CCLog writes; the rest of a longer one is cut.
constexpr int kMaxLogLen = 16383;

// Receives each log line of the engine and the game, in UTF-8, without its line feed.
using CCLogReceiver = std::function<void(const std::string& line)>;

// Sets the receiver of every log line; an empty one restores standard output. The program sets
// one that writes its log file; tests set one to capture what a call logged.
void ccSetLogReceiver(CCLogReceiver receiver);

// True when the text is well-formed UTF-8 throughout.
bool ccIsUtf8(const std::string& text);

// The text as it stands when it is UTF-8; otherwise read as GBK, the tables' and the servers'
// encoding, and converted, with '?' for each byte that is neither.
std::string ccToUtf8(const std::string& text);

// Hands one line to the receiver. A line that is not UTF-8 is read as GBK, the tables' and the
// servers' encoding, and converted; bytes that are neither become '?'. Safe from any thread: the
// receiver gets one line at a time.
void ccLogLine(const std::string& line);

// Logs "Engine: " and the printf-formatted message (at most kMaxLogLen characters).
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCCOMMON_H
