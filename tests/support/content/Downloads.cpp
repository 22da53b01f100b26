/*
 * Builds the bytes the game downloads in tests: tab-separated version lists, zip update archives,
 * a JSON server list with GBK names, and silent WAV and MP3 files. Archives are written through
 * minizip into a temporary file and read back. Every builder returns its finished bytes as a
 * string and keeps no state between calls.
 */
#include "tests/support/content/Downloads.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/tables/TableTree.h"

namespace contentkit {

namespace {

// A JSON string literal: quotes, backslashes and control bytes escaped, other bytes as they are.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    // Bytes are read as unsigned so that values of 0x80 and above, such as GBK bytes, fail the
    // control test and pass through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// Appends the low bytes of value, least significant first, as RIFF requires; 16 with two bytes
// gives 0x10 0x00.
void Little(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::string VersionList(const std::vector<VersionEntry>& entries)
{
    std::string text;
    for (const VersionEntry& entry : entries) {
        text += entry.name + "\t" + entry.version + "\t" + entry.file + "\n";
    }
    return text;
}

std::string UpdateArchive(const std::string& entryName, const std::string& bytes)
{
    return UpdateArchive(std::vector<ArchiveMember>{{entryName, bytes}});
}

std::string UpdateArchive(const std::vector<ArchiveMember>& members)
{
    // The zip writer works on files: build the archive in a private temporary file.
    char path[] = "/tmp/ravlin-archive-XXXXXX";
    // mkstemp creates a uniquely named file. Its descriptor is closed at once because zipOpen
    // reopens the file by path.
    const int descriptor = ::mkstemp(path);
    if (descriptor < 0) {
        return std::string();
    }
    ::close(descriptor);
    bool ok = false;
    if (zipFile zip = zipOpen(path, APPEND_STATUS_CREATE)) {
        ok = true;
        for (const ArchiveMember& member : members) {
            zip_fileinfo info{};
            // A link is told by its Unix file type in the high half of the external attributes,
            // read only from archives made on Unix.
            const uLong unixHost = 3;
            // 0120777 is a symbolic link with all permissions and 0100644 a regular rw-r--r--
            // file. Shifted 16 bits, they fill the high half.
            info.external_fa = (member.link ? 0120777ul : 0100644ul) << 16;
            const int method = member.packing == Packing::Stored ? 0 : Z_DEFLATED;
            // DeflatedUncompressed keeps the deflate method at level zero, which writes stored
            // deflate blocks. Stored sets the method to 0, so no deflate stream exists at all.
            const int level =
                member.packing == Packing::Deflated ? Z_DEFAULT_COMPRESSION : Z_NO_COMPRESSION;
            // Once ok is false, the && chain skips every later member. The version-made-by value
            // puts host 3 in the high byte beside format version 20.
            ok = ok &&
                 zipOpenNewFileInZip4(zip, member.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                      Z_DEFAULT_STRATEGY, nullptr, 0, (unixHost << 8) | 20,
                                      0) == ZIP_OK &&
                 zipWriteInFileInZip(zip, member.bytes.data(),
                                     static_cast<unsigned>(member.bytes.size())) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        // The archive is closed even after a member failed. The result counts only if every member
        // and the close succeeded.
        ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    }
    std::string archive;
    if (ok) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        archive = content.str();
    }
    // The temporary file is removed on every path after mkstemp succeeds.
    std::remove(path);
    return archive;
}

std::string ServerList(const std::vector<ServerEntry>& servers)
{
    std::string text = "{";
    for (size_t i = 0; i < servers.size(); ++i) {
        const ServerEntry& server = servers[i];
        text += (i == 0 ? "\n  " : ",\n  ") + Quoted(std::to_string(server.id)) + ": {" +
                "\"name\": " + Quoted(tablefixture::Gbk(server.name)) +
                ", \"state\": " + Quoted(std::to_string(server.state)) +
                ", \"ip\": " + Quoted(server.address) +
                ", \"port\": " + Quoted(std::to_string(server.port)) + "}";
    }
    return text + "\n}\n";
}

std::string SilentWav(int milliseconds, int sampleRate)
{
    // With the defaults, 100 ms at 22050 Hz gives 2205 samples and 4410 data bytes, two per 16-bit
    // sample.
    const uint32_t samples = static_cast<uint32_t>(sampleRate) * milliseconds / 1000;
    const uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size counts everything after its own field: 36 header bytes plus the data, 4446
    // with the defaults.
    Little(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    Little(wav, 16, 4);
    Little(wav, 1, 2);  // PCM
    Little(wav, 1, 2);  // mono
    Little(wav, static_cast<uint32_t>(sampleRate), 4);
    Little(wav, static_cast<uint32_t>(sampleRate) * 2, 4);
    Little(wav, 2, 2);
    Little(wav, 16, 2);
    wav += "data";
    Little(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

std::string SilentMp3(int frames)
{
    // Sync, MPEG-1 layer III without CRC; 32 kbit/s, 44.1 kHz, no padding; mono.
    const char header[] = {'\xFF', '\xFB', '\x10', '\xC0'};
    // 144 x bit rate / sample rate bytes, the header's four included.
    const size_t frameBytes = 144 * 32000 / 44100;
    // Each frame is 104 bytes, 4608000 / 44100 rounded down: the four header bytes and 100 zero
    // bytes.
    std::string mp3;
    for (int i = 0; i < frames; ++i) {
        mp3.append(header, sizeof header);
        mp3.append(frameBytes - sizeof header, '\0');
    }
    return mp3;
}

}  // namespace contentkit
