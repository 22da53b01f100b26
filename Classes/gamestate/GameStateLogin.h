#ifndef CLASSES_GAMESTATE_GAMESTATELOGIN_H
#define CLASSES_GAMESTATE_GAMESTATELOGIN_H

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// The server list and account login. It shows its scene and the system tips; the server list,
// the login screen and the login road come with the network manager.
class GameStateLogin : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 11;

    void Enter() override;
    void Exit() override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;
};

#endif
