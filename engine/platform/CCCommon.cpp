#include "engine/platform/CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void CCLog(const char* format, ...)
{
    char message[kMaxLogLen + 2] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, kMaxLogLen + 1, format, arguments);
    va_end(arguments);

    std::fputs("Engine: ", stdout);
    std::fputs(message, stdout);
    std::fputs("\n", stdout);
}

}  // namespace engine
