#ifndef CLASSES_DATA_PLAYERSTATEDATA_H
#define CLASSES_DATA_PLAYERSTATEDATA_H

#include "Classes/data/DataSubject.h"

// How far the login has come.
enum playerstate_types {
    PLAYER_STATE_UNKNOWN = -1,
    // The connection failed or the server refused the login.
    PLAYER_STATE_NOT_LOGGED_IN = 0,
    PLAYER_STATE_LOGIN_SENT = 1,
    // The login server accepted and the game server is connected.
    PLAYER_STATE_SERVER_CONNECTED = 2,
    PLAYER_STATE_PLAYER_ARRIVED = 3,
};

// The login road's progress; the login state watches it to move on once the player's record
// has arrived.
class PlayerStateData : public DataSubject {
public:
    // Announced whenever the state is set, also to the value it already had.
    static const int CHANGE_STATE = 0;

    PlayerStateData() : m_playerState(PLAYER_STATE_UNKNOWN) {}

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_PLAYER_STATE_DATA; }

    void setPlayerState(playerstate_types state);
    playerstate_types getPlayerState() const { return m_playerState; }

private:
    playerstate_types m_playerState;
};

#endif
