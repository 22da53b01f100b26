#ifndef CLASSES_GAME_SCREENREGISTRY_H
#define CLASSES_GAME_SCREENREGISTRY_H

#include <functional>
#include <string>

#include "Classes/Game/EventHandler.h"

namespace engine {
class CCNode;
}

// Ids of the screens the game core opens itself. The main panel's screens use their panel ids
// (0 and up); these stay clear of them.
enum CORE_SCREEN_ID {
    // The update, login and server list screens are made as the screens themselves (a widget
    // goes into a touch group the state makes) and implement the views of
    // Classes/gamestate/LoginViews.h.
    SCREEN_GAME_UPDATE = 1000,       // the resource update screen of the splash state
    SCREEN_GAME_LOGIN = 1001,        // the login screen of the login state
    SCREEN_MSGBOX = 1002,            // a modal message box
    SCREEN_BEGINNER_GUIDE = 1003,    // the beginner-guide overlay; nParam1 is the step
    SCREEN_ANNOUNCEMENT = 1004,      // the announcement web view; text is the page address
    SCREEN_GAME_SERVER_LIST = 1006,  // the server list panel of the login state
    // The hub of the home state; it implements UI_MainPanel (Classes/UI/UI_MainPanel.h).
    SCREEN_MAIN_PANEL = 1007,
    // A story dialog: nParam1 the story id, nParam2 its step. Null when there is no such story.
    SCREEN_STORY = 1008,
};

// What the opener tells a screen; each screen reads the fields it needs.
struct ScreenArgs {
    int nParam1 = 0;
    int nParam2 = 0;
    std::string text;
    std::string layout;
    // A message-box button that queues a stored event when pressed; 0 for none.
    int buttonTag = 0;
    EventDefine buttonEvent;
    // The hero record a details screen shows, when it shows one it was handed.
    std::shared_ptr<const HeroDynamicData> heroRecord;
};

// Makes the screen as a node ready to be added to a scene. When the screen is already shown,
// `existing` is that node: the factory updates it and returns it. Null on failure.
typedef std::function<engine::CCNode*(engine::CCNode* existing, const ScreenArgs& args)>
    ScreenFactory;

// The game core reaches the screens of other subsystems only through this table, so that a
// screen becomes reachable by registering itself and the core needs none of their headers.
class ScreenRegistry {
public:
    // A later registration under the same id replaces the earlier one.
    static void Register(int id, ScreenFactory factory);
    static void Unregister(int id);
    static bool IsRegistered(int id);
    // The screen's node, or null (with a log line) when nothing is registered under the id or
    // its factory failed.
    static engine::CCNode* Open(int id, const ScreenArgs& args, engine::CCNode* existing = nullptr);
};

#endif
