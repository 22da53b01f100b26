#include "Classes/ResourcesManager/ResourcesManager.h"

#include <curl/curl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>

#include "Classes/Game/Game.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileSystem.h"

// ---- Transfers
// ---- Version lists and names
// ---- Dispatcher
// ---- Check
// ---- Worker: download and unpack

const char* const ResourcesManager::kTemporaryPackage = "update-temp-package.zip";

namespace {

const mode_t kFolderMode = 0755;
const mode_t kFileMode = 0644;
const size_t kMaxNameLength = 512;
const size_t kCopyBlock = 8192;
// Unpacked data goes here first, so that a failed unpack never leaves half a file in the
// place the file search path reads.
const char* const kPartSuffix = ".part";
// Zip hosts whose member attributes carry Unix file types.
const int kZipHostUnix = 3;
const int kZipHostMac = 19;

// ---- Transfers

// Where a transfer's body goes, with the bounds it must keep.
struct Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    long long limit = 0;
    long long received = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
    ResourcesManager::Helper* progress = nullptr;
    int lastPercent = -1;
};

size_t receiveBody(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<Sink*>(userData);
    const size_t bytes = size * count;
    if (static_cast<long long>(bytes) > sink->limit - sink->received) {
        sink->tooLarge = true;
        return 0;  // curl then fails the transfer with a write error
    }
    if (sink->file != nullptr) {
        if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
            return 0;
        }
    } else if (sink->text != nullptr) {
        sink->text->append(data, bytes);
    }
    sink->received += static_cast<long long>(bytes);
    return bytes;
}

// Abandons the transfer when the manager goes away; reports each new whole percent once.
int onTransferProgress(void* userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<Sink*>(userData);
    if (sink->stopping != nullptr && sink->stopping->load()) {
        return 1;
    }
    if (sink->progress != nullptr && total > 0) {
        const int percent = static_cast<int>(static_cast<double>(now) / total * 100);
        if (percent != sink->lastPercent) {
            sink->lastPercent = percent;
            sink->progress->post(ResourcesManager::UPDATE_MSG_PROGRESS, percent);
        }
    }
    return 0;
}

