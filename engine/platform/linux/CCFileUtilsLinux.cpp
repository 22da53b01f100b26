/*
 * Implements the engine's file utilities over a read-only content folder and a writable per-user
 * folder. bundleFolder resolves relative names against the content folder, which defaults to
 * "content/" beside the running program. Property-list files are read through getFileData and
 * ccParsePropertyList and turned into engine objects. Dictionaries are saved through
 * ccWriteFileAtomically. The writable folder is chosen on first request and created then, and
 * creation is retried on later calls until it succeeds.
 */
#include "engine/platform/linux/CCFileUtilsLinux.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCPropertyList.h"

namespace engine {

namespace {

std::string withTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string currentFolder()
{
    char buffer[PATH_MAX];
    // Empty when getcwd fails.
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::string programFolder()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the returned length builds the string, and cutting at the
    // last slash turns "/opt/x/bin/prog" into "/opt/x/bin". When the link cannot be read, the
    // current folder is used instead.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return currentFolder();
    }
    const std::string program(buffer, static_cast<size_t>(length));
    return program.substr(0, program.find_last_of('/'));
}

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    // Created and initialised on the first call; later calls return the same object.
    if (s_sharedFileUtils == nullptr) {
        s_sharedFileUtils = new CCFileUtilsLinux();
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

CCFileUtilsLinux::CCFileUtilsLinux()
    : m_strContentFolder(defaultContentFolder()), m_bWritablePathCreated(false)
{
}

CCFileUtilsLinux::~CCFileUtilsLinux() = default;

std::string CCFileUtilsLinux::defaultContentFolder()
{
    return programFolder() + "/content/";
}

void CCFileUtilsLinux::setContentFolder(const std::string& folder)
{
    // For example, "assets" with the current folder /srv/run becomes "/srv/run/assets/".
    const std::string absolute = isAbsolutePath(folder) ? folder : currentFolder() + "/" + folder;
    m_strContentFolder = withTrailingSlash(absolute);
    purgeCachedEntries();
}

const std::string& CCFileUtilsLinux::getContentFolder() const
{
    return m_strContentFolder;
}

void CCFileUtilsLinux::setWritablePath(const std::string& folder)
{
    m_strWritablePath = withTrailingSlash(folder);
    // Reset so that the new folder is created on the next getWritablePath.
    m_bWritablePathCreated = false;
}

std::string CCFileUtilsLinux::getWritablePath()
{
    if (m_strWritablePath.empty()) {
        m_strWritablePath = ccUserFolder("XDG_DATA_HOME", ".local/share");
    }
    if (!m_bWritablePathCreated) {
        // Stays false after a failed creation, so the next call tries again; the path is returned
        // either way. Mode 0700 keeps the folder to its owner.
        m_bWritablePathCreated = ccMakeDirectories(m_strWritablePath, 0700);
    }
    return m_strWritablePath;
}

std::string CCFileUtilsLinux::bundleFolder(const std::string& directory)
{
    return isAbsolutePath(directory) ? directory : m_strContentFolder + directory;
}

bool CCFileUtilsLinux::isFileExist(const std::string& strFilePath)
{
    if (strFilePath.empty()) {
        return false;
    }
    // Any kind of entry counts, folders included.
    return ccPathExists(bundleFolder(strFilePath));
}

std::string CCFileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& strDirectory,
                                                                 const std::string& strFilename)
{
    if (strFilename.empty()) {
        return std::string();
    }
    // Directory and filename are joined as they are, so the directory must end in "/". Only a
    // regular file yields a path.
    const std::string path = bundleFolder(strDirectory) + strFilename;
    return ccIsRegularFile(path) ? path : std::string();
}

bool CCFileUtilsLinux::readPropertyList(const std::string& filename, CCPropertyListValue* root)
{
    unsigned long size = 0;
    // unique_ptr<unsigned char[]> frees the buffer with delete[] on every return; the parse error
    // text is not used.
    const std::unique_ptr<unsigned char[]> bytes(getFileData(filename.c_str(), "rb", &size));
    std::string error;
    return bytes != nullptr &&
           ccParsePropertyList(reinterpret_cast<const char*>(bytes.get()), size, root, &error);
}

CCDictionary* CCFileUtilsLinux::createCCDictionaryWithContentsOfFile(const std::string& filename)
{
    CCPropertyListValue root;
    if (!readPropertyList(filename, &root) || root.kind != CCPropertyListValue::kDictionary) {
        return nullptr;
    }
    return static_cast<CCDictionary*>(ccCreateObjectFromPropertyList(root));
}

CCArray* CCFileUtilsLinux::createCCArrayWithContentsOfFile(const std::string& filename)
{
    CCPropertyListValue root;
    if (!readPropertyList(filename, &root) || root.kind != CCPropertyListValue::kArray) {
        // Unlike the dictionary case, a failure gives a new empty array rather than null.
        return new CCArray();
    }
    return static_cast<CCArray*>(ccCreateObjectFromPropertyList(root));
}

bool CCFileUtilsLinux::writeToFile(CCDictionary* dict, const std::string& fullPath)
{
    CCPropertyListValue root;
    if (dict == nullptr || fullPath.empty() || !ccPropertyListFromObject(dict, &root)) {
        return false;
    }
    // Saved as readable by all and writable by the owner, replacing the old file in a single
    // rename.
    return ccWriteFileAtomically(fullPath, ccWritePropertyList(root), 0644);
}

}  // namespace engine
