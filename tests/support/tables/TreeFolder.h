#ifndef TESTS_SUPPORT_TABLES_TREEFOLDER_H
#define TESTS_SUPPORT_TABLES_TREEFOLDER_H

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "tests/support/tables/TableTree.h"

namespace tablefixture {

// A temporary content folder that the engine's file lookup reads from while the object lives.
class TreeFolder {
public:
    TreeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ravlin-tables-XXXXXX");
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const char* made = ::mkdtemp(name.data());
        m_path = made != nullptr ? made : "";
        engine::CCFileUtils::purgeFileUtils();
        auto* files =
            static_cast<engine::CCFileUtilsLinux*>(engine::CCFileUtils::sharedFileUtils());
        files->setContentFolder(m_path);
        files->setWritablePath(m_path + "/writable");
    }
    ~TreeFolder()
    {
        engine::CCFileUtils::purgeFileUtils();
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TreeFolder(const TreeFolder&) = delete;
    TreeFolder& operator=(const TreeFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes the tree's files; files written before and not part of the tree stay.
    void Write(const TableTree& tree) const { tree.WriteTo(m_path); }

private:
    std::string m_path;
};

}  // namespace tablefixture

#endif
