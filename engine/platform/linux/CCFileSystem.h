#ifndef ENGINE_PLATFORM_LINUX_CCFILESYSTEM_H
#define ENGINE_PLATFORM_LINUX_CCFILESYSTEM_H

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace engine {

// Small file-system services shared by the file utilities and the settings store.

// Writes the bytes to a temporary file in the target's folder, flushes them to disk and renames
// the file over the target, so that a reader sees either the old or the new content, never a
// mix. The file gets the given mode. True only when every step succeeded; a failed write leaves
// the target untouched and no temporary file behind.
bool ccWriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode);

// Removes the temporary files that ccWriteFileAtomically(path, ...) leaves behind when the
// process dies between creating one and renaming it. Only names of that exact form are touched.
void ccRemoveStaleTemporaryFiles(const std::string& path);

// Creates the folder and any missing parents. True when the folder exists afterwards.
bool ccMakeDirectories(const std::string& path, mode_t mode);

// Creates or truncates a regular file for writing ("wb") with the given mode (the umask applies).
// A link in the file's place is not followed: the open fails instead. Null on failure; the caller
// closes the stream with fclose.
std::FILE* ccCreateFileForWriting(const std::string& path, mode_t mode);

// Opens a log file for appending lines, line-buffered, so that programs writing the same file
// at once keep whole lines. One that has grown past maxBytes is first moved to path + ".1"
// (replacing the one before), so that the two stay within twice that. A link in the file's
// place is not followed. Null on failure; the caller closes the stream with fclose.
std::FILE* ccOpenLogFile(const std::string& path, long maxBytes);

// True when the path names a folder this process may create files in.
bool ccIsWritableFolder(const std::string& path);

// Renames a file over another in the same file system. True when it was renamed.
bool ccRenameFile(const std::string& from, const std::string& to);

// Removes a file (not a folder). True when it was removed.
bool ccRemoveFile(const std::string& path);

// True when something (a file, a folder, anything) exists at the path.
bool ccPathExists(const std::string& path);

// True when the path names a folder (after following links).
bool ccIsDirectory(const std::string& path);

// The bytes an unprivileged writer may still put on the file system that holds the path; -1 when
// the path cannot be examined.
long long ccFreeBytes(const std::string& path);

// True when the path names a regular file (after following links).
bool ccIsRegularFile(const std::string& path);

// True when the path names a regular file this process may read. Tested without opening it, so
// that a pipe put in the file's place cannot block the caller.
bool ccIsReadableFile(const std::string& path);

// Reads a whole regular file. Folders, devices and pipes are refused without being opened for
// reading, so that a read never blocks or reports a made-up size. False when nothing was read.
bool ccReadRegularFile(const std::string& path, std::string* bytes);

// The same, into a new buffer the caller frees with delete[]; an empty file gives a non-null
// buffer of size 0. Null when the file cannot be read.
unsigned char* ccReadRegularFileToBuffer(const std::string& path, unsigned long* size);

// This program's folder under a per-user base folder named by an XDG variable (used when it holds
// an absolute path) or else by the fallback under the home folder, ending in "/". Not created.
// For example ccUserFolder("XDG_DATA_HOME", ".local/share") gives ~/.local/share/ravlin/.
std::string ccUserFolder(const char* variable, const char* fallbackUnderHome);

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCFILESYSTEM_H
