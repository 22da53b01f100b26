/*
 * Runs a loopback TCP server on its own thread that keeps one client at a time, cuts the client's
 * bytes into frames and plays a PeerScript against them. The serving thread holds m_mutex except
 * while polling, every public method takes the same mutex, and a condition variable notified after
 * each pass lets tests wait on counters. Outgoing bytes and closes go through a queue with due
 * times, so a reply delay holds them back. Steps run in order until one fails or all are met;
 * after that, standing answers handle the inbox.
 */
#include "tests/peer/ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "base/PacketFactoryManager.h"
#include "tests/peer/HttpPeer.h"
#include "tests/peer/PeerFrames.h"

namespace testpeer {

namespace {

// The poll timeout bounds how late a step deadline, a delayed reply or a stop request is noticed.
const int POLL_MILLIS = 5;

const char* StatusName(PacketFrameStatus status)
{
    switch (status) {
        case FRAME_PACKET:
            return "read";
        case FRAME_CREATE_FAILED:
            return "no client class for its id";
        case FRAME_READ_ERROR:
            return "its body did not read";
        case FRAME_READ_SIZE_ERROR:
            return "its body was not its class's size";
        default:
            return "not parsed";
    }
}

std::string Describe(const ReceivedFrame& frame)
{
    std::string text = "packet " + std::to_string(frame.header.usPacketID);
    if (frame.packet) {
        text += " (" + PacketName(*frame.packet) + ")";
    }
    return text;
}

}  // namespace

ScriptedServer::ScriptedServer(std::string name)
    : m_name(std::move(name)), m_creator(MakeClientPacketCreator())
{
    // Port 0 lets the system choose a free port, which boundPort reads back; any failure of
    // socket, bind or listen aborts the process.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = HttpPeer::loopback(0);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0) {
        std::abort();
    }
    m_port = HttpPeer::boundPort(m_listener);
    // The thread starts last, once every member it reads is set.
    m_thread = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer()
{
    Stop();
}

void ScriptedServer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Serve checks m_stop under this lock on each pass; the thread is joined before the
        // descriptors are closed, and resetting them to -1 lets a second Stop from the destructor
        // do nothing.
        m_stop = true;
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_client >= 0) {
        ::close(m_client);
        m_client = -1;
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

void ScriptedServer::Run(PeerScript script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the script's progress is reset: the inbox and the unclaimed accept and close counts
    // carry over, so frames and connections that came before Run can meet the first steps.
    m_script = std::move(script);
    m_running = true;
    m_done = false;
    m_step = 0;
    m_stepStarted = false;
    m_failures.clear();
}

bool ScriptedServer::WaitDone(Millis limit) const
{
    // The predicate is checked under the mutex, and the serving loop's notify_all wakes the wait
    // after each pass.
    return WaitUntil(limit, [this] { return m_done; });
}

bool ScriptedServer::Passed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done && m_failures.empty();
}

std::string ScriptedServer::Report() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t total = m_script.steps().size();
    std::string report = m_name + " server: ";
    if (m_failures.empty()) {
        // Steps are shown 1-based: with m_step at 2 of 5 the report reads "still at step 3 of 5
        // (label)"; the bounds check guards the case where m_step is past the last step.
        report += m_done ? "all " + std::to_string(total) + " steps done"
                         : "still at step " + std::to_string(m_step + 1) + " of " +
                               std::to_string(total) + " (" +
                               (m_step < total ? m_script.steps()[m_step].label : "") + ")";
    }
    for (size_t i = 0; i < m_failures.size(); ++i) {
        report += (i == 0 ? "" : "; ") + m_failures[i];
    }
    // The count covers every frame read; the ids are listed only while frames are kept.
    report += "; frames read: " + std::to_string(m_receivedCount);
    if (m_keepReceived) {
        report += ",";
        for (const ReceivedFrame& frame : m_received) {
            report += " " + std::to_string(frame.header.usPacketID);
        }
    }
    return report;
}

// These lock m_mutex, so calling them from the serving thread, which already holds it, would
// deadlock.
void ScriptedServer::Send(const Packet& packet)
{
    SendBytes(FrameBytes(packet));
}

void ScriptedServer::SendBytes(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QueueBytes(bytes);
}

void ScriptedServer::CloseClient()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QueueClose();
}

