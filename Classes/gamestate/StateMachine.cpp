/*
 * Implements the base of the game states and the manager that switches between them. BaseState
 * holds one retained scene and builds on it what every state shares: touch groups for screens, the
 * tips layer, the letterbox masks, the waiting indicator with its time-out, the beginner-guide
 * overlay and the announcement, each found again by its tag. StateManager keeps up to kMaxStates
 * states; SwitchState only records the pending state, and Update runs the current state's update,
 * then exits it and enters the pending one in the same frame. The scene helpers return without
 * doing anything when the state holds no scene.
 */
#include "Classes/gamestate/StateMachine.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/gamestate/ClientConfig.h"
#include "Classes/layers/TipsLayer.h"
#include "Classes/layers/WaitingLayer.h"
#include "Classes/table/WordDictory.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/Widget.h"

using engine::CCDirector;
using engine::CCNode;
using engine::CCPoint;
using engine::CCScene;
using engine::CCSize;
using engine::CCSprite;

namespace {

// Just below INT_MAX, so the waiting indicator lies over every child shown here, masks included.
const int kWaitingLayerZOrder = INT_MAX - 1;
const int kBeginnerGuideZOrder = 100;
const int kTipsLayerZOrder = 1000;
// Above the guide and the tips layer, so the masks cover anything drawn past the play area.
const int kLetterboxZOrder = 20150115;
// The play area; the masks cover what a screen of another shape shows beside it. The
// thresholds are one point larger so that rounding never adds masks to a 640 x 960 screen.
const float kPlayWidth = 640;
// Example: a 720 x 960 design is wider than 641 and gets side masks; 640 x 961 is not taller than
// 961 and gets none.
const float kPlayHeight = 960;
const char* const kSideMask = "ui/other/ui_mask_2.jpg";
const char* const kEndMask = "ui/other/ui_mask_1.jpg";

// Null when the image is missing; the caller then adds only the masks that could be made.
CCSprite* makeMask(const char* file, const CCPoint& anchor, const CCPoint& position)
{
    CCSprite* mask = CCSprite::create(file);
    if (mask == nullptr) {
        SDK_Log("letterbox mask %s is missing", file);
        return nullptr;
    }
    mask->setAnchorPoint(anchor);
    mask->setPosition(position);
    return mask;
}

}  // namespace

BaseState::BaseState()
    : m_szName(""),
      m_pManager(nullptr),
      m_bActive(false),
      m_pScene(nullptr),
      m_fWaitTime(0),
      m_fWaitLimit(0)
{
}

BaseState::~BaseState()
{
    SetScene(nullptr);
}

void BaseState::SetScene(CCScene* scene)
{
    // Passing null lets go of the scene; the destructor and Exit rely on this.
    engine::assignRetained(m_pScene, scene);
}

void BaseState::RunScene()
{
    CCDirector* director = CCDirector::sharedDirector();
    // A scene queued but not yet running counts too, so runWithScene is used only for the first
    // scene of the run.
    if (director->getRunningScene() != nullptr || director->getNextScene() != nullptr) {
        director->replaceScene(m_pScene);
    } else {
        director->runWithScene(m_pScene);
    }
}

CCNode* BaseState::ChildOfScene(int tag) const
{
    return m_pScene != nullptr ? m_pScene->getChildByTag(tag) : nullptr;
}

void BaseState::RemoveChildOfScene(int tag)
{
    if (m_pScene != nullptr) {
        m_pScene->removeChildByTag(tag, true);
    }
}

CCNode* BaseState::OpenScreenInTouchGroup(int screenId)
{
    if (m_pScene == nullptr) {
        return nullptr;
    }
    // Null when either the screen or its touch group cannot be made.
    CCNode* screen = ScreenRegistry::Open(screenId, ScreenArgs());
    engine::ui::TouchGroup* group = screen != nullptr ? engine::ui::TouchGroup::create() : nullptr;
    if (group == nullptr) {
        return nullptr;
    }
    // A widget has to go through addWidget to receive touches; any other node becomes a plain
    // child.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(screen)) {
        group->addWidget(widget);
    } else {
        group->addChild(screen);
    }
    // Added without a tag, so each call makes a new group, unlike AddToTouchGroup.
    m_pScene->addChild(group);
    return screen;
}

void BaseState::AddToTouchGroup(CCNode* screen, int groupTag)
{
    if (m_pScene == nullptr || screen == nullptr) {
        return;
    }
    // Found by tag, so calls with one tag share one group.
    auto* group = dynamic_cast<engine::ui::TouchGroup*>(ChildOfScene(groupTag));
    if (group == nullptr) {
        group = engine::ui::TouchGroup::create();
        if (group == nullptr) {
            return;
        }
        m_pScene->addChild(group, 0, groupTag);
    }
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(screen)) {
        group->addWidget(widget);
    } else {
        group->addChild(screen);
    }
}

