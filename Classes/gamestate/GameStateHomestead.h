#ifndef CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H
#define CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// The main hub. It shows the system tips and the waiting indicator with its time-out, ticks the
// town's building objects and leads back to the splash state; the main panel, the town's
// rebuilding and the stage start come with the screens.
class GameStateHomestead : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 11;
    static constexpr int kTagMainPanel = 12;

    // Through the transition state into the battle state.
    static void enterBattle();
    // Whether the main panel shows the team formation screen; false without a main panel.
    bool checkFrushTeam() const;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;
};

#endif
