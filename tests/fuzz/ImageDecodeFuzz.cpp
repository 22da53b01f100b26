// Feeds arbitrary bytes to the image decoders. The first byte picks the entry: even values the
// decoders that recognise the file kind from its bytes (PNG, JPEG, TIFF), odd values WebP.
#include <cstddef>
#include <cstdint>

#include "engine/platform/CCImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keeps every claimed size small enough for the fuzzer's memory limit.
    engine::CCImage::setMaxImageSide(1024);
    if (size < 2 || size > 1 << 20) {
        return 0;
    }
    const auto format = (data[0] & 1) ? engine::CCImage::kFmtWebp : engine::CCImage::kFmtPng;
    engine::CCImage image;
    if (image.initWithImageData(data + 1, static_cast<int>(size - 1), format)) {
        // Touch every decoded byte so that a short buffer shows up.
        unsigned int sum = 0;
        for (size_t i = 0; i < image.getDataLen(); ++i) {
            sum += image.getData()[i];
        }
        (void)sum;
    }
    return 0;
}
