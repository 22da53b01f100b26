#ifndef EXTENSIONS_NETWORK_CCHTTPCLIENT_H
#define EXTENSIONS_NETWORK_CCHTTPCLIENT_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/cocoa/CCObject.h"
#include "extensions/network/CCHttpRequest.h"
#include "extensions/network/CCHttpResponse.h"

namespace engine {

class CCScheduler;

namespace extension {

// One request as the worker thread sees it: plain copies made on the main thread, and the
// outcome the worker fills in. The request pointer only travels with it; the worker never
// touches the request object, whose reference count belongs to the main thread.
struct CCHttpTransfer {
    CCHttpRequest* request = nullptr;
    CCHttpRequest::HttpRequestType type = CCHttpRequest::kCCHttpRequestUnknown;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 0;
    long readTimeout = 0;
    size_t maxResponseSize = 0;

    bool succeeded = false;
    long responseCode = -1;
    std::vector<char> responseData;
    std::vector<char> responseHeader;
    std::string errorText;
    bool bodyTooLarge = false;
};

// The schemes a redirect of a request to the URL may lead to (a libcurl protocol list): a request
// that starts on https never falls back to http, which would send its headers in the clear.
const char* ccHttpRedirectProtocols(const std::string& url);

// Performs HTTP requests one at a time, in the order sent, on a worker thread of its own, and
// delivers at most one response per frame to the request's callback on the main thread. Only
// http and https are spoken, servers are verified against the system's certificate store,
// redirects are bounded and an over-large body fails the request.
class CCHttpClient : public CCObject {
public:
    // Bodies larger than this fail unless the limit is changed.
    static const size_t kDefaultMaxResponseSize = 64 * 1024 * 1024;

    // The client, made on first use.
    static CCHttpClient* getInstance();
    // Ends the client: the worker is stopped and joined, and requests not yet delivered are
    // dropped without a callback. The next getInstance() makes a new client.
    static void destroyInstance();

    // Queues the request; the caller may release it right after. A null request only starts
    // the worker.
    void send(CCHttpRequest* request);

    // Seconds allowed to connect; read when a request is sent.
    void setTimeoutForConnect(int value) { m_nTimeoutForConnect = value; }
    int getTimeoutForConnect() const { return m_nTimeoutForConnect; }

    // Seconds allowed for the whole transfer; read when a request is sent.
    void setTimeoutForRead(int value) { m_nTimeoutForRead = value; }
    int getTimeoutForRead() const { return m_nTimeoutForRead; }

    // Largest body, in bytes, a request may receive; read when a request is sent.
    void setMaxResponseSize(size_t bytes) { m_uMaxResponseSize = bytes; }
    size_t getMaxResponseSize() const { return m_uMaxResponseSize; }

    // Responses finished by the worker and waiting for delivery.
    size_t getUndeliveredResponseCount();

    // Scheduled every frame while requests are pending: delivers one response.
    void dispatchResponseCallbacks(float dt);

    // Starts the worker on the first call; always true.
    bool lazyInitThreadSemphore();

private:
    CCHttpClient();
    ~CCHttpClient() override;
    void runWorker();
    void deliver(CCHttpTransfer& transfer);

    static CCHttpClient* s_pHttpClient;

    int m_nTimeoutForConnect;
    int m_nTimeoutForRead;
    size_t m_uMaxResponseSize;
    // Requests sent whose response has not been delivered; main thread only.
    int m_nPendingCount;
    CCScheduler* m_pScheduler;

    std::thread m_worker;
    std::atomic<bool> m_bNeedQuit;
    std::mutex m_requestMutex;
    std::condition_variable m_requestCondition;
    std::deque<std::unique_ptr<CCHttpTransfer>> m_requestQueue;
    std::mutex m_responseMutex;
    std::deque<std::unique_ptr<CCHttpTransfer>> m_responseQueue;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_NETWORK_CCHTTPCLIENT_H
