#ifndef CLASSES_GAMESTATE_LOGINVIEWS_H
#define CLASSES_GAMESTATE_LOGINVIEWS_H

#include "Classes/gamestate/ServerInfo.h"

// What the splash and login states ask of the screens they open through the screen registry
// (SCREEN_GAME_UPDATE, SCREEN_GAME_LOGIN, SCREEN_GAME_SERVER_LIST). A screen registered there
// implements its view; without one, the states run on and the screens' events drive them.

class GameUpdateView {
public:
    virtual void setNowVersion(const char* version) = 0;
    virtual void setNewVersion(const char* version) = 0;
    // The prompt to download; accepting it queues EVENT_START_RESOURCE_UPDATE. A negative size
    // is one the server did not announce.
    virtual void showTipsBox(int fileCount, long long totalBytes) = 0;
    // The check is under way: the checking picture, and once packages were found, how many of
    // them have had their size asked (nothing more while total is 0).
    virtual void showChecking(int sized, int total) = 0;
    // The check failed or could not run (the server could not be reached, answered with an
    // error or not in time, or no address is configured): the text in a message box whose
    // button queues EVENT_CHECK_UPDATE_AGAIN.
    virtual void showCheckFailed(const char* text) = 0;
    virtual void showUpdating() = 0;
    virtual void setInfo(float done, float total) = 0;
    // Packages of the download failed: the text in a message box whose button with tag 2
    // queues EVENT_CHECK_UPDATE_AGAIN and whose button with tag 1 queues
    // EVENT_SKIP_RESOURCE_UPDATE (on with the content there is).
    virtual void showUpdateFailed(const char* text) = 0;

protected:
    ~GameUpdateView() = default;
};

class GameLoginView {
public:
    // The zone shown; it stays valid while the login state lives.
    virtual void changeSeverInfo(ServerInfo* server) = 0;
    // No zone can be shown: the text stands where the zone's name goes.
    virtual void showNoServer(const char* text) = 0;

protected:
    ~GameLoginView() = default;
};

class GameServerListView {
public:
    // Picking a row queues EVENT_SERVER_SELECTED with the zone id. The map stays valid while
    // the login state lives.
    virtual void initList(ServerInfoMap* servers) = 0;

protected:
    ~GameServerListView() = default;
};

#endif
