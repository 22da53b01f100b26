#ifndef ENGINE_CCSCHEDULER_H
#define ENGINE_CCSCHEDULER_H

#include <climits>

#include "engine/cocoa/CCObject.h"

namespace engine {

// A repeat count that never runs out (one below the largest unsigned 32-bit value).
const unsigned int kCCRepeatForever = UINT_MAX - 1;
// The priority at which actions step, before every other per-frame target.
const int kCCPrioritySystem = INT_MIN;

class CCScheduler;

// One interval callback on a target. The target is not retained by the timer.
class CCTimer : public CCObject {
public:
    // The timer unschedules itself from owner once it has fired its last time.
    CCTimer(CCScheduler* owner, CCObject* target, SEL_SCHEDULE selector, float interval,
            unsigned int repeat, float delay);

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }

    void update(float dt) override;

private:
    void fire();
    bool hasFiredLastTime() const;

    CCObject* m_pTarget;
    // -1 until the first tick starts the timer.
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    float m_fInterval;
    SEL_SCHEDULE m_pfnSelector;
    CCScheduler* m_pScheduler;
};

struct _listEntry;
struct _hashUpdateEntry;
struct _hashSelectorEntry;

// Drives all time-based work: per-frame updates by priority, then interval timers target by
// target. Targets are retained while they have an update entry or timers.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float timeScale) { m_fTimeScale = timeScale; }

    // One tick.
    void update(float dt) override;

    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                          unsigned int repeat, float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);

    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

private:
    void addUpdateEntry(_listEntry** list, CCObject* target, int priority, bool paused);
    void insertUpdateEntryByPriority(_listEntry** list, _listEntry* entry);
    void removeUpdateEntry(_hashUpdateEntry* hashEntry);
    void removeHashElement(_hashSelectorEntry* element);
    void removeEmptiedElement(_hashSelectorEntry* element);
    void salvageCurrentTimer(_hashSelectorEntry* element);
    void runTimers(_hashSelectorEntry* element, float dt);
    void unscheduleUpdatesFrom(_listEntry* list, int minPriority);
    void removeMarkedEntries(_listEntry* list);
    void setTargetPaused(const CCObject* target, bool paused);

    float m_fTimeScale;
    _listEntry* m_pUpdatesNegList;
    _listEntry* m_pUpdates0List;
    _listEntry* m_pUpdatesPosList;
    _hashUpdateEntry* m_pHashForUpdates;
    _hashSelectorEntry* m_pHashForTimers;
    _hashSelectorEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
};

}  // namespace engine

#endif  // ENGINE_CCSCHEDULER_H
