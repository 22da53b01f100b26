/*
 * Serves the HTTP addresses a game client's configuration names, answering from state that tests
 * set. HttpPeer calls Answer on its connection threads; Answer passes each request to Route, which
 * picks a reply by target path, then logs one line. The setters write under m_mutex and Route and
 * the text builders read under it, so a test can change the answers while clients are being
 * served. ClientIniFor writes the configuration text that points a client at these paths.
 */
#include "tests/peer/GameHttpSide.h"

namespace testpeer {

namespace {

// The version and download prefixes end with a slash; Route takes sizeof minus one as their
// length, e.g. 9 for "/version/".
const char VERSION_PATH[] = "/version/";
const char DOWNLOAD_PATH[] = "/download/";
const char SERVER_LIST_PATH[] = "/serverlist";
const char ANNOUNCEMENT_PATH[] = "/announcement";
const char LOG_PATH[] = "/log";

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so "/lo" does not match "/log", while
    // "/logout" does.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Only quotes and backslashes get a backslash, e.g. a"b becomes "a\"b".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

HttpPeerReply Reply(int status, const std::string& reason, const std::string& body)
{
    HttpPeerReply reply;
    reply.status = status;
    reply.reason = reason;
    reply.body = body;
    return reply;
}

}  // namespace

// The handler runs on HttpPeer's threads, so everything Answer reaches takes m_mutex before
// touching shared state.
GameHttpSide::GameHttpSide(int port)
    : m_http([this](const HttpPeerRequest& request) { return Answer(request); }, port)
{
}

void GameHttpSide::SetLog(std::function<void(const std::string&)> log)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log = std::move(log);
}

void GameHttpSide::SetServerListAnswer(int status, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serverListStatus = status;
    m_serverListBody = body;
}

HttpPeerReply GameHttpSide::Answer(const HttpPeerRequest& request) const
{
    // Route is called before the lock because its branches lock m_mutex themselves, and std::mutex
    // is not recursive.
    HttpPeerReply reply = Route(request);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The log callback runs with m_mutex held, so it must not call this object's setters or it
    // deadlocks.
    if (m_log) {
        m_log("http: " + request.method + " " + request.target + " " +
              std::to_string(reply.status));
    }
    return reply;
}

void GameHttpSide::AddZone(const PeerZone& zone)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A zone with an id already present replaces it; the map keeps zones ordered by id for
    // ServerListJson.
    m_zones[zone.id] = zone;
}

void GameHttpSide::SetPackages(const std::string& appVersion,
                               const std::vector<PeerPackage>& packages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces the whole list for that application version.
    m_packages[appVersion] = packages;
}

void GameHttpSide::SetAnnouncement(const std::string& html)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_announcement = html;
}

std::string GameHttpSide::ClientIniFor(int port)
{
    // The version and the download address get the application version
    // appended directly, so they end with the separator.
    return "[network]\n"
           "version_url=" +
           HttpPeer::urlOn(port, VERSION_PATH) + "\n" +
           "download_url=" + HttpPeer::urlOn(port, DOWNLOAD_PATH) + "\n" +
           "serverlist_url=" + HttpPeer::urlOn(port, SERVER_LIST_PATH) + "\n" +
           "announcement_url=" + HttpPeer::urlOn(port, ANNOUNCEMENT_PATH) + "\n" +
           "[append]\n"
           "log=" +
           HttpPeer::urlOn(port, LOG_PATH) + "\n";
}

std::string GameHttpSide::ServerListJson() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each zone: its id as the member name, then name, state, address and
    // port, all strings, read by position.
    std::string json = "{";
    for (const auto& [id, zone] : m_zones) {
        json += (json.size() > 1 ? "," : "") + JsonString(std::to_string(id)) + ":[" +
                JsonString(zone.name) + "," + JsonString(std::to_string(zone.state)) + "," +
                JsonString(zone.address) + "," + JsonString(std::to_string(zone.port)) + "]";
    }
    return json + "}";
}

std::string GameHttpSide::VersionListText(const std::string& appVersion) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    const auto found = m_packages.find(appVersion);
    // An unknown application version yields empty text, which Route still serves with 200.
    if (found != m_packages.end()) {
        for (const PeerPackage& package : found->second) {
            text += package.name + "\t" + package.version + "\t" + package.file + "\n";
        }
    }
    return text;
}

std::vector<HttpPeerRequest> GameHttpSide::LogRequests() const
{
    std::vector<HttpPeerRequest> logged;
    // HttpPeer's requests() returns a copy taken under its own lock, so m_mutex is not needed
    // here.
    for (const HttpPeerRequest& request : m_http.requests()) {
        if (StartsWith(request.target, LOG_PATH)) {
            logged.push_back(request);
        }
    }
    return logged;
}

HttpPeerReply GameHttpSide::Route(const HttpPeerRequest& request) const
{
    const std::string& path = request.target;
    const std::string suffix = ".txt";
    // "/version/1.2.txt" has 16 characters: skipping the 9 of the prefix and dropping the 4 of
    // ".txt" leaves substr(9, 3), "1.2".
    if (StartsWith(path, VERSION_PATH) && path.size() > suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        const std::string version = path.substr(
            sizeof VERSION_PATH - 1, path.size() - suffix.size() - (sizeof VERSION_PATH - 1));
        return Reply(200, "OK", VersionListText(version));
    }
    if (StartsWith(path, DOWNLOAD_PATH)) {
        // The lock stays held while the package's status and bytes are read, because FindPackage
        // returns a pointer into m_packages that SetPackages could replace.
        std::lock_guard<std::mutex> lock(m_mutex);
        const PeerPackage* package = FindPackage(path.substr(sizeof DOWNLOAD_PATH - 1));
        // HEAD answers with sizeStatus, other methods with status; a missing package or a 404
        // status answers 404 with no body, and any other status sends the package's bytes.
        const int status = package == nullptr         ? 404
                           : request.method == "HEAD" ? package->sizeStatus
                                                      : package->status;
        if (status == 404) {
            return Reply(404, "Not Found", "");
        }
        return Reply(status, "OK", package->bytes);
    }
    // Exact match only: a query string falls through to 404.
    if (path == SERVER_LIST_PATH) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_serverListStatus != 200) {
            return Reply(m_serverListStatus, "Failed", m_serverListBody);
        }
        // Unlocked before ServerListJson, which locks m_mutex itself.
        lock.unlock();
        return Reply(200, "OK", ServerListJson());
    }
    if (path == ANNOUNCEMENT_PATH) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Reply(200, "OK", m_announcement);
    }
    // Any path under the log prefix is acknowledged; LogRequests reads the requests back.
    if (StartsWith(path, LOG_PATH)) {
        return Reply(200, "OK", "ok");
    }
    return Reply(404, "Not Found", "");
}

// A download path is the application version, a slash and the package's file.
const PeerPackage* GameHttpSide::FindPackage(const std::string& path) const
{
    const size_t slash = path.find('/');
    if (slash == std::string::npos) {
        return nullptr;
    }
    // "1.2/base.pak" looks up version "1.2" and file "base.pak"; only the first slash splits, so
    // "1.2/a/b" looks for file "a/b".
    const auto found = m_packages.find(path.substr(0, slash));
    if (found == m_packages.end()) {
        return nullptr;
    }
    for (const PeerPackage& package : found->second) {
        if (package.file == path.substr(slash + 1)) {
            // Points into m_packages: valid only while the caller holds m_mutex.
            return &package;
        }
    }
    return nullptr;
}

}  // namespace testpeer
