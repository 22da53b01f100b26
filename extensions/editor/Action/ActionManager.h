#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;

namespace extension {

// Holds the timelines of loaded layout files, keyed by layout key. Every widget owns one of its
// own; only the root of a loaded layout ever receives timelines.
class ActionManager : public CCObject {
public:
    ActionManager();
    ~ActionManager() override;

    // Drops every stored timeline.
    void releaseActions();

private:
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    CCDictionary* m_pActionDic;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_ACTIONMANAGER_H
