#ifndef CLASSES_RESOURCESMANAGER_RESOURCESMANAGER_H
#define CLASSES_RESOURCESMANAGER_RESOURCESMANAGER_H

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/ResourcesManager/PackageUnpacker.h"
#include "engine/cocoa/CCObject.h"

class ResourcesManagerDelegateProtocol;

// One line of a version list: the resource's path under the storage folder (the key), its
// version (compared for equality only) and the package file that carries it.
struct FileInfo {
    std::string name;
    std::string version;
    std::string file;
};

// Keeps the downloadable resources up to date: compares the server's version list with the
// local one, downloads every package whose version differs, unpacks it into the storage folder
// (the first folder of the file search path) and records it in the local version list. The
// check, downloading and unpacking run on one worker thread, one run at a time, so that a slow
// or silent server never stops the frames; their results reach the delegate on the main thread,
// one per frame.
class ResourcesManager {
public:
    enum ErrorCode {
        ERROR_CREATE_FILE = 0,     // the temporary package file could not be created
        ERROR_NETWORK = 1,         // a transfer failed
        ERROR_NO_NEW_VERSION = 2,  // nothing to download
        ERROR_UNCOMPRESS = 3,      // a package could not be unpacked
        ERROR_NOT_FOUND = 4,       // the server answered a package request with 404
        // The server answered the check, but not with anything to use: an error status, or a
        // list or package size beyond the bounds. Unlike a lost connection, checking again at
        // once is unlikely to mend it.
        ERROR_BAD_ANSWER = 5,
    };

    // The total size of packages of which the server announced no size.
    static constexpr long long kUnknownSize = -1;

    enum UpdateMessageKind {
        UPDATE_MSG_SUCCEED = 0,
        UPDATE_MSG_PACKAGE_UPDATED = 1,
        UPDATE_MSG_PACKAGE_DOWNLOADED = 2,
        UPDATE_MSG_PROGRESS = 3,
        UPDATE_MSG_ERROR = 4,
        UPDATE_MSG_NEW_VERSION = 5,
        UPDATE_MSG_CHECK_PROGRESS = 6,
    };

    // Bounds that keep a slow, stalled or hostile server from hanging or filling the device.
    struct TransferLimits {
        long connectSeconds = 30;
        // A transfer that, once its request is under way, receives fewer bytes in a stretch of
        // lowSpeedSeconds than this many bytes a second ask for that long fails (whatever it
        // received before, and however a server sends bursts), so that a server trickling a
        // package gives up about a window after it fell under the floor. Either 0: no floor.
        long lowSpeedBytesPerSecond = 2 << 10;
        long lowSpeedSeconds = 60;
        long long maxVersionListBytes = 1 << 20;
        long long maxPackageBytes = 256LL << 20;
        // Bytes one package may unpack to, all its members together.
        long long maxUnpackedBytes = 512LL << 20;
        // Free space an unpacking must leave on the storage folder's file system.
        long long keepFreeBytes = 64LL << 20;
        // The whole check, the version list and every size query together, gives up after this
        // long, however the server trickles its answers.
        long checkSeconds = 30;
        // Packages one update may bring: each costs a size query during the check, so a list
        // naming more is refused before any is asked.
        int maxNewPackages = 500;
        // A package's download gives up, never sooner than packageSecondsFloor, once it could
        // no longer be under way had it kept the speed floor in every window: after the connect
        // and the longest its announced size may take at the floor (SpeedFloor), so that the
        // deadline never ends a package the floor lets go on, and ends one whose server sends
        // more than it announced. A package of unknown size, or any package when there is no
        // floor, is given the time its size (that of the largest, maxPackageBytes, when
        // unknown) takes at packageBytesPerSecond. However slowly the server trickles it, a
        // package thus ends in an error.
        long packageSecondsFloor = 300;
        long long packageBytesPerSecond = 16 << 10;
    };

