/*
 * Gathers the kernel's name, release and machine and the host's name for the device description.
 * Also makes random version-4 UUID text from the kernel's random source and checks text for the
 * UUID layout.
 */
#include "engine/platform/linux/CCDevice.h"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace engine {

CCDeviceFacts ccDeviceFacts()
{
    CCDeviceFacts facts;
    struct utsname names;
    // When uname fails, the three system fields stay empty.
    if (::uname(&names) == 0) {
        facts.systemName = names.sysname;
        facts.systemVersion = names.release;
        facts.machine = names.machine;
    }
    char host[HOST_NAME_MAX + 1] = {};
    // The buffer starts zeroed and gethostname is given one byte less than its size, so the name
    // stays terminated even when truncated; an empty name also falls back.
    if (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        facts.hostName = host;
    } else {
        facts.hostName = "localhost";
    }
    return facts;
}

std::string ccNewRandomUuid()
{
    unsigned char bytes[16];
    size_t filled = 0;
    // getrandom may fill fewer bytes than asked, so the loop carries on from where it stopped. It
    // retries an interrupted call and gives up with an empty string on any other error.
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::string();
        }
        filled += static_cast<size_t>(got);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    // 16 bytes make 32 hex digits plus 4 dashes, which is 36 characters and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool ccIsUuidText(const std::string& text)
{
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Both upper- and lower-case digits pass, and the version and variant bits are not
        // checked.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
