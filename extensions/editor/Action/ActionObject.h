#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONOBJECT_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONOBJECT_H

#include <rapidjson/fwd.h>

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;
class CCCallFunc;
class CCScheduler;

namespace extension {

class ActionNode;

// One named timeline of a layout file: a track per animated widget, played as engine actions on
// the widgets, with a per-frame check on the director's scheduler that notices the end.
class ActionObject : public CCObject {
public:
    ActionObject();
    ~ActionObject() override;

    // One element of the file's "actionlist", with the root widget of the loaded layout.
    void initWithDictionary(const rapidjson::Value& dic, CCObject* root);

    // Starts from the beginning; a callback stored earlier stays.
    void play();
    // Starts from the beginning and calls `func` whenever the timeline finishes. The callback
    // is not retained: the caller keeps it alive while the timeline may run.
    void play(CCCallFunc* func);
    // Stops every track and the check. Also ends a timeline that has finished: a finished
    // timeline that does not loop reports playing until it is stopped.
    void stop();
    // Poses every track at a time in seconds from the start, without running actions.
    void updateToFrameByTime(float time);

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name != nullptr ? name : ""; }
    void setLoop(bool loop) { m_loop = loop; }
    bool getLoop() const { return m_loop; }
    void setUnitTime(float unitTime);
    float getUnitTime() const { return m_unitTime; }
    // Seconds from the first to the last key frame of the longest track.
    float getTotalTime() const { return m_totalTime; }
    bool isPlaying() const { return m_playing; }
    CCArray* getActionNodeList() const { return m_pActionNodeList; }

    // The scheduled per-frame check: once every track is done, the callback, then a restart for a
    // looping timeline.
    void simulationActionUpdate(float dt);

private:
    ActionObject(const ActionObject&) = delete;
    ActionObject& operator=(const ActionObject&) = delete;

    void unscheduleCheck();

    CCArray* m_pActionNodeList;
    std::string m_name;
    bool m_loop;
    bool m_playing;
    // Whether the check is on the scheduler: a finished timeline that does not loop leaves it.
    bool m_scheduled;
    float m_unitTime;
    CCScheduler* m_pScheduler;
    CCCallFunc* m_pCallback;
    float m_totalTime;
    // Counts the starts, so that the check can tell whether its callback started the timeline
    // again.
    unsigned int m_starts;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_ACTIONOBJECT_H
