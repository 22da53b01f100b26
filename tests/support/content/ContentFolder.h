#ifndef TESTS_SUPPORT_CONTENT_CONTENTFOLDER_H
#define TESTS_SUPPORT_CONTENT_CONTENTFOLDER_H

#include <set>
#include <string>

namespace contentkit {

// The folder a content tree is written into, with the files written so far.
class ContentFolder {
public:
    explicit ContentFolder(std::string root);

    const std::string& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

    // Writes the bytes at the path relative to the root, making the folders on the way. A
    // failure is printed with the path and gives false.
    bool Write(const std::string& relative, const std::string& bytes);
    bool Has(const std::string& relative) const { return m_written.count(relative) != 0; }
    const std::set<std::string>& Written() const { return m_written; }

private:
    std::string m_root;
    std::set<std::string> m_written;
};

// The folder part of a relative path, with its last "/" ("ui/a.png" gives "ui/"; "a.png" "").
std::string FolderOf(const std::string& path);
// The file name without its folder and its last extension ("ui/a.plist" gives "a").
std::string StemOf(const std::string& path);

}  // namespace contentkit

#endif
