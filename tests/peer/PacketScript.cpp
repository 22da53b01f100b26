/*
 * Builds a PeerScript by appending steps to an ordered list and attaching actions to whichever
 * step was added last, alongside a set of ignored packet ids and a map of standing answers keyed
 * by id. Each builder returns the script itself so that calls chain.
 */
#include "tests/peer/PacketScript.h"

namespace testpeer {

// Namespace-scope definition of the constexpr static member, which gives it storage wherever it is
// odr-used.
constexpr PeerScript::Millis PeerScript::DEFAULT_WAIT;

PeerScript& PeerScript::AwaitConnection(Millis within)
{
    Step step;
    step.kind = AWAIT_CONNECTION;
    step.label = "a new connection";
    step.within = within;
    m_steps.push_back(step);
    return *this;
}

PeerScript& PeerScript::ExpectClose(Millis within)
{
    Step step;
    step.kind = EXPECT_CLOSE;
    step.label = "the client's close";
    step.within = within;
    m_steps.push_back(step);
    return *this;
}

PeerScript::Step& PeerScript::LastStep()
{
    // With no step yet, a step of the default kind WAIT_FOR_CLIENT is added, so actions given
    // first run as soon as any client is connected.
    if (m_steps.empty()) {
        Step step;
        step.label = "a connected client";
        m_steps.push_back(step);
    }
    return m_steps.back();
}

PeerScript& PeerScript::Send(const Packet& packet)
{
    return SendRaw(FrameBytes(packet));
}

PeerScript& PeerScript::SendRaw(const std::string& bytes)
{
    // The bytes are captured by value, so the action sends its own copy whenever its step is met.
    return Then([bytes](PeerLink& link, const ReceivedFrame*) { link.SendBytes(bytes); });
}

PeerScript& PeerScript::Close()
{
    return Then([](PeerLink& link, const ReceivedFrame*) { link.CloseClient(); });
}

PeerScript& PeerScript::Then(Action action)
{
    LastStep().actions.push_back(std::move(action));
    return *this;
}

PeerScript& PeerScript::Ignore(PacketID_t id)
{
    m_ignored.insert(id);
    return *this;
}

PeerScript& PeerScript::Heed(PacketID_t id)
{
    m_ignored.erase(id);
    return *this;
}

const PeerScript::AnswerFunction* PeerScript::AnswerTo(PacketID_t id) const
{
    const auto found = m_answers.find(id);
    // Points at the stored entry, so a later Answer for the same id changes what it calls.
    return found != m_answers.end() ? &found->second : nullptr;
}

}  // namespace testpeer
