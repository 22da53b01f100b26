#ifndef CLASSES_RESOURCESMANAGER_PACKAGEUNPACKER_H
#define CLASSES_RESOURCESMANAGER_PACKAGEUNPACKER_H

#include <functional>
#include <string>

// Unpacks a downloaded update package into the resource the version list names. The archive
// reader reads the package's table of contents; the entry's own header and data are read and
// checked here.
class PackageUnpacker {
public:
    enum class Outcome {
        Unpacked,
        Refused,  // logged with the reason
        Stopped,  // a stop was requested
    };
    // Asked before each block an unpacking writes, with the bytes it has written; true stops it.
    using StopRequest = std::function<bool(long long unpackedBytes)>;

    // Entries a package may hold. A package carries one file, so this is far beyond any real
    // one; it bounds the work an archive of countless empty entries asks for.
    static constexpr unsigned long kMaxEntries = 1000;

    // Unpacks the archive's last file entry to the target path: the version list decides where
    // the content goes, so each file entry would overwrite the one before and only the last
    // one's content stays; a folder entry (its stored name ending in "/") never becomes the
    // content. A target ending in "/" is made as a folder. The target's folder is made when
    // missing. Refused when the archive does not read, holds more than kMaxEntries entries or a
    // link, its entries together state more than maxBytes (a figure in zip64 form, a size or the
    // place of the entry's own header, is read from the entry's zip64 record), it has bytes
    // before it, it holds folder entries but no file entry for a target that names a file, or
    // the last file entry's own header is not at its place or disagrees with its entry,
    // its data runs past the end of the file or does not inflate to the end of its stated
    // compressed size, or it unpacks to bytes whose count or CRC-32 differ from what it states;
    // stopped when the stop request says so. Either way the target is untouched and no
    // unfinished file is left. The package file's name (as the version list gives it) and the
    // target name the package in the log.
    static Outcome unpack(const std::string& archivePath, const std::string& packageFile,
                          const std::string& target, long long maxBytes,
                          const StopRequest& stopRequested = StopRequest());
};

#endif
