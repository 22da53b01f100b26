// Feeds arbitrary bytes to the reader of zip members. The bytes up to the first newline name the
// member; the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/CCFileUtils.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    size_t nameLength = 0;
    while (nameLength < size && data[nameLength] != '\n') {
        ++nameLength;
    }
    const std::string member(reinterpret_cast<const char*>(data), nameLength);
    const size_t archiveStart = nameLength < size ? nameLength + 1 : size;
    const std::string path =
        fuzzing::writeFile("archive.zip", data + archiveStart, size - archiveStart);

    unsigned long length = 0;
    unsigned char* bytes = engine::CCFileUtils::sharedFileUtils()->getFileDataFromZip(
        path.c_str(), member.c_str(), &length);
    unsigned int sum = 0;
    for (unsigned long i = 0; bytes != nullptr && i < length; ++i) {
        sum += bytes[i];  // a length beyond the buffer shows under the sanitizer
    }
    volatile unsigned int sink = sum;
    (void)sink;
    delete[] bytes;
    std::remove(path.c_str());
    return 0;
}
