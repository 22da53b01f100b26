#ifndef TESTS_EXTENSIONS_GUI_GUITESTSUPPORT_H
#define TESTS_EXTENSIONS_GUI_GUITESTSUPPORT_H

// Pictures for the nine-slice and bar tests, drawn through a running scene (see
// SceneDrawTestSupport.h).

#include <vector>

#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/layers/SceneDrawTestSupport.h"

namespace gui_test {

using testing_support::Pixel;

const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};
const Pixel kYellow = {255, 255, 0, 255};
const Pixel kGrey = {128, 128, 128, 255};
const Pixel kWhite = {255, 255, 255, 255};

// A side x side picture, rows top first, cut in thirds: red top-left, green top-right, blue
// bottom-left and yellow bottom-right corners, grey edges and a white centre.
inline std::vector<Pixel> framedPicture(int side)
{
    const int third = side / 3;
    std::vector<Pixel> pixels;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int across = column < third ? 0 : (column < side - third ? 1 : 2);
            const int down = row < third ? 0 : (row < side - third ? 1 : 2);
            if (across == 1 && down == 1) {
                pixels.push_back(kWhite);
            } else if (across == 1 || down == 1) {
                pixels.push_back(kGrey);
            } else if (down == 0) {
                pixels.push_back(across == 0 ? kRed : kGreen);
            } else {
                pixels.push_back(across == 0 ? kBlue : kYellow);
            }
        }
    }
    return pixels;
}

inline std::vector<Pixel> plain(int width, int height, const Pixel& colour)
{
    return std::vector<Pixel>(static_cast<size_t>(width) * height, colour);
}

class GuiDrawTest : public engine_draw_test::SceneDrawTest {
protected:
    void TearDown() override
    {
        engine::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine::CCTextureCache::purgeSharedTextureCache();
        SceneDrawTest::TearDown();
    }
};

}  // namespace gui_test

#endif  // TESTS_EXTENSIONS_GUI_GUITESTSUPPORT_H
