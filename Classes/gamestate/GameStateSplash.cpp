#include "Classes/gamestate/GameStateSplash.h"

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/gamestate/ClientConfig.h"
#include "Classes/gamestate/LoginViews.h"
#include "Classes/gamestate/TextureKey.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/TableLookups.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/platform/CCFileUtils.h"

using engine::CCDirector;

namespace {

const char* const kSplashMusic = "sound/back_home.mp3";
const char* const kDisconnectTip = "IDS_20140812_NETWORK_DISCONNECT";
// A check the server answered with nothing to use; checking again at once is unlikely to help.
const char* const kRefusedCheckText = "IDS_RESOURCE_UPDATE_REFUSED";
// No version list address is configured, so there is nothing to check.
const char* const kNoAddressText = "IDS_RESOURCE_UPDATE_NO_ADDRESS";
// The text of the box of a download of which packages failed; it takes their count.
const char* const kUpdateFailedText = "IDS_RESOURCE_UPDATE_FAILED";

// A base address from the configuration followed by the rest; nothing without a base, so that
// a missing configuration never yields a relative address.
std::string addressOf(const std::string& base, const std::string& rest)
{
    return base.empty() ? std::string() : base + rest;
}

}  // namespace

GameStateSplash::GameStateSplash()
    : m_pUpdateScreen(nullptr),
      m_pResourcesManager(nullptr),
      m_bDownloading(false),
      m_bContentUpdated(false),
      m_nPackagesShown(0)
{
}

GameStateSplash::~GameStateSplash()
{
    DestroyResourcesManager();
}

void GameStateSplash::Loading()
{
    SetScene(engine::CCScene::create());
}

void GameStateSplash::Enter()
{
    Game* game = Game::sharedGame();
    DataCenter* center = game->GetDataCenter();
    if (center != nullptr && center->getPersonalBaseData() != nullptr) {
        center->getPersonalBaseData()->m_nHomeReturnCode = PersonalBaseData::HOME_RETURN_NOTHING;
    }
    game->m_strChannelUserId.clear();
    if (GetScene() == nullptr) {
        Loading();
        RunScene();
    }
    m_pUpdateScreen = OpenScreenInTouchGroup(SCREEN_GAME_UPDATE);
    BaseState::Enter();
    if (center != nullptr && center->getGameSettingData() != nullptr) {
        center->getGameSettingData()->playMusic(kSplashMusic, true);
    }
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(GameStateSplash::onShowLogo), this, 1.0f, 0, kShowLogoDelay, false);
}

GameUpdateView* GameStateSplash::UpdateView() const
{
    return dynamic_cast<GameUpdateView*>(m_pUpdateScreen);
}

void GameStateSplash::onShowLogo(float /*dt*/)
{
    applyTextureKey();
    if (!clientConfigExists()) {
        SDK_Log("%s is missing: no update, server list or log addresses", kClientConfigFile);
    }
    const std::string versionFault = clientConfigFault("network", "version_url");
    if (!versionFault.empty()) {
        SDK_Log("update: no version list address: %s; the update cannot be checked",
                versionFault.c_str());
    }
    const std::string versionUrl = readClientConfig("network", "version_url");
    const std::string downloadUrl = readClientConfig("network", "download_url");
    gSetSendUrl(readClientConfig("append", "log"));

    const std::string version = Game::sharedGame()->GetVersionName();
    const std::string storage =
        engine::CCFileUtils::sharedFileUtils()->getWritablePath() + "res_" + version + "/";
    DestroyResourcesManager();
    m_pResourcesManager =
        new ResourcesManager(addressOf(downloadUrl, version + "/").c_str(),
                             addressOf(versionUrl, version + ".txt").c_str(), storage.c_str());
    m_pResourcesManager->setDelegate(this);
    m_bDownloading = false;
    m_bContentUpdated = false;
    beginHandler();
    if (GameUpdateView* view = UpdateView()) {
        view->setNowVersion(version.c_str());
        view->setNewVersion(version.c_str());
    }
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(GameStateSplash::onTimerCheckUpdate), this, 1.0f, 0, kCheckUpdateDelay,
        false);
}

void GameStateSplash::onTimerCheckUpdate(float /*dt*/)
{
    StartCheck();
}

void GameStateSplash::StartCheck()
{
    if (m_pResourcesManager == nullptr || m_pResourcesManager->isRunning()) {
        return;
    }
    m_bDownloading = false;
    GameUpdateView* view = UpdateView();
    if (view != nullptr) {
        view->showChecking(0, 0);
    }
    // Nothing is running, so a check refused means there is no address: no outcome will come.
    if (!m_pResourcesManager->checkUpdate() && view != nullptr) {
        view->showCheckFailed(Word(kNoAddressText).c_str());
    }
}

