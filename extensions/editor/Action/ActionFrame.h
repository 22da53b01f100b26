#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONFRAME_H

#include <vector>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCActionInterval;

namespace extension {

// The kinds of key frame, numbered as the tracks keep their frame lists.
enum FrameType {
    kKeyframeMove = 0,
    kKeyframeScale,
    kKeyframeRotate,
    kKeyframeTint,
    kKeyframeFade,
    kKeyframeMax,
};

// One key frame of a timeline track: the value a widget reaches at a frame index, and the easing
// of the segment that ends there.
class ActionFrame : public CCObject {
public:
    ActionFrame();
    ~ActionFrame() override;

    // The action that moves a widget to this frame's value over the duration, eased.
    virtual CCActionInterval* getAction(float duration);
    // The same, for the segment that starts at the previous frame (null for the first frame).
    virtual CCActionInterval* getAction(float duration, ActionFrame* previous);
    virtual void setEasingParameter(std::vector<float> parameters);
    // Wraps the action in the ease this frame's easing type names; null gives null.
    virtual CCActionInterval* getEasingAction(CCActionInterval* action);

    void setFrameIndex(int index) { m_frameIndex = index; }
    int getFrameIndex() const { return m_frameIndex; }
    void setEasingType(int type) { m_easingType = type; }
    int getEasingType() const { return m_easingType; }
    int getFrameType() const { return m_frameType; }

protected:
    int m_frameType;
    int m_frameIndex;
    int m_easingType;
    std::vector<float> m_easingParameters;
    // A frame short of its custom curve's values says so once, not at every build and pose.
    bool m_reportedShortCurve = false;
};

class ActionMoveFrame : public ActionFrame {
public:
    ActionMoveFrame();

    void setPosition(const CCPoint& position) { m_position = position; }
    const CCPoint& getPosition() const { return m_position; }

    CCActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    CCPoint m_position;
};

class ActionScaleFrame : public ActionFrame {
public:
    ActionScaleFrame();

    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    CCActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    float m_scaleX;
    float m_scaleY;
};

// Rotation segments turn by the difference to the previous frame's angle, so a track can turn
// through more than half a circle and choose its direction.
class ActionRotationFrame : public ActionFrame {
public:
    ActionRotationFrame();

    void setRotation(float rotation) { m_rotation = rotation; }
    float getRotation() const { return m_rotation; }

    CCActionInterval* getAction(float duration) override;
    CCActionInterval* getAction(float duration, ActionFrame* previous) override;

private:
    float m_rotation;
};

class ActionTintFrame : public ActionFrame {
public:
    ActionTintFrame();

    void setColor(const ccColor3B& color) { m_color = color; }
    const ccColor3B& getColor() const { return m_color; }

    CCActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    ccColor3B m_color;
};

// The opacity is kept as the file gives it; only its low 8 bits reach the widget.
class ActionFadeFrame : public ActionFrame {
public:
    ActionFadeFrame();

    void setOpacity(int opacity) { m_opacity = static_cast<float>(opacity); }
    // What the widget receives: 0 to 255.
    unsigned char getOpacity() const;

    CCActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

private:
    float m_opacity;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ACTION_ACTIONFRAME_H
