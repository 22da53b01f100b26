#include "Classes/gamestate/GameStateBattle.h"

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/shell/PlatformHelper.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"

void GameStateBattle::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateBattle::Enter()
{
    // The screen stays lit for the whole battle.
    PlatformHelper::defaultHelper()->setIdleTimerDisabled(true);
    BaseState::Enter();
    beginHandler();
}

void GameStateBattle::Update(float dt)
{
    HandleWaitTimeout(dt);
}

int GameStateBattle::HandlerEvent(EventDefine const& event)
{
    switch (event.index) {
        case EVENT_SYSTEM_TIP:
            ShowSystemTip(event.strParam, kTagTips);
            break;
        case EVENT_WAIT_TIMEOUT:
            ShowWaitTimeoutBox(event.strParam);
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

void GameStateBattle::ShowWaitTimeoutBox(const std::string& text)
{
    if (GetScene() == nullptr) {
        return;
    }
    ScreenArgs args;
    args.layout = "ui_tishijm_5.ExportJson";
    args.text = text;
    args.buttonTag = kBackButtonTag;
    args.buttonEvent.index = EVENT_BACK_TO_SPLASH;
    engine::CCNode* boxes = ChildOfScene(kTagMsgBox);
    if (engine::CCNode* box = ScreenRegistry::Open(SCREEN_MSGBOX, args)) {
        if (boxes == nullptr) {
            boxes = engine::CCNode::create();
            GetScene()->addChild(boxes, 0, kTagMsgBox);
        }
        boxes->addChild(box);
    }
}

void GameStateBattle::Exit()
{
    PlatformHelper::defaultHelper()->setIdleTimerDisabled(false);
    endHandler();
    BaseState::Exit();
}
