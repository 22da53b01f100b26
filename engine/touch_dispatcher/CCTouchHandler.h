#ifndef ENGINE_TOUCH_DISPATCHER_CCTOUCHHANDLER_H
#define ENGINE_TOUCH_DISPATCHER_CCTOUCHHANDLER_H

#include "engine/cocoa/CCObject.h"
#include "engine/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace engine {

class CCSet;

// One registration with the touch dispatcher. It keeps its delegate alive (one reference,
// through the delegate's CCObject side) until it goes away.
class CCTouchHandler : public CCObject {
public:
    CCTouchHandler() = default;
    CCTouchHandler(const CCTouchHandler&) = delete;
    CCTouchHandler& operator=(const CCTouchHandler&) = delete;
    ~CCTouchHandler() override;

    // False for a delegate that is not a CCObject.
    virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }

    // The delegate as the object that holds its reference count, or null.
    static CCObject* objectOf(CCTouchDelegate* delegate);

protected:
    CCTouchDelegate* m_pDelegate = nullptr;
    int m_nPriority = 0;
    int m_nEnabledSelectors = 0;
};

// A standard registration: the delegate receives whole touch sets.
class CCStandardTouchHandler : public CCTouchHandler {
public:
    // Autoreleased; null when the delegate cannot be registered.
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

// A targeted registration: the delegate claims single touches and may swallow them.
class CCTargetedTouchHandler : public CCTouchHandler {
public:
    ~CCTargetedTouchHandler() override;

    // Autoreleased; null when the delegate cannot be registered.
    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                       bool swallowsTouches);
    bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // The touches this delegate claimed that have not ended or been cancelled yet.
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    using CCTouchHandler::initWithDelegate;

    bool m_bSwallowsTouches = false;
    CCSet* m_pClaimedTouches = nullptr;
};

}  // namespace engine

#endif  // ENGINE_TOUCH_DISPATCHER_CCTOUCHHANDLER_H
