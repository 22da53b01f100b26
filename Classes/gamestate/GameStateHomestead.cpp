/*
 * Runs the home hub. Loading makes the scene and loads the hero head sheets, and unless the first
 * guided battle is pending it starts loading the hub images asynchronously, counting the callbacks
 * for the loading percent. Enter asks the server for the personal base, loads the armature files,
 * and then either sends a new player through the transition state into the guided battle or builds
 * the hub: main panel, friend requests, music, and any story or guide the player needs. Events
 * drive the rest: the building list rebuilds the town and opens whatever panel the return code
 * asks for, and a stage request waits for the server's reply before switching to battle. Exit
 * releases what Enter and ShowHub set up.
 */
#include "Classes/gamestate/GameStateHomestead.h"

#include <cstdio>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_BattleResult.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/BeginnerData.h"
#include "Classes/data/BuildingObjManager.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/utility/Util.h"
#include "engine/CCDirector.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"

using engine::extension::CCArmatureDataManager;

namespace {

// Enter adds these and Exit removes them by walking the same list, so the two stay paired.
const char* const kArmatureFiles[] = {"ui/lvmax.ExportJson", "effects/eff_bd_up.ExportJson"};
const char* const kHomeMusic = "sound/back_home.mp3";
// The home state keeps the first sound effects loaded.
const int kPreloadedEffects = 2;
// Shop purchases the home state makes on a screen's confirmation.
const int kShopStageReset = 3;
const int kShopSkillPoints = 7;

DataCenter* Center()
{
    return Game::sharedGame()->GetDataCenter();
}

bool GuideAtFirstBattle()
{
    return Center()->getBeginnerData()->isBattleGuiding();
}

// A nickname of one byte or none is a placeholder: the player has not chosen one yet.
bool HasNickName()
{
    return Center()->getPlayerData()->GetNickName().size() > 1;
}

void PushPanel(MAIN_PANEL_ID panel)
{
    // The panel is pushed through the game's event path with its id as the first parameter; this
    // state does not build it.
    Game::sharedGame()->TransformEvent(EVENT_PUSH_PANEL, panel, 0, 0);
}

}  // namespace

GameStateHomestead::GameStateHomestead() : m_nImagesLoaded(0) {}

void GameStateHomestead::enterBattle()
{
    StateManager* states = Game::sharedGame()->GetStateManager();
    // The transition state is told its next state before the switch, so it knows where to go once
    // it has run. The cast relies on the state registered under kGameStateTransition being a
    // GameStateTransition.
    static_cast<GameStateTransition*>(states->GetState(kGameStateTransition))
        ->SetNextState(kGameStateBattle);
    states->SwitchState(kGameStateTransition);
}

bool GameStateHomestead::checkFrushTeam() const
{
    auto* panel = dynamic_cast<UI_MainPanel*>(ChildOfScene(kTagMainPanel));
    // False when no main panel is on the scene, as on the guided-battle path.
    return panel != nullptr && panel->checkFrushTeam();
}

// ---- Loading

void GameStateHomestead::Loading()
{
    SetScene(engine::CCScene::create());
    engine::CCTexture2D::PVRImagesHavePremultipliedAlpha(true);
    // The head sheets load even for the guided first battle; only the hub images are skipped.
    LoadHeroAssets("herohead", "");
    LoadHeroAssets("herofighthead", "");
    if (!GuideAtFirstBattle()) {
        LoadHubImages();
    }
}

void GameStateHomestead::LoadHubImages()
{
    // Both are reset so the percent of this load counts from zero against this load's set.
    m_images.clear();
    m_nImagesLoaded = 0;
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    // Only files that exist are queued, so a gap in the numbering leaves nothing pending that
    // would hold the percent below 1.
    for (int i = 0; i < kHubImageCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ui/UI%d.png", i);
        if (files->isFileExist(files->fullPathForFilename(name))) {
            m_images.insert(name);
        }
    }
    engine::CCTextureCache* cache = engine::CCTextureCache::sharedTextureCache();
    for (const std::string& image : m_images) {
        // The percent rises as these loads call back.
        cache->addImageAsync(image.c_str(), this,
                             callfuncO_selector(GameStateHomestead::onHubImageLoaded));
    }
}

// A failed load is called back too (with no texture), so the loading always completes.
void GameStateHomestead::onHubImageLoaded(engine::CCObject* /*texture*/)
{
    ++m_nImagesLoaded;
}

float GameStateHomestead::GetLoadingPercent()
{
    // With no images found, the percent is 1 and there is no division by zero. Three callbacks out
    // of four images give 0.75.
    if (GuideAtFirstBattle() || m_images.empty()) {
        return 1.0f;
    }
    return static_cast<float>(m_nImagesLoaded) / static_cast<float>(m_images.size());
}

// ---- Entering and leaving

