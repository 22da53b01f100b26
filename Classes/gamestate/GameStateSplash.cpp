#include "Classes/gamestate/GameStateSplash.h"

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/gamestate/ClientConfig.h"
#include "Public/TableLookups.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"

using engine::CCDirector;

void GameStateSplash::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateSplash::Enter()
{
    Game::sharedGame()->m_strChannelUserId.clear();
    if (GetScene() == nullptr) {
        Loading();
        RunScene();
    }
    if (engine::CCNode* screen = ScreenRegistry::Open(SCREEN_GAME_UPDATE, ScreenArgs())) {
        GetScene()->addChild(screen);
    }
    BaseState::Enter();
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(GameStateSplash::onShowLogo), this, 1.0f, 0, kShowLogoDelay, false);
}

void GameStateSplash::onShowLogo(float /*dt*/)
{
    if (!clientConfigExists()) {
        SDK_Log("%s is missing: no update, server list or log addresses", kClientConfigFile);
    }
    gSetSendUrl(readClientConfig("append", "log"));
    beginHandler();
    SDK_Log(
        "splash: the resource updater is not part of this build; staying on the splash "
        "screen");
}

int GameStateSplash::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_SYSTEM_TIP) {
        ShowSystemTip(event.strParam, kTagTips);
    }
    return 1;
}

void GameStateSplash::Exit()
{
    // A logo step still waiting must not run on a state that has left.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    endHandler();
    BaseState::Exit();
}
