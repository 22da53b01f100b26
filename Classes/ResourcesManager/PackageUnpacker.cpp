#include "Classes/ResourcesManager/PackageUnpacker.h"

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "engine/platform/linux/CCFileSystem.h"

namespace {

const size_t kCopyBlock = 8192;
// Zip hosts whose member attributes carry Unix file types.
const int kZipHostUnix = 3;
const int kZipHostMac = 19;

// A 32-bit figure of an entry that stands for the one in its zip64 record.
const unsigned long long kZip64Mark = 0xFFFFFFFF;
const unsigned kZip64RecordId = 0x0001;
const size_t kExtraRecordHeader = 4;
const size_t kZip64Field = 8;
// The largest name and extra field an entry may have: their lengths are 16-bit fields.
const size_t kMaxNameField = 0xFFFF;
const size_t kMaxExtraField = 0xFFFF;
const uLong kStoredMethod = 0;
const uLong kEncryptedFlag = 1;
// Set in a member's own header when its CRC and sizes follow its data instead.
const unsigned long long kDataDescriptorFlag = 8;

// An entry of the table of contents: its signature, and where the 32-bit place of its member's
// own header lies in its fixed part.
const unsigned long long kEntrySignature = 0x02014b50;
const size_t kEntryFixedPart = 46;
const size_t kEntryHeaderPlace = 42;

// A member's own header: its signature, and where its figures lie in its fixed part.
const unsigned long long kHeaderSignature = 0x04034b50;
const size_t kHeaderFixedPart = 30;
const size_t kHeaderFlags = 6;
const size_t kHeaderMethod = 8;
const size_t kHeaderCrc = 14;
const size_t kHeaderCompressed = 18;
const size_t kHeaderUncompressed = 22;
const size_t kHeaderNameLength = 26;
const size_t kHeaderExtraLength = 28;

bool isLinkMember(const unz_file_info& info)
{
    const int host = static_cast<int>(info.version >> 8);
    const unsigned long type = (info.external_fa >> 16) & S_IFMT;
    return (host == kZipHostUnix || host == kZipHostMac) && type == S_IFLNK;
}

// An entry's true figures.
struct EntryFigures {
    unsigned long long uncompressed = 0;
    unsigned long long compressed = 0;
    // Where its member's own header lies in the package file.
    unsigned long long headerPlace = 0;
};

unsigned long long readLittle(const unsigned char* bytes, size_t count)
{
    unsigned long long value = 0;
    for (size_t i = count; i > 0; --i) {
        value = value << 8 | bytes[i - 1];
    }
    return value;
}

// The record of that id in an extra field, each record's length bounded by what is left of the
// field (the archive states both): false when the field holds no such record whole.
bool findExtraRecord(const unsigned char* field, size_t length, unsigned id,
                     const unsigned char** record, size_t* recordLength)
{
    size_t at = 0;
    while (length - at >= kExtraRecordHeader) {
        const size_t dataLength = static_cast<size_t>(readLittle(field + at + 2, 2));
        if (dataLength > length - at - kExtraRecordHeader) {
            return false;
        }
        if (readLittle(field + at, 2) == id) {
            *record = field + at + kExtraRecordHeader;
            *recordLength = dataLength;
            return true;
        }
        at += kExtraRecordHeader + dataLength;
    }
    return false;
}

// The figures an entry states, given the 32-bit place of its header. The archive reader keeps
// a size whose 32-bit field is marked for zip64 as the mark itself, so each figure so marked is
// read from the entry's zip64 record, which holds, in order, only the fields so marked: the
// uncompressed size, the compressed size, the header's place (then the disk number, which an
// archive in one file has no use for). Null, or why a marked figure has no value there.
const char* readEntryFigures(const unz_file_info& info, unsigned long long headerPlace,
                             const unsigned char* extraField, size_t extraLength,
                             EntryFigures* figures)
{
    figures->uncompressed = info.uncompressed_size;
    figures->compressed = info.compressed_size;
    figures->headerPlace = headerPlace;
    const unsigned char* record = nullptr;
    size_t recordLength = 0;
    const bool found =
        findExtraRecord(extraField, extraLength, kZip64RecordId, &record, &recordLength);
    const char* const kNoSize =
        "an entry marks a size for zip64 that its zip64 record does not hold";
    const std::pair<unsigned long long*, const char*> marked[] = {
        {&figures->uncompressed, kNoSize},
        {&figures->compressed, kNoSize},
        {&figures->headerPlace,
         "an entry marks its header's place for zip64 that its zip64 record does not hold"},
    };
    size_t used = 0;
    for (const auto& figure : marked) {
        if (*figure.first != kZip64Mark) {
            continue;
        }
        if (!found || recordLength - used < kZip64Field) {
            return figure.second;
        }
        *figure.first = readLittle(record + used, kZip64Field);
        used += kZip64Field;
    }
    return nullptr;
}

// Unpacks an archive's last file entry into an unfinished file beside the target, within a
// budget of unpacked bytes, and puts it in the target's place once it is whole. A folder entry
// (its stored name ending in "/") is never unpacked into a file: packers commonly add them, in
// any order. The archive reader reads the table of contents; the rest is read here from the
// package file, the same way for every entry: the place of the entry's own header, which the
// reader does not give (nor apply when it is in zip64 form), that header, checked against the
// entry as the reader would check it, and the entry's data within the sizes its entry states
// (the reader takes a size marked for zip64 for the mark itself). The places are counted from
// the start of the file, so a package with bytes before its archive (a stub whose offsets were
// left unadjusted) is refused.
class Unpacking {
public:
    using Outcome = PackageUnpacker::Outcome;