void ScriptedServer::QueueBytes(const std::string& bytes)
{
    // Only the queue's front is checked for being due, so with a 200 ms delay an item queued at
    // time t leaves no sooner than t + 200 ms, and everything behind it waits too.
    m_outbox.push_back(Outgoing{bytes, false, std::chrono::steady_clock::now() + m_replyDelay});
}

void ScriptedServer::QueueClose()
{
    m_outbox.push_back(
        Outgoing{std::string(), true, std::chrono::steady_clock::now() + m_replyDelay});
}

void ScriptedServer::SetLog(std::function<void(const std::string&)> log)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log = std::move(log);
}

void ScriptedServer::SetReplyDelay(Millis delay)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyDelay = delay;
}

bool ScriptedServer::WaitForClient(Millis limit) const
{
    return WaitUntil(limit, [this] { return m_client >= 0; });
}

bool ScriptedServer::WaitForFrames(size_t count, Millis limit) const
{
    return WaitUntil(limit, [this, count] { return m_receivedCount >= count; });
}

bool ScriptedServer::WaitForCloses(int count, Millis limit) const
{
    return WaitUntil(limit, [this, count] { return m_closes >= count; });
}

bool ScriptedServer::WaitSent(Millis limit) const
{
    return WaitUntil(limit, [this] { return m_outbox.empty(); });
}

std::vector<ReceivedFrame> ScriptedServer::Received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void ScriptedServer::KeepReceived(bool keep)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepReceived = keep;
    // Turning keeping off also frees the history's memory; m_receivedCount goes on counting.
    if (!keep) {
        m_received.clear();
        m_received.shrink_to_fit();
    }
}

int ScriptedServer::AcceptedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

template <typename Condition>
bool ScriptedServer::WaitUntil(Millis limit, Condition condition) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for with a predicate checks it first and returns its final value, so true means the
    // condition held before the limit.
    return m_changed.wait_for(lock, limit, condition);
}

// ---------------------------------------------------------------------------
// The server's thread.

void ScriptedServer::Serve()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // Each pass builds the poll set, unlocks only for the poll, then reads, accepts, sends,
        // runs the script and wakes waiters.
        pollfd waiting[2] = {{m_listener, POLLIN, 0}, {m_client, POLLIN, 0}};
        // Bytes held back for a slow server's delay wait for the poll's timeout instead.
        if (NextOutgoingDue()) {
            waiting[1].events |= POLLOUT;
        }
        // With no client, only the listener is polled, so the -1 entry is never passed to poll.
        const nfds_t count = m_client >= 0 ? 2 : 1;
        lock.unlock();
        ::poll(waiting, count, POLL_MILLIS);
        lock.lock();
        // A hang-up or error also goes to ReceiveFromClient, whose recv then returns 0 or an error
        // and drops the client.
        if (count == 2 && (waiting[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            ReceiveFromClient();
        }
        // Reading before accepting takes in what an old client sent before a new connection
        // replaces it.
        if (waiting[0].revents & POLLIN) {
            AcceptClient();
        }
        SendToClient();
        // The script runs after the I/O so this pass's frames, accepts and closes are seen; output
        // its actions queue goes out on the next pass.
        RunScript();
        m_changed.notify_all();
    }
}

void ScriptedServer::AcceptClient()
{
    // The client socket is non-blocking so the receive and send loops stop on EAGAIN instead of
    // stalling the thread.
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) {
        return;
    }
    // One client at a time: a new connection replaces an old one.
    if (m_client >= 0) {
        DropClient();
    }
    m_client = client;
    m_clientSignedIn = false;
    m_clientRefused = false;
    m_pending.clear();
    ++m_accepted;
    // Each acceptance is counted once more as unclaimed, for an AwaitConnection step to claim.
    ++m_acceptedUnclaimed;
    Note("a client connected");
}

void ScriptedServer::ReceiveFromClient()
{
    char buffer[64 * 1024];
    // Drains the socket until recv would block; a return of 0 means the client closed.
    for (;;) {
        const ssize_t count = ::recv(m_client, buffer, sizeof buffer, 0);
        if (count > 0) {
            m_pending.append(buffer, static_cast<size_t>(count));
            continue;
        }
        // EINTR is handled like a would-block: the next poll tries again.
        const bool wouldBlock =
            count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        // Frames that came before a close still count.
        if (!CutFrames() || !wouldBlock) {
            DropClient();
        }
        return;
    }
}

