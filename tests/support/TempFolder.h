#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {

// A folder under /tmp that lives as long as the object, with helpers to lay out files in it.
class TempFolder {
public:
    TempFolder()
    {
        std::vector<char> name(kPattern, kPattern + sizeof kPattern);
        const char* made = ::mkdtemp(name.data());
        m_path = made != nullptr ? made : "";
    }

    ~TempFolder()
    {
        if (!m_path.empty()) {
            ::nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path, without a trailing "/".
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes a file at a path relative to the folder, creating the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const std::string full = *this / relative;
        makeParents(full);
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

    std::string makeFolder(const std::string& relative) const
    {
        const std::string full = *this / relative;
        makeParents(full + "/");
        return full;
    }

    static std::string read(const std::string& full)
    {
        std::ifstream in(full, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Removes a file or a folder with everything in it, relative to the folder.
    void remove(const std::string& relative) const
    {
        ::nftw((*this / relative).c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    static bool exists(const std::string& full)
    {
        struct stat info;
        return ::stat(full.c_str(), &info) == 0;
    }

private:
    static constexpr char kPattern[] = "/tmp/ravlin-files-XXXXXX";

    static void makeParents(const std::string& full)
    {
        for (std::string::size_type slash = full.find('/', 1); slash != std::string::npos;
             slash = full.find('/', slash + 1)) {
            ::mkdir(full.substr(0, slash).c_str(), 0700);
        }
    }

    static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        return std::remove(path);
    }

    std::string m_path;
};

}  // namespace enginetest

#endif  // TESTS_SUPPORT_TEMPFOLDER_H
