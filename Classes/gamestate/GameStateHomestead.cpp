#include "Classes/gamestate/GameStateHomestead.h"

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"

void GameStateHomestead::enterBattle()
{
    StateManager* states = Game::sharedGame()->GetStateManager();
    static_cast<GameStateTransition*>(states->GetState(kGameStateTransition))
        ->SetNextState(kGameStateBattle);
    states->SwitchState(kGameStateTransition);
}

bool GameStateHomestead::checkFrushTeam() const
{
    auto* panel = dynamic_cast<UI_MainPanel*>(ChildOfScene(kTagMainPanel));
    return panel != nullptr && panel->checkFrushTeam();
}

void GameStateHomestead::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateHomestead::Enter()
{
    BaseState::Enter();
    engine::CCDirector::sharedDirector()->setProjection(engine::kCCDirectorProjection2D);
    beginHandler();
}

void GameStateHomestead::Update(float dt)
{
    HandleWaitTimeout(dt);
    if (BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager()) {
        buildings->update(dt);
    }
}

int GameStateHomestead::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_SYSTEM_TIP:
            ShowSystemTip(event.strParam, kTagTips);
            break;
        case EVENT_BACK_TO_SPLASH:
            Game::sharedGame()->backToSplash();
            break;
        case EVENT_WAITING:
            SetWaiting(event.nParam1 > 0);
            break;
        default:
            break;
    }
    return 1;
}

void GameStateHomestead::Exit()
{
    endHandler();
    if (BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager()) {
        buildings->Exit();
    }
    BaseState::Exit();
}
