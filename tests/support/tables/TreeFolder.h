#ifndef TESTS_SUPPORT_TABLES_TREEFOLDER_H
#define TESTS_SUPPORT_TABLES_TREEFOLDER_H

#include <string>

#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "tests/support/TempFolder.h"
#include "tests/support/tables/TableTree.h"

namespace tablefixture {

// A temporary content folder that the engine's file lookup reads from while the object lives.
class TreeFolder {
public:
    TreeFolder() { Use(); }
    ~TreeFolder() { engine::CCFileUtils::purgeFileUtils(); }

    // Points the engine's file lookup here again, after another folder took it.
    void Use() const
    {
        engine::CCFileUtils::purgeFileUtils();
        auto* files =
            static_cast<engine::CCFileUtilsLinux*>(engine::CCFileUtils::sharedFileUtils());
        files->setContentFolder(Path());
        files->setWritablePath(Path() + "/writable");
    }
    TreeFolder(const TreeFolder&) = delete;
    TreeFolder& operator=(const TreeFolder&) = delete;

    const std::string& Path() const { return m_folder.path(); }
    std::string operator/(const std::string& relative) const { return m_folder / relative; }

    // Writes the tree's files; files written before and not part of the tree stay.
    void Write(const TableTree& tree) const { tree.WriteTo(Path()); }

    // Removes a file or folder of it.
    void Remove(const std::string& relative) const { m_folder.remove(relative); }

private:
    enginetest::TempFolder m_folder;
};

}  // namespace tablefixture

#endif
