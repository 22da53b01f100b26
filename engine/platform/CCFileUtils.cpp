/*
 * Resolves resource names to file paths and reads files and zip members into heap buffers.
 * fullPathForFilename first maps a name through the optional lookup dictionary. It then tries
 * every search path with every resolution folder in order, takes the first file that exists, and
 * caches the result under the name asked for. setFilenameLookupDictionary, setSearchPaths and
 * setSearchResolutionsOrder clear that cache, since each changes what a name resolves to. Names
 * taken from content files must pass staysInsideFolder before they are joined to a folder.
 */
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCCommon.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <new>

#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/linux/CCFileSystem.h"

namespace engine {

bool s_bPopupNotify = true;
CCFileUtils* CCFileUtils::s_sharedFileUtils = nullptr;

namespace {

// The largest zip member read into memory; larger declared sizes are refused before allocating.
const uLong kMaxZipMemberSize = 256ul * 1024 * 1024;
// Room for a member's stored name, as the archive's own records allow.
const size_t kZipMemberNameSize = 260;

// True when a relative name, taken from a content file, stays inside the folder it is resolved
// against: not absolute, and no ".." climbs above where it started.
bool staysInsideFolder(const std::string& name)
{
    // An absolute name is refused at once, whatever follows.
    if (!name.empty() && name[0] == '/') {
        return false;
    }
    int depth = 0;
    std::string::size_type start = 0;
    // The <= makes the segment after the last slash, or the whole name when there is none, get
    // checked too. For "a/../../b" the depth goes 1, 0, -1 and the name is refused; "a/../b" goes
    // 1, 0, 1 and passes. Empty and "." segments leave the depth unchanged.
    while (start <= name.size()) {
        std::string::size_type end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string segment = name.substr(start, end - start);
        if (segment == "..") {
            if (--depth < 0) {
                return false;
            }
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string folderPartOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    // Keeps the trailing slash, so the result can be prefixed directly: "fx/fire.plist" gives
    // "fx/", and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the member the archive is positioned on; null when it is too large or fails its check.
unsigned char* readCurrentZipMember(unzFile archive, unsigned long* pSize)
{
    char storedName[kZipMemberNameSize];
    unz_file_info info;
    // The size the archive declares is checked before anything is allocated, so a member over 256
    // MiB is never read.
    if (unzGetCurrentFileInfo(archive, &info, storedName, sizeof storedName, nullptr, 0, nullptr,
                              0) != UNZ_OK ||
        info.uncompressed_size > kMaxZipMemberSize || unzOpenCurrentFile(archive) != UNZ_OK) {
        return nullptr;
    }
    const uLong length = info.uncompressed_size;
    // A zero-length member still gets a one-byte buffer, so success is a non-null buffer with size
    // 0.
    unsigned char* buffer = new (std::nothrow) unsigned char[length > 0 ? length : 1];
    const int got = buffer != nullptr
                        ? unzReadCurrentFile(archive, buffer, static_cast<unsigned int>(length))
                        : -1;
    // Closing checks the member's CRC once it was read to the end.
    const bool intact = unzCloseCurrentFile(archive) == UNZ_OK;
    // A short read fails just like an error or a bad checksum.
    if (got < 0 || static_cast<uLong>(got) != length || !intact) {
        delete[] buffer;
        return nullptr;
    }
    *pSize = length;
    return buffer;
}

}  // namespace

CCFileUtils::CCFileUtils() : m_pFilenameLookupDict(nullptr) {}

CCFileUtils::~CCFileUtils()
{
    releaseIfSet(m_pFilenameLookupDict);
}

void CCFileUtils::purgeFileUtils()
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

unsigned int CCFileUtils::getClassTypeInfo()
{
    return classTypeId<CCFileUtils>();
}

bool CCFileUtils::init()
{
    // Starts with one search path, the default root as it stands when init runs, and one empty
    // resolution folder, so names are looked up directly under the root.
    m_searchPathArray.assign(1, m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.assign(1, "");
    return true;
}

void CCFileUtils::purgeCachedEntries()
{
    m_fullPathCache.clear();
}

unsigned char* CCFileUtils::getFileData(const char* pszFileName, const char* /*pszMode*/,
                                        unsigned long* pSize)
{
    // Text and binary modes read alike here, and nothing reads through another mode.
    *pSize = 0;
    if (pszFileName == nullptr) {
        return nullptr;
    }
    // A name found nowhere comes back relative; it must not be read from whatever the current
    // folder happens to be.
    const std::string fullPath = fullPathForFilename(pszFileName);
    if (!isAbsolutePath(fullPath)) {
        return nullptr;
    }
    return ccReadRegularFileToBuffer(fullPath, pSize);
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* pszZipFilePath, const char* pszFileName,
                                               unsigned long* pSize)
{
    *pSize = 0;
    if (pszZipFilePath == nullptr || pszFileName == nullptr || *pszZipFilePath == '\0') {
        return nullptr;
    }
    unzFile archive = unzOpen(pszZipFilePath);
    if (archive == nullptr) {
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    // The 1 asks minizip for a case-sensitive name match.
    if (unzLocateFile(archive, pszFileName, 1) == UNZ_OK) {
        buffer = readCurrentZipMember(archive, pSize);
    }
    // The archive is closed on every path once it was opened.
    unzClose(archive);
    return buffer;
}

std::string CCFileUtils::getNewFilename(const char* pszFileName)
{
    if (m_pFilenameLookupDict == nullptr) {
        return pszFileName;
    }
    // The dynamic_cast makes an entry that is not a string count as no entry.
    CCString* replacement =
        dynamic_cast<CCString*>(m_pFilenameLookupDict->objectForKey(pszFileName));
    if (replacement == nullptr || replacement->length() == 0) {
        return pszFileName;
    }
    // The lookup dictionary is content too, so its replacement names are held to the same rule as
    // other names.
    if (!staysInsideFolder(replacement->getCString())) {
        CCLog("ignored the lookup entry for \"%s\": its file name leaves the search folder",
              pszFileName);
        return pszFileName;
    }
    return replacement->getCString();
}

std::string CCFileUtils::getPathForFilename(const std::string& filename,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath)
{
    const std::string folderPart = folderPartOf(filename);
    const std::string baseName = filename.substr(folderPart.size());
    // The resolution folder goes between the name's own folder and its base name. "fx/fire.png"
    // with "hd/" under "/res/" gives "/res/fx/hd/fire.png".
    return getFullPathForDirectoryAndFilename(searchPath + folderPart + resolutionDirectory,
                                              baseName);
}

std::string CCFileUtils::fullPathForFilename(const char* pszFileName)
{
    if (pszFileName == nullptr) {
        return std::string();
    }
    const std::string name = pszFileName;
    if (isAbsolutePath(name)) {
        return name;
    }
    // The cache is keyed by the name as asked for, before the lookup replaces it.
    const auto cached = m_fullPathCache.find(name);
    if (cached != m_fullPathCache.end()) {
        return cached->second;
    }
    const std::string newName = getNewFilename(pszFileName);
    // Search paths form the outer loop, so any resolution folder in an earlier search path wins
    // over every folder in a later one.
    for (const std::string& searchPath : m_searchPathArray) {
        for (const std::string& resolution : m_searchResolutionsOrderArray) {
            const std::string candidate = getPathForFilename(newName, resolution, searchPath);
            if (!candidate.empty()) {
                m_fullPathCache[name] = candidate;
                return candidate;
            }
        }
    }
    // A name found nowhere comes back unchanged and is not cached, so each later call searches
    // again.
    return name;
}

bool CCFileUtils::isNameInsideFolder(const std::string& name)
{
    return staysInsideFolder(name);
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                            const std::string& strFilename)
{
    const std::string path = strDirectory + strFilename;
    // An empty result means "not here"; fullPathForFilename relies on that emptiness to try the
    // next candidate.
    return isFileExist(path) ? path : std::string();
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* pszFilename,
                                                  const char* pszRelativeFile)
{
    const std::string filename = pszFilename != nullptr ? pszFilename : "";
    const std::string relativeFile = pszRelativeFile != nullptr ? pszRelativeFile : "";
    std::string path;
    // A refused name yields an empty path.
    if (!staysInsideFolder(filename)) {
        CCLog("refused the file name \"%s\" named by \"%s\": it leaves that file's folder",
              filename.c_str(), relativeFile.c_str());
    } else {
        // Keeps the relative file's folder: "ui/menu.plist" and "menu.png" give "ui/menu.png". The
        // lookup's replacement is checked separately in getNewFilename.
        path = folderPartOf(relativeFile) + getNewFilename(filename.c_str());
    }
    // The returned pointer belongs to the CCString created here, not to the caller.
    return CCString::create(path)->getCString();
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const char* filename)
{
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) {
        return;
    }
    CCDictionary* file = createCCDictionaryWithContentsOfFile(fullPath);
    if (file == nullptr) {
        return;
    }
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(file->objectForKey("metadata"));
    CCString* version =
        metadata != nullptr ? dynamic_cast<CCString*>(metadata->objectForKey("version")) : nullptr;
    // Only version 1 is taken; any other version, or a missing one, keeps the current lookup.
    if (version != nullptr && version->intValue() == 1) {
        // A missing "filenames" entry, or one that is not a dictionary, passes null.
        setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(file->objectForKey("filenames")));
    }
    file->release();
}

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* pFilenameLookupDict)
{
    // Cached paths were resolved through the old lookup, so they are dropped.
    m_fullPathCache.clear();
    assignRetained(m_pFilenameLookupDict, pFilenameLookupDict);
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder)
{
    m_fullPathCache.clear();
    m_searchResolutionsOrderArray.clear();
    bool hasEmptyEntry = false;
    // Each non-empty folder gets a trailing slash, and an empty entry is appended when none was
    // given. {"hd"} becomes {"hd/", ""}, so plain names are still tried, after the listed folders.
    for (std::string order : searchResolutionsOrder) {
        if (order.empty()) {
            hasEmptyEntry = true;
        } else if (order.back() != '/') {
            order += '/';
        }
        m_searchResolutionsOrderArray.push_back(order);
    }
    if (!hasEmptyEntry) {
        m_searchResolutionsOrderArray.push_back("");
    }
}

void CCFileUtils::addSearchResolutionsOrder(const char* order)
{
    // Appended as given: no trailing slash is added, and cached paths stay.
    m_searchResolutionsOrderArray.push_back(order);
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder()
{
    return m_searchResolutionsOrderArray;
}

std::string CCFileUtils::normaliseSearchPath(const std::string& path)
{
    // A relative search path is taken under the default root, so "patch" becomes the root followed
    // by "patch/".
    std::string normalised = isAbsolutePath(path) ? path : m_strDefaultResRootPath + path;
    if (!normalised.empty() && normalised.back() != '/') {
        normalised += '/';
    }
    return normalised;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& searchPaths)
{
    m_fullPathCache.clear();
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& path : searchPaths) {
        const std::string normalised = normaliseSearchPath(path);
        // The default root is always searched, last unless the list already names it.
        hasDefaultRoot = hasDefaultRoot || normalised == m_strDefaultResRootPath;
        m_searchPathArray.push_back(normalised);
    }
    if (!hasDefaultRoot) {
        m_searchPathArray.push_back(m_strDefaultResRootPath);
    }
}

void CCFileUtils::addSearchPath(const char* path)
{
    m_searchPathArray.push_back(normaliseSearchPath(path));
}

void CCFileUtils::removeSearchPath(const char* path)
{
    // Normalised the same way as when added, so removing "patch" finds the entry that adding
    // "patch" stored.
    const auto found =
        std::find(m_searchPathArray.begin(), m_searchPathArray.end(), normaliseSearchPath(path));
    if (found != m_searchPathArray.end()) {
        m_searchPathArray.erase(found);
    }
}

const std::vector<std::string>& CCFileUtils::getSearchPaths()
{
    return m_searchPathArray;
}

bool CCFileUtils::isAbsolutePath(const std::string& strPath)
{
    // Only a leading slash makes a path absolute.
    return !strPath.empty() && strPath[0] == '/';
}

void CCFileUtils::setPopupNotify(bool bNotify)
{
    s_bPopupNotify = bNotify;
}

bool CCFileUtils::isPopupNotify()
{
    return s_bPopupNotify;
}

CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string& /*filename*/)
{
    // Yields no dictionary, so loadFilenameLookupDictionaryFromFile keeps the current lookup.
    return nullptr;
}

bool CCFileUtils::writeToFile(CCDictionary* /*dict*/, const std::string& /*fullPath*/)
{
    // Writes nothing and reports failure.
    return false;
}

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string& /*filename*/)
{
    // Yields no array for any file.
    return nullptr;
}

}  // namespace engine
