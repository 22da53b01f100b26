#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H

#include <rapidjson/fwd.h>

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;
class CCDictionary;

namespace extension {

class ActionObject;

// Holds the timelines of loaded layout files, keyed by layout key: the file name without its
// folders ("ui_hero.ExportJson"). Every widget owns one of its own, and only the root of a loaded
// layout ever receives timelines, so each loaded copy of a layout keeps timelines bound to its
// own widgets. The shared manager keeps those of the copy loaded last.
class ActionManager : public CCObject {
public:
    ActionManager();
    ~ActionManager() override;

    // Made on first use; lives as long as the process.
    static ActionManager* shareManager();
    // The key a layout file's timelines are stored under: everything up to the last "/" goes.
    static std::string layoutKey(const char* fileName);

    // Builds the timelines of the file's "animation" section against the loaded widget tree and
    // stores them under the file's layout key, in place of any stored there before. A missing or
    // empty section stores an empty list.
    void initWithDictionary(const char* fileName, const rapidjson::Value& animation,
                            CCObject* root);
    // The first timeline of that name stored under that layout key (taken as given), or null.
    ActionObject* getActionByName(const char* layoutKey, const char* actionName);
    // The first timeline of that name under any layout key, or null. A loaded layout's root holds
    // only its own layout's timelines, so the name alone is enough there.
    ActionObject* findActionByName(const char* actionName);
    // getActionByName, then play() on what it found.
    ActionObject* playActionByName(const char* layoutKey, const char* actionName);
    void stopAllActions();
    // Drops every stored timeline, stopping each first: nothing could reach it to stop it later.
    void releaseActions();

private:
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    template <typename Visit>
    void forEachAction(Visit visit);

    CCDictionary* m_pActionDic;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H