void GameStateHomestead::Enter()
{
    BaseState::Enter();
    engine::CCDirector::sharedDirector()->setProjection(engine::kCCDirectorProjection2D);
    Game* game = Game::sharedGame();
    game->GetNetworkManager()->AskEnterPersonalBase(
        Center()->getPlayerData()->m_playerInfo.m_nGuid);
    // RebuildTown ends this wait when the building list arrives.
    game->beginWaitingSeverResponse();
    // Loaded before the branch, so Exit's removals match on the guided-battle path too.
    for (const char* file : kArmatureFiles) {
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    }
    if (GuideAtFirstBattle()) {
        EnterGuidedBattle();
        return;
    }
    ShowHub();
}

// A brand-new player goes straight into the guided first battle, before any hub exists.
void GameStateHomestead::EnterGuidedBattle()
{
    COPYSCENE_DATA guided;
    // Kind 0 is the kind AskForStage treats as a stage by id rather than PvP.
    guided.m_nKind = 0;
    guided.m_nStageId = 0;
    Center()->getCopysceneData()->setCopysceneData(guided);
    enterBattle();
}

void GameStateHomestead::ShowHub()
{
    Game* game = Game::sharedGame();
    NetWorkManager* network = game->GetNetworkManager();
    network->askFriendRequestMsg();
    network->askFriendList();
    network->askFriendMsg();
    // A null panel is skipped; checkFrushTeam and CloseStory then find no panel.
    if (engine::CCNode* panel = ScreenRegistry::Open(SCREEN_MAIN_PANEL, ScreenArgs())) {
        GetScene()->addChild(panel, 0, kTagMainPanel);
    }
    BeginnerData* guide = Center()->getBeginnerData();
    if (!HasNickName()) {
        // A player without a nickname gets the opening story first, and CloseStory follows it with
        // the nickname dialog. The lottery guide comes only once a name exists.
        game->TransformEvent(EVENT_SHOW_STORY, kOpeningStory, 1, 0);
    } else if (guide->isGuidingGoldLotteryNow() || guide->isGuidingGemLotteryNow()) {
        BeginnerGuideLayer::ShowBeginnerGuide(kLotteryGuideStep, nullptr);
    }
    // The battle result is pushed here, and OpenWhatTheReturnCodeAsks skips this code later, so
    // the result opens once.
    if (Center()->getPersonalBaseData()->m_nHomeReturnCode ==
        PersonalBaseData::HOME_RETURN_BATTLE_RESULT) {
        PushPanel(PANEL_BATTLE_RESULT);
    }
    GameSettingData* sound = Center()->getGameSettingData();
    sound->playMusic(kHomeMusic, true);
    beginHandler();
    for (int i = 0; i < kPreloadedEffects; ++i) {
        sound->preLoadEffect(GameSettingData::AllSoundEffect[i]);
    }
}

void GameStateHomestead::Update(float dt)
{
    HandleWaitTimeout(dt);
    // The manager is checked each frame, since it may be null.
    if (BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager()) {
        buildings->update(dt);
    }
}

void GameStateHomestead::Exit()
{
    // Undoes Enter and ShowHub: armature files, event handling, buildings, sound effects, then the
    // base state.
    for (const char* file : kArmatureFiles) {
        CCArmatureDataManager::sharedArmatureDataManager()->removeArmatureFileInfo(file);
    }
    endHandler();
    if (BuildingObjManager* buildings = Game::sharedGame()->GetBuildingObjManager()) {
        buildings->Exit();
    }
    Center()->getPersonalBaseData()->CleanupNewActiveScene();
    for (int i = 0; i < kPreloadedEffects; ++i) {
        Center()->getGameSettingData()->unLoadEffect(GameSettingData::AllSoundEffect[i]);
    }
    BaseState::Exit();
    // Logs the texture cache contents after the hub has let go of its nodes.
    engine::CCTextureCache::sharedTextureCache()->dumpCachedTextureInfo();
}

// ---- Events

int GameStateHomestead::HandlerEvent(EventDefine const& event)
{
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    switch (event.index) {
        case EVENT_SYSTEM_TIP:
            ShowSystemTip(event.strParam, kTagTips);
            break;
        case EVENT_BACK_TO_SPLASH:
            Game::sharedGame()->backToSplash();
            break;
        case EVENT_COPYSCENE_INFO_RECEIVED:
            // The stage reply ends the waiting that AskForStage set, then the game switches to
            // battle through the transition state.
            SetWaiting(false);
            enterBattle();
            break;
        case EVENT_BUILDINGS_RECEIVED:
            RebuildTown();
            break;
        case EVENT_START_STAGE:
            AskForStage(event);
            break;
        case EVENT_WAITING:
            SetWaiting(event.nParam1 > 0);
            break;
        case EVENT_CONFIRM_RESET_STAGE:
            // The event's first parameter passes through as the purchase argument; skill points
            // always send -1.
            network->askBuyShopItem(kShopStageReset, event.nParam1);
            break;
        case EVENT_CONFIRM_BUY_SKILL_POINTS:
            network->askBuyShopItem(kShopSkillPoints, -1);
            break;
        case EVENT_SHOW_STORY:
            ShowStory(event.nParam1, event.nParam2);
            break;
        case EVENT_STORY_CLOSED:
            CloseStory();
            break;
        default:
            break;
    }
    return 1;
}

