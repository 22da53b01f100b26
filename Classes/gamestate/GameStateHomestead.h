#ifndef CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H
#define CLASSES_GAMESTATE_GAMESTATEHOMESTEAD_H

#include <set>
#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/gamestate/StateMachine.h"

// The main hub: the main panel, the player's town and the stage start. Entering asks the server
// for the base and the friend lists; the town's arrival opens the screen the player came back
// for. The hub's large images load behind the loading screen.
class GameStateHomestead : public BaseState, public EventHandler {
public:
    static constexpr int kTagTips = 11;
    static constexpr int kTagMainPanel = 12;
    static constexpr int kTagStoryGroup = 13;
    // The hub's images are "ui/UI<n>.png" for n below this, those that exist.
    static constexpr int kHubImageCount = 25;
    // The story a player without a nickname sees first; its end asks for the nickname.
    static constexpr int kOpeningStory = 100000;
    // The guide step shown while a lottery step of the guide runs.
    static constexpr int kLotteryGuideStep = 20;

    GameStateHomestead();

    // Through the transition state into the battle state.
    static void enterBattle();
    // Whether the main panel shows the team formation screen; false without a main panel.
    bool checkFrushTeam() const;

    void Enter() override;
    void Exit() override;
    void Update(float dt) override;
    void Loading() override;
    float GetLoadingPercent() override;
    int HandlerEvent(EventDefine const& event) override;

private:
    void LoadHubImages();
    void onHubImageLoaded(engine::CCObject* texture);
    void EnterGuidedBattle();
    void ShowHub();
    void RebuildTown();
    void OpenWhatTheReturnCodeAsks();
    void AskForStage(EventDefine const& event);
    void ShowStory(int story, int step);
    void CloseStory();

    std::set<std::string> m_images;
    int m_nImagesLoaded;
};

#endif
