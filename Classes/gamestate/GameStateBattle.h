#ifndef CLASSES_GAMESTATE_GAMESTATEBATTLE_H
#define CLASSES_GAMESTATE_GAMESTATEBATTLE_H

#include <set>
#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

class BattleScene;

// Hosts the battle scene of the current stage. Behind the loading screen it loads the sprite
// sheets of the stage's enemy heroes, one per frame. It shows the stories of the stage, the
// system tips and the waiting indicator, and when the settlement is not answered in time offers
// the way back to the splash state.
class GameStateBattle : public BaseState, public EventHandler {
public:
    static constexpr int kTagBattleScene = 0;
    static constexpr int kTagTips = 1;
    static constexpr int kTagStoryGroup = 2;
    static constexpr int kTagMsgBox = 3;
    // The button of the time-out box that leads back to the splash state.
    static constexpr int kBackButtonTag = 2;

    GameStateBattle();

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Loading() override;
    float GetLoadingPercent() override;
    int HandlerEvent(EventDefine const& event) override;

    BattleScene* GetBattleScene() const;

private:
    bool CollectEnemyHeroAssets(int stageId);
    void ShowWaitTimeoutBox(const std::string& text);
    void ShowStory(int stageId, int step);
    void StoryOver();

    std::set<std::string> m_heroAssets;
    int m_nAssetsLoaded;
};

#endif
