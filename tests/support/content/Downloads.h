#ifndef TESTS_SUPPORT_CONTENT_DOWNLOADS_H
#define TESTS_SUPPORT_CONTENT_DOWNLOADS_H

#include <string>
#include <vector>

namespace contentkit {

// What the game fetches over HTTP: resource version lists, update archives and the server list.

// One line of a resource version list: the resource's path, its version and its package file.
struct VersionEntry {
    std::string name;
    std::string version;
    std::string file;
};

// The text of a version list: "name TAB version TAB file" lines ending in LF.
std::string VersionList(const std::vector<VersionEntry>& entries);

// A zip archive holding one entry with the bytes (the updater unpacks it to the path its version
// list names); empty on failure.
std::string UpdateArchive(const std::string& entryName, const std::string& bytes);

// How a member's bytes are kept: deflated; deflated in blocks left uncompressed, so that the bytes
// stand in the archive as they are and a test may damage one without breaking the deflate stream;
// or stored without deflating.
enum class Packing { Deflated, DeflatedUncompressed, Stored };

// One member of an archive: a file with the bytes, or a symbolic link whose target the bytes
// name (stored as Unix does).
struct ArchiveMember {
    std::string name;
    std::string bytes;
    bool link = false;
    Packing packing = Packing::Deflated;
};

// A zip archive holding the members in order; empty on failure.
std::string UpdateArchive(const std::vector<ArchiveMember>& members);

// One game zone of the server list.
struct ServerEntry {
    int id;
    std::string name;  // UTF-8 here; stored in GBK as the server sends it
    int state = 0;     // 0 normal, 1 full, 2 under maintenance
    std::string address = "127.0.0.1";
    int port = 0;
};

// The server list JSON: one member per zone, named by its id, holding name, state, address and
// port as strings in this order.
std::string ServerList(const std::vector<ServerEntry>& servers);

// A silent mono 16-bit PCM WAV file of the given length.
std::string SilentWav(int milliseconds = 100, int sampleRate = 22050);
// A silent MP3 file: mono frames of 32 kbit/s at 44.1 kHz whose side information and data are all
// zero, which a decoder plays as silence; about 26 ms a frame.
std::string SilentMp3(int frames = 40);

}  // namespace contentkit

#endif
