#ifndef TESTS_PEER_GAMEHTTPSIDE_H
#define TESTS_PEER_GAMEHTTPSIDE_H

// The HTTP addresses that "client.ini" names, served on 127.0.0.1: the
// resource version list and its packages, the server list, the announcement
// page and the log endpoint. ClientIni() writes a "client.ini" pointing here.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/peer/HttpPeer.h"

namespace testpeer {

// One game zone of the server list.
struct PeerZone {
    int id = 1;
    std::string name;
    int state = 0;  // 0 normal, 1 full, 2 maintenance
    std::string address = "127.0.0.1";
    int port = 0;
};

// One line of the version list and the package it names.
struct PeerPackage {
    std::string name;      // resource path, the key of the list
    std::string version;   // compared for equality only
    std::string file;      // the package's file name under the download address
    std::string bytes;     // the package itself
    int status = 200;      // what its download answers; 404 serves no bytes
    int sizeStatus = 200;  // what a request for its size (HEAD) answers
};

class GameHttpSide {
public:
    // Listens on the port given, or on one the system picks.
    explicit GameHttpSide(int port = 0);

    bool Listening() const { return m_http.listening(); }
    // Why the port could not be had.
    const std::string& ListenError() const { return m_http.error(); }
    int Port() const { return m_http.port(); }
    // Receives one line per request answered; called on the server's thread.
    void SetLog(std::function<void(const std::string&)> log);

    void AddZone(const PeerZone& zone);
    // The version list of one application version and its packages.
    void SetPackages(const std::string& appVersion, const std::vector<PeerPackage>& packages);
    void SetAnnouncement(const std::string& html);
    // The server list's answer: a status other than 200 answers with that status and the body
    // given; 200 (the default) serves the zones.
    void SetServerListAnswer(int status, const std::string& body);

    std::string ClientIni() const { return ClientIniFor(m_http.port()); }
    // The "client.ini" of a side listening on the port.
    static std::string ClientIniFor(int port);
    std::string ServerListJson() const;
    std::string VersionListText(const std::string& appVersion) const;
    // The requests that reached the log endpoint, in order.
    std::vector<HttpPeerRequest> LogRequests() const;
    std::vector<HttpPeerRequest> Requests() const { return m_http.requests(); }
    // Off: no request is kept (Requests and LogRequests stay empty).
    void KeepRequests(bool keep) { m_http.keepRequests(keep); }
    std::string Url(const std::string& path) const { return m_http.url(path); }

private:
    HttpPeerReply Route(const HttpPeerRequest& request) const;
    HttpPeerReply Answer(const HttpPeerRequest& request) const;
    const PeerPackage* FindPackage(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::map<int, PeerZone> m_zones;
    std::map<std::string, std::vector<PeerPackage>> m_packages;  // by application version
    std::string m_announcement;
    int m_serverListStatus = 200;
    std::string m_serverListBody;
    std::function<void(const std::string&)> m_log;
    // Last, so that its thread stops before the data above goes.
    HttpPeer m_http;
};

}  // namespace testpeer

#endif  // TESTS_PEER_GAMEHTTPSIDE_H
