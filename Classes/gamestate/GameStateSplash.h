#ifndef CLASSES_GAMESTATE_GAMESTATESPLASH_H
#define CLASSES_GAMESTATE_GAMESTATESPLASH_H

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// The first state: the logo and resource update screen. It reads the client configuration and
// says what the run is missing; the resource check and the way on to the login state come with
// the resource updater.
class GameStateSplash : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 11;
    static constexpr float kShowLogoDelay = 2.1f;

    void Enter() override;
    void Exit() override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;

    void onShowLogo(float dt);
};

#endif
