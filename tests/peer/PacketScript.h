#ifndef TESTS_PEER_PACKETSCRIPT_H
#define TESTS_PEER_PACKETSCRIPT_H

// What a scripted server does, step by step: wait for something from the
// client (a packet, a new connection, a close), check it, then act (send
// packets or raw bytes, close). Every wait has a bound; the first step that
// fails ends the script with a report of what was expected and what came.
//
//   PeerScript script;
//   script.AwaitConnection()
//       .Expect<CLAskLogin>([](const CLAskLogin& ask, PeerChecks& check) {
//           check.Equal("account id", ask.m_strAccountId, "ayla");
//       })
//       .Send(loginReply);
//
// Standing answers serve a client that asks in any order: whenever a packet with an answer comes
// that no step is waiting for, the answer runs. A script of answers alone serves every session
// for as long as its server runs.
//
//   PeerScript standing;
//   standing.Answer<CLAskLogin>([](const CLAskLogin& ask, PeerLink& link) { ... });

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Packet.h"
#include "base/PacketFrame.h"
#include "tests/peer/PeerFrames.h"
#include "tests/support/HangDeadline.h"

namespace testpeer {

// One frame the server read, with the packet its class made of it (none when
// the id has no client class or the body did not read).
struct ReceivedFrame {
    PacketHeader header;
    std::string bytes;  // the whole frame as it came
    PacketFrameStatus status = FRAME_NEED_MORE;
    std::shared_ptr<Packet> packet;
};

// Collects what is wrong with one received packet.
class PeerChecks {
public:
    template <typename Actual, typename Expected>
    void Equal(const std::string& field, const Actual& actual, const Expected& expected)
    {
        if (!(actual == expected)) {
            m_problems.push_back(field + " is " + Show(actual) + ", expected " + Show(expected));
        }
    }
    void That(bool condition, const std::string& what)
    {
        if (!condition) {
            m_problems.push_back("not true: " + what);
        }
    }
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    template <typename T>
    static std::string Show(const T& value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    static std::string Show(const std::string& value) { return "\"" + value + "\""; }
    static std::string Show(const char* value) { return Show(std::string(value)); }

    std::vector<std::string> m_problems;
};

// What the script's actions may do to the client's connection.
class PeerLink {
public:
    virtual ~PeerLink() {}
    virtual void SendBytes(const std::string& bytes) = 0;
    virtual void CloseClient() = 0;
    // The connection has logged in: the script's other answers now serve it.
    virtual void SignIn() = 0;
    void Send(const Packet& packet) { SendBytes(FrameBytes(packet)); }
};

class PeerScript {
public:
    using Millis = std::chrono::milliseconds;
    using Action = std::function<void(PeerLink&, const ReceivedFrame* received)>;
    using AnswerFunction = std::function<void(const Packet&, PeerLink&)>;

    // A step ends when what it waits for comes; the default bound is reached only by a hang.
    static constexpr Millis DEFAULT_WAIT = kHangDeadline;

    enum StepKind {
        WAIT_FOR_CLIENT,   // a client is connected (any connection will do)
        AWAIT_CONNECTION,  // a connection accepted after the ones already awaited
        EXPECT_PACKET,     // the next frame the script does not ignore
        EXPECT_CLOSE       // the client closed its connection
    };

    struct Step {
        StepKind kind = WAIT_FOR_CLIENT;
        PacketID_t id = 0;
        std::string label;
        std::function<void(const Packet&, PeerChecks&)> check;
        Millis within = DEFAULT_WAIT;
        std::vector<Action> actions;
    };

    // Heart beats come whenever the client's timer says; steps pass over them
    // unless a step expects one.
    PeerScript() { m_ignored.insert(0); }

    PeerScript& AwaitConnection(Millis within = DEFAULT_WAIT);
    PeerScript& ExpectClose(Millis within = DEFAULT_WAIT);

    // The next frame must be packet T; check looks at its fields.
    template <typename T>
    PeerScript& Expect(std::function<void(const T&, PeerChecks&)> check = nullptr,
                       Millis within = DEFAULT_WAIT)
    {
        Step step;
        step.kind = EXPECT_PACKET;
        step.id = T().GetPacketID();
        step.label = "packet " + std::to_string(step.id) + " (" + PacketName(T()) + ")";
        step.within = within;
        if (check) {
            step.check = [check](const Packet& packet, PeerChecks& checks) {
                check(static_cast<const T&>(packet), checks);
            };
        }
        m_steps.push_back(step);
        return *this;
    }

    // Actions of the last step (a first action without a step waits for a
    // client). They run on the server's thread with its lock held, so they act
    // through the PeerLink they are given, never through the server itself.
    PeerScript& Send(const Packet& packet);
    PeerScript& SendRaw(const std::string& bytes);
    PeerScript& Close();
    PeerScript& Then(Action action);

    PeerScript& Ignore(PacketID_t id);
    PeerScript& Heed(PacketID_t id);

    // The standing answer to packet T, in place of any earlier one. It runs on the server's
    // thread with its lock held, like an action.
    template <typename T>
    PeerScript& Answer(std::function<void(const T&, PeerLink&)> answer)
    {
        m_answers[T().GetPacketID()] = [answer](const Packet& packet, PeerLink& link) {
            answer(static_cast<const T&>(packet), link);
        };
        return *this;
    }

    // The standing answer that logs a connection in: it serves a connection that has not
    // signed in, and calls PeerLink::SignIn when the login holds. Once a script has one, its
    // other answers refuse (close) a connection that has not signed in.
    template <typename T>
    PeerScript& AnswerLogin(std::function<void(const T&, PeerLink&)> answer)
    {
        Answer<T>(answer);
        m_loginAnswers.insert(T().GetPacketID());
        return *this;
    }

    const std::vector<Step>& steps() const { return m_steps; }
    bool Ignores(PacketID_t id) const { return m_ignored.count(id) != 0; }
    bool HasAnswers() const { return !m_answers.empty(); }
    // Whether the standing answer to the id serves a connection that has not signed in.
    bool AnswersBeforeSignIn(PacketID_t id) const
    {
        return m_loginAnswers.empty() || m_loginAnswers.count(id) != 0;
    }
    // The standing answer to the id, or null.
    const AnswerFunction* AnswerTo(PacketID_t id) const;

private:
    Step& LastStep();

    std::vector<Step> m_steps;
    std::set<PacketID_t> m_ignored;
    std::map<PacketID_t, AnswerFunction> m_answers;
    std::set<PacketID_t> m_loginAnswers;
};

}  // namespace testpeer

#endif  // TESTS_PEER_PACKETSCRIPT_H
