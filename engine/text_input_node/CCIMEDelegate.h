#ifndef ENGINE_TEXT_INPUT_NODE_CCIMEDELEGATE_H
#define ENGINE_TEXT_INPUT_NODE_CCIMEDELEGATE_H

#include "engine/cocoa/CCGeometry.h"

namespace engine {

// The keyboard's rectangle before and after its animation, in design points.
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;
};

// An object able to take typed text. Every delegate is known to the text-input dispatcher for its
// whole life; the one attached to the keyboard receives the text and deletions, all of them hear
// the keyboard's notifications.
class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    CCIMEDelegate();

    // Whether the delegate agrees to take or give up the keyboard.
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    virtual void insertText(const char* /*text*/, int /*len*/) {}
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
};

}  // namespace engine

#endif  // ENGINE_TEXT_INPUT_NODE_CCIMEDELEGATE_H
