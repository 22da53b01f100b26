/*
 * Runs HTTP requests through libcurl on one worker thread and hands the results back on the main
 * thread. send copies a request into a CCHttpTransfer, queues it and wakes the worker. runWorker
 * performs the transfers one at a time and moves each one to m_responseQueue.
 * dispatchResponseCallbacks, scheduled every frame while requests are pending, pops one transfer,
 * and deliver then calls the request's callback. send retains each request until deliver, and only
 * the main thread touches it. m_bNeedQuit stops the worker between transfers and aborts a transfer
 * under way through the progress callback.
 */
#include "extensions/network/CCHttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCCurlLibrary.h"

namespace engine {
namespace extension {

namespace {

// Redirects a GET or DELETE may follow before it fails.
const long kMaxRedirects = 5;
// The only schemes a request, or a redirect, may use.
const char kAllowedProtocols[] = "http,https";

// The check uses a subtraction so the sum cannot overflow; this works because the stored size
// never exceeds the limit. Example: with a limit of 100 and 90 bytes stored, a chunk of 20 is
// refused because 20 > 10.
size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<CCHttpTransfer*>(userData);
    const size_t bytes = size * count;
    if (bytes > transfer->maxResponseSize - transfer->responseData.size()) {
        transfer->bodyTooLarge = true;
        return 0;  // curl then fails the transfer with a write error
    }
    transfer->responseData.insert(transfer->responseData.end(), data, data + bytes);
    return bytes;
}

size_t appendHeader(char* data, size_t size, size_t count, void* userData)
{
    auto* header = static_cast<std::vector<char>*>(userData);
    const size_t bytes = size * count;
    header->insert(header->end(), data, data + bytes);
    return bytes;
}

// Lets a client that is going away abort the transfer under way.
int abortWhenQuitting(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes libcurl abort the transfer, and libcurl calls this only because init
    // turns progress reporting on.
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

std::string bodyTooLargeText(size_t limit)
{
    return "response body larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

const char* ccHttpRedirectProtocols(const std::string& url)
{
    static const char kSecure[] = "https://";
    const size_t length = sizeof kSecure - 1;
    return url.size() >= length && strncasecmp(url.c_str(), kSecure, length) == 0
               ? "https"
               : kAllowedProtocols;
}

// One libcurl easy handle and its header list, for one transfer.
class CURLRaii {
public:
    CURLRaii()
        : m_pCurl(ccCurl().easyInit()), m_pHeaders(nullptr), m_eResult(CURLE_OK), m_errorBuffer()
    {
    }

    ~CURLRaii()
    {
        if (m_pCurl) {
            ccCurl().easyCleanup(m_pCurl);
        }
        if (m_pHeaders) {
            ccCurl().slistFreeAll(m_pHeaders);
        }
    }

    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    template <typename T>
    bool setOption(CURLoption option, T value)
    {
        return ccCurl().easySetopt(m_pCurl, option, value) == CURLE_OK;
    }

    // The options every request shares; false when one that matters could not be set.
    bool init(CCHttpTransfer& transfer, const std::atomic<bool>& quitFlag)
    {
        if (!m_pCurl) {
            return false;
        }
        // Any of these failing ends the request before it is sent. Peer certificates and host
        // names are verified, and the size limit lets curl refuse a body whose announced length is
        // too large before it arrives.
        if (!setOption(CURLOPT_ERRORBUFFER, m_errorBuffer) ||
            !setOption(CURLOPT_TIMEOUT, transfer.readTimeout) ||
            !setOption(CURLOPT_CONNECTTIMEOUT, transfer.connectTimeout) ||
            !setOption(CURLOPT_SSL_VERIFYPEER, 1L) || !setOption(CURLOPT_SSL_VERIFYHOST, 2L) ||
            !setOption(CURLOPT_PROTOCOLS_STR, kAllowedProtocols) ||
            !setOption(CURLOPT_REDIR_PROTOCOLS_STR, ccHttpRedirectProtocols(transfer.url)) ||
            !setOption(CURLOPT_MAXREDIRS, kMaxRedirects) ||
            !setOption(CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(transfer.maxResponseSize))) {
            return false;
        }
        // Its result is not checked, so failing to set it does not stop the request.
        setOption(CURLOPT_NOSIGNAL, 1L);
        // The list must live until the transfer ends, so it is kept in m_pHeaders and freed by the
        // destructor.
        if (!transfer.headers.empty()) {
            for (const std::string& line : transfer.headers) {
                m_pHeaders = ccCurl().slistAppend(m_pHeaders, line.c_str());
            }
            if (!setOption(CURLOPT_HTTPHEADER, m_pHeaders)) {
                return false;
            }
        }
        // The write and header callbacks get the transfer and its header buffer as user data, and
        // the progress callback gets the quit flag.
        return setOption(CURLOPT_URL, transfer.url.c_str()) &&
               setOption(CURLOPT_WRITEFUNCTION, appendBody) &&
               setOption(CURLOPT_WRITEDATA, &transfer) &&
               setOption(CURLOPT_HEADERFUNCTION, appendHeader) &&
               setOption(CURLOPT_HEADERDATA, &transfer.responseHeader) &&
               setOption(CURLOPT_NOPROGRESS, 0L) &&
               setOption(CURLOPT_XFERINFOFUNCTION, abortWhenQuitting) &&
               setOption(CURLOPT_XFERINFODATA, &quitFlag);
    }

    // The options of the request's method.
    bool setMethod(CCHttpTransfer& transfer)
    {
        // Only GET and DELETE follow redirects. POST and PUT stop at the first response, so a
        // redirect status there is delivered as a failed request.
        switch (transfer.type) {
            case CCHttpRequest::kCCHttpRequestGet:
                return setOption(CURLOPT_FOLLOWLOCATION, 1L);
            case CCHttpRequest::kCCHttpRequestPost:
                return setOption(CURLOPT_POST, 1L) && setBody(transfer);
            case CCHttpRequest::kCCHttpRequestPut:
                return setOption(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(transfer);
            case CCHttpRequest::kCCHttpRequestDelete:
                return setOption(CURLOPT_CUSTOMREQUEST, "DELETE") &&
                       setOption(CURLOPT_FOLLOWLOCATION, 1L);
            default:
                return false;
        }
    }

    // Runs the transfer; the status code is stored only when one was obtained.
    bool perform(long* responseCode)
    {
        // responseCode is left untouched on failure, so performTransfer keeps its -1.
        m_eResult = ccCurl().easyPerform(m_pCurl);
        if (m_eResult != CURLE_OK) {
            return false;
        }
        long code = -1;
        if (ccCurl().easyGetinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) {
            return false;
        }
        *responseCode = code;
        return true;
    }

    const char* errorText() const { return m_errorBuffer; }
    CURLcode result() const { return m_eResult; }

private:
    // An empty body still needs a buffer: without one curl would read the body from stdin.
    bool setBody(CCHttpTransfer& transfer)
    {
        const char* bytes = transfer.body.empty() ? "" : transfer.body.data();
        return setOption(CURLOPT_POSTFIELDS, bytes) &&
               setOption(CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.body.size()));
    }

    CURL* m_pCurl;
    curl_slist* m_pHeaders;
    CURLcode m_eResult;
    char m_errorBuffer[CURL_ERROR_SIZE];
};

namespace {

// Worker thread: fills in the outcome of one transfer.
void performTransfer(CCHttpTransfer& transfer, const std::atomic<bool>& quitFlag)
{
    // Types outside Get to Delete fail before any handle is made, and the code stays -1.
    if (transfer.type < CCHttpRequest::kCCHttpRequestGet ||
        transfer.type > CCHttpRequest::kCCHttpRequestDelete) {
        transfer.errorText = "request type not set";
        return;
    }
    CURLRaii curl;
    long code = -1;
    bool ok = curl.init(transfer, quitFlag) && curl.setMethod(transfer) && curl.perform(&code);
    transfer.responseCode = code;
    // Only status 200 counts as success. A completed transfer with any other code, such as 201 or
    // 404, is delivered as failed, with its code and body.
    transfer.succeeded = ok && code == 200;
    if (transfer.succeeded) {
        return;
    }
    // A body over the limit is refused either from its announced length or while it arrives.
    if (transfer.bodyTooLarge || curl.result() == CURLE_FILESIZE_EXCEEDED) {
        transfer.errorText = bodyTooLargeText(transfer.maxResponseSize);
    } else {
        transfer.errorText = curl.errorText();
    }
}

}  // namespace

CCHttpClient* CCHttpClient::s_pHttpClient = nullptr;

CCHttpClient* CCHttpClient::getInstance()
{
    if (!s_pHttpClient) {
        s_pHttpClient = new CCHttpClient();
    }
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance()
{
    CCHttpClient* client = s_pHttpClient;
    if (!client) {
        return;
    }
    // The pointer is cleared first so getInstance cannot hand out the client while it is being
    // released. The dispatcher is unscheduled so the scheduler no longer calls it.
    s_pHttpClient = nullptr;
    client->m_pScheduler->unscheduleAllForTarget(client);
    client->release();
}

CCHttpClient::CCHttpClient()
    : m_nTimeoutForConnect(30),
      m_nTimeoutForRead(60),
      m_uMaxResponseSize(kDefaultMaxResponseSize),
      m_nPendingCount(0),
      m_pScheduler(CCDirector::sharedDirector()->getScheduler()),
      m_bNeedQuit(false)
{
    // The scheduler is retained because the destructor releases it. The dispatcher is scheduled
    // every frame (interval 0) and paused at once, so it runs only between a send and the last
    // delivery.
    m_pScheduler->retain();
    m_pScheduler->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this,
                                   0, false);
    m_pScheduler->pauseTarget(this);
}

CCHttpClient::~CCHttpClient()
{
    {
        // The flag is set under the worker's mutex so a worker that is about to wait cannot miss
        // it. Because it is atomic, the progress callback also sees it and aborts a transfer under
        // way; join then waits for that transfer, which ends up in the response queue.
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_bNeedQuit = true;
    }
    m_requestCondition.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // The worker is gone: what it left in either queue is the main thread's to drop.
    for (auto* queue : {&m_requestQueue, &m_responseQueue}) {
        // Each queued transfer still holds the reference taken by send, and it is dropped here
        // with no callback.
        for (const auto& transfer : *queue) {
            releaseIfSet(transfer->request);
        }
    }
    releaseIfSet(m_pScheduler);
    if (s_pHttpClient == this) {
        s_pHttpClient = nullptr;
    }
}

bool CCHttpClient::lazyInitThreadSemphore()
{
    if (m_worker.joinable()) {
        return true;
    }
    // The flag is cleared before the thread starts, so a new worker does not quit at once.
    m_bNeedQuit = false;
    m_worker = std::thread(&CCHttpClient::runWorker, this);
    return true;
}

void CCHttpClient::send(CCHttpRequest* request)
{
    lazyInitThreadSemphore();
    if (!request) {
        CCLog("http client: a null request was not sent");
        return;
    }
    // Everything the worker needs is copied here on the main thread. The timeouts and size limit
    // are read now, so changing them later does not affect a queued request.
    ++m_nPendingCount;
    request->retain();

    auto transfer = std::make_unique<CCHttpTransfer>();
    transfer->request = request;
    transfer->type = request->getRequestType();
    transfer->url = request->getUrl();
    transfer->body.assign(request->getRequestData(),
                          request->getRequestData() + request->getRequestDataSize());
    transfer->headers = request->getHeaders();
    transfer->connectTimeout = m_nTimeoutForConnect;
    transfer->readTimeout = m_nTimeoutForRead;
    transfer->maxResponseSize = m_uMaxResponseSize;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requestQueue.push_back(std::move(transfer));
    }
    m_requestCondition.notify_one();
    // The dispatcher runs from now until every pending response has been delivered.
    m_pScheduler->resumeTarget(this);
}

void CCHttpClient::runWorker()
{
    for (;;) {
        std::unique_ptr<CCHttpTransfer> transfer;
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            m_requestCondition.wait(lock,
                                    [this] { return m_bNeedQuit || !m_requestQueue.empty(); });
            // Quit is checked before the queue, so requests still queued at quit are never
            // performed; the destructor releases them.
            if (m_bNeedQuit) {
                return;
            }
            transfer = std::move(m_requestQueue.front());
            m_requestQueue.pop_front();
        }
        // The transfer runs outside both locks, so send and dispatch are not blocked while it
        // runs.
        performTransfer(*transfer, m_bNeedQuit);
        std::lock_guard<std::mutex> lock(m_responseMutex);
        m_responseQueue.push_back(std::move(transfer));
    }
}

size_t CCHttpClient::getUndeliveredResponseCount()
{
    std::lock_guard<std::mutex> lock(m_responseMutex);
    return m_responseQueue.size();
}

void CCHttpClient::dispatchResponseCallbacks(float)
{
    std::unique_ptr<CCHttpTransfer> transfer;
    {
        std::lock_guard<std::mutex> lock(m_responseMutex);
        // At most one response is taken per call, so a burst of finished requests is delivered
        // over that many frames.
        if (!m_responseQueue.empty()) {
            transfer = std::move(m_responseQueue.front());
            m_responseQueue.pop_front();
        }
    }
    if (transfer) {
        --m_nPendingCount;
        deliver(*transfer);
    }
    // With nothing pending, the dispatcher pauses until the next send resumes it.
    if (m_nPendingCount == 0) {
        m_pScheduler->pauseTarget(this);
    }
}

void CCHttpClient::deliver(CCHttpTransfer& transfer)
{
    CCHttpRequest* request = transfer.request;
    auto* response = new CCHttpResponse(request);
    request->release();  // the reference taken by send; the response holds its own
    response->setSucceed(transfer.succeeded);
    response->setResponseCode(static_cast<int>(transfer.responseCode));
    response->setResponseData(std::move(transfer.responseData));
    response->setResponseHeader(std::move(transfer.responseHeader));
    if (!transfer.succeeded) {
        response->setErrorBuffer(transfer.errorText);
    }
    CCObject* target = request->getTarget();
    SEL_CCHttpResponse selector = request->getSelector();
    // A request with no target or no selector still gets its response built and released, but no
    // callback.
    if (target && selector) {
        (target->*selector)(this, response);
    }
    // The reference taken by new is released after the callback returns.
    response->release();
}

}  // namespace extension
}  // namespace engine
