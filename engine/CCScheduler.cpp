// Sections, in order; each starts at a "// ---- " line:
//   Entry records and their lookups
//   CCTimer
//   Construction
//   Selectors with an interval
//   Per-frame updates by priority
//   Removing everything of a target, or of a priority
//   Pausing and resuming targets
//   The frame step: update

#include "engine/CCScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <cassert>
#include <cstdlib>

#include "engine/support/data_support/ccCArray.h"

namespace engine {

// ---- Entry records and their lookups

// A per-frame target in one of the three priority lists.
struct _listEntry {
    // Neighbours in the priority list, kept in ascending priority by insertUpdateEntryByPriority,
    // so update calls lower priorities first.
    _listEntry* prev;
    _listEntry* next;
    // The list entry holds no reference of its own; the matching _hashUpdateEntry retains and
    // releases the target.
    CCObject* target;
    int priority;
    bool paused;
    // Set instead of unlinking while update walks the lists; update then skips the entry and
    // removeMarkedEntries frees it after the walk, unless scheduleUpdateForTarget clears the flag
    // first.
    bool markedForDeletion;
};

// Finds a target's update entry and the list that holds it; owns one reference to the target.
struct _hashUpdateEntry {
    // Address of the list head the entry sits in, so removeUpdateEntry can unlink it from the
    // right one of the three lists.
    _listEntry** list;
    _listEntry* entry;
    CCObject* target;
    UT_hash_handle hh;
};

// The interval timers of one target; owns one reference to the target.
struct _hashSelectorEntry {
    ccArray* timers;
    CCObject* target;
    // The position runTimers is at; unscheduleSelector moves it back when it removes a timer at or
    // before it.
    unsigned int timerIndex;
    // The timer whose update is running, or null between ticks; with currentTimerSalvaged it keeps
    // a timer alive that unschedules itself.
    CCTimer* currentTimer;
    bool currentTimerSalvaged;
    // Skips all of the target's timers in update; elapsed time does not grow while paused.
    bool paused;
    UT_hash_handle hh;
};

namespace {

// Only the starting size: ccArrayAppendObjectWithResize grows the array when more timers are
// added.
const unsigned int kTimersInitialCapacity = 10;

_hashSelectorEntry* findTimerElement(_hashSelectorEntry* table, const CCObject* target)
{
    _hashSelectorEntry* element = nullptr;
    // The key is the pointer value itself, so the address of the target pointer is passed, not the
    // object.
    HASH_FIND_PTR(table, &target, element);
    return element;
}

_hashUpdateEntry* findUpdateEntry(_hashUpdateEntry* table, const CCObject* target)
{
    _hashUpdateEntry* entry = nullptr;
    HASH_FIND_PTR(table, &target, entry);
    return entry;
}

CCTimer* timerAt(const _hashSelectorEntry* element, unsigned int index)
{
    // Precondition: index is below elementCount; nothing checks it here.
    return static_cast<CCTimer*>(element->timers->slots[index]);
}

unsigned int indexOfSelector(const _hashSelectorEntry* element, SEL_SCHEDULE selector)
{
    // Linear search; scheduleSelector never adds a second timer with the same selector, so at most
    // one matches.
    for (unsigned int i = 0; i < element->timers->elementCount; ++i) {
        if (timerAt(element, i)->getSelector() == selector) {
            return i;
        }
    }
    return kCCInvalidIndex;
}

}  // namespace

// ---- CCTimer

CCTimer::CCTimer(CCScheduler* owner, CCObject* target, SEL_SCHEDULE selector, float interval,
                 unsigned int repeat, float delay)
    : m_pTarget(target),
      m_fElapsed(-1),
      m_bRunForever(repeat == kCCRepeatForever),
      m_bUseDelay(delay > 0.0f),
      m_uTimesExecuted(0),
      m_uRepeat(repeat),
      m_fDelay(delay),
      m_fInterval(interval),
      m_pfnSelector(selector),
      m_pScheduler(owner)
{
}

void CCTimer::fire()
{
    // The callback receives the accumulated elapsed time, not the frame's dt.
    if (m_pTarget != nullptr && m_pfnSelector != nullptr) {
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
    }
}

bool CCTimer::hasFiredLastTime() const
{
    // repeat counts the runs after the first: with repeat 2 the timer fires three times, since it
    // stops when executions reach 3 > 2. Timers that repeat forever never report a last firing.
    return !m_bRunForever && m_uTimesExecuted > m_uRepeat;
}

// Example, interval 1, no delay, forever, dt 0.4 per tick: the first tick only sets elapsed to 0,
// then 0.4, 0.8, 1.2 fires and resets to 0, so the 0.2 beyond the interval is dropped.
void CCTimer::update(float dt)
{
    // The first tick that sees a timer only starts it.
    if (m_fElapsed == -1) {
        m_fElapsed = 0;
        m_uTimesExecuted = 0;
        return;
    }
    m_fElapsed += dt;
    // Timers that repeat forever with no delay never count executions, so only an explicit
    // unschedule stops them.
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            fire();
            m_fElapsed = 0;
        }
        return;
    }
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            fire();
            // The time served beyond the delay counts towards the next interval.
            m_fElapsed -= m_fDelay;
            ++m_uTimesExecuted;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        fire();
        m_fElapsed = 0;
        ++m_uTimesExecuted;
    }
    // The timer unschedules itself while it is the running one; unscheduleSelector salvages it, so
    // this object lives until runTimers releases it.
    if (hasFiredLastTime()) {
        m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

// ---- Construction

CCScheduler::CCScheduler()
    : m_fTimeScale(1.0f),
      m_pUpdatesNegList(nullptr),
      m_pUpdates0List(nullptr),
      m_pUpdatesPosList(nullptr),
      m_pHashForUpdates(nullptr),
      m_pHashForTimers(nullptr),
      m_pCurrentTarget(nullptr),
      m_bCurrentTargetSalvaged(false),
      m_bUpdateHashLocked(false)
{
}

CCScheduler::~CCScheduler()
{
    // Removes every timer and update entry, which releases every target reference the scheduler
    // holds.
    unscheduleAll();
}

// ---- Selectors with an interval

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   bool paused)
{
    // Repeats forever with no delay.
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused)
{
    assert(selector != nullptr && target != nullptr);
    _hashSelectorEntry* element = findTimerElement(m_pHashForTimers, target);
    if (element == nullptr) {
        // calloc zeroes the record: no current timer, index 0, not salvaged.
        element = static_cast<_hashSelectorEntry*>(std::calloc(1, sizeof(_hashSelectorEntry)));
        element->timers = ccArrayNew(kTimersInitialCapacity);
        element->target = target;
        // The element keeps this reference until removeHashElement releases it.
        target->retain();
        HASH_ADD_PTR(m_pHashForTimers, target, element);
        // The paused state is set only when the element is created; later schedules for the same
        // target keep the existing one.
        element->paused = paused;
    }

    unsigned int existing = indexOfSelector(element, selector);
    // Scheduling a selector again only changes its interval; repeat, delay and paused are ignored.
    if (existing != kCCInvalidIndex) {
        timerAt(element, existing)->setInterval(interval);
        return;
    }
    CCTimer* timer = new CCTimer(this, target, selector, interval, repeat, delay);
    ccArrayAppendObjectWithResize(element->timers, timer);
    // Drops the reference from new, leaving the timer held by the array.
    timer->release();
}

void CCScheduler::salvageCurrentTimer(_hashSelectorEntry* element)
{
    // The running timer must outlive its own call; the tick releases it afterwards.
    element->currentTimer->retain();
    element->currentTimerSalvaged = true;
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target)
{
    if (target == nullptr || selector == nullptr) {
        return;
    }
    _hashSelectorEntry* element = findTimerElement(m_pHashForTimers, target);
    if (element == nullptr) {
        return;
    }
    unsigned int index = indexOfSelector(element, selector);
    if (index == kCCInvalidIndex) {
        return;
    }
    // Removal releases the timer; if the tick is inside this timer's call, it is retained first so
    // it outlives the removal.
    if (timerAt(element, index) == element->currentTimer && !element->currentTimerSalvaged) {
        salvageCurrentTimer(element);
    }
    ccArrayRemoveObjectAtIndex(element->timers, index, true);
    // Keeps the tick's walk on the timer after the removed one.
    if (element->timerIndex >= index) {
        // Example: the tick is at 2 and index 1 is removed, so timerIndex becomes 1 and the loop's
        // increment lands on 2, the timer that followed. Between ticks the value is stale and
        // runTimers resets it.
        --element->timerIndex;
    }
    if (element->timers->elementCount == 0) {
        // A target with no timers left loses its element, unless the tick is walking it.
        removeEmptiedElement(element);
    }
}

// ---- Per-frame updates by priority

