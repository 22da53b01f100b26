#ifndef CLASSES_GAMESTATE_GAMESTATETRANSITION_H
#define CLASSES_GAMESTATE_GAMESTATETRANSITION_H

#include <string>

#include "Classes/gamestate/StateMachine.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace extension {
class ActionObject;
}
namespace ui {
class Label;
}
}  // namespace engine

// The loading screen: the loading layout with one tip from the tips table, its "enter" timeline
// playing while it is on screen.
class UILoading : public engine::ui::Widget {
public:
    static const char* const kLayoutName;
    static const char* const kTipLabelName;

    UILoading();

    // Null, with a log line, when the layout cannot be read.
    static UILoading* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    engine::ui::Label* getTipLabel() const { return m_pTipLabel; }

private:
    void showRandomTip();

    engine::ui::Widget* m_pRoot;
    engine::ui::Label* m_pTipLabel;
    engine::extension::ActionObject* m_pEnterAnimation;
};

// Between two states: frees what the previous state loaded, lets the next state load behind the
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
    // The loading screen while the state is active; null without one.
    UILoading* GetLoadingScreen() const { return m_pLoadingScreen; }

    // Empties the caches of animations, actions, armatures, sprite frames and textures, and what
    // screens keep that names them, so the next state starts from its own assets.
    static void FreePreviousAssets();

private:
    std::string m_strNextState;
    UILoading* m_pLoadingScreen;
};

#endif