    // A version list as read: its valid entries in order, and why each other line that is not
    // blank was refused ("line 3: ...").
    struct VersionList {
        std::vector<FileInfo> entries;
        std::vector<std::string> refused;
    };

    // The package file while it downloads, inside the storage folder.
    static const char* const kTemporaryPackage;
    // The ending of a file being unpacked, beside the file it replaces; no resource may have it.
    static const char* const kUnfinishedSuffix;
    // The permissions of the files the updater writes, under the umask.
    static constexpr unsigned kFileMode = 0644;

    // Main-thread message pump: registered for a per-frame update, it hands one message of the
    // worker to the delegate per frame.
    class Helper : public engine::CCObject {
    public:
        explicit Helper(ResourcesManager* manager);
        ~Helper() override;

        // A check's progress replaces one still waiting, so that the queue stays short however
        // many sizes the check asks.
        void post(UpdateMessageKind kind, int value);
        void update(float dt) override;
        // The manager is going away: later messages are dropped.
        void detach();

    private:
        struct Message {
            UpdateMessageKind kind;
            int value;  // the percent of a progress message, the code of an error
        };

        ResourcesManager* m_pManager;
        std::mutex m_mutex;
        std::deque<Message> m_messages;
    };

    // The package base address, the version list address and the storage folder ("/" is added
    // when missing).
    ResourcesManager(const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    // Stops a running worker (its transfer is abandoned) and waits for it.
    virtual ~ResourcesManager();
    ResourcesManager(const ResourcesManager&) = delete;
    ResourcesManager& operator=(const ResourcesManager&) = delete;

    // Starts the worker on the check: the version list, then the pending packages' sizes, each
    // size reported to the delegate as it comes. Its outcome reaches the delegate: onNewVersion
    // when packages are pending, otherwise an error: no new version; network when a transfer
    // failed or the check ran out of time; bad answer when the list or a size was answered
    // other than 2xx, the list was too large or named too many packages, or a package announced
    // more than a package may have. Leftovers of a run that was killed (a partial package,
    // unfinished unpacked files, a half-written local list) are removed first. False, with no
    // outcome to come, when there is no address or a run is under way.
    virtual bool checkUpdate();
    // Creates the storage folder and starts the worker on the downloads; nothing while a run is
    // under way.
    virtual void update();

    // A check or download is under way.
    bool isRunning() const { return m_bWorkerRunning; }
    void setDelegate(ResourcesManagerDelegateProtocol* delegate) { m_pDelegate = delegate; }
    ResourcesManagerDelegateProtocol* getDelegate() const { return m_pDelegate; }
    void setTransferLimits(const TransferLimits& limits) { m_limits = limits; }

    int getNewFileCount() const { return m_nNewFileCount; }
    int getUpdatedCount() const { return m_nUpdatedCount; }
    // kUnknownSize when the server announced no size for a package.
    long long getNewFileTotalSize() const { return m_nTotalSize; }
    const std::string& getStoragePath() const { return m_strStoragePath; }
    const std::string& getLocalVersionFile() const { return m_strLocalVersionFile; }

    // Creates the folder and its missing parents (mode 0755 under the umask).
    static bool createDirectory(const char* path);
    // The folder part of a path (backslashes read as "/"); a path without "/" is returned whole.
    static std::string dirname(const char* path);
    // Whether a path ends in "/", which names a folder.
    static bool namesFolder(const std::string& path);
    // Whether a resource name from the server may become a path under the storage folder: not
    // empty, relative, without "..", backslashes, NUL bytes or empty segments (one trailing "/"
    // names a folder), and shorter than 512 bytes.
    static bool isSafeResourceName(const std::string& name);
    // Whether a package file name from the server may be appended to the package base address:
    // not empty, relative, without "..", empty segments or characters other than letters, digits
    // and "._-~+%/", and shorter than 512 bytes.
    static bool isSafePackageFile(const std::string& file);
    // A version list's lines: three non-empty tab-separated fields (empty fields are dropped
    // before counting, a carriage return before the line feed is ignored), a safe resource name
    // that does not end in kUnfinishedSuffix, a version without control characters and a safe
    // package file name.
    static VersionList parseVersionList(const std::string& text);
    // The local version list's text: one line per entry, in byte order of the names.
    static std::string formatVersionList(const std::map<std::string, FileInfo>& entries);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    using UnpackOutcome = PackageUnpacker::Outcome;

    // A package found by the check, with the size the server announced for it.
    struct PendingPackage {
        FileInfo info;
        long long size;
    };

    // The list's entries; each refused line is logged, under the list's description.
    static std::vector<FileInfo> readVersionList(const std::string& text, const char* which);
    // What an unpacking may still write: the package bound, or less when the disk is fuller.
    long long unpackBudget() const;
    void funcCheck();
    // What a killed run left in the storage folder and beside the local list.
    void removeLeftovers();
    // The files a killed unpacking left unfinished anywhere under the storage folder.
    void removeUnfinishedFiles();
    // Each failure is logged, and its kind kept for the check's outcome.
    bool fetchVersionList(Deadline deadline);
    void findPendingPackages();
    // Ends the check: the packages found, or the failure and nothing pending.
    void finishCheck(bool checked);
    // False, with the failure's kind kept for the check's outcome.
    bool failCheck(ErrorCode code);
    // Starts the job on the worker thread once the run before it has ended.
    void startWorker(const std::function<void()>& job);
    // The worker's last step: the run is over, and its outcome goes to the delegate.
    void finishWorker(UpdateMessageKind kind, int value = 0);
    void loadLocalResVersionInfo();
    // False, logged, when a size cannot be had before the deadline or is more than a package
    // may have.
    bool fetchNewFileTotalSize(Deadline deadline);
    // Size of one remote file in bytes (-1 when the server gives none); false, logged, when the
    // request fails, is answered other than 2xx or runs past the deadline.
    bool fetchRemoteFileSize(const std::string& url, Deadline deadline, long long* size);
    void funcDownloadAndUncompress();
    // How long a package of this announced size (kUnknownSize when none) may take to download.
    std::chrono::seconds packageDeadline(long long announcedSize) const;
    bool downLoad(const PendingPackage& package);
    UnpackOutcome uncompress(const FileInfo& package);
    void updateLocalResVersionInfoFile();
    void post(UpdateMessageKind kind, int value = 0);

    std::string m_strStoragePath;
    std::string m_strRemoteListText;
    std::string m_strPackageUrl;
    std::string m_strVersionFileUrl;
    std::deque<PendingPackage> m_pendingPackages;
    std::map<std::string, FileInfo> m_localVersions;
    std::string m_strLocalVersionFile;
    std::atomic<int> m_nNewFileCount;
    std::atomic<int> m_nUpdatedCount;
    std::atomic<long long> m_nTotalSize;
    // Why the check failed; the worker's alone while it runs.
    ErrorCode m_checkFailure;
    TransferLimits m_limits;
    Helper* m_pHelper;
    std::thread m_worker;
    std::atomic<bool> m_bWorkerRunning;
    std::atomic<bool> m_bStopping;
    ResourcesManagerDelegateProtocol* m_pDelegate;
};

// What the updater reports to its user, always on the main thread.
class ResourcesManagerDelegateProtocol {
public:
    // The check found packages to download; their count and size are on the manager.
    virtual void onNewVersion() = 0;
    // The check has the sizes of this many of the packages found (getNewFileCount()).
    virtual void onCheckProgress(int sized) = 0;
    virtual void onError(ResourcesManager::ErrorCode code) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onOnePackageUpdateSuccess() = 0;
    virtual void onSuccess() = 0;

protected:
    ~ResourcesManagerDelegateProtocol() = default;
};

#endif
