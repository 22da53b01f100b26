#include "Classes/gamestate/GameStateBattle.h"

#include <optional>

#include "Classes/Battle/BattleScene.h"
#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/DataConfigs.h"
#include "Public/PublicFunc.h"
#include "base/Utility.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

namespace {

// Enemies of this kind (the chapter's boss) are loaded from every stage of the chapter when
// the battle is the chapter's last stage.
const int kBossKind = 2;
const int kStagesPerChapter = 100;

// The animation name of the enemy's hero; null when the hero has no row.
const char* EnemyAssetName(const _DBC_T_COPY_SCENE_ENEMY_DATA& enemy)
{
    const _DBC_T_HERO* hero = GetHeroStaticData(enemy.col3.iValue);
    return hero != nullptr ? hero->szAssetName.c_str() : nullptr;
}

}  // namespace

GameStateBattle::GameStateBattle() : m_nAssetsLoaded(0) {}

BattleScene* GameStateBattle::GetBattleScene() const
{
    return dynamic_cast<BattleScene*>(ChildOfScene(kTagBattleScene));
}

// ---- Loading

void GameStateBattle::Loading()
{
    SetScene(engine::CCScene::create());
    engine::CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    m_heroAssets.clear();
    m_nAssetsLoaded = 0;
    CopySceneData* stage = Game::sharedGame()->GetDataCenter()->getCopysceneData();
    if (CollectEnemyHeroAssets(stage->getCopysceneData().m_nStageId)) {
        LoadHeroAssets("herohead", "");
        LoadHeroAssets("herofighthead", "");
    }
}

// False, with nothing collected, for a stage that is not the last of its chapter and has no
// enemies: such a battle loads no head sheets either.
bool GameStateBattle::CollectEnemyHeroAssets(int stageId)
{
    CopySceneEnemiesConfig* enemies = CopySceneEnemiesConfig::getSingleton();
    auto collect = [this](const CopySceneEnemiesConfig::Enemies& rows, bool bossesOnly) {
        for (const auto& row : rows) {
            const char* name = EnemyAssetName(*row.second);
            if (name != nullptr && (!bossesOnly || row.second->col5.iValue == kBossKind)) {
                m_heroAssets.insert(name);
            }
        }
    };
    const CopySceneEnemiesConfig::Enemies* own = enemies->getCfg(stageId);
    if (own != nullptr) {
        collect(*own, false);
    }
    // The stage is the server's, anywhere in 32 bits: one at the top of the range has no next.
    const std::optional<int> nextStage = IntAfter(stageId);
    const bool hasNext = nextStage && GetCopySceneItemCfg(*nextStage) != nullptr;
    const bool lastOfChapter = UI_CopySceneCategoryList::s_eCopySceneTypeSelected ==
                                   UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL &&
                               !hasNext;
    if (!lastOfChapter) {
        return own != nullptr;
    }
    // The chapter's last stage shows the chapter's bosses as well.
    const int first = stageId / kStagesPerChapter * kStagesPerChapter;
    for (int id = first;; ++id) {
        const CopySceneEnemiesConfig::Enemies* rows = enemies->getCfg(id);
        if (rows == nullptr) {
            break;
        }
        collect(*rows, true);
    }
    return true;
}

// Loads one hero sheet per call, so that the loading screen keeps moving.
float GameStateBattle::GetLoadingPercent()
{
    if (!m_heroAssets.empty()) {
        LoadHeroAssets(m_heroAssets.begin()->c_str(), "role/");
        m_heroAssets.erase(m_heroAssets.begin());
        ++m_nAssetsLoaded;
    }
    const int total = m_nAssetsLoaded + static_cast<int>(m_heroAssets.size());
    return total < 1 ? 1.0f : static_cast<float>(m_nAssetsLoaded) / static_cast<float>(total);
}

// ---- Entering and leaving

void GameStateBattle::Enter()
{
    BaseState::Enter();
    beginHandler();
    auto* battle = new BattleScene();
    if (engine::autoreleasedIf(battle, battle->init()) != nullptr) {
        GetScene()->addChild(battle, 0, kTagBattleScene);
    } else {
        SDK_Log("the battle scene could not be made: the battle state shows none");
    }
    // The screen stays lit for the whole battle.
    PlatformHelper::defaultHelper()->setIdleTimerDisabled(true);
}

void GameStateBattle::Update(float dt)
{
    HandleWaitTimeout(dt);
}

void GameStateBattle::Exit()
{
    PlatformHelper::defaultHelper()->setIdleTimerDisabled(false);
    endHandler();
    BaseState::Exit();
    engine::CCTextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

// ---- Events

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
        case EVENT_SHOW_STORY:
            ShowStory(event.nParam1, event.nParam2);
            break;
        case EVENT_STORY_CLOSED:
            RemoveChildOfScene(kTagStoryGroup);
            StoryOver();
            break;
        default:
            break;
    }
    return 1;
}

void GameStateBattle::ShowWaitTimeoutBox(const std::string& text)
{
    ScreenArgs args;
    args.layout = "ui_tishijm_5.ExportJson";
    args.text = text;
    args.buttonTag = kBackButtonTag;
    args.buttonEvent.index = EVENT_BACK_TO_SPLASH;
    if (GetScene() != nullptr) {
        AddToTouchGroup(ScreenRegistry::Open(SCREEN_MSGBOX, args), kTagMsgBox);
    }
}

// Each story of a stage is told once per player and server.
void GameStateBattle::ShowStory(int stageId, int step)
{
    engine::CCNode* dialog = nullptr;
    if (!Game::sharedGame()->getShowStoryById(stageId * 100 + step)) {
        ScreenArgs args;
        args.nParam1 = stageId;
        args.nParam2 = step;
        dialog = ScreenRegistry::Open(SCREEN_STORY, args);
    }
    if (dialog == nullptr) {
        StoryOver();
        return;
    }
    AddToTouchGroup(dialog, kTagStoryGroup);
}

void GameStateBattle::StoryOver()
{
    if (BattleScene* battle = GetBattleScene()) {
        battle->storyUIClose(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    }
}
