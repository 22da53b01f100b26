#ifndef CLASSES_GAMESTATE_GAMESTATESPLASH_H
#define CLASSES_GAMESTATE_GAMESTATESPLASH_H

#include "Classes/Game/EventHandler.h"
#include "Classes/ResourcesManager/ResourcesManager.h"
#include "Classes/gamestate/StateMachine.h"

class GameUpdateView;

// The first state: the logo and the resource update. It reads the client configuration, asks
// the resource updater for new packages, lets the player accept the download, follows it, and
// goes on to the login state once nothing (more) is to be downloaded. A check that cannot reach
// the update server says so, and the player checks again.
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
    void ShowCheckFailed();
    void DestroyResourcesManager();

    // Owned by the scene tree.
    engine::CCNode* m_pUpdateScreen;
    ResourcesManager* m_pResourcesManager;
    // From the accepted prompt on: a network error is then one package's, not the check's.
    bool m_bDownloading;
};

#endif