    Unpacking(unzFile zip, const std::string& archivePath, const std::string& packageFile,
              const std::string& target, long long budget,
              const PackageUnpacker::StopRequest& stopRequested)
        : m_zip(zip),
          m_archivePath(archivePath),
          m_packageFile(packageFile),
          m_target(target),
          m_part(target + ResourcesManager::kUnfinishedSuffix),
          m_budget(budget),
          m_stopRequested(stopRequested),
          m_storedName(kMaxNameField + 1),
          m_extraField(kMaxExtraField)
    {
    }
    ~Unpacking()
    {
        if (m_archive != nullptr) {
            std::fclose(m_archive);
        }
    }
    Unpacking(const Unpacking&) = delete;
    Unpacking& operator=(const Unpacking&) = delete;

    Outcome unpack()
    {
        unz_global_info global;
        if (unzGetGlobalInfo(m_zip, &global) != UNZ_OK) {
            return refuse("the package's table of contents does not read");
        }
        if (global.number_entry == 0) {
            return Outcome::Unpacked;
        }
        if (global.number_entry > PackageUnpacker::kMaxEntries) {
            SDK_Log(
                "update: the package %s for %s: the package holds %lu entries, more than the %lu "
                "a package may hold; it is refused",
                m_packageFile.c_str(), m_target.c_str(),
                static_cast<unsigned long>(global.number_entry), PackageUnpacker::kMaxEntries);
            return Outcome::Refused;
        }
        if (!openArchive()) {
            return refuse("the package file cannot be read");
        }
        const Outcome scanned = findLastFileEntry(global.number_entry);
        if (scanned != Outcome::Unpacked) {
            return scanned;
        }
        if (ResourcesManager::namesFolder(m_target)) {
            return ResourcesManager::createDirectory(m_target.c_str())
                       ? Outcome::Unpacked
                       : refuse("the folder it names cannot be made");
        }
        if (!m_fileFound) {
            return refuse("the package holds only folder entries, no file");
        }
        const std::string folder = ResourcesManager::dirname(m_target.c_str());
        if (!engine::ccIsDirectory(folder) && !ResourcesManager::createDirectory(folder.c_str())) {
            return refuse("the folder of the file cannot be made");
        }
        return finish(copyFileEntry());
    }

private:
    // Reads every entry's header in the table of contents, which costs no unpacking: no link
    // is allowed, and the entries' own sizes together must be within the budget (the last
    // one's data is held to its size while it is read, as an archive may state it falsely).
    // Keeps the header and figures of the last file entry.
    Outcome findLastFileEntry(uLong count)
    {
        unsigned long long budgetLeft = static_cast<unsigned long long>(std::max(0LL, m_budget));
        for (uLong index = 0; index < count; ++index) {
            if (stopRequested()) {
                return Outcome::Stopped;
            }
            unz_file_info info;
            if ((index > 0 && unzGoToNextFile(m_zip) != UNZ_OK) || !readInfo(&info)) {
                return refuse("the package's table of contents does not read");
            }
            if (isLinkMember(info)) {
                return refuse("the package holds a link");
            }
            EntryFigures figures;
            const Outcome read = readFigures(info, &figures);
            if (read != Outcome::Unpacked) {
                return read;
            }
            if (figures.uncompressed > budgetLeft) {
                return refuseSize();
            }
            budgetLeft -= figures.uncompressed;
            if (!isFolderEntry(info)) {
                m_entry = info;
                m_figures = figures;
                m_fileFound = true;
            }
        }
        return Outcome::Unpacked;
    }

