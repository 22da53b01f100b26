#ifndef ENGINE_TEXT_INPUT_NODE_CCIMEDISPATCHER_H
#define ENGINE_TEXT_INPUT_NODE_CCIMEDISPATCHER_H

#include "engine/text_input_node/CCIMEDelegate.h"

namespace engine {

// The process-wide router of typed text: it knows every text-input delegate (not owning them)
// and which one holds the keyboard. The platform shell sends it the typed text, backward
// deletions and the keyboard's notifications.
class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    // To the delegate attached to the keyboard, if any.
    void dispatchInsertText(const char* text, int len);
    void dispatchDeleteBackward();

    // To every delegate, attached or not, newest first.
    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

    // Ignores null and delegates already known; new ones go first.
    void addDelegate(CCIMEDelegate* delegate);
    // A removed delegate that held the keyboard loses it without being told.
    void removeDelegate(CCIMEDelegate* delegate);
    // Both the holder and the newcomer must agree; the holder is told first.
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    bool detachDelegateWithIME(CCIMEDelegate* delegate);

    // The delegate holding the keyboard, or null.
    CCIMEDelegate* getCurrentDelegate() const;

    ~CCIMEDispatcher();

private:
    CCIMEDispatcher();
    CCIMEDispatcher(const CCIMEDispatcher&) = delete;
    CCIMEDispatcher& operator=(const CCIMEDispatcher&) = delete;

    bool isKnown(CCIMEDelegate* delegate) const;
    template <typename Notify>
    void notifyAll(Notify notify);

    class Impl;
    Impl* m_pImpl;
};

}  // namespace engine

#endif  // ENGINE_TEXT_INPUT_NODE_CCIMEDISPATCHER_H
