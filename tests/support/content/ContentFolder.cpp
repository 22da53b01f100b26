/*
 * Writes generated files under one root folder and keeps the set of relative paths written
 * successfully, so callers can skip work already done; the free helpers split a relative path into
 * its folder and its stem.
 */
#include "tests/support/content/ContentFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace contentkit {

ContentFolder::ContentFolder(std::string root) : m_root(std::move(root))
{
    // Trailing slashes are dropped so Path joins with exactly one; a root of "/" alone is kept.
    while (m_root.size() > 1 && m_root.back() == '/') {
        m_root.pop_back();
    }
}

bool ContentFolder::Write(const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = Path(relative);
    std::error_code error;
    // A folder that cannot be made is not reported here; the open or write then fails, and the
    // check below catches it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // Checked after close so that errors while flushing count too; only a path written without
    // error is recorded.
    if (!out) {
        std::fprintf(stderr, "content kit: cannot write %s\n", path.c_str());
        return false;
    }
    m_written.insert(relative);
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string StemOf(const std::string& path)
{
    const std::string name = path.substr(FolderOf(path).size());
    // Only the last dot counts, so "ui/a.tar.gz" gives "a.tar"; a dot in a folder name is ignored
    // because the folder is cut off first.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace contentkit
