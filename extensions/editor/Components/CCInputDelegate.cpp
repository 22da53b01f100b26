/*
 * Implements the three input switches by adding this object to the director's touch, keypad or
 * accelerometer dispatcher, or removing it. It gives empty handlers for derived classes to
 * override. Touch mode and priority only matter when touch registration happens, so changing
 * either while touch is on re-registers at once. The destructor undoes whichever switch is still
 * on.
 */
#include "extensions/editor/Components/CCInputDelegate.h"

#include "engine/CCDirector.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace engine {
namespace extension {

// Starts with every switch off, touch priority 0 and all-at-once touch mode.
CCInputDelegate::CCInputDelegate()
    : m_bTouchEnabled(false),
      m_bAccelerometerEnabled(false),
      m_bKeypadEnabled(false),
      m_nTouchPriority(0),
      m_eTouchMode(kCCTouchesAllAtOnce)
{
}

CCInputDelegate::~CCInputDelegate()
{
    // The touch and keypad dispatchers keep what they hold alive, so those two are normally off
    // by now; the accelerometer keeps a bare pointer.
    if (m_bTouchEnabled) {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }
    if (m_bKeypadEnabled) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    }
    if (m_bAccelerometerEnabled) {
        AccelerometerDispatcher* accelerometer =
            AccelerometerDispatcher::sharedAccelerometerDispather();
        // The delegate is cleared only if it is still this object, so a delegate that another
        // object registered later is not cut off.
        if (accelerometer->getDelegate() == this) {
            accelerometer->addDelegate(nullptr);
        }
    }
}

bool CCInputDelegate::ccTouchBegan(CCTouch*, CCEvent*)
{
    // Every single touch is accepted. The other handlers ignore their input.
    return true;
}

void CCInputDelegate::ccTouchMoved(CCTouch*, CCEvent*) {}

void CCInputDelegate::ccTouchEnded(CCTouch*, CCEvent*) {}

void CCInputDelegate::ccTouchCancelled(CCTouch*, CCEvent*) {}

void CCInputDelegate::ccTouchesBegan(CCSet*, CCEvent*) {}

void CCInputDelegate::ccTouchesMoved(CCSet*, CCEvent*) {}

void CCInputDelegate::ccTouchesEnded(CCSet*, CCEvent*) {}

void CCInputDelegate::ccTouchesCancelled(CCSet*, CCEvent*) {}

void CCInputDelegate::didAccelerate(CCAcceleration*) {}

bool CCInputDelegate::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void CCInputDelegate::setTouchEnabled(bool value)
{
    // Skipping an unchanged value prevents adding the same delegate twice to a dispatcher.
    if (m_bTouchEnabled == value) {
        return;
    }
    // The flag is stored before the dispatcher call, so the state reads correctly even while the
    // dispatcher acts on this object.
    m_bTouchEnabled = value;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Removal is the same call whichever mode was used to add the delegate.
    if (!value) {
        dispatcher->removeDelegate(this);
    } else if (m_eTouchMode != kCCTouchesAllAtOnce) {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    } else {
        dispatcher->addStandardDelegate(this, 0);
    }
}

bool CCInputDelegate::isAccelerometerEnabled()
{
    return m_bAccelerometerEnabled;
}

void CCInputDelegate::setAccelerometerEnabled(bool value)
{
    if (m_bAccelerometerEnabled == value) {
        return;
    }
    m_bAccelerometerEnabled = value;
    // The accelerometer takes one delegate, so disabling sets it to null rather than removing this
    // object from a list.
    CCDirector::sharedDirector()->getAccelerometer()->setDelegate(value ? this : nullptr);
}

bool CCInputDelegate::isKeypadEnabled()
{
    return m_bKeypadEnabled;
}

void CCInputDelegate::setKeypadEnabled(bool value)
{
    if (m_bKeypadEnabled == value) {
        return;
    }
    m_bKeypadEnabled = value;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (value) {
        // Adding and removing are paired by the early return above, so the keypad dispatcher sees
        // each change once.
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void CCInputDelegate::setTouchMode(ccTouchesMode mode)
{
    if (m_eTouchMode == mode) {
        return;
    }
    // The mode is stored first, so the re-registration below picks the new mode.
    m_eTouchMode = mode;
    if (m_bTouchEnabled) {
        // Off then on, in that order: with touch on, the false call passes the early return and
        // removes the delegate, and the true call adds it back with the new settings.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCInputDelegate::getTouchMode()
{
    // The enum is returned as an int.
    return m_eTouchMode;
}

void CCInputDelegate::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority) {
        return;
    }
    // Stored before re-registering, so the targeted registration uses the new priority.
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCInputDelegate::getTouchPriority()
{
    return m_nTouchPriority;
}

}  // namespace extension
}  // namespace engine
