/*
 * Counts outstanding replies from the moment begin is called. replied never takes the count below
 * zero, and waiting ends when none remain or when more than kWaitLimit device seconds have passed.
 */
#include "Classes/UI/ReplyWait.h"

#include "Classes/Game/Game.h"
#include "Classes/gamestate/StateMachine.h"

namespace {

long long now()
{
    return Game::sharedGame()->DeviceSeconds();
}

}  // namespace

void ReplyWait::begin(int replies)
{
    m_nOutstanding = replies;
    m_nStartedAt = now();
}

void ReplyWait::replied()
{
    if (m_nOutstanding > 0) {
        --m_nOutstanding;
    }
}

bool ReplyWait::waiting() const
{
    return m_nOutstanding > 0 &&
           now() - m_nStartedAt <= static_cast<long long>(BaseState::kWaitLimit);
}
