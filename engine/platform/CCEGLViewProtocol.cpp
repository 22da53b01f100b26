/*
 * Maps the platform's frame, in pixels, onto the design resolution in design points, and turns raw
 * finger reports into engine touches. setDesignResolutionSize derives the two scales and the
 * centred viewport rect from the frame size and the policy. The visible size, viewport and scissor
 * calls, and touch positions all read those three values, so the frame size has to be set before a
 * design resolution. Touches live in a table of kMaxTouches slots, with a bitmask of used slots
 * and a dictionary from platform identifier to slot. Begin claims a slot, move looks it up, and
 * end and cancel free it; each batch reaches the delegate as one set.
 */
#include "engine/platform/CCEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCSet.h"
#include "engine/touch_dispatcher/CCTouch.h"

namespace engine {

namespace {

constexpr size_t kMaxViewNameLength = 50;

}  // namespace

CCEGLViewProtocol::CCEGLViewProtocol() : m_pTouchesIntegerDict(new CCDictionary()) {}

CCEGLViewProtocol::~CCEGLViewProtocol()
{
    // Releases the touches of fingers that never ended; the slots of ended fingers were already
    // set to null.
    for (CCTouch* touch : m_pTouches) {
        releaseIfSet(touch);
    }
    releaseIfSet(m_pTouchesIntegerDict);
}

const CCSize& CCEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void CCEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obScreenSize = CCSize(width, height);
    m_obDesignResolutionSize = m_obScreenSize;
}

void CCEGLViewProtocol::resizeFrame(float width, float height)
{
    // Before any policy is chosen, a resize replaces both the frame and the design size.
    if (m_eResolutionPolicy == kResolutionUnKnown) {
        setFrameSize(width, height);
        return;
    }
    m_obScreenSize = CCSize(width, height);
    // Reapplies the size first asked for, because the fixed-width and fixed-height policies
    // overwrite one axis of the stored design size with a value derived from the old frame.
    setDesignResolutionSize(m_obRequestedDesignSize.width, m_obRequestedDesignSize.height,
                            m_eResolutionPolicy);
}