bool ScriptedServer::CutFrames()
{
    // The frames read are let go of at once at the end: one by one, a flood of small frames
    // would cost time in the square of its length.
    size_t cut = 0;
    const auto letGo = [this, &cut](bool keepGoing) {
        m_pending.erase(0, cut);
        return keepGoing;
    };
    // With one whole frame and half of the next pending, the first is parsed and cut, the second's
    // body is short, and letGo erases only the first frame, leaving the partial one.
    while (m_pending.size() - cut >= static_cast<size_t>(PacketHeader::SIZE)) {
        const PacketHeader header =
            PacketHeader::Decode(reinterpret_cast<const unsigned char*>(m_pending.data() + cut));
        if (header.uiLength > PacketHeader::MAX_BODY_LENGTH) {
            // Recorded straight into m_failures rather than through Fail, so Passed turns false
            // while the step position stays as it is.
            m_failures.push_back("the client sent a header announcing " +
                                 std::to_string(header.uiLength) + " bytes");
            return letGo(false);
        }
        const size_t frameLength = PacketHeader::SIZE + header.uiLength;
        if (m_pending.size() - cut < frameLength) {
            return letGo(true);
        }
        ReceivedFrame frame = ParseFrame(m_pending.substr(cut, frameLength));
        cut += frameLength;
        ++m_receivedCount;
        if (m_keepReceived) {
            m_received.push_back(frame);
        }
        // Each frame is counted, kept only if asked, and always queued for the steps and answers.
        m_inbox.push_back(frame);
    }
    return letGo(true);
}

ReceivedFrame ScriptedServer::ParseFrame(const std::string& bytes)
{
    ReceivedFrame frame;
    frame.bytes = bytes;
    const PacketFrameResult result = ReadWholeFrame(bytes, *m_creator);
    frame.header = result.header;
    frame.status = result.status;
    // The shared pointer takes ownership of the packet the read created, which may be null.
    frame.packet.reset(result.packet);
    return frame;
}

void ScriptedServer::SendToClient()
{
    // Stops when the front is not yet due or there is no client; what stays queued waits for a
    // later pass.
    while (NextOutgoingDue() && m_client >= 0) {
        Outgoing& next = m_outbox.front();
        if (next.closeAfter) {
            m_outbox.pop_front();
            // A queued close drops the client, which also discards items queued after it up to and
            // including the next queued close.
            DropClient();
            return;
        }
        // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE;
        // after a partial send the rest stays at the front.
        const ssize_t sent = ::send(m_client, next.bytes.data(), next.bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                DropClient();
            }
            return;
        }
        next.bytes.erase(0, static_cast<size_t>(sent));
        if (next.bytes.empty()) {
            m_outbox.pop_front();
        }
    }
}

bool ScriptedServer::NextOutgoingDue() const
{
    return !m_outbox.empty() && std::chrono::steady_clock::now() >= m_outbox.front().due;
}

// Called for closes from either side and for a replaced connection, so an ExpectClose step is met
// by any of them.
void ScriptedServer::DropClient()
{
    ::close(m_client);
    m_client = -1;
    m_pending.clear();
    ++m_closes;
    ++m_closesUnclaimed;
    // What was queued for this connection goes with it, up to a queued close.
    while (!m_outbox.empty() && !m_outbox.front().closeAfter) {
        m_outbox.pop_front();
    }
    if (!m_outbox.empty()) {
        m_outbox.pop_front();
    }
}

// ---------------------------------------------------------------------------
// The script.

void ScriptedServer::RunScript()
{
    const std::vector<PeerScript::Step>& steps = m_script.steps();
    // Steps met at once run in the same pass; at the first unmet step the loop returns, and
    // m_stepStarted keeps its deadline from restarting.
    while (m_running && m_step < steps.size()) {
        const PeerScript::Step& step = steps[m_step];
        if (!m_stepStarted) {
            m_stepStarted = true;
            // The deadline is set when the step is first examined, so within counts from the end
            // of the step before it or from Run.
            m_stepDeadline = std::chrono::steady_clock::now() + step.within;
        }
        ReceivedFrame matched;
        bool haveFrame = false;
        if (!StepMet(step, matched, haveFrame)) {
            // StepMet may already have ended the script through Fail, in which case no timeout is
            // added.
            if (m_running && std::chrono::steady_clock::now() > m_stepDeadline) {
                Fail("nothing came within " + std::to_string(step.within.count()) + " ms");
            }
            return;
        }
        for (const PeerScript::Action& action : step.actions) {
            // Only a packet step hands its matched frame to the actions; the others get null.
            action(m_link, haveFrame ? &matched : nullptr);
        }
        ++m_step;
        m_stepStarted = false;
    }
    // Reached with m_running false after a failure or before any Run, nothing changes; since Fail
    // sets m_done, answers then serve the inbox too.
    if (m_running) {
        m_running = false;
        m_done = true;
    }
    AnswerInbox();
}

