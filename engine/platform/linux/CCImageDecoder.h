#ifndef ENGINE_PLATFORM_LINUX_CCIMAGEDECODER_H
#define ENGINE_PLATFORM_LINUX_CCIMAGEDECODER_H

#include <cstddef>
#include <memory>

namespace engine {

// Pixels as the image decoders hand them over: RGBA, 8 bits per component, top row first.
struct DecodedPixels {
    std::unique_ptr<unsigned char[]> data;
    size_t width = 0;
    size_t height = 0;
    // The file carries alpha; its colours then come premultiplied. Without alpha every pixel's
    // alpha is 255.
    bool hasAlpha = false;
};

// Decodes a PNG, JPEG or TIFF file held in memory, recognising the kind from its first bytes.
// A truncated or corrupt file, an unknown kind or a size that CCImage refuses gives false.
bool decodeImageBytes(const unsigned char* bytes, size_t length, DecodedPixels& out);

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCIMAGEDECODER_H
