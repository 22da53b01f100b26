#ifndef CLASSES_GAMESTATE_GAMESTATETRANSITION_H
#define CLASSES_GAMESTATE_GAMESTATETRANSITION_H

#include <string>

#include "Classes/gamestate/StateMachine.h"

// Between two states: frees what the previous state loaded, lets the next state load behind a
// loading screen on the next state's own scene, and switches to it once the loading is complete
// and that scene is showing.
class GameStateTransition : public BaseState {
public:
    GameStateTransition();

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;

    void SetNextState(const char* name);
    const std::string& GetNextState() const { return m_strNextState; }

    // Empties the caches of animations, actions, sprite frames and textures, and what screens
    // keep that names them, so the next state starts from its own assets.
    static void FreePreviousAssets();

private:
    std::string m_strNextState;
    engine::CCNode* m_pLoadingScreen;
};

#endif
