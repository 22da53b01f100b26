// Feeds arbitrary bytes to the TMX map reader. The bytes up to the first zero byte are the map
// file; the rest is a tileset file "tiles.tsx" beside it, so that maps can name it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/tilemap_parallax_nodes/CCTMXObjectGroup.h"
#include "engine/tilemap_parallax_nodes/CCTMXXMLParser.h"

namespace {

// Builds the path once per process from the process id; mkdir runs once through the static
// initialiser, and the rmdir at exit is registered only if mkdir succeeded, which can empty the
// folder away since each run removes its two files.
const std::string& folder()
{
    static const std::string path = "/tmp/tmx-map-fuzz-" + std::to_string(getpid());
    static const bool made =
        ::mkdir(path.c_str(), 0700) == 0 && std::atexit([] { ::rmdir(folder().c_str()); }) == 0;
    (void)made;
    return path;
}

// A file that cannot be opened is skipped, and an empty part still leaves an empty file, so a map
// naming "tiles.tsx" always finds one when fopen succeeds.
void writeFile(const std::string& path, const uint8_t* bytes, size_t length)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        if (length > 0) {
            std::fwrite(bytes, 1, length, file);
        }
        std::fclose(file);
    }
}

// Reads every cell the reader promises, and cuts every tile out of every tileset.
unsigned int walk(engine::CCTMXMapInfo* info)
{
    unsigned int sum = 0;
    engine::CCArray* layers = info->getLayers();
    engine::CCArray* tilesets = info->getTilesets();
    for (unsigned int i = 0; i < layers->count(); ++i) {
        auto* layer = static_cast<engine::CCTMXLayerInfo*>(layers->objectAtIndex(i));
        if (layer->m_pTiles == nullptr) {
            continue;
        }
        const unsigned int cells = layer->cellCount();
        // Cutting tiles is capped at 4096 cells per layer, while the next loop reads every cell
        // cellCount reports, so a count larger than the tile buffer shows as an out-of-bounds
        // read.
        for (unsigned int cell = 0; cell < cells && cell < 4096; ++cell) {
            const unsigned int gid = layer->m_pTiles[cell];
            for (unsigned int t = 0; t < tilesets->count(); ++t) {
                auto* tileset = static_cast<engine::CCTMXTilesetInfo*>(tilesets->objectAtIndex(t));
                // Each tileset gets the same 256 by 256 image size before rectForGID, since no
                // image is loaded here.
                tileset->m_tImageSize = engine::CCSize(256, 256);
                sum += static_cast<unsigned int>(tileset->rectForGID(gid).origin.x);
            }
        }
        for (unsigned int cell = 0; cell < cells; ++cell) {
            sum += layer->m_pTiles[cell];
        }
    }
    engine::CCArray* groups = info->getObjectGroups();
    for (unsigned int i = 0; i < groups->count(); ++i) {
        sum +=
            static_cast<engine::CCTMXObjectGroup*>(groups->objectAtIndex(i))->getObjects()->count();
    }
    // The sum only gives the reads a use.
    return sum + info->getTileProperties()->count() + info->getProperties()->count();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 262144 bytes (1 << 18) are skipped.
    if (size > 1 << 18) {
        return 0;
    }
    size_t mapLength = 0;
    // For "ab\0cd", mapLength is 2 and tilesetStart is 3, so the tileset is "cd"; with no zero
    // byte, tilesetStart equals size and the tileset is empty.
    while (mapLength < size && data[mapLength] != 0) {
        ++mapLength;
    }
    const std::string mapPath = folder() + "/map.tmx";
    const std::string tilesetPath = folder() + "/tiles.tsx";
    writeFile(mapPath, data, mapLength);
    const size_t tilesetStart = mapLength < size ? mapLength + 1 : size;
    writeFile(tilesetPath, data + tilesetStart, size - tilesetStart);

    // Objects autoreleased while parsing are freed at the matching pop, so info must not be used
    // after it.
    engine::CCPoolManager::sharedPoolManager()->push();
    engine::CCTMXMapInfo* info = engine::CCTMXMapInfo::formatWithTMXFile(mapPath.c_str());
    if (info != nullptr) {
        // volatile keeps the walk from being dropped as unused.
        volatile unsigned int sum = walk(info);
        (void)sum;
    }
    engine::CCPoolManager::sharedPoolManager()->pop();
    std::remove(mapPath.c_str());
    std::remove(tilesetPath.c_str());
    return 0;
}