    // The current entry's figures, the place of its header read from its entry in the package
    // file, where the reader's own count of the table of contents places it.
    Outcome readFigures(const unz_file_info& info, EntryFigures* figures)
    {
        unsigned char entry[kEntryFixedPart];
        if (!readAt(unzGetOffset64(m_zip), entry, sizeof entry) ||
            readLittle(entry, 4) != kEntrySignature) {
            // The reader finds the table of contents by the end record, and so past any bytes
            // before the archive, which its places do not count.
            return refuse(
                "the package has bytes before its archive (its table of contents is "
                "not where the archive places it)");
        }
        const char* missing =
            readEntryFigures(info, readLittle(entry + kEntryHeaderPlace, 4), m_extraField.data(),
                             std::min<size_t>(info.size_file_extra, m_extraField.size()), figures);
        return missing == nullptr ? Outcome::Unpacked : refuse(missing);
    }

    // The current entry's header, its stored name and extra field kept.
    bool readInfo(unz_file_info* info)
    {
        return unzGetCurrentFileInfo(m_zip, info, m_storedName.data(), m_storedName.size(),
                                     m_extraField.data(), m_extraField.size(), nullptr,
                                     0) == UNZ_OK;
    }

    bool isFolderEntry(const unz_file_info& info) const
    {
        const size_t length = std::min<size_t>(info.size_filename, kMaxNameField);
        return ResourcesManager::namesFolder(std::string(m_storedName.data(), length));
    }

    bool stopRequested() const { return m_stopRequested && m_stopRequested(m_written); }

    Outcome refuse(const std::string& why) const
    {
        SDK_Log("update: the package %s for %s: %s; it is refused", m_packageFile.c_str(),
                m_target.c_str(), why.c_str());
        return Outcome::Refused;
    }

    Outcome refuseSize() const
    {
        SDK_Log(
            "update: the package %s for %s: the package unpacks to more than %lld bytes (its "
            "bound, or the free space it may take); it is refused",
            m_packageFile.c_str(), m_target.c_str(), m_budget);
        return Outcome::Refused;
    }

    Outcome copyFileEntry()
    {
        const Outcome found = findEntryData();
        if (found != Outcome::Unpacked) {
            return found;
        }
        std::FILE* out = engine::ccCreateFileForWriting(m_part, ResourcesManager::kFileMode);
        if (out == nullptr) {
            return refuse("the unpacked file cannot be created");
        }
        Outcome outcome =
            m_entry.compression_method == Z_DEFLATED ? inflateBlocks(out) : copyStoredBlocks(out);
        if (std::fclose(out) != 0 && outcome == Outcome::Unpacked) {
            outcome = refuse("the unpacked file cannot be written");
        }
        return outcome == Outcome::Unpacked ? checkAgainstEntry() : outcome;
    }

    // Puts the package file at the entry's data, once its own header is where its entry places
    // it and agrees with it, and its compressed size lies within the file.
    Outcome findEntryData()
    {
        if ((m_entry.compression_method != kStoredMethod &&
             m_entry.compression_method != Z_DEFLATED) ||
            (m_entry.flag & kEncryptedFlag) != 0) {
            return refuse(
                "the package's data cannot be read (an unknown compression or an encryption)");
        }
        unsigned char header[kHeaderFixedPart];
        if (m_figures.headerPlace > m_archiveLength ||
            m_archiveLength - m_figures.headerPlace < sizeof header) {
            return refuse("the entry's own header lies past the end of the package");
        }
        if (!readAt(m_figures.headerPlace, header, sizeof header)) {
            return refuse("the package file cannot be read");
        }
        if (readLittle(header, 4) != kHeaderSignature) {
            return refuse("there is no entry header at the place the table of contents gives");
        }
        if (!agreesWithEntry(header)) {
            return refuse("the entry's own header disagrees with the table of contents");
        }
        const unsigned long long start = m_figures.headerPlace + sizeof header +
                                         readLittle(header + kHeaderNameLength, 2) +
                                         readLittle(header + kHeaderExtraLength, 2);
        if (start > m_archiveLength || m_figures.compressed > m_archiveLength - start) {
            return refuse("the entry's data runs past the end of the package");
        }
        if (fseeko(m_archive, static_cast<off_t>(start), SEEK_SET) != 0) {
            return refuse("the package file cannot be read");
        }
        m_packedLeft = m_figures.compressed;
        return Outcome::Unpacked;
    }

