#include "Classes/ResourcesManager/ResourcesManager.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>

#include "Classes/Game/Game.h"
#include "Classes/ResourcesManager/SpeedFloor.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCCurlLibrary.h"
#include "engine/platform/linux/CCFileSystem.h"

// ---- Transfers
// ---- Version lists and names
// ---- Dispatcher
// ---- Check
// ---- Worker: download and unpack

namespace fs = std::filesystem;

const char* const ResourcesManager::kTemporaryPackage = "update-temp-package.zip";
// Unpacked data goes here first, so that a failed unpack never leaves half a file in the place
// the file search path reads.
const char* const ResourcesManager::kUnfinishedSuffix = ".part";

namespace {

const mode_t kFolderMode = 0755;
const size_t kMaxNameLength = 512;

// ---- Transfers

// The longest libcurl goes without reporting a transfer's progress: about a second while it waits
// for the server (no wait of its lasts longer), twice that on a busy machine.
const auto kLongestProgressGap = std::chrono::seconds(2);

SpeedFloor speedFloorOf(const ResourcesManager::TransferLimits& limits)
{
    return SpeedFloor(limits.lowSpeedBytesPerSecond, std::chrono::seconds(limits.lowSpeedSeconds));
}

// Where a transfer's body goes, with the bounds it must keep.
struct Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    long long limit = 0;
    long long received = 0;
    bool tooLarge = false;
    // The speed floor kept over each stretch of one window: libcurl's own measures only the
    // last few seconds and starts its count again after each burst, so that a server sending a
    // burst now and then would hold the transfer until its deadline.
    SpeedFloor floor;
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

// The request is under way: the speed floor counts from here.
int onRequestUnderWay(void* userData, char*, char*, int, int)
{
    static_cast<Sink*>(userData)->floor.start(std::chrono::steady_clock::now());
    return CURL_PREREQFUNC_OK;
}

// Abandons the transfer when the manager goes away or its last window was slower than its
// floor; reports each new whole percent once.
int onTransferProgress(void* userData, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* sink = static_cast<Sink*>(userData);
    if (sink->stopping != nullptr && sink->stopping->load()) {
        return 1;
    }
    sink->floor.count(std::chrono::steady_clock::now(), now);
    if (sink->floor.isBelow()) {
        return 1;
    }
    if (sink->progress != nullptr && total > 0) {
        // Both counts are libcurl's account of what the server announced and sent.
        const int percent = ClampToInt(static_cast<double>(now) / static_cast<double>(total) * 100);
        if (percent != sink->lastPercent) {
            sink->lastPercent = percent;
            sink->progress->post(ResourcesManager::UPDATE_MSG_PROGRESS, percent);
        }
    }
    return 0;
}

// The option, with its name for the log should libcurl refuse it: one older than the program
// was built with does not know the newer options.
#define SET_OPTION(option, value) set(option, #option, value)

// One libcurl easy transfer with the options every request of the updater shares: only http
// and https, the server's certificate and name verified, no redirects, bounded connect time,
// a floor on the speed (libcurl's over its last seconds, and ours over each window), a ceiling
// on the size.
class Transfer {
public:
    Transfer(const std::string& url, const ResourcesManager::TransferLimits& limits, Sink& sink)
        : m_curl(engine::ccCurl().easyInit())
    {
        sink.floor = speedFloorOf(limits);
        SET_OPTION(CURLOPT_ERRORBUFFER, m_error);
        SET_OPTION(CURLOPT_URL, url.c_str());
        SET_OPTION(CURLOPT_PROTOCOLS_STR, "http,https");
        SET_OPTION(CURLOPT_SSL_VERIFYPEER, 1L);
        SET_OPTION(CURLOPT_SSL_VERIFYHOST, 2L);
        SET_OPTION(CURLOPT_NOSIGNAL, 1L);
        SET_OPTION(CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        SET_OPTION(CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
        SET_OPTION(CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
        SET_OPTION(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
        SET_OPTION(CURLOPT_WRITEFUNCTION, receiveBody);
        SET_OPTION(CURLOPT_WRITEDATA, &sink);
        SET_OPTION(CURLOPT_NOPROGRESS, 0L);
        SET_OPTION(CURLOPT_XFERINFOFUNCTION, onTransferProgress);
        SET_OPTION(CURLOPT_XFERINFODATA, &sink);
        SET_OPTION(CURLOPT_PREREQFUNCTION, onRequestUnderWay);
        SET_OPTION(CURLOPT_PREREQDATA, &sink);
    }
    ~Transfer()
    {
        if (m_curl != nullptr) {
            engine::ccCurl().easyCleanup(m_curl);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void headOnly() { SET_OPTION(CURLOPT_NOBODY, 1L); }

    // The transfer fails once the deadline has passed, however the server trickles its bytes;
    // not before it, so that a transfer that timed out is one whose deadline has passed.
    void finishBy(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        SET_OPTION(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, left.count())));
    }

    // False when an option could not be set or the transfer failed.
    bool perform()
    {
        if (m_curl == nullptr || m_refusedOption != nullptr) {
            return false;
        }
        m_result = engine::ccCurl().easyPerform(m_curl);
        return m_result == CURLE_OK;
    }

    // Whether libcurl ended the transfer for one of its time limits: the deadline, or its own
    // speed floor.
    bool timedOut() const { return m_result == CURLE_OPERATION_TIMEDOUT; }

    long status() const
    {
        long code = 0;
        engine::ccCurl().easyGetinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    curl_off_t contentLength() const
    {
        curl_off_t length = -1;
        engine::ccCurl().easyGetinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length;
    }

    // libcurl's own account of the failure, which says which of its limits ended a transfer
    // (the deadline, or the speed floor) where the error code alone does not; or why the
    // transfer could not start.
    std::string errorText() const
    {
        if (m_curl == nullptr) {
            return "libcurl made no transfer handle";
        }
        if (m_refusedOption != nullptr) {
            return std::string("libcurl refused the option ") + m_refusedOption + ": " +
                   engine::ccCurl().easyStrerror(m_result);
        }
        return m_error[0] != '\0' ? m_error : engine::ccCurl().easyStrerror(m_result);
    }

private:
    // Once an option is refused the transfer cannot start, and that option is the one told.
    template <typename T>
    void set(CURLoption option, const char* name, T value)
    {
        if (m_curl == nullptr || m_refusedOption != nullptr) {
            return;
        }
        m_result = engine::ccCurl().easySetopt(m_curl, option, value);
        if (m_result != CURLE_OK) {
            m_refusedOption = name;
        }
    }

    CURL* m_curl;
    const char* m_refusedOption = nullptr;
    CURLcode m_result = CURLE_OK;
    char m_error[CURL_ERROR_SIZE] = {};
};

#undef SET_OPTION

bool isSuccess(long status)
{
    return status >= 200 && status < 300;
}

// How far libcurl's count of a time this long may stray from ours: it keeps a clock of its own,
// which is not slewed as ours is and so may run apart from it by a few parts in ten thousand,
// and it counts in whole milliseconds.
std::chrono::steady_clock::duration clockStray(std::chrono::steady_clock::duration span)
{
    return std::chrono::milliseconds(5) + span / 1000;
}

// Whether a deadline that allowed so long has passed, as libcurl counts time: a timeout it
// reports that close to the deadline is the deadline's.
bool hasPassed(std::chrono::steady_clock::time_point deadline, std::chrono::seconds allowed)
{
    return std::chrono::steady_clock::now() + clockStray(allowed) >= deadline;
}

// Why a transfer failed: the bound of the sink's that ended it, or libcurl's account.
std::string failureReason(const Sink& sink, const Transfer& transfer)
{
    if (sink.tooLarge) {
        return "it is too large";
    }
    // The floor is counted only where the transfer goes on, so a floor it is below ended it.
    if (sink.floor.isBelow()) {
        const auto window = std::chrono::duration_cast<std::chrono::seconds>(sink.floor.window());
        return "it was slower than its floor of " + std::to_string(sink.floor.bytesPerSecond()) +
               " bytes a second over its last " + std::to_string(window.count()) + " s";
    }
    return transfer.errorText();
}

bool endsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

// ---- Version lists and names

namespace {

// The non-empty tab-separated fields of one line.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t fieldStart = 0;
    while (fieldStart <= line.size()) {
        size_t tab = line.find('\t', fieldStart);
        if (tab == std::string::npos) {
            tab = line.size();
        }
        if (tab > fieldStart) {
            fields.push_back(line.substr(fieldStart, tab - fieldStart));
        }
        fieldStart = tab + 1;
    }
    return fields;
}

bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Why the fields do not make an entry, or null when they do.
const char* entryFault(const std::vector<std::string>& fields)
{
    if (fields.size() < 3) {
        return "it has no package file name (an entry has a name, a version and a package file, "
               "separated by tabs)";
    }
    if (fields.size() > 3) {
        return "it has more than three fields";
    }
    if (!ResourcesManager::isSafeResourceName(fields[0]) || hasControlCharacter(fields[0])) {
        return "its resource name is not a plain path inside the download folder";
    }
    // Every file of that ending in the download folder is taken for an unpacking's leftover.
    if (endsWith(fields[0], ResourcesManager::kUnfinishedSuffix)) {
        return "its resource name ends in .part, the ending of the updater's unfinished files";
    }
    if (hasControlCharacter(fields[1])) {
        return "its version holds control characters";
    }
    if (!ResourcesManager::isSafePackageFile(fields[2])) {
        return "its package file name is not a plain relative file name";
    }
    return nullptr;
}

// A garbage list could otherwise write a line to the log for every line it has.
const size_t kRefusedLinesLogged = 5;

}  // namespace

ResourcesManager::VersionList ResourcesManager::parseVersionList(const std::string& text)
{
    VersionList list;
    size_t lineStart = 0;
    for (int number = 1; lineStart < text.size(); ++number) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> fields = splitFields(line);
        if (fields.empty()) {
            continue;
        }
        if (const char* fault = entryFault(fields)) {
            list.refused.push_back("line " + std::to_string(number) + ": " + fault);
            continue;
        }
        list.entries.push_back(FileInfo{fields[0], fields[1], fields[2]});
    }
    return list;
}

std::vector<FileInfo> ResourcesManager::readVersionList(const std::string& text, const char* which)
{
    VersionList list = parseVersionList(text);
    for (size_t i = 0; i < list.refused.size() && i < kRefusedLinesLogged; ++i) {
        SDK_Log("update: %s, %s; the line is refused", which, list.refused[i].c_str());
    }
    if (list.refused.size() > kRefusedLinesLogged) {
        SDK_Log("update: %s: %zu more lines are refused", which,
                list.refused.size() - kRefusedLinesLogged);
    }
    return std::move(list.entries);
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
    const std::string body = namesFolder(name) ? name.substr(0, name.size() - 1) : name;
    return !body.empty() && body.find("//") == std::string::npos;
}

bool ResourcesManager::isSafePackageFile(const std::string& file)
{
    const bool plainCharacters = std::all_of(file.begin(), file.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._-~+%/", c) != nullptr;
    });
    return plainCharacters && !file.empty() && file.size() < kMaxNameLength &&
           file.front() != '/' && !namesFolder(file) && file.find("..") == std::string::npos &&
           file.find("//") == std::string::npos;
}

bool ResourcesManager::namesFolder(const std::string& path)
{
    return !path.empty() && path.back() == '/';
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
    const bool progress = kind == UPDATE_MSG_CHECK_PROGRESS || kind == UPDATE_MSG_PROGRESS;
    if (progress && !m_messages.empty() && m_messages.back().kind == kind) {
        m_messages.back().value = value;
        return;
    }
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
        case UPDATE_MSG_NEW_VERSION:
            delegate->onNewVersion();
            break;
        case UPDATE_MSG_CHECK_PROGRESS:
            delegate->onCheckProgress(message.value);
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
      m_checkFailure(ERROR_NETWORK),
      m_pHelper(new Helper(this)),
      m_bWorkerRunning(false),
      m_bStopping(false),
      m_pDelegate(nullptr)
{
    // An empty folder stays empty rather than becoming the file system's root.
    if (!m_strStoragePath.empty() && !namesFolder(m_strStoragePath)) {
        m_strStoragePath += "/";
    }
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
        SDK_Log("update: a check or download is under way; the version list is not checked again");
        return false;
    }
    startWorker([this] { funcCheck(); });
    return true;
}

void ResourcesManager::funcCheck()
{
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(m_limits.checkSeconds);
    removeLeftovers();
    if (!fetchVersionList(deadline)) {
        finishCheck(false);
        return;
    }
    findPendingPackages();
    m_nNewFileCount = static_cast<int>(m_pendingPackages.size());
    if (m_nNewFileCount > m_limits.maxNewPackages) {
        SDK_Log(
            "update: the version list names %d packages to download, more than the %d an update "
            "may bring; it is refused",
            m_nNewFileCount.load(), m_limits.maxNewPackages);
        finishCheck(failCheck(ERROR_BAD_ANSWER));
        return;
    }
    finishCheck(fetchNewFileTotalSize(deadline));
}

void ResourcesManager::removeLeftovers()
{
    // Only a run killed mid-way leaves these: a finished one removes its package, and the local
    // list is written under a temporary name and then renamed.
    if (!m_strStoragePath.empty() && engine::ccRemoveFile(m_strStoragePath + kTemporaryPackage)) {
        SDK_Log("update: the partial package of an interrupted update is removed");
    }
    removeUnfinishedFiles();
    engine::ccRemoveStaleTemporaryFiles(m_strLocalVersionFile);
}

void ResourcesManager::removeUnfinishedFiles()
{
    if (m_strStoragePath.empty()) {
        return;  // no folder of the updater's own to look in
    }
    // Gathered first, so that the walk never reads a folder it is changing. Links are neither
    // followed nor removed: the updater makes none, so they are no leftover of its own.
    std::vector<fs::path> unfinished;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(m_strStoragePath, error), end;
         !error && entry != end && !m_bStopping; entry.increment(error)) {
        if (entry->symlink_status(error).type() == fs::file_type::regular &&
            endsWith(entry->path().filename().string(), kUnfinishedSuffix)) {
            unfinished.push_back(entry->path());
        }
    }
    for (const fs::path& path : unfinished) {
        if (engine::ccRemoveFile(path.string())) {
            SDK_Log("update: %s, left unfinished by an interrupted update, is removed",
                    path.c_str());
        }
    }
}

bool ResourcesManager::failCheck(ErrorCode code)
{
    m_checkFailure = code;
    return false;
}

bool ResourcesManager::fetchVersionList(Deadline deadline)
{
    m_strRemoteListText.clear();
    Sink sink;
    sink.text = &m_strRemoteListText;
    sink.limit = m_limits.maxVersionListBytes;
    sink.stopping = &m_bStopping;
    Transfer transfer(m_strVersionFileUrl, m_limits, sink);
    transfer.finishBy(deadline);
    if (!transfer.perform()) {
        SDK_Log("update: the version list could not be fetched: %s",
                failureReason(sink, transfer).c_str());
        return failCheck(sink.tooLarge ? ERROR_BAD_ANSWER : ERROR_NETWORK);
    }
    const long status = transfer.status();
    if (!isSuccess(status)) {
        // An error page is no list: read as one, it would say that nothing is to be updated.
        SDK_Log("update: the version list was answered with HTTP status %ld; it is not read",
                status);
        return failCheck(ERROR_BAD_ANSWER);
    }
    return true;
}

void ResourcesManager::findPendingPackages()
{
    loadLocalResVersionInfo();
    m_pendingPackages.clear();
    for (const FileInfo& entry :
         readVersionList(m_strRemoteListText, "the server's version list")) {
        const auto local = m_localVersions.find(entry.name);
        if (local == m_localVersions.end() || local->second.version != entry.version) {
            m_pendingPackages.push_back(PendingPackage{entry, kUnknownSize});
        }
    }
}

void ResourcesManager::finishCheck(bool checked)
{
    if (!checked) {
        // Nothing of a list that failed its check may be downloaded.
        m_pendingPackages.clear();
        m_nNewFileCount = 0;
        m_nTotalSize = 0;
        finishWorker(UPDATE_MSG_ERROR, m_checkFailure);
    } else if (m_pendingPackages.empty()) {
        finishWorker(UPDATE_MSG_ERROR, ERROR_NO_NEW_VERSION);
    } else {
        finishWorker(UPDATE_MSG_NEW_VERSION);
    }
}

void ResourcesManager::startWorker(const std::function<void()>& job)
{
    if (m_worker.joinable()) {
        m_worker.join();  // the previous run has ended
    }
    m_bWorkerRunning = true;
    m_worker = std::thread(job);
}

void ResourcesManager::finishWorker(UpdateMessageKind kind, int value)
{
    // Cleared first, so that the delegate may start the next run as soon as the message
    // reaches it.
    m_bWorkerRunning = false;
    post(kind, value);
}

void ResourcesManager::loadLocalResVersionInfo()
{
    m_localVersions.clear();
    std::string text;
    if (!engine::ccReadRegularFile(m_strLocalVersionFile, &text)) {
        return;
    }
    for (const FileInfo& entry : readVersionList(text, "the local version list")) {
        m_localVersions[entry.name] = entry;
    }
}

bool ResourcesManager::fetchNewFileTotalSize(Deadline deadline)
{
    long long total = 0;
    bool allKnown = true;
    int sized = 0;
    post(UPDATE_MSG_CHECK_PROGRESS, sized);
    for (PendingPackage& package : m_pendingPackages) {
        const std::string url = m_strPackageUrl + package.info.file;
        if (!fetchRemoteFileSize(url, deadline, &package.size)) {
            return false;
        }
        // Bounded, so the sum of at most maxNewPackages sizes cannot overflow.
        if (package.size > m_limits.maxPackageBytes) {
            SDK_Log(
                "update: %s announces %lld bytes, more than the %lld a package may have; the "
                "check is refused",
                url.c_str(), package.size, m_limits.maxPackageBytes);
            return failCheck(ERROR_BAD_ANSWER);
        }
        if (package.size < 0) {
            allKnown = false;
        } else {
            total += package.size;
        }
        post(UPDATE_MSG_CHECK_PROGRESS, ++sized);
    }
    m_nTotalSize = allKnown ? total : kUnknownSize;
    return true;
}

bool ResourcesManager::fetchRemoteFileSize(const std::string& url, Deadline deadline,
                                           long long* size)
{
    if (std::chrono::steady_clock::now() >= deadline) {
        SDK_Log("update: the size of %s is not asked: the check did not end within %ld s",
                url.c_str(), m_limits.checkSeconds);
        return failCheck(ERROR_NETWORK);
    }
    Sink sink;
    // Only asked: a package beyond its bound fails its download, where the player is told.
    sink.limit = std::numeric_limits<long long>::max();
    sink.stopping = &m_bStopping;
    Transfer transfer(url, m_limits, sink);
    transfer.headOnly();
    transfer.finishBy(deadline);
    if (!transfer.perform()) {
        SDK_Log("update: the size of %s could not be asked: %s", url.c_str(),
                failureReason(sink, transfer).c_str());
        return failCheck(ERROR_NETWORK);
    }
    const long status = transfer.status();
    if (!isSuccess(status)) {
        SDK_Log("update: the size of %s was answered with HTTP status %ld", url.c_str(), status);
        return failCheck(ERROR_BAD_ANSWER);
    }
    *size = transfer.contentLength();
    return true;
}

// ---- Worker: download and unpack

void ResourcesManager::update()
{
    if (m_bWorkerRunning) {
        return;
    }
    if (!m_strStoragePath.empty() && !engine::ccIsDirectory(m_strStoragePath)) {
        createDirectory(m_strStoragePath.c_str());
    }
    startWorker([this] { funcDownloadAndUncompress(); });
}

void ResourcesManager::funcDownloadAndUncompress()
{
    while (!m_pendingPackages.empty() && !m_bStopping) {
        const PendingPackage pending = m_pendingPackages.front();
        const FileInfo& package = pending.info;
        m_pendingPackages.pop_front();
        const bool downloaded = downLoad(pending);
        if (downloaded) {
            post(UPDATE_MSG_PACKAGE_DOWNLOADED);
        }
        const UnpackOutcome unpacked = downloaded ? uncompress(package) : UnpackOutcome::Refused;
        // A package that failed is fetched again at the next start; nothing of it is kept.
        engine::ccRemoveFile(m_strStoragePath + kTemporaryPackage);
        if (!downloaded) {
            continue;
        }
        if (unpacked == UnpackOutcome::Stopped) {
            SDK_Log(
                "update: the unpacking of %s is stopped; the package is fetched again at the "
                "next start",
                package.file.c_str());
            continue;
        }
        if (unpacked == UnpackOutcome::Refused) {
            post(UPDATE_MSG_ERROR, ERROR_UNCOMPRESS);
            continue;
        }
        m_localVersions[package.name] = package;
        updateLocalResVersionInfoFile();
        ++m_nUpdatedCount;
        post(UPDATE_MSG_PACKAGE_UPDATED);
    }
    m_pendingPackages.clear();
    finishWorker(UPDATE_MSG_SUCCEED);
}

std::chrono::seconds ResourcesManager::packageDeadline(long long announcedSize) const
{
    const std::chrono::seconds least(m_limits.packageSecondsFloor);
    const std::optional<std::chrono::steady_clock::duration> keepingTheFloor =
        announcedSize < 0
            ? std::nullopt
            : speedFloorOf(m_limits).longestKeeping(announcedSize, kLongestProgressGap);
    if (!keepingTheFloor) {
        const long long size = announcedSize < 0 ? m_limits.maxPackageBytes : announcedSize;
        const long long scaled = size / std::max(1LL, m_limits.packageBytesPerSecond);
        return std::max(least, std::chrono::seconds(scaled));
    }
    // The deadline runs from before the connect, which the floor does not measure, and libcurl
    // keeps it by its own clock.
    const auto allowed = std::chrono::seconds(m_limits.connectSeconds) + *keepingTheFloor;
    return std::max(least, std::chrono::ceil<std::chrono::seconds>(allowed + clockStray(allowed)));
}

bool ResourcesManager::downLoad(const PendingPackage& pending)
{
    const FileInfo& package = pending.info;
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
    const std::chrono::seconds allowed = packageDeadline(pending.size);
    const Deadline deadline = std::chrono::steady_clock::now() + allowed;
    transfer.finishBy(deadline);
    const bool performed = transfer.perform();
    const bool closed = std::fclose(file) == 0;
    if (!performed || !closed) {
        // The deadline is named only when it is what ended the download, so that the log says
        // which bound did.
        const std::string within = transfer.timedOut() && hasPassed(deadline, allowed)
                                       ? " within its " + std::to_string(allowed.count()) + " s"
                                       : std::string();
        SDK_Log("update: the package %s could not be downloaded%s: %s", package.file.c_str(),
                within.c_str(), failureReason(sink, transfer).c_str());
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

long long ResourcesManager::unpackBudget() const
{
    const long long freeBytes = engine::ccFreeBytes(m_strStoragePath);
    if (freeBytes < 0) {
        return m_limits.maxUnpackedBytes;
    }
    return std::max(0LL, std::min(m_limits.maxUnpackedBytes, freeBytes - m_limits.keepFreeBytes));
}

ResourcesManager::UnpackOutcome ResourcesManager::uncompress(const FileInfo& package)
{
    return PackageUnpacker::unpack(m_strStoragePath + kTemporaryPackage, package.file,
                                   m_strStoragePath + package.name, unpackBudget(),
                                   [this](long long) { return m_bStopping.load(); });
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
