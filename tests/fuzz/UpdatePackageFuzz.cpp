// Feeds arbitrary bytes as an update package to the updater's unpacking, bounded to 64 KB of
// unpacked bytes. A package it accepts leaves the target within the bound, holding bytes of the
// length and CRC-32 that the archive's last entry states; one it refuses leaves nothing at the
// target; neither leaves a partial file.
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/ResourcesManager/PackageUnpacker.h"
#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "engine/platform/CCCommon.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

const long long kBound = 64 * 1024;

bool exists(const std::string& path, struct stat* info)
{
    return ::lstat(path.c_str(), info) == 0;
}

// What the archive's last entry states: its CRC-32 and its uncompressed size.
struct StatedEntry {
    uLong crc = 0;
    unsigned long long size = 0;
};

// The size in a zip64 record of the extra field, which gives the uncompressed size first when
// it is marked (0xFFFFFFFF); the mark itself when there is none.
unsigned long long zip64Size(const std::string& extra, unsigned long long marked)
{
    size_t at = 0;
    while (extra.size() - at >= 4) {
        const auto byte = [&extra](size_t i) {
            return static_cast<unsigned long long>(static_cast<unsigned char>(extra[i]));
        };
        const size_t length = byte(at + 2) | byte(at + 3) << 8;
        if (byte(at) == 1 && byte(at + 1) == 0 && length >= 8 && extra.size() - at - 4 >= 8) {
            unsigned long long size = 0;
            for (size_t i = 8; i > 0; --i) {
                size = size << 8 | byte(at + 3 + i);
            }
            return size;
        }
        at += 4 + std::min(length, extra.size() - at - 4);
    }
    return marked;
}

// The last entry as the archive's table of contents states it, read here apart from the
// unpacker (the archive reader gives a size in zip64 form as its mark); false when the archive
// has no entry or its table does not read.
bool readLastEntry(const std::string& archive, StatedEntry* stated)
{
    unzFile zip = unzOpen(archive.c_str());
    if (zip == nullptr) {
        return false;
    }
    unz_global_info global;
    bool read = unzGetGlobalInfo(zip, &global) == UNZ_OK && global.number_entry > 0 &&
                unzGoToFirstFile(zip) == UNZ_OK;
    for (uLong index = 1; read && index < global.number_entry; ++index) {
        read = unzGoToNextFile(zip) == UNZ_OK;
    }
    unz_file_info entry;
    std::string extra(0xFFFF, '\0');
    read = read && unzGetCurrentFileInfo(zip, &entry, nullptr, 0, &extra[0], extra.size(), nullptr,
                                         0) == UNZ_OK;
    unzClose(zip);
    if (read) {
        extra.resize(std::min<size_t>(entry.size_file_extra, extra.size()));
        stated->crc = entry.crc;
        stated->size = entry.uncompressed_size == 0xFFFFFFFF
                           ? zip64Size(extra, entry.uncompressed_size)
                           : entry.uncompressed_size;
    }
    return read;
}

// Whether the file holds as many bytes as the entry states, with its CRC-32.
bool matchesEntry(const std::string& path, const StatedEntry& entry)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size()));
    return bytes.size() == entry.size && crc == entry.crc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    engine::ccSetLogReceiver([](const std::string&) {});
    fuzzing::clearFolder();
    const std::string archive = fuzzing::writeFile("package.zip", data, size);
    const std::string target = fuzzing::folder() + "/res/table/x.txt";
    const bool unpacked = PackageUnpacker::unpack(archive, "package.zip", target, kBound) ==
                          PackageUnpacker::Outcome::Unpacked;

    struct stat info {};
    if (exists(target + ResourcesManager::kUnfinishedSuffix, &info)) {
        std::abort();
    }
    const bool written = exists(target, &info);
    if (written && (!unpacked || !S_ISREG(info.st_mode) || info.st_size > kBound)) {
        std::abort();
    }
    StatedEntry entry;
    if (written && (!readLastEntry(archive, &entry) || !matchesEntry(target, entry))) {
        std::abort();
    }
    fuzzing::clearFolder();
    return 0;
}
