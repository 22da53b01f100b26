#include "Classes/gamestate/GameStateLogin.h"

#include "engine/layers_scenes_transitions_nodes/CCScene.h"

void GameStateLogin::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateLogin::Enter()
{
    if (GetScene() == nullptr) {
        Loading();
        RunScene();
    }
    BaseState::Enter();
    beginHandler();
}

int GameStateLogin::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_SYSTEM_TIP) {
        ShowSystemTip(event.strParam, kTagTips);
    } else if (event.index == EVENT_WAITING) {
        SetWaiting(event.nParam1 > 0);
    }
    return 1;
}

void GameStateLogin::Exit()
{
    endHandler();
    BaseState::Exit();
}
