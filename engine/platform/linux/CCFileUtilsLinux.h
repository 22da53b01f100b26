#ifndef ENGINE_PLATFORM_LINUX_CCFILEUTILSLINUX_H
#define ENGINE_PLATFORM_LINUX_CCFILEUTILSLINUX_H

#include <string>

#include "engine/platform/CCFileUtils.h"

namespace engine {

struct CCPropertyListValue;

// The file utilities on Linux. The read-only content folder plays the application bundle: a
// relative directory is looked up in it. The writable folder lies under $XDG_DATA_HOME (or
// ~/.local/share) and is created when first asked for.
class CCFileUtilsLinux : public CCFileUtils {
public:
    CCFileUtilsLinux();
    ~CCFileUtilsLinux() override;

    std::string getWritablePath() override;
    bool isFileExist(const std::string& strFilePath) override;
    std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                   const std::string& strFilename) override;
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename) override;
    bool writeToFile(CCDictionary* dict, const std::string& fullPath) override;
    CCArray* createCCArrayWithContentsOfFile(const std::string& filename) override;

    // The content folder (the program's option; tests point it at their own folders). A relative
    // folder is taken from the current folder; the stored form is absolute and ends in "/".
    void setContentFolder(const std::string& folder);
    const std::string& getContentFolder() const;

    // Replaces the writable folder (tests use it); created on first use like the default one.
    void setWritablePath(const std::string& folder);

    // "content/" beside the program.
    static std::string defaultContentFolder();

private:
    // The folder holding a directory of the bundle: itself when absolute, else inside the
    // content folder.
    std::string bundleFolder(const std::string& directory);
    // Reads and parses a property list; false when the file holds none.
    bool readPropertyList(const std::string& filename, CCPropertyListValue* root);

    std::string m_strContentFolder;
    std::string m_strWritablePath;
    bool m_bWritablePathCreated;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCFILEUTILSLINUX_H
