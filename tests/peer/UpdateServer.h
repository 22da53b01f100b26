#ifndef TESTS_PEER_UPDATESERVER_H
#define TESTS_PEER_UPDATESERVER_H

// An update server on 127.0.0.1 whose every answer the test decides, for the updater against a
// server that fails or misbehaves, with the version lists and replies such tests build.

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/peer/HttpPeer.h"

namespace testpeer {

class UpdateServer {
public:
    using Answer = std::function<HttpPeerReply(const HttpPeerRequest&)>;

    // Until told otherwise, every request is answered 404.
    UpdateServer() = default;
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // How the server answers from now on; called on the server's threads.
    void AnswerWith(Answer answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = std::move(answer);
    }

    int Port() const { return m_http.port(); }
    std::string Url(const std::string& path) const { return m_http.url(path); }
    // The requests so far with that method for the package file.
    size_t Asked(const std::string& method, const std::string& file) const
    {
        const std::vector<HttpPeerRequest> requests = m_http.requests();
        return std::count_if(requests.begin(), requests.end(), [&](const HttpPeerRequest& r) {
            return r.method == method && ForFile(r, file);
        });
    }
    // The requests for a size (HEAD) so far.
    size_t SizesAsked() const
    {
        const std::vector<HttpPeerRequest> requests = m_http.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const HttpPeerRequest& r) { return r.method == "HEAD"; });
    }
    void ForgetRequests()
    {
        m_http.keepRequests(false);
        m_http.keepRequests(true);
    }

    static HttpPeerReply Reply(int status, const std::string& body)
    {
        HttpPeerReply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }

    static bool ForTheList(const HttpPeerRequest& request)
    {
        return request.target.find("/version/") == 0;
    }

    static bool ForFile(const HttpPeerRequest& request, const std::string& file)
    {
        const std::string suffix = "/" + file;
        const std::string& target = request.target;
        return target.size() > suffix.size() &&
               target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    // A version list naming the packages r0.png in p0.zip onwards, each at version 2.
    static std::string ListOf(int packages)
    {
        std::string list;
        for (int i = 0; i < packages; ++i) {
            list += "r" + std::to_string(i) + ".png\t2\tp" + std::to_string(i) + ".zip\n";
        }
        return list;
    }

private:
    HttpPeerReply Serve(const HttpPeerRequest& request)
    {
        Answer answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            answer = m_answer;
        }
        return answer(request);
    }

    std::mutex m_mutex;
    Answer m_answer = [](const HttpPeerRequest&) { return Reply(404, ""); };
    // Last, so that its threads stop before the answer goes.
    HttpPeer m_http{[this](const HttpPeerRequest& request) { return Serve(request); }};
};

}  // namespace testpeer

#endif  // TESTS_PEER_UPDATESERVER_H
