#ifndef TESTS_ENGINE_DRAW_NODES_DRAWTESTSUPPORT_H
#define TESTS_ENGINE_DRAW_NODES_DRAWTESTSUPPORT_H

#include "engine/CCDirector.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "tests/engine/shaders/GLTestSupport.h"

namespace engine_gl_test {

// Drawing tests: blending as the engine sets it up by default, and the primitives' program
// given back after each test.
class DrawTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        drawsBefore = engine::g_uNumberOfDraws;
    }

    void TearDown() override
    {
        engine::ccDrawFree();
        engine::ccDrawColor4F(1, 1, 1, 1);
        GLTest::TearDown();
    }

    unsigned int drawsSinceSetUp() const { return engine::g_uNumberOfDraws - drawsBefore; }

    // Whether any pixel of the rectangle [x0, x1] x [y0, y1] has the colour.
    bool anyPixel(int x0, int y0, int x1, int y1, const Pixel& colour) const
    {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (near(pixel(x, y), colour)) {
                    return true;
                }
            }
        }
        return false;
    }

    unsigned int drawsBefore = 0;
};

}  // namespace engine_gl_test

#endif  // TESTS_ENGINE_DRAW_NODES_DRAWTESTSUPPORT_H
