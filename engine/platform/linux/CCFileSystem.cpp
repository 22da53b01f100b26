/*
 * Wraps POSIX file calls for the file utilities and the settings store. Saving goes through a
 * temporary file in the target's folder, named as the target plus a fixed suffix and six
 * characters that mkostemp fills in. ccRemoveStaleTemporaryFiles later deletes leftovers of
 * exactly that form. Reading goes through openRegularFile, which refuses anything but a regular
 * file, and then readUpTo, which never reads past the size taken when the file was opened.
 */
#include "engine/platform/linux/CCFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {

// Suffix and unique part fix the temporary name's length: for "a.plist" the names are
// "a.plist.tmp-" plus six characters, 18 in all.
const char kTemporarySuffix[] = ".tmp-";
const size_t kTemporaryUniqueLength = 6;  // the XXXXXX of mkostemp

const char kProgramFolderName[] = "ravlin";

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // HOME is used only when it is absolute. Otherwise the user's password-database entry gives
    // the folder, and the result is an empty string when neither does.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const struct passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string folderOf(const std::string& path)
{
    // "a/b/c" gives "a/b", "/c" gives "/", and a bare name gives the current folder ".".
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as failure, so the loop cannot spin without making
        // progress.
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A rename is durable only once the folder that holds the new name is on disk too.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Opens a regular file for reading; anything else is refused before a read could block on it.
int openRegularFile(const std::string& path, struct stat* info)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. fstat on the opened
    // descriptor checks the very file that will be read, whatever the path names later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to capacity bytes; the file may have shrunk since its size was taken.
ssize_t readUpTo(int fd, unsigned char* buffer, size_t capacity)
{
    size_t total = 0;
    while (total < capacity) {
        const ssize_t got = ::read(fd, buffer + total, capacity - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        // At end of file the count so far is returned, which can be below capacity.
        if (got == 0) {
            break;
        }
        total += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

}  // namespace

bool ccWriteFileAtomically(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::string temporary = path + kTemporarySuffix + std::string(kTemporaryUniqueLength, 'X');
    // mkostemp rewrites the trailing X's in place, so the name is copied into a writable,
    // terminated buffer.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Takes back the name mkostemp actually created, which the rename and the unlink both need.
    temporary.assign(name.data());
    // fchmod sets the exact mode, which the umask does not affect. fsync puts the bytes on disk
    // before the rename can make them visible under the target's name.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Any failure, including one on close, removes the temporary file, so none is left and the
    // target keeps its old content.
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // A failed folder sync does not change the result, because the rename has already happened.
    syncFolder(folderOf(path));
    return true;
}

void ccRemoveStaleTemporaryFiles(const std::string& path)
{
    const std::string folder = folderOf(path);
    // With no slash, npos + 1 wraps to 0 and the whole path is the name, which matches folderOf's
    // ".".
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + kTemporarySuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string full = folder + "/" + name;
        // Both the length and the prefix must match, and only regular files are removed, so a
        // folder with a matching name is never touched.
        if (name.size() == prefix.size() + kTemporaryUniqueLength &&
            name.compare(0, prefix.size(), prefix) == 0 && ccIsRegularFile(full)) {
            ::unlink(full.c_str());
        }
    }
    ::closedir(dir);
}

bool ccMakeDirectories(const std::string& path, mode_t mode)
{
    if (path.empty()) {
        return false;
    }
    // Each slash-separated prefix is created in turn: "/a//b" tries "/a" and then "/a//b",
    // skipping repeated slashes. An existing prefix is accepted even if it is not a folder, and
    // the final stat decides.
    std::string::size_type next = path.find_first_not_of('/');
    while (next != std::string::npos) {
        const std::string::size_type slash = path.find('/', next);
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
            return false;
        }
        next = slash == std::string::npos ? slash : path.find_first_not_of('/', slash);
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::FILE* ccCreateFileForWriting(const std::string& path, mode_t mode)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
    }
    return stream;
}

std::FILE* ccOpenLogFile(const std::string& path, long maxBytes)
{
    struct stat status {};
    // lstat measures the path itself, so a link is never rotated. A failed rename is ignored, and
    // appending continues in the same file.
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > maxBytes) {
        ccRenameFile(path, path + ".1");
    }
    // A newly created log gets at most owner read and write.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "a");
    if (stream == nullptr) {
        ::close(fd);
        return nullptr;
    }
    std::setvbuf(stream, nullptr, _IOLBF, 0);
    return stream;
}

bool ccIsWritableFolder(const std::string& path)
{
    return ccIsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool ccRenameFile(const std::string& from, const std::string& to)
{
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool ccRemoveFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool ccPathExists(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool ccIsDirectory(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long ccFreeBytes(const std::string& path)
{
    struct statvfs info;
    if (path.empty() || ::statvfs(path.c_str(), &info) != 0) {
        return -1;
    }
    // Blocks free to unprivileged users times the fragment size: for example, 1000 blocks of 4096
    // bytes give 4,096,000.
    return static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
}

bool ccIsRegularFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ccIsReadableFile(const std::string& path)
{
    return ccIsRegularFile(path) && ::access(path.c_str(), R_OK) == 0;
}

bool ccReadRegularFile(const std::string& path, std::string* bytes)
{
    unsigned long size = 0;
    unsigned char* buffer = ccReadRegularFileToBuffer(path, &size);
    if (buffer == nullptr) {
        return false;
    }
    // The bytes are copied and the buffer freed; an empty file gives an empty string and true.
    bytes->assign(reinterpret_cast<const char*>(buffer), size);
    delete[] buffer;
    return true;
}

// Sets *size to 0 before anything can fail, so every failure reports size 0.
unsigned char* ccReadRegularFileToBuffer(const std::string& path, unsigned long* size)
{
    *size = 0;
    struct stat info;
    const int fd = openRegularFile(path, &info);
    if (fd < 0) {
        return nullptr;
    }
    const size_t capacity = static_cast<size_t>(info.st_size);
    // A 0-byte file still gets a 1-byte buffer, so success is never null. A failed allocation ends
    // in the same null result as a failed read.
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity > 0 ? capacity : 1];
    const ssize_t got = buffer != nullptr ? readUpTo(fd, buffer, capacity) : -1;
    ::close(fd);
    if (got < 0) {
        delete[] buffer;
        return nullptr;
    }
    *size = static_cast<unsigned long>(got);
    return buffer;
}

std::string ccUserFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* base = std::getenv(variable);
    std::string folder;
    // A relative or empty variable is ignored in favour of the fallback under the home folder.
    if (base != nullptr && base[0] == '/') {
        folder = base;
    } else {
        folder = homeFolder() + "/" + fallbackUnderHome;
    }
    return folder + "/" + kProgramFolderName + "/";
}

}  // namespace engine
