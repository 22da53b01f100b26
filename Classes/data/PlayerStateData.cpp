/*
 * Records the login progress and announces it to anyone watching this subject.
 */
#include "Classes/data/PlayerStateData.h"

void PlayerStateData::setPlayerState(playerstate_types state)
{
    m_playerState = state;
    DataUpdate(CHANGE_STATE);
}
