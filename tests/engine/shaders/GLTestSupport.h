#ifndef TESTS_ENGINE_SHADERS_GLTESTSUPPORT_H
#define TESTS_ENGINE_SHADERS_GLTESTSUPPORT_H

// A fixture for drawing tests: the shared off-screen context cleared to transparent black, a
// projection that maps one unit to one pixel with the origin at the bottom left, and every
// engine-side GL cache forgotten before and after each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "tests/support/OffscreenGL.h"

namespace engine_gl_test {

using testing_support::OffscreenGL;
using testing_support::Pixel;

inline void loadPixelProjection(int width, int height)
{
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, static_cast<float>(width), 0,
                                 static_cast<float>(height), -1, 1);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

// A texture of the given RGBA texels, w x h, made with plain GL and bound on unit 0 through the
// state cache (so the cache and GL agree).
inline GLuint makeTexture(const std::vector<Pixel>& texels, int width, int height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    engine::ccGLBindTexture2D(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

inline bool near(const Pixel& actual, const Pixel& expected, int tolerance = 1)
{
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           std::abs(actual.a - expected.a) <= tolerance;
}

#define EXPECT_PIXEL_NEAR(actual, expected)                             \
    EXPECT_TRUE(::engine_gl_test::near((actual), (expected)))           \
        << "got " << testing_support::describe(actual) << ", expected " \
        << testing_support::describe(expected)

class GLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        engine::ccGLInvalidateStateCache();
        loadPixelProjection(gl->width(), gl->height());
        glViewport(0, 0, gl->width(), gl->height());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        engine::CCPoolManager::sharedPoolManager()->pop();
        engine::CCShaderCache::purgeSharedShaderCache();
        glUseProgram(0);
        engine::ccGLInvalidateStateCache();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Keeps the frame as a PNG for a person to look at when a pixel test fails.
    void saveFrameOnFailure(const std::string& name)
    {
        if (HasFailure()) {
            gl->saveFrame(name);
        }
    }

    Pixel pixel(int x, int y) const { return gl->readPixel(x, y); }

    OffscreenGL* gl = nullptr;
};

}  // namespace engine_gl_test

#endif  // TESTS_ENGINE_SHADERS_GLTESTSUPPORT_H
