#ifndef ENGINE_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H
#define ENGINE_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H

#include "engine/cocoa/CCObject.h"
#include "engine/keypad_dispatcher/CCKeypadDelegate.h"

namespace engine {

class CCArray;

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

// Keeps the objects that want the back and menu keys, in order of addition.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    CCKeypadDispatcher(const CCKeypadDispatcher&) = delete;
    CCKeypadDispatcher& operator=(const CCKeypadDispatcher&) = delete;
    ~CCKeypadDispatcher() override;

    // No duplicate test: a delegate added twice is registered twice. Null is ignored.
    void addDelegate(CCKeypadDelegate* delegate);
    // Removes the first registration of the delegate; null is ignored.
    void removeDelegate(CCKeypadDelegate* delegate);
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);

    // Hands a key to every delegate registered when it arrives and still registered when its
    // turn comes, in order of addition; returns whether any delegate received it.
    bool dispatchKeypadMSG(ccKeypadMSGType message);

    unsigned int getDelegateCount() const;

private:
    CCArray* m_pDelegates;
};

}  // namespace engine

#endif  // ENGINE_KEYPAD_DISPATCHER_CCKEYPADDISPATCHER_H
