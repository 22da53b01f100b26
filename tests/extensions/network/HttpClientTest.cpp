/*
 * Runs the HTTP client singleton against a local test server whose replies come from the route
 * table below, and checks what reaches both ends. A fixture test gets the client and sends
 * requests whose callback target is a Recorder. The Recorder appends one Delivery per response to
 * the fixture's log. The test then ticks scheduler frames until that log holds the expected count
 * or the hang deadline passes. Every request the server received can be read back from the peer,
 * so tests compare what went over the wire with what the callback saw. Two standalone tests cover
 * the redirect-scheme helper and what destroying the client does to queued work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "extensions/network/CCHttpClient.h"
#include "tests/peer/HttpPeer.h"
#include "tests/support/HangDeadline.h"

using engine::CCDirector;
using engine::CCObject;
using engine::extension::CCHttpClient;
using engine::extension::CCHttpRequest;
using engine::extension::CCHttpResponse;
using testpeer::HttpPeer;
using testpeer::HttpPeerReply;
using testpeer::HttpPeerRequest;
using testpeer::RefusingPort;

namespace {

using Clock = std::chrono::steady_clock;
// This is the bound on every wait loop in this file, so a response that never comes fails an
// assertion instead of hanging the run.
const auto kPatience = kHangDeadline;

// What a callback saw of one response.
struct Delivery {
    std::string tag;
    // As the tests below expect, this is true only for status 200; 201, 404 and 500 all arrive
    // with it false.
    bool succeeded;
    // The tests expect -1 whenever no HTTP status was received: a refused port, an oversized body,
    // a refused scheme or a missing method.
    int code;
    std::string body;
    // This is the raw header block, starting with the status line and with each line ending in
    // CRLF.
    std::string header;
    // The tests expect this to be empty on success and non-empty whenever the transfer itself
    // failed.
    std::string error;
};

// Copies the bytes by iterator range, so embedded NUL bytes survive. The pointer is dereferenced
// without a check.
std::string text(const std::vector<char>* bytes)
{
    return std::string(bytes->begin(), bytes->end());
}

// A callback target that writes each response into a log the test owns, and says when it dies.
class Recorder : public CCObject {
public:
    // deleted may be null; the fixture's own recorder passes nullptr, so its destruction is not
    // reported.
    Recorder(std::vector<Delivery>* log, bool* deleted) : m_log(log), m_deleted(deleted) {}
    // Setting the flag on destruction lets a test see exactly when the last reference to the
    // target went away.
    ~Recorder() override
    {
        if (m_deleted) {
            *m_deleted = true;
        }
    }

    // Copies each field into an owned Delivery at once, so the log holds no pointer into the
    // response.
    void onResponse(CCHttpClient*, CCHttpResponse* response)
    {
        m_log->push_back({response->getHttpRequest()->getTag(), response->isSucceed(),
                          response->getResponseCode(), text(response->getResponseData()),
                          text(response->getResponseHeader()), response->getErrorBuffer()});
    }

private:
    // This log is owned by the test, not by the Recorder.
    std::vector<Delivery>* m_log;
    // This flag is optional; when it is null, destruction is not reported.
    bool* m_deleted;
};

// Builds a reply with no headers; the callers add any headers they need.
HttpPeerReply status(int code, const std::string& reason, const std::string& body)
{
    HttpPeerReply reply;
    reply.status = code;
    reply.reason = reason;
    reply.body = body;
    return reply;
}

// Builds a 302 with an empty body. The Location value is passed through as given: a relative path,
// or a URL of another scheme.
HttpPeerReply redirect(const std::string& location)
{
    HttpPeerReply reply = status(302, "Found", "");
    reply.headers.push_back("Location: " + location);
    return reply;
}

// The routes of the test server.
HttpPeerReply route(const HttpPeerRequest& request)
{
    const std::string& target = request.target;
    if (target == "/hello") {
        HttpPeerReply reply = status(200, "OK", "hello");
        reply.headers.push_back("X-Reply: yes");
        return reply;
    }
    if (target == "/echo") {
        return status(200, "OK", request.body);
    }
    if (target == "/missing") {
        return status(404, "Not Found", "no such page");
    }
    if (target == "/created") {
        return status(201, "Created", "made it");
    }
    if (target == "/broken") {
        return status(500, "Internal Server Error", "oops");
    }
    // "/big/N" and "/chunked/N" answer with N 'x' bytes, where N is the text after the last slash.
    // For example, "/chunked/5000" gives 5000 bytes.
    if (target.rfind("/big/", 0) == 0 || target.rfind("/chunked/", 0) == 0) {
        HttpPeerReply reply =
            status(200, "OK", std::string(std::stoul(target.substr(target.rfind('/') + 1)), 'x'));
        // Only the "/chunked/" prefix sets chunked, so the same size is tried both with and
        // without an announced length.
        reply.chunked = target.rfind("/chunked/", 0) == 0;
        return reply;
    }
    if (target == "/moved") {
        return redirect("/hello");
    }
    // This route redirects to itself forever, so only a limit in the client can end the chain.
    if (target == "/loop") {
        return redirect("/loop");
    }
    if (target == "/to-file") {
        return redirect("file:///etc/hostname");
    }
    // Any unknown target gets a 400, so a mistyped path fails the succeeded check rather than
    // hanging.
    return status(400, "Bad Request", "unknown route");
}

// Waits, within the test's patience, until the condition holds.
bool waitFor(const std::function<bool()>& condition)
{
    // Polls once per millisecond. The condition is checked once more after the loop, so it counts
    // even if it became true at the last moment.
    const auto deadline = Clock::now() + kPatience;
    while (!condition() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown destroys the singleton, so every test begins with a getInstance that follows a
        // destroy.
        client = CCHttpClient::getInstance();
        recorder = new Recorder(&deliveries, nullptr);
    }

    void TearDown() override
    {
        // The client is destroyed before the recorder is released. This lets the client drop any
        // request that still names the recorder as its target before the fixture gives up its own
        // reference.
        CCHttpClient::destroyInstance();
        recorder->release();
    }

    // Sends a request answered to the recorder; the test keeps no reference to it.
    void send(CCHttpRequest::HttpRequestType type, const std::string& url, const std::string& tag,
              const std::string& body = "", const std::vector<std::string>& headers = {})
    {
        auto* request = new CCHttpRequest();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag.c_str());
        // The size is passed explicitly, so a body with embedded NUL bytes is sent whole, as in
        // the binary case below.
        request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        request->setHeaders(headers);
        request->setResponseCallback(recorder, httpresponse_selector(Recorder::onResponse));
        client->send(request);
        // This drops only the test's reference. The callback still fires afterwards, so the client
        // must hold the request on its own.
        request->release();
    }

    void get(const std::string& url, const std::string& tag = "get")
    {
        send(CCHttpRequest::kCCHttpRequestGet, url, tag);
    }

    // One scheduler tick of 1/60 s. Responses reach the callback only from inside this update, at
    // one per tick, as the ordering test shows.
    static void frame() { CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60); }

    // Runs frames until the log holds count responses, within the test's patience.
    bool runFramesUntilDelivered(size_t count)
    {
        const auto deadline = Clock::now() + kPatience;
        while (deliveries.size() < count && Clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return deliveries.size() >= count;
    }

    // Every test reads back peer.requests() to check what actually reached the server.
    HttpPeer peer{route};
    std::vector<Delivery> deliveries;
    CCHttpClient* client = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndHeadersAndSendsTheRequestHeaders)
{
    send(CCHttpRequest::kCCHttpRequestGet, peer.url("/hello"), "GetFileInfo", "",
         {"X-Game: ravlin", "Accept: text/plain"});
    ASSERT_TRUE(runFramesUntilDelivered(1));

    const Delivery& got = deliveries[0];
    EXPECT_EQ(got.tag, "GetFileInfo");
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(got.body, "hello");
    // rfind with position 0 is a prefix test: it returns 0 only if the header block begins with
    // the status line.
    EXPECT_EQ(got.header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << got.header;
    EXPECT_NE(got.header.find("X-Reply: yes\r\n"), std::string::npos);
    EXPECT_EQ(got.error, "");

    const auto seen = peer.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/hello");
    EXPECT_EQ(seen[0].header("X-Game"), "ravlin");
    EXPECT_EQ(seen[0].header("Accept"), "text/plain");
}

TEST_F(HttpClientTest, EachMethodReachesTheServerWithItsWholeBody)
{
    struct Case {
        CCHttpRequest::HttpRequestType type;
        std::string body;
        std::string method;
        std::string contentLength;
    };
    // The length constructor keeps the NUL at index 6. Built from a C string, the same text would
    // stop at 6 bytes.
    const std::string binary("a=1&b=\0tail", 11);
    // DELETE with an empty body is expected to carry no Content-Length at all, while an empty POST
    // sends "0".
    const std::vector<Case> cases = {
        {CCHttpRequest::kCCHttpRequestPost, binary, "POST", "11"},
        {CCHttpRequest::kCCHttpRequestPost, "", "POST", "0"},
        {CCHttpRequest::kCCHttpRequestPut, "payload", "PUT", "7"},
        {CCHttpRequest::kCCHttpRequestDelete, "", "DELETE", "<none>"},
    };
    for (const Case& c : cases) {
        send(c.type, peer.url("/echo"), c.method, c.body);
    }
    // Pairing cases[i] with seen[i] and deliveries[i] relies on requests being performed and
    // delivered in the order sent.
    ASSERT_TRUE(runFramesUntilDelivered(cases.size()));

    const auto seen = peer.requests();
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].method + " with " + std::to_string(cases[i].body.size()) + " bytes");
        EXPECT_EQ(seen[i].method, cases[i].method);
        EXPECT_EQ(seen[i].header("Content-Length"), cases[i].contentLength);
        EXPECT_EQ(seen[i].body, cases[i].body);
        EXPECT_TRUE(deliveries[i].succeeded);
        EXPECT_EQ(deliveries[i].body, cases[i].body);
    }
}

TEST_F(HttpClientTest, AnyStatusButTwoHundredFailsAndKeepsItsCodeAndBody)
{
    struct Case {
        std::string path;
        int code;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/missing", 404, "no such page"},
        {"/created", 201, "made it"},
        {"/broken", 500, "oops"},
    };
    for (const Case& c : cases) {
        get(peer.url(c.path), c.path);
    }
    ASSERT_TRUE(runFramesUntilDelivered(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_FALSE(deliveries[i].succeeded);
        EXPECT_EQ(deliveries[i].code, cases[i].code);
        EXPECT_EQ(deliveries[i].body, cases[i].body);
    }
}

// The port refuses connections, so no status exists; the transfer error text is the only sign of
// failure.
TEST_F(HttpClientTest, AnUnreachablePortFailsWithoutStatusAndWithTheTransferError)
{
    RefusingPort closed;
    get(closed.url("/hello"));
    ASSERT_TRUE(runFramesUntilDelivered(1));

    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].code, -1);
    EXPECT_NE(deliveries[0].error, "");
    EXPECT_EQ(deliveries[0].body, "");
}

TEST_F(HttpClientTest, ResponsesAreDeliveredOnePerFrameInTheOrderSent)
{
    for (const char* tag : {"first", "second", "third"}) {
        get(peer.url("/hello"), tag);
    }
    // All three responses are made ready first, so the pace of delivery below depends only on
    // frames and not on the network.
    ASSERT_TRUE(waitFor([this] { return client->getUndeliveredResponseCount() == 3; }));

    // The dispatcher's timer may spend its first frame starting; from then on each frame
    // delivers one response.
    std::vector<size_t> deliveredAfterFrame;
    // Five frames are enough for one possible start-up frame, three deliveries and one extra frame
    // that must deliver nothing.
    for (int i = 0; i < 5; ++i) {
        frame();
        deliveredAfterFrame.push_back(deliveries.size());
    }
    // Example: if the first frame only started the timer, the counts are [0,1,2,3,3] and the front
    // is dropped. Otherwise they are [1,2,3,3,3] and the back is dropped. Either way the result is
    // [1,2,3,3].
    if (deliveredAfterFrame.front() == 0) {
        deliveredAfterFrame.erase(deliveredAfterFrame.begin());
    } else {
        deliveredAfterFrame.pop_back();
    }
    EXPECT_EQ(deliveredAfterFrame, (std::vector<size_t>{1, 2, 3, 3}));
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].tag, "first");
    EXPECT_EQ(deliveries[1].tag, "second");
    EXPECT_EQ(deliveries[2].tag, "third");
}

TEST_F(HttpClientTest, ABodyOverTheLimitFailsTheRequestWhetherAnnouncedOrNot)
{
    struct Case {
        std::string path;
        bool succeeded;
    };
    const std::vector<Case> cases = {
        {"/big/1000", true},
        {"/chunked/1000", true},
        {"/big/5000", false},
        {"/chunked/5000", false},
    };
    // With a limit of 1000, exactly 1000 bytes passes and 5000 fails. The chunked case shows the
    // limit is enforced while reading, not only from an announced length.
    client->setMaxResponseSize(1000);
    for (const Case& c : cases) {
        get(peer.url(c.path), c.path);
    }
    ASSERT_TRUE(runFramesUntilDelivered(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(deliveries[i].succeeded, cases[i].succeeded);
        if (cases[i].succeeded) {
            EXPECT_EQ(deliveries[i].body, std::string(1000, 'x'));
        } else {
            EXPECT_EQ(deliveries[i].code, -1);
            EXPECT_EQ(deliveries[i].error, "response body larger than 1000 bytes");
        }
    }
}

TEST_F(HttpClientTest, GetFollowsRedirectsButOnlyAFewAndOnlyToHttp)
{
    get(peer.url("/moved"), "moved");
    get(peer.url("/loop"), "loop");
    get(peer.url("/to-file"), "to-file");
    ASSERT_TRUE(runFramesUntilDelivered(3));

    EXPECT_TRUE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].body, "hello");

    EXPECT_FALSE(deliveries[1].succeeded);
    EXPECT_NE(deliveries[1].error, "");
    // The server's log of "/loop" hits shows the client followed the redirect at least once and
    // stopped by the tenth hit.
    size_t loops = 0;
    for (const auto& request : peer.requests()) {
        loops += request.target == "/loop";
    }
    EXPECT_GE(loops, 2u);
    EXPECT_LE(loops, 10u);

    EXPECT_FALSE(deliveries[2].succeeded);
    EXPECT_NE(deliveries[2].error, "");
}

// A redirect from https to plain http would send the request's headers (tokens among them) in
// the clear; a request that starts on https stays on it.
TEST(HttpRedirectSchemes, AnHttpsRequestMayOnlyBeRedirectedToHttps)
{
    const struct {
        const char* url;
        const char* allowed;
    } cases[] = {
        {"https://127.0.0.1/list", "https"},     {"HTTPS://127.0.0.1/list", "https"},
        {"HttpS://127.0.0.1/list", "https"},     {"http://127.0.0.1/list", "http,https"},
        {"HTTP://127.0.0.1/list", "http,https"}, {"127.0.0.1/list", "http,https"},
    };
    for (const auto& c : cases) {
        // The scheme is matched without regard to case, and a URL with no scheme is treated like
        // http.
        EXPECT_STREQ(engine::extension::ccHttpRedirectProtocols(c.url), c.allowed) << c.url;
    }
}

TEST_F(HttpClientTest, SchemesOtherThanHttpAreRefused)
{
    get("file:///etc/hostname", "file");
    get("ftp://127.0.0.1:" + std::to_string(peer.port()) + "/", "ftp");
    ASSERT_TRUE(runFramesUntilDelivered(2));
    for (const Delivery& got : deliveries) {
        SCOPED_TRACE(got.tag);
        EXPECT_FALSE(got.succeeded);
        EXPECT_EQ(got.code, -1);
        EXPECT_EQ(got.body, "");
        EXPECT_NE(got.error, "");
    }
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(HttpClientTest, ARequestWithoutAMethodFailsWithoutReachingTheServer)
{
    // Unknown is the request type set explicitly here, so the failure comes from the missing
    // method alone.
    send(CCHttpRequest::kCCHttpRequestUnknown, peer.url("/hello"), "unknown");
    ASSERT_TRUE(runFramesUntilDelivered(1));
    EXPECT_FALSE(deliveries[0].succeeded);
    EXPECT_EQ(deliveries[0].code, -1);
    EXPECT_NE(deliveries[0].error, "");
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(HttpClientTest, ARequestWithoutCallbackIsPerformedAndItsResponseDropped)
{
    // This request never gets a response callback, so its answer has nowhere to go.
    auto* silent = new CCHttpRequest();
    silent->setRequestType(CCHttpRequest::kCCHttpRequestGet);
    silent->setUrl(peer.url("/echo").c_str());
    silent->setTag("Log");
    client->send(silent);
    silent->release();
    get(peer.url("/hello"), "after");

    ASSERT_TRUE(runFramesUntilDelivered(1));
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].tag, "after");
    // Two server hits against one delivery show the silent request was performed and only its
    // response dropped.
    EXPECT_EQ(peer.requests().size(), 2u);
}

TEST_F(HttpClientTest, TheRequestKeepsItsTargetAliveUntilTheResponseIsGone)
{
    bool targetDeleted = false;
    auto* owner = new Recorder(&deliveries, &targetDeleted);
    auto* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kCCHttpRequestGet);
    request->setUrl(peer.url("/hello").c_str());
    request->setResponseCallback(owner, httpresponse_selector(Recorder::onResponse));
    client->send(request);
    request->release();
    // After this release, only the request can be keeping the target alive.
    owner->release();  // its owner lets go before the answer comes
    EXPECT_FALSE(targetDeleted);

    ASSERT_TRUE(runFramesUntilDelivered(1));
    EXPECT_TRUE(deliveries[0].succeeded);
    // The target dies only once delivery is over, when the request and response that held it are
    // released.
    EXPECT_TRUE(targetDeleted);
}

TEST(HttpClientLifetime, DestroyingTheClientStopsTheTransferAndDropsWhatIsQueued)
{
    std::atomic<bool> letGo{false};
    // The handler blocks until letGo is set or the deadline passes, keeping the first transfer in
    // flight while the other two wait in the queue.
    HttpPeer stalling([&letGo](const HttpPeerRequest&) {
        const auto deadline = Clock::now() + kPatience;
        while (!letGo && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return HttpPeerReply();
    });
    std::vector<Delivery> deliveries;
    bool deleted[3] = {false, false, false};
    CCHttpClient* client = CCHttpClient::getInstance();
    for (bool& flag : deleted) {
        auto* target = new Recorder(&deliveries, &flag);
        auto* request = new CCHttpRequest();
        request->setRequestType(CCHttpRequest::kCCHttpRequestGet);
        request->setUrl(stalling.url("/stall").c_str());
        request->setResponseCallback(target, httpresponse_selector(Recorder::onResponse));
        client->send(request);
        request->release();
        target->release();
    }
    // This waits until the server has the first request, so one transfer is under way when the
    // client is destroyed.
    ASSERT_TRUE(waitFor([&stalling] { return !stalling.requests().empty(); }));

    CCHttpClient::destroyInstance();
    // letGo is set only after destroyInstance returns. So destroyInstance must stop the stalled
    // transfer itself; waiting for the server would take the whole deadline.
    letGo = true;
    EXPECT_TRUE(deliveries.empty());
    // Each target had only its request holding it, so all three flags show that every request was
    // dropped, the one in flight included.
    EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
    // getInstance after a destroy still returns a client; the final destroy tidies up that new
    // one.
    EXPECT_NE(CCHttpClient::getInstance(), nullptr);
    CCHttpClient::destroyInstance();
}

}  // namespace
