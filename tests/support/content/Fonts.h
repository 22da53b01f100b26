#ifndef TESTS_SUPPORT_CONTENT_FONTS_H
#define TESTS_SUPPORT_CONTENT_FONTS_H

#include <string>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// A bitmap font (text description + PNG atlas) drawn from the kit's pixel font: every glyph the
// pixel font has, small letters sharing the capitals' pictures.
class BitmapFont {
public:
    // The description's path relative to the content root; the atlas goes beside it as
    // stem + ".png". Each font pixel becomes scale x scale atlas pixels.
    explicit BitmapFont(std::string fntPath, int scale = 4, Colour colour = kWhite);

    const std::string& FntPath() const { return m_fntPath; }
    std::string ImagePath() const;
    int LineHeight() const;
    // How far the pen moves after every glyph.
    int Advance() const;
    // The glyph's rectangle in the atlas (x, y, width, height); false when the font lacks it.
    bool GlyphRect(char character, int rect[4]) const;

    Canvas Atlas() const;
    std::string Description() const;
    bool WriteTo(ContentFolder& folder) const;

private:
    std::string m_fntPath;
    int m_scale;
    Colour m_colour;
};

// A character-map picture for atlas labels: one row of equal cells for the consecutive
// characters from the first one on (the label finds a character's cell as its code minus the
// first character's).
class CharacterMap {
public:
    // The run of codes from the percent sign to the colon: the digits and every sign the game's
    // atlas labels show (percentages, signed amounts, the version's dots, fractions, times).
    static constexpr const char* kDigits = "%&'()*+,-./0123456789:";

    CharacterMap(std::string path, std::string characters = kDigits, int itemWidth = 16,
                 int itemHeight = 24, Colour colour = kWhite);

    const std::string& Path() const { return m_path; }
    int ItemWidth() const { return m_itemWidth; }
    int ItemHeight() const { return m_itemHeight; }
    char First() const { return m_characters.empty() ? ' ' : m_characters[0]; }
    const std::string& Characters() const { return m_characters; }

    Canvas Picture() const;
    bool WriteTo(ContentFolder& folder) const;

private:
    std::string m_path;
    std::string m_characters;
    int m_itemWidth;
    int m_itemHeight;
    Colour m_colour;
};

}  // namespace contentkit

#endif
