#ifndef TESTS_SUPPORT_DESIGNVIEW_H
#define TESTS_SUPPORT_DESIGNVIEW_H

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"

namespace testing_support {

// A director view of a design size without a window: what code that asks the director for the
// window's size (touch conversion, the battle's field) needs. It leaves GL alone.
class DesignView : public engine::CCDirectorView {
public:
    DesignView(float width, float height) : m_size(width, height) {}

    const engine::CCSize& getDesignResolutionSize() const override { return m_size; }
    void setViewPortInPoints(float, float, float, float) override {}
    void swapBuffers() override {}
    void end() override {}

private:
    engine::CCSize m_size;
};

// The same over the current GL surface, one point a pixel: the director's viewport is GL's.
class PixelView : public DesignView {
public:
    using DesignView::DesignView;

    void setViewPortInPoints(float x, float y, float w, float h) override
    {
        glViewport(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w),
                   static_cast<GLsizei>(h));
    }
};

}  // namespace testing_support

#endif  // TESTS_SUPPORT_DESIGNVIEW_H
