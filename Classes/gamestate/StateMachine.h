#ifndef CLASSES_GAMESTATE_STATEMACHINE_H
#define CLASSES_GAMESTATE_STATEMACHINE_H

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {
class CCNode;
class CCScene;
}  // namespace engine

class StateManager;

// The names of the five game states.
constexpr const char* kGameStateSplash = "GameStateSplash";
constexpr const char* kGameStateLogin = "GameStateLogin";
constexpr const char* kGameStateTransition = "GameStateTransition";
constexpr const char* kGameStateBattle = "GameStateBattle";
constexpr const char* kGameStateHomestead = "GameStateHomestead";

// Tags of the scene children every game state shares.
enum BASE_STATE_CHILD_TAG {
    kTagWaitingLayer = 9998,
    kTagBeginnerGuide = 10000,
    kTagAnnouncement = 10001,
};

// Base of the five game states: a scene, the letterbox masks around the 640 x 960 play area,
// the waiting indicator with its time-out, the beginner-guide overlay and the announcement.
class BaseState : public engine::CCObject {
public:
    // The waiting indicator goes away by itself after this long; in the battle state a box
    // then offers the way back to the splash state.
    static constexpr float kWaitLimit = 8.0f;
    static constexpr float kBattleWaitLimit = 12.0f;

    BaseState();
    ~BaseState() override;

    virtual void Enter();
    virtual void Exit();
    virtual void Update(float /*dt*/) {}
    virtual void Draw3D() {}
    virtual void Draw2D() {}
    virtual void Loading() {}
    virtual float GetLoadingPercent() { return 1.0f; }
    virtual void Release() {}
    virtual engine::CCScene* GetScene() { return m_pScene; }

    void SetWaiting(bool waiting);
    bool IsWaiting() const;
    // Counts the indicator's time; true in the frame it runs out and goes away.
    bool HandleWaitTimeout(float dt);
    // Tests whose frames outrun the servers they wait for lengthen the indicator's time; 0 goes
    // back to the state's own limit.
    void SetWaitLimit(float seconds) { m_fWaitLimit = seconds; }
    void ShowIndicator(int step);
    void RemoveIndicator();
    engine::CCNode* getBeginnerGuideUI() const;
    void showAnnouncement();

    const char* GetName() const { return m_szName; }
    StateManager* GetManager() const { return m_pManager; }
    bool IsActive() const { return m_bActive; }

protected:
    // The state keeps its scene alive while it holds it.
    void SetScene(engine::CCScene* scene);
    // Makes the director show the state's scene: the first scene of the run, or in place of
    // the one showing.
    void RunScene();
    engine::CCNode* ChildOfScene(int tag) const;
    void RemoveChildOfScene(int tag);
    // Opens the registered screen inside a new touch group on the state's scene, so that a
    // widget screen receives touches. The screen itself, or null when none could be made.
    engine::CCNode* OpenScreenInTouchGroup(int screenId);
    // Adds a screen to the touch group with the tag on the state's scene, made when missing, so
    // that a widget screen receives touches.
    void AddToTouchGroup(engine::CCNode* screen, int groupTag);
    // Shows a system tip in the state's tips layer, made with the given tag on the first tip.
    void ShowSystemTip(const std::string& text, int tipsLayerTag);

private:
    friend class StateManager;

    void AddLetterboxMasks();

    const char* m_szName;
    StateManager* m_pManager;
    bool m_bActive;
    engine::CCScene* m_pScene;
    float m_fWaitTime;
    float m_fWaitLimit;
};

// Keeps the game states by name and switches between them at one point of the frame: a switch
// requested at any time takes effect at the next Update, after the current state's own update.
class StateManager {
public:
    static const int kMaxStates = 32;

    StateManager();
    virtual ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Takes ownership of the state; the name must outlive the manager. False when full.
    bool _AddState(BaseState* state, const char* name);
    // The state of that name, or the first registered one when no name matches.
    BaseState* GetState(const char* name) const;
    BaseState* GetCurrentState() const { return m_pCurrent; }
    BaseState* GetPreviousState() const { return m_pPrevious; }
    BaseState* GetPendingState() const { return m_pPending; }
    void SwitchState(const char* name);
    void Update(float dt);
    bool IsInState(const char* name) const;
    float GetTimeInState() const { return m_fTimeInState; }
    int GetStateCount() const { return m_nCount; }

private:
    BaseState* FindState(const char* name) const;

    BaseState* m_pCurrent;
    BaseState* m_pPending;
    BaseState* m_pPrevious;
    BaseState* m_states[kMaxStates];
    int m_nCount;
    float m_fTimeInState;
};

#endif