    // The checks the archive reader makes of a member's own header before it reads its data:
    // the entry's compression and name length, and its CRC and sizes unless they follow the
    // data (a size marked for zip64 stands for the one in the header's own zip64 record, which
    // the data is held to anyway).
    bool agreesWithEntry(const unsigned char* header) const
    {
        const auto sameSize = [](unsigned long long stated, unsigned long long size) {
            return stated == kZip64Mark || stated == size;
        };
        const bool described = (readLittle(header + kHeaderFlags, 2) & kDataDescriptorFlag) != 0;
        return readLittle(header + kHeaderMethod, 2) == m_entry.compression_method &&
               readLittle(header + kHeaderNameLength, 2) == m_entry.size_filename &&
               (described ||
                (readLittle(header + kHeaderCrc, 4) == m_entry.crc &&
                 sameSize(readLittle(header + kHeaderCompressed, 4), m_figures.compressed) &&
                 sameSize(readLittle(header + kHeaderUncompressed, 4), m_figures.uncompressed)));
    }

    // Opens the package file, its length kept.
    bool openArchive()
    {
        m_archive = std::fopen(m_archivePath.c_str(), "rb");
        if (m_archive == nullptr || fseeko(m_archive, 0, SEEK_END) != 0) {
            return false;
        }
        const off_t length = ftello(m_archive);
        m_archiveLength = static_cast<unsigned long long>(std::max<off_t>(0, length));
        return length >= 0;
    }

    // Reads that many bytes of the package file from a place within it.
    bool readAt(unsigned long long place, unsigned char* bytes, size_t count)
    {
        return place <= m_archiveLength &&
               fseeko(m_archive, static_cast<off_t>(place), SEEK_SET) == 0 &&
               std::fread(bytes, 1, count, m_archive) == count;
    }

    // Reads the entry's data on, never past its compressed size; 0 when the file ends short of
    // it or fails.
    size_t readPacked(unsigned char* buffer, size_t capacity)
    {
        const size_t wanted =
            static_cast<size_t>(std::min<unsigned long long>(capacity, m_packedLeft));
        const size_t got = std::fread(buffer, 1, wanted, m_archive);
        m_packedLeft -= got;
        return got;
    }

    Outcome copyStoredBlocks(std::FILE* out)
    {
        unsigned char block[kCopyBlock];
        for (;;) {
            if (stopRequested()) {
                return Outcome::Stopped;
            }
            if (m_packedLeft == 0) {
                return Outcome::Unpacked;
            }
            const size_t got = readPacked(block, sizeof block);
            if (got == 0) {
                return refuse("the package file cannot be read");
            }
            const Outcome written = write(out, block, got);
            if (written != Outcome::Unpacked) {
                return written;
            }
        }
    }

    Outcome inflateBlocks(std::FILE* out)
    {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            return refuse("the package's data cannot be inflated (no memory for it)");
        }
        const Outcome outcome = inflateInto(&stream, out);
        inflateEnd(&stream);
        return outcome;
    }

