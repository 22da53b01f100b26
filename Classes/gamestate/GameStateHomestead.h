#ifndef CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H
#define CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// The main hub. It shows the system tips and the waiting indicator with its time-out and
// leads back to the splash state; the main panel, the town and the stage start come with the
// screens and the data center.
class GameStateHomestead : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 11;

    // Through the transition state into the battle state.
    static void enterBattle();

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;
};

#endif
