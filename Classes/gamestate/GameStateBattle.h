#ifndef CLASSES_GAMESTATE_GAMESTATEBATTLE_H
#define CLASSES_GAMESTATE_GAMESTATEBATTLE_H

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// Hosts the battle. It shows the system tips and the waiting indicator, and when a reply does
// not come in time offers the way back to the splash state; the battle scene and the stories
// come with the battle.
class GameStateBattle : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 1;
    static constexpr int kTagMsgBox = 3;
    // The button of the time-out box that leads back to the splash state.
    static constexpr int kBackButtonTag = 2;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;

private:
    void ShowWaitTimeoutBox(const std::string& text);
};

#endif
