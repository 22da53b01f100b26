#include "Classes/ResourcesManager/PackageUnpacker.h"

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Classes/ResourcesManager/ResourcesManager.h"
#include "base/Utility.h"
#include "engine/platform/linux/CCFileSystem.h"

namespace {

const size_t kCopyBlock = 8192;
// Zip hosts whose member attributes carry Unix file types.
const int kZipHostUnix = 3;
const int kZipHostMac = 19;

// A 32-bit size of an entry that stands for the one in its zip64 record.
const unsigned long long kZip64Mark = 0xFFFFFFFF;
const unsigned kZip64RecordId = 0x0001;
const size_t kExtraRecordHeader = 4;
const size_t kZip64Field = 8;
// The largest extra field an entry may have: its length is a 16-bit field.
const size_t kMaxExtraField = 0xFFFF;
const uLong kStoredMethod = 0;
const uLong kEncryptedFlag = 1;

bool isLinkMember(const unz_file_info& info)
{
    const int host = static_cast<int>(info.version >> 8);
    const unsigned long type = (info.external_fa >> 16) & S_IFMT;
    return (host == kZipHostUnix || host == kZipHostMac) && type == S_IFLNK;
}

// An entry's true sizes.
struct MemberSizes {
    unsigned long long compressed = 0;
    unsigned long long uncompressed = 0;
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

// The sizes an entry states. The archive reader keeps a size whose 32-bit field is marked for
// zip64 as the mark itself, so the size is read from the entry's zip64 record, which holds, in
// order, only the fields so marked: the uncompressed size, then the compressed one. False when
// a marked size has no value there.
bool readMemberSizes(const unz_file_info& info, const unsigned char* extraField, size_t extraLength,
                     MemberSizes* sizes)
{
    sizes->uncompressed = info.uncompressed_size;
    sizes->compressed = info.compressed_size;
    const unsigned char* record = nullptr;
    size_t recordLength = 0;
    const bool found =
        findExtraRecord(extraField, extraLength, kZip64RecordId, &record, &recordLength);
    size_t used = 0;
    for (unsigned long long* size : {&sizes->uncompressed, &sizes->compressed}) {
        if (*size != kZip64Mark) {
            continue;
        }
        if (!found || recordLength - used < kZip64Field) {
            return false;
        }
        *size = readLittle(record + used, kZip64Field);
        used += kZip64Field;
    }
    return true;
}

// Unpacks an archive's last entry into an unfinished file beside the target, within a budget of
// unpacked bytes, and puts it in the target's place once it is whole. The archive reader reads
// the table of contents and checks the entry's own header; the entry's data is read here, from
// the package file within the sizes its entry states: the reader takes a size marked for zip64
// for the mark itself, and so would read such an entry's data past the end of the file.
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
        const Outcome scanned = goToLastEntry(global.number_entry);
        if (scanned != Outcome::Unpacked) {
            return scanned;
        }
        const std::string folder = ResourcesManager::dirname(m_target.c_str());
        if (!engine::ccIsDirectory(folder) && !ResourcesManager::createDirectory(folder.c_str())) {
            return refuse("the folder of the file cannot be made");
        }
        if (ResourcesManager::namesFolder(m_target)) {
            return ResourcesManager::createDirectory(m_target.c_str())
                       ? Outcome::Unpacked
                       : refuse("the folder it names cannot be made");
        }
        return finish(copyCurrentEntry());
    }

private:
    // Reads every entry's header in the table of contents, which costs no unpacking: no link
    // is allowed, and the entries' own sizes together must be within the budget (the last
    // one's data is held to its size while it is read, as an archive may state it falsely).
    // Leaves the last entry current, its header and sizes kept.
    Outcome goToLastEntry(uLong count)
    {
        unsigned long long budgetLeft = static_cast<unsigned long long>(std::max(0LL, m_budget));
        for (uLong index = 0; index < count; ++index) {
            if (stopRequested()) {
                return Outcome::Stopped;
            }
            unz_file_info info;
            if (!readInfo(&info) || (index + 1 < count && unzGoToNextFile(m_zip) != UNZ_OK)) {
                return refuse("the package's table of contents does not read");
            }
            if (isLinkMember(info)) {
                return refuse("the package holds a link");
            }
            MemberSizes sizes;
            if (!readMemberSizes(info, m_extraField.data(),
                                 std::min<size_t>(info.size_file_extra, m_extraField.size()),
                                 &sizes)) {
                return refuse(
                    "an entry marks a size for zip64 that its zip64 record does not hold");
            }
            if (sizes.uncompressed > budgetLeft) {
                return refuseSize();
            }
            budgetLeft -= sizes.uncompressed;
            m_entry = info;
            m_sizes = sizes;
        }
        return Outcome::Unpacked;
    }

    // The current entry's header, its extra field kept.
    bool readInfo(unz_file_info* info)
    {
        return unzGetCurrentFileInfo(m_zip, info, nullptr, 0, m_extraField.data(),
                                     m_extraField.size(), nullptr, 0) == UNZ_OK;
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

    Outcome copyCurrentEntry()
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

    // Opens the package file at the entry's data, once its own header agrees with its entry in
    // the table of contents and its compressed size lies within the file.
    Outcome findEntryData()
    {
        if ((m_entry.compression_method != kStoredMethod &&
             m_entry.compression_method != Z_DEFLATED) ||
            (m_entry.flag & kEncryptedFlag) != 0) {
            return refuse(
                "the package's data cannot be read (an unknown compression or an encryption)");
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) {
            return refuse(
                "the entry's own header does not read or disagrees with the table of contents");
        }
        const ZPOS64_T start = unzGetCurrentFileZStreamPos64(m_zip);
        unzCloseCurrentFile(m_zip);
        m_archive = std::fopen(m_archivePath.c_str(), "rb");
        if (m_archive == nullptr || fseeko(m_archive, 0, SEEK_END) != 0) {
            return refuse("the package file cannot be read");
        }
        const off_t length = ftello(m_archive);
        if (length < 0 || start > static_cast<unsigned long long>(length) ||
            m_sizes.compressed > static_cast<unsigned long long>(length) - start) {
            return refuse("the entry's data runs past the end of the package");
        }
        if (fseeko(m_archive, static_cast<off_t>(start), SEEK_SET) != 0) {
            return refuse("the package file cannot be read");
        }
        m_packedLeft = m_sizes.compressed;
        return Outcome::Unpacked;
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
        if (static_cast<unsigned long long>(m_written) > m_sizes.uncompressed) {
            return refuse("the package's data unpacks to more bytes than the " +
                          std::to_string(m_sizes.uncompressed) +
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
        if (static_cast<unsigned long long>(m_written) != m_sizes.uncompressed) {
            return refuse("the package's data unpacks to " + std::to_string(m_written) +
                          " bytes where its entry states " + std::to_string(m_sizes.uncompressed) +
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
    std::vector<unsigned char> m_extraField;
    unz_file_info m_entry{};
    MemberSizes m_sizes;
    // The package file, at the entry's data once it is found, and what is left of that data.
    std::FILE* m_archive = nullptr;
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