void BaseState::ShowSystemTip(const std::string& text, int tipsLayerTag)
{
    if (m_pScene == nullptr || text.empty()) {
        return;
    }
    // The cast assumes that the child under this tag is a TipsLayer, so callers must keep that tag
    // for the tips layer alone.
    auto* tips = static_cast<TipsLayer*>(ChildOfScene(tipsLayerTag));
    if (tips == nullptr) {
        tips = TipsLayer::create();
        if (tips == nullptr) {
            return;
        }
        // Z order 1000 puts the tips over the beginner guide at 100.
        m_pScene->addChild(tips, kTipsLayerZOrder, tipsLayerTag);
    }
    tips->onSystemTip(text.c_str());
}

void BaseState::Enter()
{
    if (m_pScene != nullptr) {
        AddLetterboxMasks();
    }
}

void BaseState::AddLetterboxMasks()
{
    engine::CCDirectorView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (view == nullptr) {
        return;
    }
    const CCSize design = view->getDesignResolutionSize();
    CCSprite* first = nullptr;
    CCSprite* second = nullptr;
    // Example: a 720 x 960 design moves the scene right by (720 - 640) / 2 = 40; the left mask,
    // anchored at its right edge at x 0, fills those 40 points, the right one starts at x 640, and
    // the left one is flipped to mirror it.
    if (design.width > kPlayWidth + 1) {
        m_pScene->setPosition(CCPoint((design.width - kPlayWidth) * 0.5f, 0));
        first = makeMask(kSideMask, CCPoint(1, 0), CCPoint(0, 0));
        second = makeMask(kSideMask, CCPoint(0, 0), CCPoint(kPlayWidth, 0));
        if (first != nullptr) {
            first->setFlipX(true);
        }
    } else if (design.height > kPlayHeight + 1) {
        // Example: a 640 x 1136 design moves the scene up by 88; the top mask starts at y 960 and
        // the bottom one hangs below y 0, flipped.
        m_pScene->setPosition(CCPoint(0, (design.height - kPlayHeight) * 0.5f));
        first = makeMask(kEndMask, CCPoint(0, 0), CCPoint(0, kPlayHeight));
        second = makeMask(kEndMask, CCPoint(0, 1), CCPoint(0, 0));
        if (second != nullptr) {
            second->setFlipY(true);
        }
    }
    for (CCSprite* mask : {first, second}) {
        if (mask != nullptr) {
            m_pScene->addChild(mask, kLetterboxZOrder);
        }
    }
}

void BaseState::Exit()
{
    if (m_pScene == nullptr) {
        return;
    }
    RemoveChildOfScene(kTagWaitingLayer);
    // The wait count restarts so that a later entry does not inherit it.
    m_fWaitTime = 0;
    // With cleanup, the children's actions and scheduled calls stop before the scene is released.
    m_pScene->removeAllChildrenWithCleanup(true);
    SetScene(nullptr);
}

void BaseState::SetWaiting(bool waiting)
{
    if (m_pScene == nullptr) {
        return;
    }
    CCNode* indicator = ChildOfScene(kTagWaitingLayer);
    // The indicator is made or removed only on a change, so two calls with true leave one
    // indicator.
    if (indicator == nullptr && waiting) {
        if (WaitingLayer* layer = WaitingLayer::create()) {
            m_pScene->addChild(layer, kWaitingLayerZOrder, kTagWaitingLayer);
        }
    } else if (indicator != nullptr && !waiting) {
        m_pScene->removeChild(indicator, true);
    }
    // Every call restarts the count, so showing the indicator again extends its time-out.
    m_fWaitTime = 0;
}

bool BaseState::IsWaiting() const
{
    return ChildOfScene(kTagWaitingLayer) != nullptr;
}

bool BaseState::HandleWaitTimeout(float dt)
{
    if (!IsWaiting()) {
        return false;
    }
    m_fWaitTime += dt;
    const bool inBattle = std::strcmp(m_szName, kGameStateBattle) == 0;
    const float ownLimit = inBattle ? kBattleWaitLimit : kWaitLimit;
    // Example: outside battle with no limit set, the indicator stays while the count is at most 8;
    // the first frame that passes 8 removes it. With SetWaitLimit(30) every state waits 30.
    if (m_fWaitTime <= (m_fWaitLimit > 0 ? m_fWaitLimit : ownLimit)) {
        return false;
    }
    RemoveChildOfScene(kTagWaitingLayer);
    m_fWaitTime = 0;
    // Only the battle state raises EVENT_WAIT_TIMEOUT with its text; the other states just drop
    // the indicator.
    if (inBattle) {
        const std::string text = WordDictory::sharedWordDictory()->GetWordDictoryByKey(
            "IDS_20140926_WAITING_BATTLE_RESULT_TIMEOUT");
        Game::sharedGame()->TransformEvent(EVENT_WAIT_TIMEOUT, text.c_str());
    }
    return true;
}

