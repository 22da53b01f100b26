#ifndef ENGINE_PLATFORM_LINUX_CCFONTLIBRARY_H
#define ENGINE_PLATFORM_LINUX_CCFONTLIBRARY_H

#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// Coverage of one rasterised glyph: 8-bit values, top row first, placed relative to the pen
// position on the baseline (left to the right, top above the baseline).
struct GlyphCoverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> values;
};

struct RankedFonts;
struct CachedGlyph;

// The fonts that draw one text: the font that fontconfig ranks first for a family name (the
// default font when the name is not installed), or the font file an absolute path names, and,
// per character, the first ranked font that has a glyph for it, so that Chinese text finds a CJK
// font whatever the name asks for.
// Advances and rasterised glyphs are kept per face, size, stroke width and character, so a text
// drawn again, or a label rendered after a change of its other settings, loads no glyph twice.
// Main thread only: the faces and the glyph cache are shared process-wide.
class FontSet {
public:
    // Starts reading the system's font configuration on a thread of its own, as the program
    // starts: it takes tens of milliseconds, which the first text would otherwise wait for.
    static void loadConfigurationInBackground();

    // False when no font can be loaded or the size is not positive.
    bool open(const std::string& family, int pixelSize);

    // Picks the fonts for these characters; the line metrics then cover all of them.
    void prepare(const std::u32string& text);
    int ascender() const { return m_ascender; }
    int lineHeight() const { return m_ascender + m_descender; }

    int advance(char32_t character);
    // The filled glyph or, with a stroke width above 0, the band of that width centred on its
    // outline; null when the character has nothing to draw. It stays valid while the process runs.
    const GlyphCoverage* render(char32_t character, float strokeWidth);

    // Drops the kept glyphs, so that the next texts load theirs from the fonts again: for
    // comparing text drawn from kept glyphs with text drawn from freshly loaded ones. Pointers
    // render returned before are no longer valid.
    static void forgetGlyphs();

private:
    const CachedGlyph& glyph(char32_t character, float strokeWidth);
    FT_FaceRec_* faceFor(char32_t character);
    bool loadGlyph(char32_t character);

    RankedFonts* m_fonts = nullptr;
    FT_FaceRec_* m_primary = nullptr;
    int m_pixelSize = 0;
    int m_ascender = 0;
    int m_descender = 0;
    std::unordered_map<char32_t, FT_FaceRec_*> m_faceByCharacter;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCFONTLIBRARY_H
