#include "Classes/gamestate/GameStateTransition.h"

#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UITreasureCard.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionManager.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"

namespace {

// The loading percentage that counts as complete.
const float kLoaded = 0.99999f;

}  // namespace

GameStateTransition::GameStateTransition() : m_pLoadingScreen(nullptr) {}

void GameStateTransition::SetNextState(const char* name)
{
    m_strNextState = name != nullptr ? name : "";
}

void GameStateTransition::FreePreviousAssets()
{
    engine::CCAnimationCache::purgeSharedAnimationCache();
    engine::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
    // The kept item layout names frames of the sheets just freed; cards cloned from it later
    // would show nothing.
    UITreasureCard::purgeItemLayout();
}

void GameStateTransition::Enter()
{
    FreePreviousAssets();
    BaseState* next = GetManager()->GetState(m_strNextState.c_str());
    next->Loading();
    SetScene(next->GetScene());
    if (GetScene() == nullptr) {
        return;
    }
    m_pLoadingScreen = ScreenRegistry::Open(SCREEN_LOADING, ScreenArgs());
    if (m_pLoadingScreen != nullptr) {
        GetScene()->addChild(m_pLoadingScreen);
    }
    RunScene();
    BaseState::Enter();
}

void GameStateTransition::Update(float /*dt*/)
{
    BaseState* next = GetManager()->GetState(m_strNextState.c_str());
    if (next->GetLoadingPercent() > kLoaded && next->GetScene() != nullptr &&
        engine::CCDirector::sharedDirector()->getRunningScene() == next->GetScene()) {
        GetManager()->SwitchState(m_strNextState.c_str());
    }
}

void GameStateTransition::Exit()
{
    if (BaseState* previous = GetManager()->GetPreviousState()) {
        previous->Release();
    }
    m_strNextState.clear();
    if (m_pLoadingScreen != nullptr) {
        m_pLoadingScreen->removeFromParentAndCleanup(true);
        m_pLoadingScreen = nullptr;
    }
    // The scene stays on screen as the next state's; this state only lets go of it.
    SetScene(nullptr);
}