void BaseState::ShowIndicator(int step)
{
    if (m_pScene == nullptr) {
        return;
    }
    CCNode* guide = ChildOfScene(kTagBeginnerGuide);
    if (guide != nullptr) {
        guide->setVisible(true);
    }
    ScreenArgs args;
    args.nParam1 = step;
    // The guide already on the scene is handed to the registry; only a node other than that one is
    // added as a new child.
    CCNode* shown = ScreenRegistry::Open(SCREEN_BEGINNER_GUIDE, args, guide);
    if (shown != nullptr && shown != guide) {
        m_pScene->addChild(shown, kBeginnerGuideZOrder, kTagBeginnerGuide);
    }
}

void BaseState::RemoveIndicator()
{
    RemoveChildOfScene(kTagBeginnerGuide);
}

CCNode* BaseState::getBeginnerGuideUI() const
{
    return ChildOfScene(kTagBeginnerGuide);
}

void BaseState::showAnnouncement()
{
    if (m_pScene == nullptr) {
        return;
    }
    ScreenArgs args;
    // The page's address comes from the network section of the client configuration.
    args.text = readClientConfig("network", "announcement_url");
    if (CCNode* page = ScreenRegistry::Open(SCREEN_ANNOUNCEMENT, args)) {
        m_pScene->addChild(page, 0, kTagAnnouncement);
    }
}

StateManager::StateManager()
    : m_pCurrent(nullptr),
      m_pPending(nullptr),
      m_pPrevious(nullptr),
      m_states(),
      m_nCount(0),
      m_fTimeInState(0)
{
}

StateManager::~StateManager()
{
    // The states were handed over by _AddState, so each is released once here.
    for (int i = 0; i < m_nCount; ++i) {
        m_states[i]->release();
    }
}

bool StateManager::_AddState(BaseState* state, const char* name)
{
    // Example: with 32 states held, a 33rd is refused.
    if (m_nCount >= kMaxStates) {
        SDK_Log("state %s not added: the state machine holds %d states at most", name, kMaxStates);
        return false;
    }
    m_states[m_nCount++] = state;
    // Only the pointer is kept, which is why the name must outlive the manager.
    state->m_szName = name;
    state->m_pManager = this;
    return true;
}

BaseState* StateManager::FindState(const char* name) const
{
    for (int i = 0; i < m_nCount; ++i) {
        // A null name matches no state.
        if (name != nullptr && std::strcmp(m_states[i]->m_szName, name) == 0) {
            return m_states[i];
        }
    }
    return nullptr;
}

BaseState* StateManager::GetState(const char* name) const
{
    BaseState* state = FindState(name);
    // The array starts zeroed, so with no states this gives null.
    return state != nullptr ? state : m_states[0];
}

void StateManager::SwitchState(const char* name)
{
    BaseState* state = FindState(name);
    if (state == nullptr) {
        SDK_Log("no game state named %s: switching to the first state",
                name != nullptr ? name : "(none)");
        state = m_states[0];
    }
    // A later request before the next Update replaces this one.
    m_pPending = state;
}

void StateManager::Update(float dt)
{
    if (m_pCurrent != nullptr) {
        // The current state updates first, so a switch it requests here takes effect in this same
        // call.
        m_pCurrent->Update(dt);
    }
    // A request for the current state exits it and enters it again.
    if (m_pPending != nullptr) {
        if (m_pCurrent != nullptr) {
            // Exit runs before m_pPrevious changes, so inside Exit GetPreviousState still gives
            // the state before the one leaving.
            m_pCurrent->Exit();
            m_pCurrent->m_bActive = false;
        }
        m_pPrevious = m_pCurrent;
        m_pCurrent = m_pPending;
        m_pPending = nullptr;
        // Reset here and then raised by this frame's dt below, so the new state's time starts at
        // one frame.
        m_fTimeInState = 0;
        // One line per state entered, so that a run's road can be read from its standard error.
        std::fprintf(stderr, "game state: %s\n", m_pCurrent->m_szName);
        // m_bActive is still false during Enter and becomes true only afterwards.
        m_pCurrent->Enter();
        m_pCurrent->m_bActive = true;
    }
    m_fTimeInState += dt;
}

bool StateManager::IsInState(const char* name) const
{
    return m_pCurrent != nullptr && name != nullptr && std::strcmp(m_pCurrent->m_szName, name) == 0;
}
