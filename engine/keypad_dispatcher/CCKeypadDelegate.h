#ifndef ENGINE_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H
#define ENGINE_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H

#include "engine/cocoa/CCObject.h"

namespace engine {

// Wants the back and menu keys. Every keypad delegate is also a CCObject.
class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// One registration with the keypad dispatcher; it keeps its delegate alive until it goes away.
class CCKeypadHandler : public CCObject {
public:
    CCKeypadHandler() = default;
    CCKeypadHandler(const CCKeypadHandler&) = delete;
    CCKeypadHandler& operator=(const CCKeypadHandler&) = delete;
    ~CCKeypadHandler() override;

    // False for a delegate that is not a CCObject.
    virtual bool initWithDelegate(CCKeypadDelegate* delegate);

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

    // Autoreleased; null when the delegate cannot be registered.
    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);

private:
    CCKeypadDelegate* m_pDelegate = nullptr;
};

}  // namespace engine

#endif  // ENGINE_KEYPAD_DISPATCHER_CCKEYPADDELEGATE_H
