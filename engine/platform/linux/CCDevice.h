#ifndef ENGINE_PLATFORM_LINUX_CCDEVICE_H
#define ENGINE_PLATFORM_LINUX_CCDEVICE_H

#include <string>

namespace engine {

// What the machine says about itself, for the device description the login carries.
struct CCDeviceFacts {
    std::string hostName;       // the host's name, "localhost" when it has none
    std::string systemName;     // the kernel's name ("Linux")
    std::string systemVersion;  // the kernel's release
    std::string machine;        // the hardware's name ("x86_64")
};

CCDeviceFacts ccDeviceFacts();

// A new random identifier in the textual UUID form (version 4, lower case); empty when the
// system's random source cannot be read.
std::string ccNewRandomUuid();

// True for 36 characters in the 8-4-4-4-12 form of hexadecimal digits.
bool ccIsUuidText(const std::string& text);

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCDEVICE_H
