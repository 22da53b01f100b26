#ifndef ENGINE_PLATFORM_CCEGLVIEWPROTOCOL_H
#define ENGINE_PLATFORM_CCEGLVIEWPROTOCOL_H

#include <string>

#include "engine/CCDirector.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {

class CCDictionary;
class CCEvent;
class CCSet;
class CCTouch;

// How the design area is fitted onto the frame.
enum ResolutionPolicy {
    // Each axis scaled on its own; the design area fills the frame and may be distorted.
    kResolutionExactFit = 0,
    // One scale, the larger axis scale: the design area covers the frame, cut at two edges.
    kResolutionNoBorder = 1,
    // One scale, the smaller axis scale: all of the design area shows, centred, with borders.
    kResolutionShowAll = 2,
    // The scale comes from the height; the design width follows the frame.
    kResolutionFixedHeight = 3,
    // The scale comes from the width; the design height follows the frame.
    kResolutionFixedWidth = 4,
    // No design resolution chosen yet.
    kResolutionUnKnown = 5,
};

// Receives the touch sets the view produces; the event is always null.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* event) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

// The platform-independent half of the GL view: it maps the frame (the drawing surface, in
// pixels) onto the design resolution (design points) under a resolution policy, turns viewport
// and scissor requests in design points into GL calls, and is the one entry through which the
// platform hands finger touches to the engine.
class CCEGLViewProtocol : public CCDirectorView {
public:
    // At most this many fingers are followed at once; more are ignored for their whole life.
    static constexpr int kMaxTouches = 5;

    CCEGLViewProtocol();
    CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
    CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;
    ~CCEGLViewProtocol() override;

    virtual bool isOpenGLReady() = 0;
    // Shows (true) or hides the text keyboard.
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const CCSize& getFrameSize() const;
    // Also makes the design resolution the frame size, so a view never given one works 1:1.
    virtual void setFrameSize(float width, float height);
    // The frame's new size, as after a window is resized: a design resolution already set is
    // fitted into it again by its policy (show-all letterboxes it), as asked for at first.
    void resizeFrame(float width, float height);
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    // Ignored when a size is 0. Tells the director that draws into this view.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const CCSize& getDesignResolutionSize() const override;
    void setTouchDelegate(EGLTouchDelegate* delegate) override;
    void setViewPortInPoints(float x, float y, float w, float h) override;
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // The scissor box in design points.
    virtual CCRect getScissorRect();
    // Keeps at most 50 characters; null or empty changes nothing.
    virtual void setViewName(const char* name);
    const std::string& getViewName() const { return m_strViewName; }

    // Fingers as the platform reports them: its identifier for each finger and its position in
    // frame units, origin top-left.
    virtual void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);

    const CCRect& getViewPortRect() const { return m_obViewPortRect; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

protected:
    EGLTouchDelegate* m_pDelegate = nullptr;
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    // The design size as asked for; the fixed-width and fixed-height policies widen the one above.
    CCSize m_obRequestedDesignSize;
    CCRect m_obViewPortRect;
    std::string m_strViewName;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;

private:
    CCPoint toDesignPoints(float x, float y) const;
    int claimFreeSlot();
    // The slot of a platform identifier, or -1 when that finger is not followed. The identifier
    // map and the touch table change together, so a mapped slot always holds its touch.
    int slotForId(int id) const;
    // Ends the listed fingers and collects their touches into a new set, which the caller
    // releases.
    CCSet* collectEndingTouches(int num, const int ids[], const float xs[], const float ys[]);

    CCTouch* m_pTouches[kMaxTouches] = {};
    unsigned int m_uIndexBitsUsed = 0;
    // Platform identifier to slot (a CCInteger).
    CCDictionary* m_pTouchesIntegerDict = nullptr;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCEGLVIEWPROTOCOL_H
