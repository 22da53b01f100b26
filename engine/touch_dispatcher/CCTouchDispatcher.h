#ifndef ENGINE_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H
#define ENGINE_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H

#include "engine/cocoa/CCObject.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/support/data_support/ccCArray.h"
#include "engine/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace engine {

class CCArray;
class CCTouchHandler;

enum ccTouchPhase {
    CCTOUCHBEGAN = 0,
    CCTOUCHMOVED = 1,
    CCTOUCHENDED = 2,
    CCTOUCHCANCELLED = 3,
    ccTouchMax = 4,
};

// Hands the view's touch sets to registered delegates, lower priorities first: targeted
// delegates first, one touch at a time (claiming and swallowing), then standard delegates with
// the touches left over. Registrations made while a dispatch runs wait until it ends, so a
// delegate may register or unregister itself or others from inside a touch callback.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher() = default;
    CCTouchDispatcher(const CCTouchDispatcher&) = delete;
    CCTouchDispatcher& operator=(const CCTouchDispatcher&) = delete;
    ~CCTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

    // A delegate already in the same list keeps its first registration. Null, or a delegate
    // that is not a CCObject, is refused.
    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Unregisters from both lists; null is ignored.
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();

    // The immediate forms, also used when a dispatch ends.
    void forceAddHandler(CCTouchHandler* handler, CCArray* list);
    void forceRemoveDelegate(CCTouchDelegate* delegate);
    void forceRemoveAllDelegates();
    // The first handler of the delegate in the list, or null.
    CCTouchHandler* findHandler(CCArray* list, CCTouchDelegate* delegate);

    void touches(CCSet* touches, CCEvent* event, unsigned int phase);

    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;

private:
    void addHandler(CCTouchHandler* handler, CCArray* list);
    void offerToTargetedHandlers(CCSet* touches, CCSet* remaining, CCEvent* event,
                                 unsigned int phase);
    void offerToStandardHandlers(CCSet* touches, CCEvent* event, unsigned int phase);
    void applyQueuedChanges();

    CCArray* m_pTargetedHandlers = nullptr;
    CCArray* m_pStandardHandlers = nullptr;
    bool m_bLocked = false;
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    CCArray* m_pHandlersToAdd = nullptr;
    // Delegates, not retained.
    ccCArray* m_pHandlersToRemove = nullptr;
    bool m_bToQuit = false;
    bool m_bDispatchEvents = false;
    unsigned int m_sHandlerHelperData[ccTouchMax] = {};
};

}  // namespace engine

#endif  // ENGINE_TOUCH_DISPATCHER_CCTOUCHDISPATCHER_H
