#ifndef ENGINE_TOUCH_DISPATCHER_CCTOUCHDELEGATEPROTOCOL_H
#define ENGINE_TOUCH_DISPATCHER_CCTOUCHDELEGATEPROTOCOL_H

namespace engine {

class CCEvent;
class CCSet;
class CCTouch;

// Receives touches from the touch dispatcher. The first four calls serve a targeted
// registration (one touch at a time; returning true from ccTouchBegan claims the touch), the
// last four a standard one (the whole set once per phase). Every delegate is also a CCObject.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* /*touch*/, CCEvent* /*event*/) { return false; }
    virtual void ccTouchMoved(CCTouch* /*touch*/, CCEvent* /*event*/) {}
    virtual void ccTouchEnded(CCTouch* /*touch*/, CCEvent* /*event*/) {}
    virtual void ccTouchCancelled(CCTouch* /*touch*/, CCEvent* /*event*/) {}

    virtual void ccTouchesBegan(CCSet* /*touches*/, CCEvent* /*event*/) {}
    virtual void ccTouchesMoved(CCSet* /*touches*/, CCEvent* /*event*/) {}
    virtual void ccTouchesEnded(CCSet* /*touches*/, CCEvent* /*event*/) {}
    virtual void ccTouchesCancelled(CCSet* /*touches*/, CCEvent* /*event*/) {}
};

}  // namespace engine

#endif  // ENGINE_TOUCH_DISPATCHER_CCTOUCHDELEGATEPROTOCOL_H
