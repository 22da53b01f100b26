#ifndef TESTS_FUZZ_FUZZFOLDER_H
#define TESTS_FUZZ_FUZZFOLDER_H

// A folder of this process for the files a fuzz target hands to readers that take a path, removed
// with what is left in it when the process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzing {

// Made on first use; its destructor removes it at exit.
class Folder {
public:
    Folder()
        : m_path(std::filesystem::temp_directory_path().string() + "/ravlin-fuzz-" +
                 std::to_string(::getpid()))
    {
        std::filesystem::create_directories(m_path);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline const std::string& folder()
{
    static const Folder made;
    return made.path();
}

// Removes everything the last input left in the folder.
inline void clearFolder()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// Writes the bytes to the file (parent folders made as needed) and returns its path.
inline std::string writeFile(const std::string& name, const uint8_t* bytes, size_t length)
{
    const std::string path = folder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        if (length > 0) {
            std::fwrite(bytes, 1, length, file);
        }
        std::fclose(file);
    }
    return path;
}

}  // namespace fuzzing

#endif  // TESTS_FUZZ_FUZZFOLDER_H
