#ifndef CLASSES_GAMESTATE_GAMESTATESPLASH_H
#define CLASSES_GAMESTATE_GAMESTATESPLASH_H

#include "Classes/Game/EventHandler.h"
#include "Classes/ResourcesManager/ResourcesManager.h"
#include "Classes/gamestate/StateMachine.h"

class GameUpdateView;

// The first state: the logo and the resource update. It reads the client configuration, asks
// the resource updater for new packages, lets the player accept the download, follows it, and
// goes on to the login state once nothing (more) is to be downloaded. A check that fails (the
// update server out of reach, answering with errors or not in time) says so, and the player
// checks again; a download of which packages failed says so too, and the player tries again or
// goes on with the content there is.
class GameStateSplash : public BaseState,
                        public EventHandler,
                        public ResourcesManagerDelegateProtocol {
public:
    static constexpr int kTagTips = 11;
    static constexpr float kShowLogoDelay = 2.1f;
    static constexpr float kCheckUpdateDelay = 1.0f;

    GameStateSplash();
    ~GameStateSplash() override;

    void Enter() override;
    void Exit() override;
    void Loading() override;
    int HandlerEvent(EventDefine const& event) override;

    void onNewVersion() override;
    void onCheckProgress(int sized) override;
    void onError(ResourcesManager::ErrorCode code) override;
    void onProgress(int percent) override;
    void onOnePackageUpdateSuccess() override;
    void onSuccess() override;

    void onShowLogo(float dt);
    void onTimerCheckUpdate(float dt);

    // Made by onShowLogo, gone after Exit.
    ResourcesManager* GetResourcesManager() const { return m_pResourcesManager; }

private:
    GameUpdateView* UpdateView() const;
    static std::string Word(const char* key);
    void DestroyResourcesManager();
    void StartCheck();
    // Tells the player that packages of the download failed and waits for the choice.
    void OfferRetry(int failed);
    // The tables are read again when packages were unpacked since the state was entered.
    void LeaveForLogin();

    // Owned by the scene tree.
    engine::CCNode* m_pUpdateScreen;
    ResourcesManager* m_pResourcesManager;
    // From the accepted prompt on: an error is then one package's, not the check's.
    bool m_bDownloading;
    bool m_bContentUpdated;
    // Packages of this download unpacked, as far as their messages have arrived: the progress
    // messages of the next package follow them, while the updater's own count may be ahead.
    int m_nPackagesShown;
};

#endif