void CCScheduler::insertUpdateEntryByPriority(_listEntry** list, _listEntry* entry)
{
    // Before the first strictly greater priority, so equal priorities keep their order.
    _listEntry* element = nullptr;
    DL_FOREACH(*list, element)
    {
        // Example: priorities 1, 3, 3, 5 and a new 3 gives 1, 3, 3, new 3, 5.
        if (element->priority > entry->priority) {
            DL_PREPEND_ELEM(*list, element, entry);
            return;
        }
    }
    DL_APPEND(*list, entry);
}

void CCScheduler::addUpdateEntry(_listEntry** list, CCObject* target, int priority, bool paused)
{
    _listEntry* entry = static_cast<_listEntry*>(std::calloc(1, sizeof(_listEntry)));
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    entry->markedForDeletion = false;
    if (priority == 0) {
        // Every entry in the zero list has the same priority, so appending keeps the order of
        // scheduling.
        DL_APPEND(*list, entry);
    } else {
        insertUpdateEntryByPriority(list, entry);
    }

    _hashUpdateEntry* hashEntry =
        static_cast<_hashUpdateEntry*>(std::calloc(1, sizeof(_hashUpdateEntry)));
    hashEntry->list = list;
    hashEntry->entry = entry;
    hashEntry->target = target;
    // This reference is released in removeUpdateEntry.
    target->retain();
    HASH_ADD_PTR(m_pHashForUpdates, target, hashEntry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused)
{
    assert(target != nullptr);
    _hashUpdateEntry* existing = findUpdateEntry(m_pHashForUpdates, target);
    if (existing != nullptr) {
        // An already scheduled target keeps its priority and paused state; only a pending removal
        // is cancelled.
        existing->entry->markedForDeletion = false;
        return;
    }
    if (priority == 0) {
        addUpdateEntry(&m_pUpdates0List, target, priority, paused);
    } else if (priority < 0) {
        addUpdateEntry(&m_pUpdatesNegList, target, priority, paused);
    } else {
        addUpdateEntry(&m_pUpdatesPosList, target, priority, paused);
    }
}

void CCScheduler::removeUpdateEntry(_hashUpdateEntry* hashEntry)
{
    // DL_DELETE needs the head, which the stored list pointer supplies, and updates it when the
    // entry was first.
    DL_DELETE(*hashEntry->list, hashEntry->entry);
    std::free(hashEntry->entry);
    CCObject* target = hashEntry->target;
    HASH_DEL(m_pHashForUpdates, hashEntry);
    std::free(hashEntry);
    // Last, because releasing may destroy the target and reach back into the scheduler.
    target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target)
{
    if (target == nullptr) {
        return;
    }
    _hashUpdateEntry* hashEntry = findUpdateEntry(m_pHashForUpdates, target);
    if (hashEntry == nullptr) {
        return;
    }
    if (m_bUpdateHashLocked) {
        // Unlinking now would break the walk in update; the entry is skipped and removed at the
        // end of that update.
        hashEntry->entry->markedForDeletion = true;
    } else {
        removeUpdateEntry(hashEntry);
    }
}

// ---- Removing everything of a target, or of a priority

void CCScheduler::removeHashElement(_hashSelectorEntry* element)
{
    CCObject* target = element->target;
    ccArrayFree(element->timers);
    HASH_DEL(m_pHashForTimers, element);
    std::free(element);
    // Last, because releasing may destroy the target and reach back into the scheduler.
    target->release();
}

void CCScheduler::removeEmptiedElement(_hashSelectorEntry* element)
{
    // The tick is still walking the running target's timers: it removes the element afterwards.
    if (m_pCurrentTarget == element) {
        // update checks this flag after running the target's timers and then frees the element if
        // it is still empty.
        m_bCurrentTargetSalvaged = true;
    } else {
        removeHashElement(element);
    }
}

void CCScheduler::unscheduleAllForTarget(CCObject* target)
{
    if (target == nullptr) {
        return;
    }
    _hashSelectorEntry* element = findTimerElement(m_pHashForTimers, target);
    if (element != nullptr) {
        if (ccArrayContainsObject(element->timers, element->currentTimer) &&
            !element->currentTimerSalvaged) {
            salvageCurrentTimer(element);
        }
        // Releases every timer; a salvaged running timer survives until runTimers releases it.
        ccArrayRemoveAllObjects(element->timers);
        removeEmptiedElement(element);
    }
    // A target's per-frame update goes too, not just its timers.
    unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleUpdatesFrom(_listEntry* list, int minPriority)
{
    _listEntry* entry = nullptr;
    _listEntry* next = nullptr;
    // The safe walk keeps the next entry, because unscheduleUpdateForTarget may free the current
    // one.
    DL_FOREACH_SAFE(list, entry, next)
    {
        if (entry->priority >= minPriority) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
}

void CCScheduler::unscheduleAllWithMinPriority(int minPriority)
{
    // Timers have no priority: all of them go.
    _hashSelectorEntry* element = m_pHashForTimers;
    while (element != nullptr) {
        // The next element is read first, because unscheduleAllForTarget may free this one.
        _hashSelectorEntry* next = static_cast<_hashSelectorEntry*>(element->hh.next);
        unscheduleAllForTarget(element->target);
        element = next;
    }

    // Example: minPriority 0 skips the negative list and clears all of the zero and positive
    // lists; kCCPrioritySystem, as unscheduleAll passes, clears all three lists.
    if (minPriority < 0) {
        unscheduleUpdatesFrom(m_pUpdatesNegList, minPriority);
    }
    if (minPriority <= 0) {
        unscheduleUpdatesFrom(m_pUpdates0List, minPriority);
    }
    unscheduleUpdatesFrom(m_pUpdatesPosList, minPriority);
}

void CCScheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

// ---- Pausing and resuming targets

void CCScheduler::pauseTarget(CCObject* target)
{
    setTargetPaused(target, true);
}

void CCScheduler::resumeTarget(CCObject* target)
{
    setTargetPaused(target, false);
}

void CCScheduler::setTargetPaused(const CCObject* target, bool paused)
{
    // A target in neither table is left as it is; one in both is paused or resumed in both.
    if (_hashSelectorEntry* element = findTimerElement(m_pHashForTimers, target)) {
        element->paused = paused;
    }
    if (_hashUpdateEntry* entry = findUpdateEntry(m_pHashForUpdates, target)) {
        entry->entry->paused = paused;
    }
}

// ---- The frame step: update

void CCScheduler::runTimers(_hashSelectorEntry* element, float dt)
{
    // The count is re-read every step: callbacks may add or remove timers of this target.
    for (element->timerIndex = 0; element->timerIndex < element->timers->elementCount;
         ++element->timerIndex) {
        // Reset for each timer, so a salvage flag from an earlier timer never releases this one.
        element->currentTimer = timerAt(element, element->timerIndex);
        element->currentTimerSalvaged = false;
        element->currentTimer->update(dt);
        if (element->currentTimerSalvaged) {
            // Balances the retain of salvageCurrentTimer; this may destroy the timer.
            element->currentTimer->release();
        }
        // Cleared, so unscheduleAllForTarget between ticks finds no running timer to salvage.
        element->currentTimer = nullptr;
    }
}

void CCScheduler::removeMarkedEntries(_listEntry* list)
{
    _listEntry* entry = nullptr;
    _listEntry* next = nullptr;
    DL_FOREACH_SAFE(list, entry, next)
    {
        if (entry->markedForDeletion) {
            // The list entry has no link to its hash record, so it is found by target.
            removeUpdateEntry(findUpdateEntry(m_pHashForUpdates, entry->target));
        }
    }
}

void CCScheduler::update(float dt)
{
    // While locked, unscheduleUpdateForTarget marks entries instead of freeing the lists being
    // walked.
    m_bUpdateHashLocked = true;
    if (m_fTimeScale != 1.0f) {
        // Example: scale 0.5 turns dt 0.032 into 0.016, for both the per-frame updates and the
        // timers.
        dt *= m_fTimeScale;
    }

    // Negative priorities run first, then zero, then positive.
    _listEntry** listHeads[] = {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList};
    for (_listEntry** head : listHeads) {
        _listEntry* entry = nullptr;
        _listEntry* next = nullptr;
        DL_FOREACH_SAFE(*head, entry, next)
        {
            if (!entry->paused && !entry->markedForDeletion) {
                entry->target->update(dt);
            }
        }
    }

    for (_hashSelectorEntry* element = m_pHashForTimers; element != nullptr;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        if (!element->paused) {
            runTimers(element, dt);
        }
        // The next element is read before the current one can be freed.
        element = static_cast<_hashSelectorEntry*>(element->hh.next);
        // The element is freed here only when it was emptied during its own timers and nothing
        // added one back.
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->timers->elementCount == 0) {
            removeHashElement(m_pCurrentTarget);
        }
    }

    // Marked entries are freed after every callback of the frame has run.
    for (_listEntry** head : listHeads) {
        removeMarkedEntries(*head);
    }

    m_bUpdateHashLocked = false;
    // Cleared, so removeEmptiedElement outside a tick frees elements at once.
    m_pCurrentTarget = nullptr;
}

}  // namespace engine
