// Feeds arbitrary bytes to the readers of compressed data. The first byte picks the reader:
// 0 zlib or gzip in memory, 1 a CCZ container, 2 a gzip file, 3 base64 text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/support/base64.h"
#include "engine/support/zip_support/ZipUtils.h"

namespace {

// Reads every byte handed out, so that a length beyond the buffer shows up under the sanitizer;
// the sum goes to a volatile so that an optimising build keeps the reads.
void touch(const unsigned char* bytes, int length)
{
    unsigned int sum = 0;
    for (int i = 0; i < length; ++i) {
        sum += bytes[i];
    }
    static volatile unsigned int sink;
    sink = sink + sum;
}

void inflateGZipFile(const unsigned char* bytes, size_t length)
{
    static const std::string path = "/tmp/compressed-file-fuzz-" + std::to_string(getpid()) + ".gz";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return;
    }
    std::fwrite(bytes, 1, length, file);
    std::fclose(file);
    unsigned char* out = nullptr;
    const int inflated = engine::ZipUtils::ccInflateGZipFile(path.c_str(), &out);
    if (inflated > 0) {
        touch(out, inflated);
    }
    std::free(out);
    std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 20) {
        return 0;
    }
    const unsigned char* body = data + 1;
    const size_t length = size - 1;
    unsigned char* out = nullptr;
    int produced = 0;
    switch (data[0] % 4) {
        case 0:
            produced = engine::ZipUtils::ccInflateMemoryWithHint(
                body, static_cast<unsigned int>(length), &out, 4096);
            break;
        case 1: {
            engine::ZipUtils::ccSetPvrEncryptionKey(0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210);
            std::vector<unsigned char> container(body, body + length);
            produced =
                engine::ZipUtils::ccInflateCCZBuffer(container.data(), container.size(), &out);
            break;
        }
        case 2:
            inflateGZipFile(body, length);
            break;
        default:
            produced = engine::base64Decode(body, static_cast<unsigned int>(length), &out);
            break;
    }
    if (produced > 0) {
        touch(out, produced);
    }
    std::free(out);
    return 0;
}