    // The deflate stream must end exactly where the entry's compressed size does. Each turn
    // consumes packed bytes or writes unpacked ones, or ends: zlib reports a turn that can do
    // neither, which the next turn judges once the stop request is asked.
    Outcome inflateInto(z_stream* stream, std::FILE* out)
    {
        unsigned char packed[kCopyBlock];
        unsigned char unpacked[kCopyBlock];
        int status = Z_OK;
        for (;;) {
            if (stopRequested()) {
                return Outcome::Stopped;
            }
            if (status == Z_STREAM_END) {
                return stream->avail_in == 0 && m_packedLeft == 0
                           ? Outcome::Unpacked
                           : refuse("the package's data ends before its stated compressed size");
            }
            if (status == Z_BUF_ERROR) {
                return refuse("the package's data does not end within its stated compressed size");
            }
            if (stream->avail_in == 0 && m_packedLeft > 0) {
                const size_t got = readPacked(packed, sizeof packed);
                if (got == 0) {
                    return refuse("the package file cannot be read");
                }
                stream->next_in = packed;
                stream->avail_in = static_cast<uInt>(got);
            }
            stream->next_out = unpacked;
            stream->avail_out = sizeof unpacked;
            status = inflate(stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                return refuse("the package's data does not inflate");
            }
            const Outcome written = write(out, unpacked, sizeof unpacked - stream->avail_out);
            if (written != Outcome::Unpacked) {
                return written;
            }
        }
    }

    // The entry's stated size is within the budget, and its bytes are held to it, so that a
    // package stating little may not fill the disk before its CRC fails.
    Outcome write(std::FILE* out, const unsigned char* bytes, size_t count)
    {
        m_written += static_cast<long long>(count);
        if (static_cast<unsigned long long>(m_written) > m_figures.uncompressed) {
            return refuse("the package's data unpacks to more bytes than the " +
                          std::to_string(m_figures.uncompressed) +
                          " its entry states (damaged on the way or on the server)");
        }
        if (std::fwrite(bytes, 1, count, out) != count) {
            return refuse("the unpacked file cannot be written");
        }
        m_crc = crc32(m_crc, bytes, static_cast<uInt>(count));
        return Outcome::Unpacked;
    }

    // The bytes written are checked against the entry, so that none unchecked take the target's
    // place: a deflate stream, or a stored entry's compressed size, may end anywhere, whatever
    // uncompressed size and CRC the entry states.
    Outcome checkAgainstEntry() const
    {
        if (static_cast<unsigned long long>(m_written) != m_figures.uncompressed) {
            return refuse("the package's data unpacks to " + std::to_string(m_written) +
                          " bytes where its entry states " +
                          std::to_string(m_figures.uncompressed) +
                          " (damaged on the way or on the server)");
        }
        if (m_crc != m_entry.crc) {
            return refuse(
                "the package's bytes fail their CRC check (damaged on the way or on the server)");
        }
        return Outcome::Unpacked;
    }

    // Puts the unpacked file in the target's place, or removes it when it is not whole.
    Outcome finish(Outcome copied)
    {
        if (copied == Outcome::Unpacked && engine::ccRenameFile(m_part, m_target)) {
            return copied;
        }
        engine::ccRemoveFile(m_part);
        return copied == Outcome::Unpacked ? refuse("the unpacked file cannot take its place")
                                           : copied;
    }

    unzFile m_zip;
    const std::string m_archivePath;
    const std::string m_packageFile;
    const std::string m_target;
    const std::string m_part;
    const long long m_budget;
    const PackageUnpacker::StopRequest& m_stopRequested;
    // Of the entry whose header was read last.
    std::vector<char> m_storedName;
    std::vector<unsigned char> m_extraField;
    // The last file entry's, once one is found.
    bool m_fileFound = false;
    unz_file_info m_entry{};
    EntryFigures m_figures;
    // The package file, at the entry's data once it is found, and what is left of that data.
    std::FILE* m_archive = nullptr;
    unsigned long long m_archiveLength = 0;
    unsigned long long m_packedLeft = 0;
    long long m_written = 0;
    // Of the bytes written so far.
    uLong m_crc = crc32(0, nullptr, 0);
};

}  // namespace

PackageUnpacker::Outcome PackageUnpacker::unpack(const std::string& archivePath,
                                                 const std::string& packageFile,
                                                 const std::string& target, long long maxBytes,
                                                 const StopRequest& stopRequested)
{
    unzFile zip = unzOpen(archivePath.c_str());
    if (zip == nullptr) {
        SDK_Log("update: the package %s for %s: the package is not a zip archive; it is refused",
                packageFile.c_str(), target.c_str());
        return Outcome::Refused;
    }
    const Outcome outcome =
        Unpacking(zip, archivePath, packageFile, target, maxBytes, stopRequested).unpack();
    unzClose(zip);
    return outcome;
}