CCSize CCEGLViewProtocol::getVisibleSize() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        // Example: design 960x640 on a 1280x720 frame gives scales 1.333 and 1.125, and both
        // become 1.333; the visible size is 1280/1.333 by 720/1.333, so 960x540.
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        // Centres the visible part in the design area; with the numbers above the origin is (0,
        // (640-540)/2) = (0, 50).
        return CCPoint(
            (m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) * 0.5f,
            (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) * 0.5f);
    }
    // Under every other policy the whole design area is on screen, so it starts at zero.
    return CCPointZero;
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A zero size would divide by zero in the scales, so the call leaves every value as it was.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    m_obDesignResolutionSize = CCSize(width, height);
    m_obRequestedDesignSize = m_obDesignResolutionSize;
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;

    switch (policy) {
        case kResolutionNoBorder:
            m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
            break;
        case kResolutionShowAll:
            m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
            break;
        case kResolutionFixedHeight:
            m_fScaleX = m_fScaleY;
            // Example: design 960x640 on a 1280x720 frame gives a scale of 720/640 = 1.125 and a
            // design width of ceil(1280/1.125) = 1138.
            m_obDesignResolutionSize.width = std::ceil(m_obScreenSize.width / m_fScaleX);
            break;
        case kResolutionFixedWidth:
            m_fScaleY = m_fScaleX;
            m_obDesignResolutionSize.height = std::ceil(m_obScreenSize.height / m_fScaleY);
            break;
        default:
            break;
    }

    // The viewport is the design area in pixels, centred in the frame. Under show-all with 960x640
    // on 1280x720 the scale is 1.125, the viewport is 1080x720, and x is (1280-1080)/2 = 100.
    const float viewPortWidth = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortHeight = m_obDesignResolutionSize.height * m_fScaleY;
    m_obViewPortRect =
        CCRect((m_obScreenSize.width - viewPortWidth) * 0.5f,
               (m_obScreenSize.height - viewPortHeight) * 0.5f, viewPortWidth, viewPortHeight);
    m_eResolutionPolicy = policy;

    CCDirector* director = CCDirector::sharedDirector();
    // Only the director's own view triggers its refresh, so configuring some other view leaves the
    // director alone.
    if (director->getOpenGLView() == this) {
        director->onDesignResolutionChanged();
    }
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate)
{
    m_pDelegate = delegate;
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // Design points become pixels by scaling and shifting by the viewport origin; the casts
    // truncate toward zero.
    glViewport(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
               static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
               static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
              static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
              static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

bool CCEGLViewProtocol::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

CCRect CCEGLViewProtocol::getScissorRect()
{
    GLfloat box[4] = {};
    glGetFloatv(GL_SCISSOR_BOX, box);
    // The inverse of setScissorInPoints, read back from GL, so it reports the box however it was
    // last set.
    return CCRect((box[0] - m_obViewPortRect.origin.x) / m_fScaleX,
                  (box[1] - m_obViewPortRect.origin.y) / m_fScaleY, box[2] / m_fScaleX,
                  box[3] / m_fScaleY);
}

void CCEGLViewProtocol::setViewName(const char* name)
{
    if (name && *name) {
        m_strViewName.assign(name,
                             std::min(kMaxViewNameLength, std::char_traits<char>::length(name)));
    }
}

CCPoint CCEGLViewProtocol::toDesignPoints(float x, float y) const
{
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX,
                   (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

int CCEGLViewProtocol::claimFreeSlot()
{
    // Bit i of the mask is set while slot i holds a touch; this takes the lowest free slot, or
    // gives -1 when all five are in use.
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        const unsigned int bit = 1u << slot;
        if ((m_uIndexBitsUsed & bit) == 0) {
            m_uIndexBitsUsed |= bit;
            return slot;
        }
    }
    return -1;
}

int CCEGLViewProtocol::slotForId(int id) const
{
    auto* boxed = static_cast<CCInteger*>(m_pTouchesIntegerDict->objectForKey(id));
    return boxed ? boxed->getValue() : -1;
}

void CCEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[],
                                           const float ys[])
{
    CCSet* began = new CCSet();
    for (int i = 0; i < num; ++i) {
        // A second begin for a finger already followed is skipped, so that finger never takes two
        // slots.
        if (slotForId(ids[i]) >= 0) {
            continue;
        }
        const int slot = claimFreeSlot();
        // A finger refused here never gets an identifier entry, so its later moves and ends are
        // skipped as well.
        if (slot < 0) {
            continue;
        }
        CCTouch* touch = new CCTouch();
        m_pTouches[slot] = touch;
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        // The touch's own identifier is its slot, not the platform's identifier.
        touch->setTouchInfo(slot, point.x, point.y);

        CCInteger* boxedSlot = new CCInteger(slot);
        m_pTouchesIntegerDict->setObject(boxedSlot, ids[i]);
        // Drops the creation reference; the entry now keeps the boxed slot.
        boxedSlot->release();
        began->addObject(touch);
    }
    // The delegate hears nothing when no new finger was taken.
    if (began->count() > 0 && m_pDelegate) {
        m_pDelegate->touchesBegan(began, nullptr);
    }
    began->release();
}

void CCEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[],
                                          const float ys[])
{
    CCSet* moved = new CCSet();
    for (int i = 0; i < num; ++i) {
        const int slot = slotForId(ids[i]);
        if (slot < 0) {
            continue;
        }
        CCTouch* touch = m_pTouches[slot];
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        moved->addObject(touch);
    }
    if (moved->count() > 0 && m_pDelegate) {
        m_pDelegate->touchesMoved(moved, nullptr);
    }
    moved->release();
}

CCSet* CCEGLViewProtocol::collectEndingTouches(int num, const int ids[], const float xs[],
                                               const float ys[])
{
    CCSet* ending = new CCSet();
    for (int i = 0; i < num; ++i) {
        const int slot = slotForId(ids[i]);
        if (slot < 0) {
            continue;
        }
        CCTouch* touch = m_pTouches[slot];
        const CCPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        ending->addObject(touch);
        // The view drops its reference; the touch lives on in the set, which the caller hands to
        // the delegate and then releases.
        touch->release();
        m_pTouches[slot] = nullptr;
        // Slot bit, table entry and identifier entry are cleared together, so a later begin may
        // reuse both the slot and the identifier.
        m_uIndexBitsUsed &= ~(1u << slot);
        m_pTouchesIntegerDict->removeObjectForKey(ids[i]);
    }
    return ending;
}

void CCEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[],
                                         const float ys[])
{
    CCSet* ended = collectEndingTouches(num, ids, xs, ys);
    // Unlike begin and move, end and cancel reach the delegate even when the set is empty.
    if (m_pDelegate) {
        m_pDelegate->touchesEnded(ended, nullptr);
    }
    ended->release();
}

void CCEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[],
                                            const float ys[])
{
    CCSet* cancelled = collectEndingTouches(num, ids, xs, ys);
    if (m_pDelegate) {
        m_pDelegate->touchesCancelled(cancelled, nullptr);
    }
    cancelled->release();
}

}  // namespace engine
