#ifndef TESTS_ENGINE_SPRITE_NODES_SPRITETESTSUPPORT_H
#define TESTS_ENGINE_SPRITE_NODES_SPRITETESTSUPPORT_H

// A fixture for sprite, atlas and texture-cache tests: the shared off-screen context with a
// projection of one unit per pixel (origin bottom left), a fresh director, and a folder of image
// files on the file lookup's search path. Each test ends by purging the texture cache, the
// director (which empties the autorelease pools), the file lookup and the shader cache.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/shaders/GLTestSupport.h"
#include "tests/support/OffscreenGL.h"

namespace sprite_test {

using testing_support::OffscreenGL;
using testing_support::Pixel;

const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};
const Pixel kWhite = {255, 255, 255, 255};
const Pixel kClear = {0, 0, 0, 0};

// A side x side picture, rows top first, in four quadrants: red top left, green top right, blue
// bottom left, white bottom right.
inline std::vector<Pixel> quadrants(int side)
{
    std::vector<Pixel> pixels;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const bool top = row < side / 2;
            const bool left = column < side / 2;
            pixels.push_back(top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite));
        }
    }
    return pixels;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gl = OffscreenGL::shared();
        ASSERT_NE(gl, nullptr) << "no off-screen GLES 2 context";
        director = engine::CCDirector::sharedDirector();
        // Without a view the director has not read the GPU's limits (the texture size).
        engine::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        engine::ccGLInvalidateStateCache();
        engine_gl_test::loadPixelProjection(gl->width(), gl->height());
        glViewport(0, 0, gl->width(), gl->height());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("sprite-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(folder.string().c_str());
        drawsBefore = engine::g_uNumberOfDraws;
    }

    void TearDown() override
    {
        engine::CCTextureCache::purgeSharedTextureCache();
        engine::CCDirector* current = engine::CCDirector::sharedDirector();
        current->end();
        current->mainLoop();
        engine::CCFileUtils::purgeFileUtils();
        engine::CCShaderCache::purgeSharedShaderCache();
        glUseProgram(0);
        engine::ccGLInvalidateStateCache();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Writes an RGBA PNG into the folder (sub-folders made as needed); returns its full path.
    std::string writePng(const std::string& name, int width, int height,
                         const std::vector<Pixel>& pixels)
    {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        EXPECT_TRUE(
            png_image_write_to_file(&image, path.string().c_str(), 0, pixels.data(), 0, nullptr));
        return path.string();
    }

    std::string writeBytes(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // The four-quadrant picture as a texture sampled without smoothing.
    engine::CCTexture2D* quadrantTexture(int side = 4)
    {
        writePng("quadrants.png", side, side, quadrants(side));
        engine::CCTexture2D* texture =
            engine::CCTextureCache::sharedTextureCache()->addImage("quadrants.png");
        if (texture) {
            texture->setAliasTexParameters();
        }
        return texture;
    }

    Pixel pixel(int x, int y) const { return gl->readPixel(x, y); }
    unsigned int drawsSinceSetUp() const { return engine::g_uNumberOfDraws - drawsBefore; }

    void saveFrameOnFailure(const std::string& name)
    {
        if (HasFailure()) {
            gl->saveFrame(name);
        }
    }

    OffscreenGL* gl = nullptr;
    engine::CCDirector* director = nullptr;
    std::filesystem::path folder;
    unsigned int drawsBefore = 0;
};

}  // namespace sprite_test

#endif  // TESTS_ENGINE_SPRITE_NODES_SPRITETESTSUPPORT_H
