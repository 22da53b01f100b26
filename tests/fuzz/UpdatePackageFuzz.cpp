// Feeds arbitrary bytes as an update package to the updater's unpacking, bounded to 64 KB of
// unpacked bytes. A package it accepts leaves the target within the bound, holding bytes of the
// length and CRC-32 that the archive's last file entry states (a folder entry, its stored name
// ending in "/", never is the content), whose own header lies where the entry places it; one it
// refuses leaves nothing at the target; neither leaves a partial file.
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
#include <vector>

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

// What the archive's last file entry states: its CRC-32, its uncompressed size and the place of
// its member's own header.
struct StatedEntry {
    uLong crc = 0;
    unsigned long long size = 0;
    unsigned long long headerPlace = 0;
};

unsigned long long readLittle(const std::string& bytes, size_t at, size_t count)
{
    unsigned long long value = 0;
    for (size_t i = count; i > 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

// The figures of the extra field's zip64 record, in order, as many as it holds whole: the
// uncompressed size, the compressed size and the header's place, each only when its 32-bit
// field is marked (0xFFFFFFFF).
std::vector<unsigned long long> zip64Figures(const std::string& extra)
{
    size_t at = 0;
    while (extra.size() - at >= 4) {
        const size_t length = std::min<size_t>(readLittle(extra, at + 2, 2), extra.size() - at - 4);
        if (readLittle(extra, at, 2) == 1) {
            std::vector<unsigned long long> figures;
            for (size_t field = 0; field + 8 <= length; field += 8) {
                figures.push_back(readLittle(extra, at + 4 + field, 8));
            }
            return figures;
        }
        at += 4 + length;
    }
    return {};
}

// The last file entry (its stored name not ending in "/") as the archive's table of contents
// states it, read here apart from the unpacker (the archive reader gives a figure in zip64 form
// as its mark, and the header's place not at all: it is read from the entry, where the reader's
// count of the table places it); false when the archive has no file entry or its table does not
// read.
bool readLastFileEntry(const std::string& archive, const std::string& bytes, StatedEntry* stated)
{
    unzFile zip = unzOpen(archive.c_str());
    if (zip == nullptr) {
        return false;
    }
    unz_global_info global;
    bool read = unzGetGlobalInfo(zip, &global) == UNZ_OK;
    bool found = false;
    unz_file_info entry;
    unsigned long long entryPlace = 0;
    std::string name(0x10000, '\0');
    std::string extraField(0xFFFF, '\0');
    std::string extra;
    for (uLong index = 0; read && index < global.number_entry; ++index) {
        unz_file_info info;
        read = (index == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip)) == UNZ_OK &&
               unzGetCurrentFileInfo(zip, &info, &name[0], name.size(), &extraField[0],
                                     extraField.size(), nullptr, 0) == UNZ_OK;
        if (read && (info.size_filename == 0 || name[info.size_filename - 1] != '/')) {
            found = true;
            entry = info;
            entryPlace = unzGetOffset64(zip);
            extra = extraField.substr(0, info.size_file_extra);
        }
    }
    unzClose(zip);
    const size_t kEntryFixedPart = 46, kEntryHeaderPlace = 42;
    if (!read || !found || entryPlace > bytes.size() ||
        bytes.size() - entryPlace < kEntryFixedPart) {
        return false;
    }
    const std::vector<unsigned long long> figures = zip64Figures(extra);
    size_t next = 0;
    const auto figure = [&figures, &next](unsigned long long field) {
        return field == 0xFFFFFFFF && next < figures.size() ? figures[next++] : field;
    };
    stated->crc = entry.crc;
    stated->size = figure(entry.uncompressed_size);
    figure(entry.compressed_size);
    stated->headerPlace = figure(readLittle(bytes, entryPlace + kEntryHeaderPlace, 4));
    return true;
}

// Whether a member's own header lies at that place.
bool headerAt(const std::string& bytes, unsigned long long place)
{
    return place <= bytes.size() && bytes.compare(place, 4, "PK\x03\x04") == 0;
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
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (written && (!readLastFileEntry(archive, bytes, &entry) || !matchesEntry(target, entry) ||
                    !headerAt(bytes, entry.headerPlace))) {
        std::abort();
    }
    fuzzing::clearFolder();
    return 0;
}