std::string GameStateSplash::Word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

void GameStateSplash::onCheckProgress(int sized)
{
    if (GameUpdateView* view = UpdateView()) {
        view->showChecking(sized, m_pResourcesManager->getNewFileCount());
    }
}

void GameStateSplash::onNewVersion()
{
    if (GameUpdateView* view = UpdateView()) {
        view->showTipsBox(m_pResourcesManager->getNewFileCount(),
                          m_pResourcesManager->getNewFileTotalSize());
    }
}

int GameStateSplash::HandlerEvent(EventDefine const& event)
{
    if (event.index == EVENT_START_RESOURCE_UPDATE && m_pResourcesManager != nullptr) {
        if (GameUpdateView* view = UpdateView()) {
            view->showUpdating();
        }
        m_bDownloading = true;
        m_nPackagesShown = 0;
        m_pResourcesManager->update();
    } else if (event.index == EVENT_CHECK_UPDATE_AGAIN) {
        StartCheck();
    } else if (event.index == EVENT_SKIP_RESOURCE_UPDATE && m_pResourcesManager != nullptr &&
               !m_pResourcesManager->isRunning()) {
        SDK_Log("update: the player goes on with the content there is");
        LeaveForLogin();
    } else if (event.index == EVENT_SYSTEM_TIP) {
        ShowSystemTip(event.strParam, kTagTips);
    }
    return 1;
}

void GameStateSplash::onError(ResourcesManager::ErrorCode code)
{
    if (code == ResourcesManager::ERROR_NO_NEW_VERSION) {
        LeaveForLogin();
        return;
    }
    // A package's other failures are told when the download has ended.
    if (m_bDownloading && code != ResourcesManager::ERROR_NETWORK) {
        return;
    }
    const std::string text =
        Word(code == ResourcesManager::ERROR_BAD_ANSWER ? kRefusedCheckText : kDisconnectTip);
    GameUpdateView* view = UpdateView();
    if (!m_bDownloading && view != nullptr) {
        view->showCheckFailed(text.c_str());
    } else {
        // A download goes on with the next package; without the screen nobody could ask for
        // another check, and the tip at least says why nothing follows.
        Game::sharedGame()->PopupSystemTips(text.c_str());
    }
}

void GameStateSplash::onProgress(int percent)
{
    // The package under way counts for its share, so that a large one does not look frozen.
    GameUpdateView* view = UpdateView();
    if (view != nullptr && m_bDownloading) {
        view->setInfo(m_nPackagesShown + percent / 100.0f,
                      static_cast<float>(m_pResourcesManager->getNewFileCount()));
    }
}

void GameStateSplash::onOnePackageUpdateSuccess()
{
    m_bContentUpdated = true;
    ++m_nPackagesShown;
    if (GameUpdateView* view = UpdateView()) {
        view->setInfo(static_cast<float>(m_nPackagesShown),
                      static_cast<float>(m_pResourcesManager->getNewFileCount()));
    }
}

void GameStateSplash::onSuccess()
{
    const int failed =
        m_pResourcesManager->getNewFileCount() - m_pResourcesManager->getUpdatedCount();
    if (failed > 0) {
        OfferRetry(failed);
    } else {
        LeaveForLogin();
    }
}

void GameStateSplash::OfferRetry(int failed)
{
    // The failed packages stay out of the local version list, so another check finds them again.
    SDK_Log(
        "update: %d of %d packages could not be updated; the player may try again or go on with "
        "the content there is",
        failed, m_pResourcesManager->getNewFileCount());
    const std::string text = FormatText(Word(kUpdateFailedText), {failed});
    if (GameUpdateView* view = UpdateView()) {
        view->showUpdateFailed(text.c_str());
    } else {
        Game::sharedGame()->PopupSystemTips(text.c_str());
    }
}

void GameStateSplash::LeaveForLogin()
{
    if (m_bContentUpdated) {
        Game::sharedGame()->ReloadConfig();
    }
    GetManager()->SwitchState(kGameStateLogin);
}

void GameStateSplash::DestroyResourcesManager()
{
    delete m_pResourcesManager;
    m_pResourcesManager = nullptr;
}

void GameStateSplash::Exit()
{
    // A logo or check step still waiting must not run on a state that has left.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    DestroyResourcesManager();
    endHandler();
    m_pUpdateScreen = nullptr;
    BaseState::Exit();
}
