#ifndef TESTS_SUPPORT_CONTENT_PIXELFONT_H
#define TESTS_SUPPORT_CONTENT_PIXELFONT_H

#include <string>

namespace contentkit {

// A tiny font of 3 x 5 pixel glyphs: digits, capital letters (small letters are drawn as
// capitals) and common signs; enough for legible numbers and short words in generated pictures.
class PixelFont {
public:
    static const int kWidth = 3;
    static const int kHeight = 5;

    // Whether the font has a glyph for the character (small letters count as capitals).
    static bool Has(char character);
    // Whether the glyph's pixel at (column, row), counted from the top-left, is set.
    static bool Pixel(char character, int column, int row);
    // Every character with a glyph of its own, in ASCII order (no small letters).
    static const std::string& Characters();
};

}  // namespace contentkit

#endif
