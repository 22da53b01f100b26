#ifndef TESTS_ENGINE_LABEL_NODES_LABELTESTSUPPORT_H
#define TESTS_ENGINE_LABEL_NODES_LABELTESTSUPPORT_H

// Label tests: the sprite fixture (off-screen context, fresh director, a folder on the search
// path) plus a small bitmap font written by the test: its description and a 64 x 32 atlas whose
// glyph cells are filled with one colour each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/label_nodes/CCLabelBMFont.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

namespace label_test {

using sprite_test::kBlue;
using sprite_test::kClear;
using sprite_test::kGreen;
using sprite_test::kRed;
using sprite_test::kWhite;
using testing_support::Pixel;

struct Glyph {
    unsigned short id;
    int x, y, width, height;
    int xoffset, yoffset, xadvance;
    Pixel colour;
};

const int kLineHeight = 32;
const int kAtlasWidth = 64;
const int kAtlasHeight = 32;

// A, B and C differ in size, offset and advance; V pairs with A for kerning; the space is
// narrow; W is wider than its advance.
inline const std::vector<Glyph>& testGlyphs()
{
    static const std::vector<Glyph> glyphs = {
        {'A', 0, 0, 10, 20, 1, 2, 11, kRed},  {'B', 10, 0, 12, 22, 0, 4, 12, kGreen},
        {'C', 22, 0, 8, 16, 2, 6, 10, kBlue}, {'V', 30, 0, 10, 20, 0, 2, 10, kWhite},
        {' ', 40, 0, 4, 4, 0, 0, 6, kClear},  {'W', 44, 0, 14, 20, 0, 2, 10, kWhite},
    };
    return glyphs;
}

inline const Glyph& glyph(unsigned short id)
{
    for (const Glyph& g : testGlyphs()) {
        if (g.id == id) {
            return g;
        }
    }
    ADD_FAILURE() << "no glyph " << id;
    return testGlyphs().front();
}

inline std::string describeFont(const std::string& atlasFile, const std::string& lineEnd = "\n",
                                int kerningAmount = -2)
{
    std::string text;
    text += "info face=\"Test\" size=32 bold=0 italic=0 padding=1,2,3,4 spacing=1,1" + lineEnd;
    text += "common lineHeight=" + std::to_string(kLineHeight) +
            " base=26 scaleW=64 scaleH=32 pages=1 packed=0" + lineEnd;
    text += "page id=0 file=\"" + atlasFile + "\"" + lineEnd;
    text += "chars count=" + std::to_string(testGlyphs().size()) + lineEnd;
    for (const Glyph& g : testGlyphs()) {
        text += "char id=" + std::to_string(g.id) + "   x=" + std::to_string(g.x) +
                "    y=" + std::to_string(g.y) + "    width=" + std::to_string(g.width) +
                "   height=" + std::to_string(g.height) +
                "   xoffset=" + std::to_string(g.xoffset) +
                "   yoffset=" + std::to_string(g.yoffset) +
                "   xadvance=" + std::to_string(g.xadvance) + "   page=0  chnl=15" + lineEnd;
    }
    text += "kernings count=1" + lineEnd;
    text += "kerning first=65  second=86  amount=" + std::to_string(kerningAmount) + lineEnd;
    return text;
}

inline std::vector<Pixel> atlasPixels()
{
    std::vector<Pixel> pixels(kAtlasWidth * kAtlasHeight, kClear);
    for (const Glyph& g : testGlyphs()) {
        for (int row = g.y; row < g.y + g.height; ++row) {
            for (int column = g.x; column < g.x + g.width; ++column) {
                pixels[row * kAtlasWidth + column] = g.colour;
            }
        }
    }
    return pixels;
}

class LabelTest : public sprite_test::SpriteTest {
protected:
    void TearDown() override
    {
        engine::CCLabelBMFont::purgeCachedData();
        SpriteTest::TearDown();
    }

    // Writes the test font as <name>.fnt with its atlas <name>.png; returns the description's
    // full path.
    std::string writeFont(const std::string& name = "font", int kerningAmount = -2)
    {
        writePng(name + ".png", kAtlasWidth, kAtlasHeight, atlasPixels());
        return writeBytes(name + ".fnt", describeFont(name + ".png", "\n", kerningAmount));
    }
};

}  // namespace label_test

#endif  // TESTS_ENGINE_LABEL_NODES_LABELTESTSUPPORT_H
