#ifndef TESTS_PEER_SCRIPTEDSERVER_H
#define TESTS_PEER_SCRIPTEDSERVER_H

// A login or game server stand-in: it listens on 127.0.0.1 at a port the
// system picks, serves one client connection at a time on its own thread,
// reads the client's frames with the project's packet classes and runs a
// PeerScript against them. The test's thread may also send and close directly
// while it drives the client; sends are queued and go out in order, so a test
// never blocks on a client it has not yet pumped.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/peer/PacketScript.h"

class PacketFactoryManager;

namespace testpeer {

class ScriptedServer {
public:
    using Millis = std::chrono::milliseconds;

    explicit ScriptedServer(std::string name);
    ~ScriptedServer();

    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    const std::string& name() const { return m_name; }
    int port() const { return m_port; }

    // Goes away as a server that stops does: the client's connection is closed and a connect to
    // the port is refused from then on.
    void Stop();

    // Starts the script in place of any other.
    void Run(PeerScript script);
    // Whether the script ended, passed or failed, within the limit.
    bool WaitDone(Millis limit) const;
    bool Passed() const;
    // What the script did and, when it failed, where and why.
    std::string Report() const;

    // Receives a line for each connection, each frame no answer took and a failed script;
    // called on the server's thread.
    void SetLog(std::function<void(const std::string&)> log);
    // A slow server: from now on whatever is queued for the client, bytes or a close, goes out
    // that long after it was queued, in order, while the server goes on reading.
    void SetReplyDelay(Millis delay);

    // Direct control, from any thread.
    void Send(const Packet& packet);
    void SendBytes(const std::string& bytes);
    // Closes the client's connection once everything queued before was sent.
    void CloseClient();
    bool WaitForClient(Millis limit) const;
    // Waits until at least count frames were read in all.
    bool WaitForFrames(size_t count, Millis limit) const;
    // Waits until the client closed its connection count times in all.
    bool WaitForCloses(int count, Millis limit) const;
    // Waits until everything queued was sent (or dropped with its connection).
    bool WaitSent(Millis limit) const;
    // Every frame read, in order; none are kept once KeepReceived(false) was called.
    std::vector<ReceivedFrame> Received() const;
    // A server that serves for long and whose frames nobody reads keeps none of them (a frame
    // still reaches the script and is counted).
    void KeepReceived(bool keep);
    int AcceptedCount() const;

private:
    struct Outgoing {
        std::string bytes;
        bool closeAfter = false;
        std::chrono::steady_clock::time_point due;
    };

    // The script's view of the connection; used with the lock held.
    class Link : public PeerLink {
    public:
        explicit Link(ScriptedServer& server) : m_server(server) {}
        void SendBytes(const std::string& bytes) override { m_server.QueueBytes(bytes); }
        void CloseClient() override { m_server.QueueClose(); }
        void SignIn() override { m_server.m_clientSignedIn = true; }

    private:
        ScriptedServer& m_server;
    };

    void Serve();
    void AcceptClient();
    void ReceiveFromClient();
    // False when the client broke the frame format and must be dropped.
    bool CutFrames();
    ReceivedFrame ParseFrame(const std::string& frame);
    void SendToClient();
    bool NextOutgoingDue() const;
    void DropClient();
    void RunScript();
    bool StepMet(const PeerScript::Step& step, ReceivedFrame& matched, bool& haveFrame);
    // Runs the script's standing answer to the frame; false when it has none.
    bool Answered(const ReceivedFrame& frame);
    void AnswerInbox();
    void Fail(const std::string& why);
    void Note(const std::string& line);

    void QueueBytes(const std::string& bytes);
    void QueueClose();
    template <typename Condition>
    bool WaitUntil(Millis limit, Condition condition) const;

    std::string m_name;
    std::unique_ptr<PacketFactoryManager> m_creator;
    int m_listener = -1;
    int m_port = 0;
    int m_client = -1;
    std::string m_pending;  // bytes read that do not make a whole frame yet
    std::deque<Outgoing> m_outbox;
    Millis m_replyDelay{0};
    std::vector<ReceivedFrame> m_received;
    bool m_keepReceived = true;
    size_t m_receivedCount = 0;
    // Whether the client has logged in, or was refused for asking before it did.
    bool m_clientSignedIn = false;
    bool m_clientRefused = false;
    std::deque<ReceivedFrame> m_inbox;  // frames the script has not looked at
    int m_accepted = 0;
    int m_acceptedUnclaimed = 0;
    int m_closes = 0;
    int m_closesUnclaimed = 0;

    PeerScript m_script;
    bool m_running = false;
    bool m_done = false;
    size_t m_step = 0;
    bool m_stepStarted = false;
    std::chrono::steady_clock::time_point m_stepDeadline;
    std::vector<std::string> m_failures;
    std::function<void(const std::string&)> m_log;

    Link m_link{*this};
    bool m_stop = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::thread m_thread;
};

}  // namespace testpeer

#endif  // TESTS_PEER_SCRIPTEDSERVER_H
