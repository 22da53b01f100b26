#ifndef TESTS_EXTENSIONS_EDITOR_GUI_LEAFWIDGETTESTSUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_GUI_LEAFWIDGETTESTSUPPORT_H

// Helpers for the tests of the leaf widgets (buttons, images, labels): pictures written as PNG
// files into a temporary folder, a drawing fixture whose running scene fills the 64 x 64
// off-screen surface one point per pixel, and a touch fixture that adds the same folder to the
// widget scene of the touch tests.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/base_nodes/CCNode.h"
#include "tests/engine/layers/SceneDrawTestSupport.h"
#include "tests/extensions/editor/GUI/WidgetTestSupport.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

namespace leaf_widget_test {

using testing_support::Pixel;

const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};
const Pixel kWhite = {255, 255, 255, 255};

// A width x height picture, rows top first, in four quadrants: red top left, green top right,
// blue bottom left, white bottom right.
inline std::vector<Pixel> quadrants(int width, int height)
{
    std::vector<Pixel> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool top = row < height / 2;
            const bool left = column < width / 2;
            pixels.push_back(top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite));
        }
    }
    return pixels;
}

// Writes an RGBA PNG (rows top first) into the folder; returns its full path.
inline std::string writePng(const enginetest::TempFolder& folder, const std::string& name,
                            int width, int height, const std::vector<Pixel>& pixels)
{
    const std::string path = folder / name;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        << path;
    return path;
}

inline std::string writeSolidPng(const enginetest::TempFolder& folder, const std::string& name,
                                 int width, int height, const Pixel& colour)
{
    return writePng(folder, name, width, height,
                    std::vector<Pixel>(static_cast<size_t>(width * height), colour));
}

// Whether the pixel shows something other than the black background.
inline bool inked(const Pixel& pixel)
{
    return pixel.r > 40 || pixel.g > 40 || pixel.b > 40;
}

// Drawing a widget in a running scene on the whole surface, one point per pixel; the frame
// clears to opaque black.
class LeafDrawTest : public engine_draw_test::SceneDrawTest {
protected:
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        ASSERT_FALSE(files.path().empty()) << "no temporary folder";
    }

    // Adds the node to the scene at a point (the widget's anchor goes there).
    template <typename N>
    N* place(N* node, float x, float y)
    {
        node->setPosition(engine::CCPoint(x, y));
        scene->addChild(node);
        return node;
    }

    // The columns of a row that show something, left to right.
    std::vector<int> inkedColumns(int y) const
    {
        std::vector<int> columns;
        for (int x = 0; x < gl->width(); ++x) {
            if (inked(gl->readPixel(x, y))) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    // The bounding box of everything drawn, as (left, bottom, width, height) in pixels; all
    // zero for an empty frame.
    engine::CCRect inkedBounds() const
    {
        int left = gl->width(), bottom = gl->height(), right = -1, top = -1;
        for (int y = 0; y < gl->height(); ++y) {
            for (int x = 0; x < gl->width(); ++x) {
                if (inked(gl->readPixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        if (right < 0) {
            return engine::CCRect(0, 0, 0, 0);
        }
        return engine::CCRect(static_cast<float>(left), static_cast<float>(bottom),
                              static_cast<float>(right - left + 1),
                              static_cast<float>(top - bottom + 1));
    }

    enginetest::TempFolder files;
};

// The touch scene of the widget tests with a folder for pictures. Actions run on the stepped
// clock: settle() runs frames until every press feedback (at most 0.05 s) has finished.
class LeafTouchTest : public widget_test::WidgetSceneTest {
protected:
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            frame();
        }
    }

    enginetest::TempFolder files;
};

}  // namespace leaf_widget_test

#endif  // TESTS_EXTENSIONS_EDITOR_GUI_LEAFWIDGETTESTSUPPORT_H