// One libcurl easy transfer with the options every request of the updater shares: only http
// and https, the server's certificate and name verified, no redirects, bounded connect time,
// a floor on the speed, a ceiling on the size.
class Transfer {
public:
    Transfer(const std::string& url, const ResourcesManager::TransferLimits& limits, Sink& sink)
        : m_curl(curl_easy_init()), m_ok(m_curl != nullptr)
    {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        set(CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
        set(CURLOPT_WRITEFUNCTION, receiveBody);
        set(CURLOPT_WRITEDATA, &sink);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, onTransferProgress);
        set(CURLOPT_XFERINFODATA, &sink);
    }
    ~Transfer()
    {
        if (m_curl != nullptr) {
            curl_easy_cleanup(m_curl);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void headOnly() { set(CURLOPT_NOBODY, 1L); }

    // False when an option could not be set or the transfer failed.
    bool perform()
    {
        if (!m_ok) {
            return false;
        }
        m_result = curl_easy_perform(m_curl);
        return m_result == CURLE_OK;
    }

    long status() const
    {
        long code = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    curl_off_t contentLength() const
    {
        curl_off_t length = -1;
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length;
    }

    const char* errorText() const { return m_ok ? curl_easy_strerror(m_result) : "not set up"; }

private:
    template <typename T>
    void set(CURLoption option, T value)
    {
        m_ok = m_ok && curl_easy_setopt(m_curl, option, value) == CURLE_OK;
    }

    CURL* m_curl;
    bool m_ok;
    CURLcode m_result = CURLE_OK;
};

void initialiseTransfers()
{
    static std::once_flag ready;
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int clampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

bool isLinkMember(const unz_file_info& info)
{
    const int host = static_cast<int>(info.version >> 8);
    const unsigned long type = (info.external_fa >> 16) & S_IFMT;
    return (host == kZipHostUnix || host == kZipHostMac) && type == S_IFLNK;
}

bool endsWithSlash(const std::string& text)
{
    return !text.empty() && text.back() == '/';
}

}  // namespace

// ---- Version lists and names

std::vector<FileInfo> ResourcesManager::parseVersionList(const std::string& text)
{
    std::vector<FileInfo> entries;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::vector<std::string> fields;
        size_t fieldStart = lineStart;
        while (fieldStart <= lineEnd) {
            size_t tab = text.find('\t', fieldStart);
            if (tab == std::string::npos || tab > lineEnd) {
                tab = lineEnd;
            }
            if (tab > fieldStart) {
                fields.push_back(text.substr(fieldStart, tab - fieldStart));
            }
            fieldStart = tab + 1;
        }
        if (fields.size() == 3) {
            if (!fields[2].empty() && fields[2].back() == '\r') {
                fields[2].pop_back();
            }
            entries.push_back(FileInfo{fields[0], fields[1], fields[2]});
        }
        lineStart = lineEnd + 1;
    }
    return entries;
}

std::string ResourcesManager::formatVersionList(const std::map<std::string, FileInfo>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        text += entry.second.name + "\t" + entry.second.version + "\t" + entry.second.file + "\n";
    }
    return text;
}

bool ResourcesManager::isSafeResourceName(const std::string& name)
{
    if (name.empty() || name.size() >= kMaxNameLength || name.front() == '/' ||
        name.find("..") != std::string::npos || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    const std::string body = endsWithSlash(name) ? name.substr(0, name.size() - 1) : name;
    return !body.empty() && body.find("//") == std::string::npos;
}

std::string ResourcesManager::dirname(const char* path)
{
    std::string text = path != nullptr ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(0, slash);
}

bool ResourcesManager::createDirectory(const char* path)
{
    std::string folder = path != nullptr ? path : "";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return engine::ccMakeDirectories(folder, kFolderMode);
}

// ---- Dispatcher

ResourcesManager::Helper::Helper(ResourcesManager* manager) : m_pManager(manager)
{
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

ResourcesManager::Helper::~Helper() = default;

void ResourcesManager::Helper::post(UpdateMessageKind kind, int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.push_back(Message{kind, value});
}

void ResourcesManager::Helper::detach()
{
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pManager = nullptr;
    m_messages.clear();
}

void ResourcesManager::Helper::update(float /*dt*/)
{
    Message message;
    ResourcesManagerDelegateProtocol* delegate = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_messages.empty()) {
            return;
        }
        message = m_messages.front();
        m_messages.pop_front();
        delegate = m_pManager != nullptr ? m_pManager->getDelegate() : nullptr;
    }
    if (delegate == nullptr) {
        return;
    }
    switch (message.kind) {
        case UPDATE_MSG_SUCCEED:
            delegate->onSuccess();
            break;
        case UPDATE_MSG_PACKAGE_UPDATED:
            delegate->onOnePackageUpdateSuccess();
            break;
        case UPDATE_MSG_PACKAGE_DOWNLOADED:
            break;
        case UPDATE_MSG_PROGRESS:
            delegate->onProgress(message.value);
            break;
        case UPDATE_MSG_ERROR:
            delegate->onError(static_cast<ErrorCode>(message.value));
            break;
    }
}

// ---- Check

ResourcesManager::ResourcesManager(const char* packageUrl, const char* versionFileUrl,
                                   const char* storagePath)
    : m_strStoragePath(storagePath != nullptr ? storagePath : ""),
      m_strPackageUrl(packageUrl != nullptr ? packageUrl : ""),
      m_strVersionFileUrl(versionFileUrl != nullptr ? versionFileUrl : ""),
      m_strLocalVersionFile(engine::CCFileUtils::sharedFileUtils()->getWritablePath() + "version_" +
                            Game::sharedGame()->GetVersionName() + ".txt"),
      m_nNewFileCount(0),
      m_nUpdatedCount(0),
      m_nTotalSize(0),
      m_pHelper(new Helper(this)),
      m_bWorkerRunning(false),
      m_bStopping(false),
      m_pDelegate(nullptr)
{
    // An empty folder stays empty rather than becoming the file system's root.
    if (!m_strStoragePath.empty() && !endsWithSlash(m_strStoragePath)) {
        m_strStoragePath += "/";
    }
    initialiseTransfers();
}

ResourcesManager::~ResourcesManager()
{
    m_bStopping = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_pHelper->detach();
    m_pHelper->release();
}

void ResourcesManager::post(UpdateMessageKind kind, int value)
{
    m_pHelper->post(kind, value);
}

bool ResourcesManager::checkUpdate()
{
    m_nUpdatedCount = 0;
    if (m_strVersionFileUrl.empty()) {
        return false;
    }
    if (m_bWorkerRunning) {
        SDK_Log("update: a download is under way; the version list is not checked again");
        return false;
    }
    m_strRemoteListText.clear();
    Sink sink;
    sink.text = &m_strRemoteListText;
    sink.limit = m_limits.maxVersionListBytes;
    sink.stopping = &m_bStopping;
    Transfer transfer(m_strVersionFileUrl, m_limits, sink);
    if (!transfer.perform()) {
        SDK_Log("update: the version list could not be fetched: %s",
                sink.tooLarge ? "it is too large" : transfer.errorText());
        post(UPDATE_MSG_ERROR, ERROR_NETWORK);
        return false;
    }
    loadLocalResVersionInfo();
    m_pendingPackages.clear();
    for (const FileInfo& entry : parseVersionList(m_strRemoteListText)) {
        if (!isSafeResourceName(entry.name)) {
            SDK_Log(
                "update: the resource name \"%s\" is refused: it must be a plain path inside "
                "the download folder",
                entry.name.c_str());
            continue;
        }
        const auto local = m_localVersions.find(entry.name);
        if (local == m_localVersions.end() || local->second.version != entry.version) {
            m_pendingPackages.push_back(entry);
        }
    }
    m_nNewFileCount = static_cast<int>(m_pendingPackages.size());
    fetchNewFileTotalSize();
    if (!m_pendingPackages.empty()) {
        return true;
    }
    post(UPDATE_MSG_ERROR, ERROR_NO_NEW_VERSION);
    return false;
}

void ResourcesManager::loadLocalResVersionInfo()
{
    m_localVersions.clear();
    std::string text;
    if (!engine::ccReadRegularFile(m_strLocalVersionFile, &text)) {
        return;
    }
    for (const FileInfo& entry : parseVersionList(text)) {
        m_localVersions[entry.name] = entry;
    }
}

void ResourcesManager::fetchNewFileTotalSize()
{
    long long total = 0;
    for (const FileInfo& package : m_pendingPackages) {
        total += fetchRemoteFileSize((m_strPackageUrl + package.file).c_str());
    }
    m_nTotalSize = clampToInt(total);
}

int ResourcesManager::fetchRemoteFileSize(const char* url)
{
    Sink sink;
    sink.limit = m_limits.maxPackageBytes;
    sink.stopping = &m_bStopping;
    Transfer transfer(url != nullptr ? url : "", m_limits, sink);
    transfer.headOnly();
    if (!transfer.perform()) {
        return 0;
    }
    return clampToInt(transfer.contentLength());
}

// ---- Worker: download and unpack

void ResourcesManager::update()
{
    if (m_bWorkerRunning) {
        return;
    }
    if (m_worker.joinable()) {
        m_worker.join();  // the previous run has ended
    }
    if (!m_strStoragePath.empty() && !engine::ccIsDirectory(m_strStoragePath)) {
        createDirectory(m_strStoragePath.c_str());
    }
    m_bWorkerRunning = true;
    m_worker = std::thread([this] { funcDownloadAndUncompress(); });
}

void ResourcesManager::funcDownloadAndUncompress()
{
    while (!m_pendingPackages.empty() && !m_bStopping) {
        const FileInfo package = m_pendingPackages.front();
        m_pendingPackages.pop_front();
        if (!downLoad(package)) {
            continue;
        }
        post(UPDATE_MSG_PACKAGE_DOWNLOADED);
        if (!uncompress(package)) {
            post(UPDATE_MSG_ERROR, ERROR_UNCOMPRESS);
            continue;
        }
        engine::ccRemoveFile(m_strStoragePath + kTemporaryPackage);
        m_localVersions[package.name] = package;
        updateLocalResVersionInfoFile();
        ++m_nUpdatedCount;
        post(UPDATE_MSG_PACKAGE_UPDATED);
    }
    m_pendingPackages.clear();
    post(UPDATE_MSG_SUCCEED);
    m_bWorkerRunning = false;
}

bool ResourcesManager::downLoad(const FileInfo& package)
{
    const std::string temporary = m_strStoragePath + kTemporaryPackage;
    std::FILE* file =
        m_strStoragePath.empty() ? nullptr : engine::ccCreateFileForWriting(temporary, kFileMode);
    if (file == nullptr) {
        SDK_Log("update: the package file %s could not be created", temporary.c_str());
        post(UPDATE_MSG_ERROR, ERROR_CREATE_FILE);
        return false;
    }
    Sink sink;
    sink.file = file;
    sink.limit = m_limits.maxPackageBytes;
    sink.stopping = &m_bStopping;
    sink.progress = m_pHelper;
    Transfer transfer(m_strPackageUrl + package.file, m_limits, sink);
    const bool performed = transfer.perform();
    const bool closed = std::fclose(file) == 0;
    if (!performed || !closed) {
        SDK_Log("update: the package %s could not be downloaded: %s", package.file.c_str(),
                sink.tooLarge ? "it is too large" : transfer.errorText());
        post(UPDATE_MSG_ERROR, ERROR_NETWORK);
        return false;
    }
    const long status = transfer.status();
    if (status == 200) {
        return true;
    }
    SDK_Log("update: the package %s was answered with HTTP status %ld", package.file.c_str(),
            status);
    if (status == 404) {
        post(UPDATE_MSG_ERROR, ERROR_NOT_FOUND);
    }
    return false;
}

namespace {

// Copies the open member into a new file at the path, through a temporary beside it, and
// closes the member; false (the path untouched, no temporary left) when reading, writing, the
// member's checksum or the size bound fails.
bool copyMember(unzFile zip, const std::string& path, long long limit)
{
    const std::string part = path + kPartSuffix;
    std::FILE* out = engine::ccCreateFileForWriting(part, kFileMode);
    if (out == nullptr) {
        SDK_Log("update: %s could not be created", part.c_str());
        return false;
    }
    char buffer[kCopyBlock];
    long long written = 0;
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        written += got;
        if (got < 0 || written > limit ||
            std::fwrite(buffer, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
            SDK_Log("update: %s could not be unpacked%s", path.c_str(),
                    written > limit ? ": it is too large" : "");
            ok = false;
            break;
        }
    }
    ok = std::fclose(out) == 0 && ok;
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    if (!ok || !engine::ccRenameFile(part, path)) {
        engine::ccRemoveFile(part);
        return false;
    }
    return true;
}

}  // namespace

bool ResourcesManager::uncompress(const FileInfo& package)
{
    const std::string archivePath = m_strStoragePath + kTemporaryPackage;
    unzFile zip = unzOpen(archivePath.c_str());
    if (zip == nullptr) {
        SDK_Log("update: the package %s is not a zip archive", package.file.c_str());
        return false;
    }
    unz_global_info global;
    bool ok = unzGetGlobalInfo(zip, &global) == UNZ_OK;
    const std::string fullPath = m_strStoragePath + package.name;
    for (uLong index = 0; ok && index < global.number_entry; ++index) {
        unz_file_info info;
        char storedName[kMaxNameLength];
        if (unzGetCurrentFileInfo(zip, &info, storedName, sizeof storedName, nullptr, 0, nullptr,
                                  0) != UNZ_OK) {
            ok = false;
            break;
        }
        if (isLinkMember(info)) {
            SDK_Log("update: the package %s holds a link; it is refused", package.file.c_str());
            ok = false;
            break;
        }
        const std::string folder = dirname(fullPath.c_str());
        if (!engine::ccIsDirectory(folder) && !createDirectory(folder.c_str())) {
            ok = false;
            break;
        }
        if (endsWithSlash(package.name)) {
            ok = createDirectory(fullPath.c_str());
        } else if (unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
        } else {
            ok = copyMember(zip, fullPath, m_limits.maxUnpackedBytes);
        }
        if (ok && index + 1 < global.number_entry) {
            ok = unzGoToNextFile(zip) == UNZ_OK;
        }
    }
    unzClose(zip);
    return ok;
}

void ResourcesManager::updateLocalResVersionInfoFile()
{
    if (m_localVersions.empty()) {
        return;
    }
    if (!engine::ccWriteFileAtomically(m_strLocalVersionFile, formatVersionList(m_localVersions),
                                       kFileMode)) {
        SDK_Log(
            "update: the local version list %s could not be written; the package will be "
            "fetched again",
            m_strLocalVersionFile.c_str());
    }
}
