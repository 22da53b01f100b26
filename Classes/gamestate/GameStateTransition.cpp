/*
 * Builds the loading screen and runs the state that stands between two game states. Enter empties
 * the shared caches, lets the next state load, takes that state's scene as its own, puts the
 * loading screen on it and shows it. Update polls the next state each frame and requests the
 * switch once its loading is complete and its scene is the one running. Exit lets the state before
 * the transition release its content, removes the loading screen and lets go of the scene without
 * clearing it. SetNextState must come before Enter, since Enter and Update both look the next
 * state up by that name.
 */
#include "Classes/gamestate/GameStateTransition.h"

#include <cstdlib>
#include <string>

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UITreasureCard.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "base/TableSystem.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/actions/CCActionManager.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

// The loading percentage that counts as complete.
const float kLoaded = 0.99999f;

}  // namespace

// ---- UILoading

const char* const UILoading::kLayoutName = "ui_loadingall.ExportJson";
const char* const UILoading::kTipLabelName = "Label_60276";

UILoading::UILoading() : m_pRoot(nullptr), m_pTipLabel(nullptr), m_pEnterAnimation(nullptr) {}

UILoading* UILoading::create()
{
    auto* screen = new UILoading();
    // A failed init, as when the layout cannot be read, gives null, and Enter then goes on without
    // a loading screen.
    return engine::autoreleasedIf(screen, screen->init());
}

bool UILoading::init()
{
    if (!Widget::init()) {
        return false;
    }
    // Layouts are read from under the ui directory.
    const std::string path = std::string("ui/") + kLayoutName;
    m_pRoot = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    if (m_pRoot == nullptr) {
        SDK_Log("loading screen %s cannot be read: loading without it", path.c_str());
        return false;
    }
    // A layout without this label leaves m_pTipLabel null, and showRandomTip then does nothing.
    m_pTipLabel = FindWidget<engine::ui::Label>(m_pRoot, kTipLabelName);
    showRandomTip();
    addChild(m_pRoot);
    return true;
}

// Tip ids run from 1 to the table's row count.
void UILoading::showRandomTip()
{
    CDataTable* tips = CTableSystem::GetInstancePtr()->GetTableById(TABLE_TIPS);
    if (m_pTipLabel == nullptr || tips == nullptr || tips->GetRecordsNum() <= 0) {
        return;
    }
    // Example: with 5 rows, rand() % 5 gives 0 to 4, so the id is 1 to 5.
    const FIELD* row = tips->GetlineById(std::rand() % tips->GetRecordsNum() + 1);
    // Column 1 holds the tip text; without it the label keeps whatever text the layout gave it.
    if (row == nullptr || row[1].pString == nullptr) {
        SDK_Log("tips table: no tip row for the loading screen");
        return;
    }
    m_pTipLabel->setText(WordDictory::sharedWordDictory()->ToUTF8(row[1].pString));
}

void UILoading::onEnter()
{
    Widget::onEnter();
    // Kept so that onExit can stop the timeline; it starts again each time the widget enters a
    // running scene.
    m_pEnterAnimation = PlayTimeline(m_pRoot, "enter");
}

void UILoading::onExit()
{
    // Stopped and cleared so that the timeline no longer acts on a widget that has left the
    // screen, and a second exit does not stop it twice.
    if (m_pEnterAnimation != nullptr) {
        m_pEnterAnimation->stop();
        m_pEnterAnimation = nullptr;
    }
    Widget::onExit();
}

// ---- GameStateTransition

GameStateTransition::GameStateTransition() : m_pLoadingScreen(nullptr) {}

void GameStateTransition::SetNextState(const char* name)
{
    // A null name becomes empty, which matches no state, so GetState then falls back to the first
    // registered state.
    m_strNextState = name != nullptr ? name : "";
}

void GameStateTransition::FreePreviousAssets()
{
    // The caches are emptied as a whole, so anything still on screen that uses these textures or
    // frames loses them too.
    engine::CCAnimationCache::purgeSharedAnimationCache();
    engine::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
    engine::extension::CCArmatureDataManager::purge();
    engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
    // The kept item and hero card layouts name frames of the sheets just freed; cards cloned
    // from them later would show nothing.
    UITreasureCard::purgeItemLayout();
    UIHeroCardBase::purgeCachedModels();
}

void GameStateTransition::Enter()
{
    FreePreviousAssets();
    // GetState falls back to the first registered state for an unknown name.
    BaseState* next = GetManager()->GetState(m_strNextState.c_str());
    // Loading runs before the scene is taken, so the next state can build its scene first.
    next->Loading();
    SetScene(next->GetScene());
    // Without a scene nothing more happens here, and Update switches only once the next state has
    // a scene and that scene is running.
    if (GetScene() == nullptr) {
        return;
    }
    // Added after the next state's own content, so the loading screen lies over it.
    m_pLoadingScreen = UILoading::create();
    if (m_pLoadingScreen != nullptr) {
        GetScene()->addChild(m_pLoadingScreen);
    }
    RunScene();
    BaseState::Enter();
}

void GameStateTransition::Update(float /*dt*/)
{
    BaseState* next = GetManager()->GetState(m_strNextState.c_str());
    // replaceScene takes effect on a later frame, so the running-scene test waits for the director
    // to show the new scene. Example: a percent of 1.0 passes the test, while 0.99999 does not.
    if (next->GetLoadingPercent() > kLoaded && next->GetScene() != nullptr &&
        engine::CCDirector::sharedDirector()->getRunningScene() == next->GetScene()) {
        // Only requests the switch; the manager calls this state's Exit and the next state's Enter
        // in its next Update.
        GetManager()->SwitchState(m_strNextState.c_str());
    }
}

void GameStateTransition::Exit()
{
    // Exit runs before the manager moves the current state to previous, so this is the state the
    // transition came from, not the transition itself.
    if (BaseState* previous = GetManager()->GetPreviousState()) {
        previous->Release();
    }
    // Cleared so that a later transition needs its own SetNextState; otherwise it would lead to
    // the first registered state.
    m_strNextState.clear();
    if (m_pLoadingScreen != nullptr) {
        // The cleanup runs the screen's onExit, which stops its timeline.
        m_pLoadingScreen->removeFromParentAndCleanup(true);
        m_pLoadingScreen = nullptr;
    }
    // The scene stays on screen as the next state's; this state only lets go of it.
    SetScene(nullptr);
}
