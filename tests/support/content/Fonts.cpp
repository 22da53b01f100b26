/*
 * Draws the kit's pixel font into a BMFont text description with a PNG atlas, and into one-row
 * character-map pictures for atlas labels. Glyphs sit in a 16-column grid indexed by each
 * character's place in the pixel font. The atlas drawing and the description both take their
 * rectangles from GlyphRect, so every rectangle written matches where its glyph was drawn.
 */
#include "tests/support/content/Fonts.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "tests/support/content/PixelFont.h"

namespace contentkit {

namespace {

const int kGlyphsPerRow = 16;
// Blank atlas pixels around every glyph, so that smoothing never bleeds between glyphs.
const int kPad = 1;

// The atlas cell of a character: its index among the pixel font's own characters.
int CellOf(char character)
{
    // Letters are uppercased first, so a and A share one cell. A character the pixel font lacks
    // gives -1.
    const size_t index = PixelFont::Characters().find(static_cast<char>(std::toupper(character)));
    return index == std::string::npos ? -1 : static_cast<int>(index);
}

}  // namespace

// A scale of zero or below becomes 1.
BitmapFont::BitmapFont(std::string fntPath, int scale, Colour colour)
    : m_fntPath(std::move(fntPath)), m_scale(std::max(scale, 1)), m_colour(colour)
{
}

std::string BitmapFont::ImagePath() const
{
    return FolderOf(m_fntPath) + StemOf(m_fntPath) + ".png";
}

int BitmapFont::LineHeight() const
{
    // Two font pixels taller than a glyph. The description's yoffset places one of them above the
    // glyph, leaving one below.
    return (PixelFont::kHeight + 2) * m_scale;
}

int BitmapFont::Advance() const
{
    // One font pixel of spacing follows each glyph.
    return (PixelFont::kWidth + 1) * m_scale;
}

bool BitmapFont::GlyphRect(char character, int rect[4]) const
{
    const int cell = CellOf(character);
    if (cell < 0) {
        return false;
    }
    const int cellWidth = PixelFont::kWidth * m_scale + 2 * kPad;
    const int cellHeight = PixelFont::kHeight * m_scale + 2 * kPad;
    // A cell is the scaled glyph plus one padding pixel on each side, 16 cells to a row. Cell 17
    // is in column 1 of row 1, so its x is one cell width plus 1.
    rect[0] = (cell % kGlyphsPerRow) * cellWidth + kPad;
    rect[1] = (cell / kGlyphsPerRow) * cellHeight + kPad;
    rect[2] = PixelFont::kWidth * m_scale;
    rect[3] = PixelFont::kHeight * m_scale;
    return true;
}

Canvas BitmapFont::Atlas() const
{
    const int count = static_cast<int>(PixelFont::Characters().size());
    // Rows round up: 37 characters need 3 rows.
    const int rows = (count + kGlyphsPerRow - 1) / kGlyphsPerRow;
    Canvas atlas(kGlyphsPerRow * (PixelFont::kWidth * m_scale + 2 * kPad),
                 rows * (PixelFont::kHeight * m_scale + 2 * kPad));
    for (char character : PixelFont::Characters()) {
        int rect[4] = {};
        GlyphRect(character, rect);
        atlas.Text(rect[0], rect[1], std::string(1, character), m_scale, m_colour);
    }
    return atlas;
}

std::string BitmapFont::Description() const
{
    // The atlas is drawn here only for its width and height, which fill scaleW and scaleH.
    const Canvas atlas = Atlas();
    std::string characters = PixelFont::Characters();
    // Small letters are listed after the font's own characters. CellOf maps them to the capitals'
    // rectangles, so both cases draw alike.
    for (char c = 'a'; c <= 'z'; ++c) {
        characters += c;
    }
    std::string text = "info face=\"kit\" size=" + std::to_string(LineHeight()) +
                       " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
                       "padding=0,0,0,0 spacing=1,1\n";
    text += "common lineHeight=" + std::to_string(LineHeight()) +
            " base=" + std::to_string(PixelFont::kHeight * m_scale) +
            " scaleW=" + std::to_string(atlas.Width()) +
            " scaleH=" + std::to_string(atlas.Height()) + " pages=1 packed=0\n";
    // The page names only the file, so the atlas must lie beside the description, which is where
    // ImagePath puts it.
    text += "page id=0 file=\"" + StemOf(m_fntPath) + ".png\"\n";
    text += "chars count=" + std::to_string(characters.size()) + "\n";
    for (char character : characters) {
        int rect[4] = {};
        GlyphRect(character, rect);
        // A yoffset of one scaled pixel places the glyph below the spare pixel that LineHeight
        // adds above it.
        text += "char id=" + std::to_string(static_cast<unsigned char>(character)) +
                " x=" + std::to_string(rect[0]) + " y=" + std::to_string(rect[1]) +
                " width=" + std::to_string(rect[2]) + " height=" + std::to_string(rect[3]) +
                " xoffset=0 yoffset=" + std::to_string(m_scale) +
                " xadvance=" + std::to_string(Advance()) + " page=0 chnl=0\n";
    }
    return text;
}

bool BitmapFont::WriteTo(ContentFolder& folder) const
{
    // The image result is held while the description is still written, so a failed image does not
    // stop the description. The method returns true only if both writes succeed.
    const bool image = folder.Write(ImagePath(), Atlas().Png());
    return folder.Write(m_fntPath, Description()) && image;
}

CharacterMap::CharacterMap(std::string path, std::string characters, int itemWidth, int itemHeight,
                           Colour colour)
    : m_path(std::move(path)),
      m_characters(std::move(characters)),
      m_itemWidth(itemWidth),
      m_itemHeight(itemHeight),
      m_colour(colour)
{
}

Canvas CharacterMap::Picture() const
{
    Canvas picture(m_itemWidth * static_cast<int>(m_characters.size()), m_itemHeight);
    // Scale is the largest whole factor that leaves at least one pixel on each side of the cell,
    // and never less than 1. With a 5 by 7 glyph in a 16 by 24 item, min(14/5, 22/7) = 2.
    const int scale = std::max(1, std::min((m_itemWidth - 2) / PixelFont::kWidth,
                                           (m_itemHeight - 2) / PixelFont::kHeight));
    // Integer halves of the spare room centre the glyph; an odd remainder leaves the extra pixel
    // on the far side.
    const int left = (m_itemWidth - PixelFont::kWidth * scale) / 2;
    const int top = (m_itemHeight - PixelFont::kHeight * scale) / 2;
    for (size_t i = 0; i < m_characters.size(); ++i) {
        // Character i starts at i item widths, matching the label's lookup of code minus first
        // character.
        picture.Text(static_cast<int>(i) * m_itemWidth + left, top, std::string(1, m_characters[i]),
                     scale, m_colour);
    }
    return picture;
}

bool CharacterMap::WriteTo(ContentFolder& folder) const
{
    return folder.Write(m_path, Picture().Png());
}

}  // namespace contentkit
