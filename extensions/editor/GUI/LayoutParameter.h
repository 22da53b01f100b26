#ifndef EXTENSIONS_EDITOR_GUI_LAYOUTPARAMETER_H
#define EXTENSIONS_EDITOR_GUI_LAYOUTPARAMETER_H

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {
namespace ui {

// Space a container keeps around a widget.
class Margin {
public:
    Margin() = default;
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

extern const Margin MarginZero;

enum LayoutParameterType {
    LAYOUT_PARAMETER_NONE = 0,
    LAYOUT_PARAMETER_LINEAR = 1,
    LAYOUT_PARAMETER_RELATIVE = 2,
};

enum LinearGravity {
    LINEAR_GRAVITY_NONE = 0,
    LINEAR_GRAVITY_LEFT = 1,
    LINEAR_GRAVITY_TOP = 2,
    LINEAR_GRAVITY_RIGHT = 3,
    LINEAR_GRAVITY_BOTTOM = 4,
    LINEAR_GRAVITY_CENTER_VERTICAL = 5,
    LINEAR_GRAVITY_CENTER_HORIZONTAL = 6,
};

enum RelativeAlign {
    RELATIVE_ALIGN_NONE = 0,
    RELATIVE_ALIGN_PARENT_TOP_LEFT,
    RELATIVE_ALIGN_PARENT_TOP_CENTER,
    RELATIVE_ALIGN_PARENT_TOP_RIGHT,
    RELATIVE_ALIGN_PARENT_LEFT_CENTER,
    RELATIVE_ALIGN_PARENT_CENTER,
    RELATIVE_ALIGN_PARENT_RIGHT_CENTER,
    RELATIVE_ALIGN_PARENT_LEFT_BOTTOM,
    RELATIVE_ALIGN_PARENT_BOTTOM_CENTER,
    RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM,
    RELATIVE_ALIGN_ABOVE_LEFT,
    RELATIVE_ALIGN_ABOVE_CENTER,
    RELATIVE_ALIGN_ABOVE_RIGHT,
    RELATIVE_ALIGN_LEFT_OF_TOP,
    RELATIVE_ALIGN_LEFT_OF_CENTER,
    RELATIVE_ALIGN_LEFT_OF_BOTTOM,
    RELATIVE_ALIGN_RIGHT_OF_TOP,
    RELATIVE_ALIGN_RIGHT_OF_CENTER,
    RELATIVE_ALIGN_RIGHT_OF_BOTTOM,
    RELATIVE_ALIGN_BELOW_LEFT,
    RELATIVE_ALIGN_BELOW_CENTER,
    RELATIVE_ALIGN_BELOW_RIGHT,
};

// What a widget carries for its container: the margins around it. Containers read the kind they
// arrange by; a widget keeps at most one parameter of each kind.
class LayoutParameter : public CCObject {
public:
    LayoutParameter() = default;

    static LayoutParameter* create();

    void setMargin(const Margin& margin) { m_margin = margin; }
    const Margin& getMargin() const { return m_margin; }
    LayoutParameterType getLayoutType() const { return m_eLayoutParameterType; }

    // A new parameter of the same class with the same settings, autoreleased.
    LayoutParameter* clone();

    virtual LayoutParameter* createCloneInstance();
    virtual void copyProperties(LayoutParameter* model);

protected:
    explicit LayoutParameter(LayoutParameterType type) : m_eLayoutParameterType(type) {}

    Margin m_margin;
    LayoutParameterType m_eLayoutParameterType = LAYOUT_PARAMETER_NONE;
};

// Placement of a widget in a linear container: its margins and its gravity across the line.
class LinearLayoutParameter : public LayoutParameter {
public:
    LinearLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_LINEAR) {}

    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { m_eLinearGravity = gravity; }
    LinearGravity getGravity() const { return m_eLinearGravity; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

protected:
    LinearGravity m_eLinearGravity = LINEAR_GRAVITY_NONE;
};

// Placement of a widget in a relative container: against the parent's edges, or against the
// sibling whose relative name equals this widget's relative-to name.
class RelativeLayoutParameter : public LayoutParameter {
public:
    RelativeLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_RELATIVE) {}

    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { m_eRelativeAlign = align; }
    RelativeAlign getAlign() const { return m_eRelativeAlign; }
    // Null clears the name.
    void setRelativeToWidgetName(const char* name) { m_strRelativeWidgetName = name ? name : ""; }
    const char* getRelativeToWidgetName() const { return m_strRelativeWidgetName.c_str(); }
    void setRelativeName(const char* name) { m_strRelativeLayoutName = name ? name : ""; }
    const char* getRelativeName() const { return m_strRelativeLayoutName.c_str(); }
    // Set by the relative layout pass once the widget has its position.
    void setPlaced(bool placed) { m_bPut = placed; }
    bool isPlaced() const { return m_bPut; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

protected:
    RelativeAlign m_eRelativeAlign = RELATIVE_ALIGN_NONE;
    std::string m_strRelativeWidgetName;
    std::string m_strRelativeLayoutName;
    bool m_bPut = false;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LAYOUTPARAMETER_H
