#ifndef ENGINE_PLATFORM_CCFILEUTILS_H
#define ENGINE_PLATFORM_CCFILEUTILS_H

#include <map>
#include <string>
#include <vector>

#include "engine/TypeInfo.h"

namespace engine {

class CCArray;
class CCDictionary;

// Whether reads may show a notice on failure. Kept for the callers that save and restore it; no
// read in this program shows one.
extern bool s_bPopupNotify;

// Turns file names into full paths through the search paths and resolution folders, and reads
// whole files. The platform half answers what needs the operating system.
class CCFileUtils : public TypeInfo {
public:
    // The singleton; created and initialised on first use.
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    unsigned int getClassTypeInfo() override;
    virtual ~CCFileUtils();

    virtual void purgeCachedEntries();

    // A new buffer the caller frees with delete[], or null. Only regular files are read.
    virtual unsigned char* getFileData(const char* pszFileName, const char* pszMode,
                                       unsigned long* pSize);
    // The uncompressed bytes of one member of a zip archive (path not resolved), or null.
    virtual unsigned char* getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                              unsigned long* pSize);

    // An absolute name comes back unchanged; a name found nowhere too.
    virtual std::string fullPathForFilename(const char* pszFileName);

    virtual void loadFilenameLookupDictionaryFromFile(const char* filename);
    virtual void setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict);

    // The folder of the relative file followed by the file name, held by an autoreleased string.
    // Both come from content files: a file name that would leave that folder gives "".
    virtual const char* fullPathFromRelativeFile(const char* pszFilename,
                                                 const char* pszRelativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const char* order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();

    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();

    // The folder where the program may write, ending in "/".
    virtual std::string getWritablePath() = 0;
    virtual bool isFileExist(const std::string& strFilePath) = 0;
    virtual bool isAbsolutePath(const std::string& strPath);
    // Whether a relative name taken from a content file stays inside the folder it is resolved
    // against: not absolute, and no ".." climbs above where it started.
    static bool isNameInsideFolder(const std::string& name);

    virtual void setPopupNotify(bool bNotify);
    virtual bool isPopupNotify();

    virtual bool init();

    // The lookup dictionary's replacement for the name, or the name unchanged.
    virtual std::string getNewFilename(const char* pszFileName);
    virtual std::string getPathForFilename(const std::string& filename,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                           const std::string& strFilename);

    // A new dictionary owned by the caller, or null.
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& filename);
    // Writes the dictionary to the path (not resolved); true when it is on disk.
    virtual bool writeToFile(CCDictionary* dict, const std::string& fullPath);
    // A new array owned by the caller; empty when the file holds none.
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& filename);

protected:
    CCFileUtils();

    // Adds the default root to a relative path and ends a non-empty one with "/".
    std::string normaliseSearchPath(const std::string& path);

    CCDictionary* m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;
    std::map<std::string, std::string> m_fullPathCache;

    static CCFileUtils* s_sharedFileUtils;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCFILEUTILS_H
