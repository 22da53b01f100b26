// Feeds arbitrary bytes to both PVR header readers and checks that every level they accept lies
// inside the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/textures/CCTexturePVR.h"

namespace {

void checkLevels(const engine::CCTexturePVR& loader, const uint8_t* data, size_t size)
{
    const uint8_t* end = data + size;
    for (unsigned int i = 0; i < loader.getNumberOfMipmaps(); ++i) {
        const engine::ccPVRMipmap& level = loader.getMipmap(i);
        if (level.address < data || level.address > end ||
            level.len > static_cast<size_t>(end - level.address)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    engine::CCTexturePVR* loader = new engine::CCTexturePVR();
    if (loader->unpackPVRv2Data(data, size)) {
        checkLevels(*loader, data, size);
    }
    if (loader->unpackPVRv3Data(data, size)) {
        checkLevels(*loader, data, size);
    }
    loader->release();
    return 0;
}
