#ifndef EXTENSIONS_EDITOR_COMPONENTS_CCINPUTDELEGATE_H
#define EXTENSIONS_EDITOR_COMPONENTS_CCINPUTDELEGATE_H

#include "engine/CCAccelerometerDelegate.h"
#include "engine/keypad_dispatcher/CCKeypadDelegate.h"
#include "engine/layers_scenes_transitions_nodes/CCLayer.h"
#include "engine/touch_dispatcher/CCTouchDelegateProtocol.h"

namespace engine {
namespace extension {

// Lets an object that is no layer take touches, accelerometer readings and keys through three
// switches, each registering with the director's dispatcher of its kind. The class that derives
// from it must also be a CCObject for the touch and keypad dispatchers to take it.
class CCInputDelegate : public CCTouchDelegate,
                        public CCAccelerometerDelegate,
                        public CCKeypadDelegate {
protected:
    CCInputDelegate();

public:
    // Takes itself out of every dispatcher it is still registered with, so that none is left
    // pointing at a destroyed object.
    ~CCInputDelegate() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchesBegan(CCSet* touches, CCEvent* event) override;
    void ccTouchesMoved(CCSet* touches, CCEvent* event) override;
    void ccTouchesEnded(CCSet* touches, CCEvent* event) override;
    void ccTouchesCancelled(CCSet* touches, CCEvent* event) override;
    void didAccelerate(CCAcceleration* acceleration) override;

    // Every switch does nothing when set to the value it has.
    virtual bool isTouchEnabled();
    // One touch at a time with the stored priority, swallowing touches, in kCCTouchesOneByOne
    // mode; whole sets at priority 0 in kCCTouchesAllAtOnce mode.
    virtual void setTouchEnabled(bool value);
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool value);
    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool value);
    // Both re-register at once while touch is on.
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode();
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

protected:
    bool m_bTouchEnabled;
    bool m_bAccelerometerEnabled;
    bool m_bKeypadEnabled;

private:
    int m_nTouchPriority;
    ccTouchesMode m_eTouchMode;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_CCINPUTDELEGATE_H