void GameStateHomestead::RebuildTown()
{
    Game* game = Game::sharedGame();
    // Ends the wait that Enter began.
    game->endWaitingSeverResponse();
    if (BuildingObjManager* buildings = game->GetBuildingObjManager()) {
        // Emptied first, so a second building list replaces the town rather than adding to it.
        buildings->removeAll();
        PersonalBaseData* base = Center()->getPersonalBaseData();
        for (int i = 0; i < base->getBuildingCount(); ++i) {
            Building* record = base->getBuildingDataByIndex(i);
            // Each object is created under its record's object id.
            buildings->createBuildingObj(record->m_nObjectId, record);
        }
    }
    // Building notices that came before the town now reach their objects.
    game->ProcessBufferedMsgForBuildings();
    // The return code is used once: read here, then reset to nothing, so a later building list
    // opens no panel.
    OpenWhatTheReturnCodeAsks();
    Center()->getPersonalBaseData()->m_nHomeReturnCode = PersonalBaseData::HOME_RETURN_NOTHING;
    game->TransformEvent(EVENT_SHOW_HOME_PAGE, 0, 0, 0);
}

void GameStateHomestead::OpenWhatTheReturnCodeAsks()
{
    switch (Center()->getPersonalBaseData()->m_nHomeReturnCode) {
        case PersonalBaseData::HOME_RETURN_BATTLE_RESULT:
            break;  // pushed when the state was entered
        case PersonalBaseData::HOME_RETURN_ENHANCE:
            // Cleared so that a later return does not reopen the stage list on its own.
            UI_CopySceneCategoryList::s_bAutoOpen = false;
            // The enhance list starts over: choosing a target, with no heroes selected.
            UI_HeroListForEnhance::s_bChooseTarget = true;
            UI_HeroListForEnhance::s_vMainHero.clear();
            UI_HeroListForEnhance::s_vSrcHeroes.clear();
            PushPanel(PANEL_HERO_LIST_FOR_ENHANCE);
            break;
        case PersonalBaseData::HOME_RETURN_EVOLUTION:
            UI_CopySceneCategoryList::s_bAutoOpen = false;
            PushPanel(PANEL_HERO_LIST_FOR_EVOLUTION);
            break;
        case PersonalBaseData::HOME_RETURN_TOWN_TREE:
            UI_CopySceneCategoryList::s_bAutoOpen = false;
            Game::sharedGame()->TransformEvent(EVENT_SHOW_TOP_BAR, -1, 0, 0);
            PushPanel(PANEL_TOWN_TREE);
            break;
        default:
            // Back from a stage: the stage list reopens where the player left it.
            if (UI_CopySceneCategoryList::s_bAutoOpen) {
                PushPanel(PANEL_COPY_SCENE_CATEGORY_LIST);
            }
            break;
    }
}

void GameStateHomestead::AskForStage(EventDefine const& event)
{
    const PlayerInfo& player = Center()->getPlayerData()->m_playerInfo;
    // Kept so that UI_BattleResult can read the player's level and exp from before the stage.
    UI_BattleResult::s_nOldLevel = player.m_nLevel;
    UI_BattleResult::s_nOldExp = player.m_nExp;
    const COPYSCENE_DATA& stage = Center()->getCopysceneData()->getCopysceneData();
    NetWorkManager* network = Game::sharedGame()->GetNetworkManager();
    // A nonzero kind is PvP and passes the event's three parameters on. Kind 0 asks by stage id
    // and sets the stage list to reopen at that stage on return.
    if (stage.m_nKind != 0) {
        network->AskPvpInfo(event.nParam1, event.nParam2, event.nParam3);
    } else {
        network->AskPVEInfo(stage.m_nStageId);
        UI_CopySceneCategoryList::s_bAutoOpen = true;
        UI_CopySceneCategoryList::s_bActiveAutoOpen = true;
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = stage.m_nStageId;
    }
    // EVENT_COPYSCENE_INFO_RECEIVED clears this when the reply arrives.
    SetWaiting(true);
}

void GameStateHomestead::ShowStory(int story, int step)
{
    ScreenArgs args;
    args.nParam1 = story;
    args.nParam2 = step;
    engine::CCNode* dialog = ScreenRegistry::Open(SCREEN_STORY, args);
    if (dialog == nullptr) {
        // No such story: as if it had been told.
        Game::sharedGame()->TransformEvent(EVENT_STORY_CLOSED, 0, 0, 0);
        return;
    }
    AddToTouchGroup(dialog, kTagStoryGroup);
}

void GameStateHomestead::CloseStory()
{
    RemoveChildOfScene(kTagStoryGroup);
    // A named player needs nothing more after a story. Without a name, the nickname dialog opens
    // on the main panel, if there is one.
    if (HasNickName()) {
        return;
    }
    if (auto* panel = dynamic_cast<UI_MainPanel*>(ChildOfScene(kTagMainPanel))) {
        panel->showInputNickNameDlg();
    }
}
