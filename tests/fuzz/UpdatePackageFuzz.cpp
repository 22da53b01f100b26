// Feeds arbitrary bytes as an update package to the updater's unpacking, bounded to 64 KB of
// unpacked bytes. A package it accepts leaves the target within the bound, holding bytes of the
// length and CRC-32 that the archive's last entry states; one it refuses leaves nothing at the
// target; neither leaves a partial file.
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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

// The last entry's header as the archive's table of contents states it, read here apart from
// the unpacker; false when the archive has no entry or its table does not read.
bool readLastEntry(const std::string& archive, unz_file_info* entry)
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
    read = read && unzGetCurrentFileInfo(zip, entry, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
    unzClose(zip);
    return read;
}

// Whether the file holds as many bytes as the entry states, with its CRC-32.
bool matchesEntry(const std::string& path, const unz_file_info& entry)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size()));
    return bytes.size() == entry.uncompressed_size && crc == entry.crc;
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
    const bool unpacked = ResourcesManager::unpackPackage(archive, "package.zip", target, kBound) ==
                          ResourcesManager::UnpackOutcome::Unpacked;

    struct stat info {};
    if (exists(target + ResourcesManager::kUnfinishedSuffix, &info)) {
        std::abort();
    }
    const bool written = exists(target, &info);
    if (written && (!unpacked || !S_ISREG(info.st_mode) || info.st_size > kBound)) {
        std::abort();
    }
    unz_file_info entry;
    if (written && (!readLastEntry(archive, &entry) || !matchesEntry(target, entry))) {
        std::abort();
    }
    fuzzing::clearFolder();
    return 0;
}
