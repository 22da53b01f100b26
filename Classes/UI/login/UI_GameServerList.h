#ifndef CLASSES_UI_LOGIN_UI_GAMESERVERLIST_H
#define CLASSES_UI_LOGIN_UI_GAMESERVERLIST_H

#include "Classes/UI/UIBase.h"
#include "Classes/gamestate/LoginViews.h"

namespace engine {
namespace ui {
class Button;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

class UI_GameServerListItem;

// The panel in which the player picks a zone: one row per zone, the highest id on top and the
// two highest marked new, and apart from them the zone of the last login, shown but not
// selectable. Picking a row or the back button closes the panel.
class UI_GameServerList : public UIBase, public GameServerListView {
public:
    static constexpr float kRowHeight = 67;
    static constexpr const char* kLastServerKey = "serverId1";

    static UI_GameServerList* create();
    // Makes the login state's SCREEN_GAME_SERVER_LIST this panel.
    static void registerScreen();

    UI_GameServerList();
    ~UI_GameServerList() override;

    bool init() override;

    // Every call shows the map afresh, the recent zone included.
    void initList(ServerInfoMap* servers) override;
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::ScrollView* getScrollView() const { return m_pScrollView; }
    UI_GameServerListItem* getRecentItem() const { return m_pRecentItem; }

private:
    void showRecent(ServerInfoMap& servers);

    engine::ui::Button* m_pBackButton;
    engine::ui::Layout* m_pRecentArea;
    engine::ui::ScrollView* m_pScrollView;
    int m_nRecentServerId;
    // Held by the recent area.
    UI_GameServerListItem* m_pRecentItem;
};

#endif
