/*
 * Checks that the shared off-screen GLES 2 context draws and reads back. The fixture takes the
 * shared context in SetUp and stops each test when there is none. One test clears to magenta and
 * reads three pixels back. The other draws a green triangle over half the surface and reads one
 * pixel inside it and one outside. Both tests expect saveFrame to return a non-empty result.
 */
#include "tests/support/OffscreenGL.h"

#include <gtest/gtest.h>

using testing_support::OffscreenGL;
using testing_support::Pixel;

namespace {

class OffscreenGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
    }
    OffscreenGL* gl = nullptr;
};

TEST_F(OffscreenGLTest, ClearColourReadsBackEverywhere)
{
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Pixel magenta{255, 0, 255, 255};
    // The first corner, the opposite corner and one inner point, so a partial clear shows.
    for (auto [x, y] : {std::pair{0, 0}, {gl->width() - 1, gl->height() - 1}, {13, 41}}) {
        EXPECT_EQ(gl->readPixel(x, y), magenta)
            << "at " << x << "," << y << ": " << testing_support::describe(gl->readPixel(x, y));
    }
    EXPECT_FALSE(gl->saveFrame("offscreen_clear").empty());
}

TEST_F(OffscreenGLTest, TriangleCoversInsideAndNotOutside)
{
    const char* vertex = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fragment =
        "precision mediump float; void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
    GLuint program = testing_support::buildProgram(vertex, fragment);
    ASSERT_NE(program, 0u);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Lower-left half of the surface, split along its diagonal.
    const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    // The corners are read straight from client memory, two floats per vertex, with no buffer
    // bound.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(0);
    glDeleteProgram(program);
    // The error check comes after clean-up, so any error from compiling, binding or drawing fails
    // before pixels are compared.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // (8, 8) lies near the corner the triangle covers, and the far corner lies across its
    // diagonal.
    EXPECT_EQ(gl->readPixel(8, 8), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(gl->readPixel(gl->width() - 8, gl->height() - 8), (Pixel{0, 0, 0, 255}));
    EXPECT_FALSE(gl->saveFrame("offscreen_triangle").empty());
}

}  // namespace