bool ScriptedServer::Answered(const ReceivedFrame& frame)
{
    const PeerScript::AnswerFunction* answer = m_script.AnswerTo(frame.header.usPacketID);
    // An answer needs a parsed packet; frames without one fall through to ignoring or failing.
    if (answer == nullptr || !frame.packet) {
        return false;
    }
    if (!m_clientSignedIn && !m_script.AnswersBeforeSignIn(frame.header.usPacketID)) {
        // One close per connection: a second would wait in the queue for the next client.
        if (!m_clientRefused) {
            m_clientRefused = true;
            Note(Describe(frame) + " from a connection that has not logged in: refused, closed");
            QueueClose();
        }
        // A refused frame counts as handled, so it neither fails a step nor is logged as
        // unanswered.
        return true;
    }
    (*answer)(*frame.packet, m_link);
    return true;
}

// Once the steps are over, a script with answers answers what comes and lets the rest go, so
// that a server serving for long keeps nothing it will never read. A script without answers
// leaves the frames for the next script.
void ScriptedServer::AnswerInbox()
{
    if (!m_done || !m_script.HasAnswers()) {
        return;
    }
    while (!m_inbox.empty()) {
        // The frame is copied before it is popped from the inbox.
        const ReceivedFrame frame = m_inbox.front();
        m_inbox.pop_front();
        // Unanswered ids that the script ignores are dropped without a note.
        if (!Answered(frame) && !m_script.Ignores(frame.header.usPacketID)) {
            Note("no answer to " + Describe(frame) + " (" + StatusName(frame.status) +
                 "): dropped");
        }
    }
}

void ScriptedServer::Note(const std::string& line)
{
    if (m_log) {
        m_log(m_name + " server: " + line);
    }
}

bool ScriptedServer::StepMet(const PeerScript::Step& step, ReceivedFrame& matched, bool& haveFrame)
{
    switch (step.kind) {
        case PeerScript::WAIT_FOR_CLIENT:
            // Any connected client meets this step, even one an earlier step already met.
            return m_client >= 0;
        case PeerScript::AWAIT_CONNECTION:
            if (m_acceptedUnclaimed == 0) {
                return false;
            }
            --m_acceptedUnclaimed;
            return true;
        case PeerScript::EXPECT_CLOSE:
            if (m_closesUnclaimed == 0) {
                return false;
            }
            --m_closesUnclaimed;
            return true;
        case PeerScript::EXPECT_PACKET:
            break;
    }
    // Frames are taken from the inbox one by one: others are answered first, then skipped if
    // ignored, and any remaining other id fails the script; a frame with the step's id is never
    // given to its standing answer here.
    while (!m_inbox.empty()) {
        ReceivedFrame frame = m_inbox.front();
        m_inbox.pop_front();
        const PacketID_t id = frame.header.usPacketID;
        if (id != step.id && Answered(frame)) {
            continue;
        }
        if (id != step.id && m_script.Ignores(id)) {
            continue;
        }
        if (id != step.id) {
            Fail("received " + Describe(frame) + " instead");
            return false;
        }
        if (!frame.packet) {
            Fail("received it, but " + std::string(StatusName(frame.status)));
            return false;
        }
        PeerChecks checks;
        if (step.check) {
            step.check(*frame.packet, checks);
        }
        if (!checks.problems().empty()) {
            std::string problems;
            for (const std::string& problem : checks.problems()) {
                problems += (problems.empty() ? "" : "; ") + problem;
            }
            Fail("its fields are wrong: " + problems);
            return false;
        }
        matched = frame;
        haveFrame = true;
        return true;
    }
    // An emptied inbox leaves the step waiting for the next pass.
    return false;
}

void ScriptedServer::Fail(const std::string& why)
{
    Note("script failed: " + why);
    const std::vector<PeerScript::Step>& steps = m_script.steps();
    // The step number is 1-based and names the step's label; setting m_done makes WaitDone return
    // while Passed reports false.
    m_failures.push_back("step " + std::to_string(m_step + 1) + " of " +
                         std::to_string(steps.size()) + " (expecting " + steps[m_step].label +
                         "): " + why);
    m_running = false;
    m_done = true;
}

}  // namespace testpeer
