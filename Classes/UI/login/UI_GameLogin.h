#ifndef CLASSES_UI_LOGIN_UI_GAMELOGIN_H
#define CLASSES_UI_LOGIN_UI_GAMELOGIN_H

#include "Classes/UI/UIBase.h"
#include "Classes/gamestate/LoginViews.h"

namespace engine {
class CCParticleSystemQuad;
namespace extension {
class ActionObject;
}
namespace ui {
class Button;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The screen between the resource update and the game: the animated background, the logo, the
// zone shown (number and name), the application version and the begin, switch-account and
// choose-server buttons. A zone under maintenance is refused here, before any login starts.
class UI_GameLogin : public UIBase, public GameLoginView {
public:
    enum ButtonTag {
        kBeginTag = 0,
        kAccountTag = 1,
        kServerTag = 2,
    };

    static UI_GameLogin* create();
    // Makes the login state's SCREEN_GAME_LOGIN this screen.
    static void registerScreen();

    UI_GameLogin();
    ~UI_GameLogin() override;

    bool init() override;
    // Stops the background's and the begin button's timelines and takes the particles away.
    void onExit() override;

    // The buttons act as soon as the finger touches them.
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void BeginLogin();

    void changeSeverInfo(ServerInfo* server) override;
    void showNoServer(const char* text) override;
    ServerInfo* getServerInfo() const { return m_pServerInfo; }

private:
    bool refusesMaintenance() const;
    void stopTimelines();

    engine::ui::Button* m_pBeginButton;
    engine::ui::Button* m_pServerButton;
    engine::ui::Label* m_pServerName;
    engine::ui::LabelAtlas* m_pVersion;
    ServerInfo* m_pServerInfo;
    // The background copy read for this screen; held by the root widget.
    engine::ui::Widget* m_pBackground;
    engine::extension::ActionObject* m_pBeginAnimation;
    engine::CCParticleSystemQuad* m_pParticles;
};

#endif
