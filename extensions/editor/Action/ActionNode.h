#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONNODE_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONNODE_H

#include <rapidjson/fwd.h>

#include "engine/cocoa/CCObject.h"
#include "engine/cocoa/CCWeakRef.h"
#include "extensions/editor/Action/ActionFrame.h"

namespace engine {

class CCAction;
class CCArray;
class CCSpawn;

namespace ui {
class Widget;
}

namespace extension {

// One track of a timeline: the key frames of one widget, by kind, and the engine actions built
// from them. The widget is held weakly: the widget tree owns it, and a widget destroyed while the
// track plays leaves the track without a target, done.
class ActionNode : public CCObject {
public:
    ActionNode();
    ~ActionNode() override;

    // Puts the widget where the track stands at the time (seconds from the timeline's start).
    // True when some kind had a frame at or after that time to pose from.
    virtual bool updateActionToTimeLine(float time);
    virtual void playAction();
    virtual void stopAction();
    virtual void initWithDictionary(const rapidjson::Value& dic, CCObject* root);
    virtual bool isActionDoneOnce();
    // The widget the track animates, or null.
    virtual CCNode* getActionNode();

    // Seconds per frame index; rebuilds the track's actions.
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_unitTime; }
    void setActionTag(int tag) { m_actionTag = tag; }
    int getActionTag() const { return m_actionTag; }
    int getFirstFrameIndex();
    int getLastFrameIndex();
    // The frames of one kind in file order (never null for a kind below kKeyframeMax).
    CCArray* getFrames(int frameType) const;

protected:
    virtual CCSpawn* refreshActionProperty();
    virtual void runAction();
    virtual void initActionNodeFromRoot(CCObject* root);
    virtual void easingToFrame(float duration, float progress, ActionFrame* from, ActionFrame* to);

private:
    ActionNode(const ActionNode&) = delete;
    ActionNode& operator=(const ActionNode&) = delete;

    float m_unitTime;
    int m_actionTag;
    CCWeakRef<ui::Widget> m_target;
    CCSpawn* m_pActionSpawn;
    CCAction* m_pAction;
    CCArray* m_pFrameArray;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_ACTIONNODE_H
