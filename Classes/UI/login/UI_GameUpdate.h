#ifndef CLASSES_UI_LOGIN_UI_GAMEUPDATE_H
#define CLASSES_UI_LOGIN_UI_GAMEUPDATE_H

#include "Classes/UI/UIBase.h"
#include "Classes/gamestate/LoginViews.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class LoadingBar;
}  // namespace ui
}  // namespace engine

class UIMsgBox;

// The first screen: the logo for two seconds, then the checking picture with the installed
// version; when the splash state finds new packages, the new version, the prompt to download
// them and the progress while they arrive. While the check asks the new packages' sizes, the
// checking picture has the progress bar beside it. Declining the prompt leaves a tap-to-update
// picture from which a touch reopens it. A check that failed says so in a box whose button
// checks again; a download of which packages failed, in a box that offers to try again or to
// go on with the content there is.
class UI_GameUpdate : public UIBase, public GameUpdateView {
public:
    static constexpr int kTagLogo = 1024;
    static constexpr float kLogoSeconds = 2.0f;
    // The prompt's button that starts the download.
    static constexpr int kAcceptTag = 2;
    // The buttons of the box of a failed download.
    static constexpr int kRetryTag = 2;
    static constexpr int kGoOnTag = 1;

    static UI_GameUpdate* create();
    // Makes the splash state's SCREEN_GAME_UPDATE this screen.
    static void registerScreen();

    UI_GameUpdate();
    ~UI_GameUpdate() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showLogo(float dt);

    void setNowVersion(const char* version) override;
    void setNewVersion(const char* version) override;
    void showTipsBox(int fileCount, long long totalBytes) override;
    void showChecking(int sized, int total) override;
    void showCheckFailed(const char* text) override;
    void showUpdating() override;
    void setInfo(float done, float total) override;
    void showUpdateFailed(const char* text) override;

    // The prompt's buttons.
    void onSelectUpdate(engine::CCObject* sender, int tag);
    // Touches of the background picture.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    bool canReopenPrompt() const { return m_bPromptMayReopen; }

private:
    void hideStages();
    // A message box of the layout on this screen; null when the layout cannot be read.
    UIMsgBox* addMessageBox(const char* layout, const char* text);

    engine::ui::ImageView* m_pChecking;
    engine::ui::Layout* m_pUpdatePanel;
    engine::ui::Label* m_pProgressText;
    engine::ui::LabelAtlas* m_pPercent;
    engine::ui::LoadingBar* m_pProgressBar;
    engine::ui::ImageView* m_pNowVersionCaption;
    engine::ui::LabelAtlas* m_pNowVersion;
    engine::ui::ImageView* m_pNewVersionCaption;
    engine::ui::LabelAtlas* m_pNewVersion;
    engine::ui::ImageView* m_pTapToUpdate;
    bool m_bPromptMayReopen;
    int m_nFileCount;
    long long m_nTotalBytes;
};

#endif
