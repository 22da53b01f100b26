/*
 * Finds, loads and rasterises glyphs for FontSet through one process-wide FontLibrary, which owns
 * the FreeType library, fontconfig's ranked font list per family name, loaded faces per file and
 * face index, and a glyph cache. FontSet::open asks the library for a family's ranking and takes
 * the first loadable face as primary. faceFor then picks, per character, the first ranked font
 * whose character set covers it, falling back to the primary. glyph() keys each result by face,
 * size, stroke and character, and loads through FreeType only on a cache miss. Fontconfig's
 * configuration, possibly loading on a background thread, is awaited before any ranking is built.
 */
#include "engine/platform/linux/CCFontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <tuple>

#include "engine/platform/linux/CCFileSystem.h"

namespace engine {

// The fonts fontconfig ranks for one family name, best first, with their faces loaded on first
// use (null when a file cannot be loaded).
struct RankedFonts {
    // Owned by this entry in FontLibrary::m_ranked and destroyed in the library's destructor; when
    // fontconfig returns no set it stays null and count() gives 0.
    FcFontSet* set = nullptr;
    // Parallel to set->fonts: faces[i] holds rank i's face once tried[i] is true, so a file that
    // failed to load is not opened again.
    std::vector<FT_Face> faces;
    std::vector<bool> tried;

    int count() const { return set ? set->nfont : 0; }
};

// What loading a glyph gave; drawn is false where the character has nothing to draw.
struct CachedGlyph {
    int advance = 0;
    bool drawn = false;
    GlyphCoverage coverage;
};

namespace {

// One glyph of one face at one size, filled (stroke 0) or stroked, in 1/64 pixel of stroke width.
struct GlyphKey {
    FT_Face face;
    int pixelSize;
    // Stroke width times 64, rounded: 1.5 pixels gives 96 and a filled glyph 0, so widths closer
    // than 1/128 pixel share one entry.
    int stroke64;
    char32_t character;

    bool operator<(const GlyphKey& other) const
    {
        // Lexicographic order over all four fields, which std::map needs for its keys.
        return std::tie(face, pixelSize, stroke64, character) <
               std::tie(other.face, other.pixelSize, other.stroke64, other.character);
    }
};

// fontconfig's configuration, when the program started loading it on a thread of its own.
std::future<void> s_configurationLoading;

// get() leaves the future invalid, so only the first call waits for FcInit and later calls return
// at once.
void awaitConfiguration()
{
    if (s_configurationLoading.valid()) {
        s_configurationLoading.get();
    }
}

class FontLibrary {
public:
    static FontLibrary& shared()
    {
        // Built on first use and destroyed at exit, so its destructor releases FreeType and
        // fontconfig after the program's last use.
        static FontLibrary library;
        return library;
    }

    FT_Library freetype() const { return m_freetype; }

    RankedFonts* ranked(const std::string& family)
    {
        // Each distinct string is ranked once, and the empty name is a key of its own.
        auto found = m_ranked.find(family);
        if (found != m_ranked.end()) {
            return found->second.get();
        }
        // The fontconfig queries below need the configuration FcInit loads.
        awaitConfiguration();
        auto fonts = std::make_unique<RankedFonts>();
        // Any other string, including an absolute path that cannot be read, is looked up as a
        // family name.
        fonts->set = isFontFile(family) ? fileThenDefault(family) : sortedFor(family);
        // One slot per rank, none tried yet, so faces load only when a character or open() asks
        // for them.
        fonts->faces.assign(fonts->count(), nullptr);
        fonts->tried.assign(fonts->count(), false);
        // The RankedFonts object lives on the heap, so the pointer FontSet keeps does not depend
        // on where the map stores its entries.
        return m_ranked.emplace(family, std::move(fonts)).first->second.get();
    }

    // An absolute path to a readable file names that font file.
    static bool isFontFile(const std::string& name)
    {
        return !name.empty() && name[0] == '/' && ccIsReadableFile(name);
    }

    // The installed fonts for a family name, best first (the default ranking for an empty name).
    static FcFontSet* sortedFor(const std::string& family)
    {
        FcPattern* pattern = FcPatternCreate();
        if (!family.empty()) {
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(family.c_str()));
        }
        // Configured substitutions and then defaults are applied to the pattern before sorting, as
        // fontconfig's matching expects.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcTrue trims fonts that add no characters beyond the better ranked ones; the set belongs
        // to the caller and may be null.
        FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        return set;
    }

    // The file's first face, then the default ranking for the characters it lacks.
    static FcFontSet* fileThenDefault(const std::string& file)
    {
        FcFontSet* set = FcFontSetCreate();
        int faces = 0;
        // Face 0 of the file only; when the query fails the set holds just the default ranking.
        FcPattern* own =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &faces);
        // A pattern the set did not take is destroyed here, as is each one below.
        if (own != nullptr && !FcFontSetAdd(set, own)) {
            FcPatternDestroy(own);
        }
        if (FcFontSet* rest = sortedFor("")) {
            for (int i = 0; i < rest->nfont; ++i) {
                // Each pattern gets its own reference because destroying rest below drops rest's
                // references.
                FcPatternReference(rest->fonts[i]);
                if (!FcFontSetAdd(set, rest->fonts[i])) {
                    FcPatternDestroy(rest->fonts[i]);
                }
            }
            FcFontSetDestroy(rest);
        }
        return set;
    }

    FT_Face face(RankedFonts& fonts, int rank)
    {
        if (!fonts.tried[rank]) {
            fonts.tried[rank] = true;
            // A null face is kept as well, and tried stays true, so a failing rank costs one load
            // attempt.
            fonts.faces[rank] = loadFace(fonts.set->fonts[rank]);
        }
        return fonts.faces[rank];
    }

    static bool covers(const RankedFonts& fonts, int rank, char32_t character)
    {
        FcCharSet* characters = nullptr;
        // Coverage comes from the pattern's character set, so no face is loaded just to test it; a
        // pattern without a character set counts as not covering.
        return FcPatternGetCharSet(fonts.set->fonts[rank], FC_CHARSET, 0, &characters) ==
                   FcResultMatch &&
               FcCharSetHasChar(characters, character);
    }

    // The cached glyph, or null when it has not been loaded yet.
    const CachedGlyph* cachedGlyph(const GlyphKey& key) const
    {
        auto found = m_glyphs.find(key);
        return found != m_glyphs.end() ? &found->second : nullptr;
    }

    const CachedGlyph& keepGlyph(const GlyphKey& key, CachedGlyph glyph)
    {
        // emplace keeps an existing entry; the returned reference stays valid until forgetGlyphs,
        // since map nodes do not move.
        return m_glyphs.emplace(key, std::move(glyph)).first->second;
    }

    void forgetGlyphs() { m_glyphs.clear(); }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    // When FreeType cannot start, m_freetype stays null, loadFace returns null for every font and
    // FontSet::open fails.
    FontLibrary() { FT_Init_FreeType(&m_freetype); }

    // Faces are released before the FreeType library they were opened with, and font sets before
    // FcFini.
    ~FontLibrary()
    {
        for (auto& entry : m_faces) {
            if (entry.second) {
                FT_Done_Face(entry.second);
            }
        }
        for (auto& entry : m_ranked) {
            if (entry.second->set) {
                FcFontSetDestroy(entry.second->set);
            }
        }
        if (m_freetype) {
            FT_Done_FreeType(m_freetype);
        }
        // The text renderer is fontconfig's only user; this returns what its configuration holds.
        awaitConfiguration();
        FcFini();
    }

    FT_Face loadFace(FcPattern* font)
    {
        FcChar8* file = nullptr;
        int index = 0;
        if (!m_freetype || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            return nullptr;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // File path, '#', face index, so faces of one collection file stay apart while a font
        // found in several rankings shares one face.
        const std::string key = reinterpret_cast<const char*>(file) + ('#' + std::to_string(index));
        auto found = m_faces.find(key);
        if (found != m_faces.end()) {
            return found->second;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(m_freetype, reinterpret_cast<const char*>(file), index, &face) != 0) {
            face = nullptr;
        }
        // Failures are kept as null too, so the file is not opened again.
        m_faces.emplace(key, face);
        return face;
    }

    FT_Library m_freetype = nullptr;
    std::map<std::string, std::unique_ptr<RankedFonts>> m_ranked;
    std::map<std::string, FT_Face> m_faces;
    std::map<GlyphKey, CachedGlyph> m_glyphs;
};

int roundedPixels(FT_Pos value)
{
    // 26.6 fixed point to the nearest pixel: 100 (1.5625 pixels) plus 32 is 132, shifted by 6
    // gives 2.
    return static_cast<int>((value + 32) >> 6);
}

int ceilingPixels(FT_Pos value)
{
    // Rounds up: 65 plus 63 is 128, giving 2, while exactly 64 gives 127 and so 1.
    return static_cast<int>((value + 63) >> 6);
}

bool copyCoverage(const FT_BitmapGlyph glyph, GlyphCoverage& out)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    // An empty bitmap, as a space gives, leaves nothing to draw, so the glyph's drawn flag stays
    // false.
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return false;
    }
    out.left = glyph->left;
    out.top = glyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.values.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows are pitch bytes apart, which may be more than width.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < out.width; ++x) {
            unsigned char value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Monochrome bitmaps hold one bit per pixel, most significant first: x = 10 reads
                // byte 1 with mask 0x80 >> 2 = 0x20, and a set bit becomes full coverage.
                value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                value = row[x];
            }
            out.values[static_cast<size_t>(y) * out.width + x] = value;
        }
    }
    return true;
}

bool strokeOutline(FT_Glyph* glyph, float strokeWidth)
{
    // Only outlines can be stroked, so a glyph loaded as a bitmap gives no stroked coverage.
    if ((*glyph)->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(FontLibrary::shared().freetype(), &stroker) != 0) {
        return false;
    }
    // The band is centred on the outline: its radius is half the width, in 26.6 units.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokeWidth * 32), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // With destroy set, the stroked glyph replaces *glyph.
    const bool stroked = FT_Glyph_Stroke(glyph, stroker, 1) == 0;
    FT_Stroker_Done(stroker);
    return stroked;
}

// The loaded glyph's coverage, filled or, with a stroke width above 0, stroked.
bool rasterise(FT_GlyphSlot slot, float strokeWidth, GlyphCoverage& out)
{
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph) != 0) {
        return false;
    }
    // A width of 0 or less draws the glyph filled.
    bool rendered = strokeWidth <= 0 || strokeOutline(&glyph, strokeWidth);
    // The bitmap conversion also replaces the glyph in place, so the single FT_Done_Glyph below
    // frees whichever glyph the variable holds last.
    rendered = rendered && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0 &&
               copyCoverage(reinterpret_cast<FT_BitmapGlyph>(glyph), out);
    FT_Done_Glyph(glyph);
    return rendered;
}

}  // namespace

void FontSet::loadConfigurationInBackground()
{
    if (!s_configurationLoading.valid()) {
        // The future lives in a global, so the thread runs on after this returns; only the first
        // call starts it.
        s_configurationLoading = std::async(std::launch::async, [] { FcInit(); });
    }
}

bool FontSet::open(const std::string& family, int pixelSize)
{
    // Per-character choices belong to the previous family, so they are dropped even when this call
    // fails.
    m_faceByCharacter.clear();
    m_primary = nullptr;
    if (pixelSize <= 0) {
        return false;
    }
    FontLibrary& library = FontLibrary::shared();
    m_fonts = library.ranked(family);
    // The primary is the best ranked font whose face loads; ranks that fail are skipped.
    for (int rank = 0; rank < m_fonts->count() && !m_primary; ++rank) {
        m_primary = library.face(*m_fonts, rank);
    }
    if (!m_primary) {
        return false;
    }
    m_pixelSize = pixelSize;
    // Metrics restart here; preparing empty text measures the primary alone.
    m_ascender = 0;
    m_descender = 0;
    prepare(std::u32string());
    return true;
}

void FontSet::prepare(const std::u32string& text)
{
    // The metrics are only raised, never lowered: after preparing tall text, a later call with
    // plain text keeps the larger ascender.
    std::vector<FT_Face> faces{m_primary};
    for (char32_t character : text) {
        FT_Face face = faceFor(character);
        if (std::find(faces.begin(), faces.end(), face) == faces.end()) {
            faces.push_back(face);
        }
    }
    for (FT_Face face : faces) {
        // A face whose size cannot be set adds nothing to the metrics.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0) {
            continue;
        }
        m_ascender = std::max(m_ascender, ceilingPixels(face->size->metrics.ascender));
        // FreeType's descender is negative, so it is negated: -200 becomes 200 and rounds up to 4
        // pixels.
        m_descender = std::max(m_descender, ceilingPixels(-face->size->metrics.descender));
    }
}

FT_Face FontSet::faceFor(char32_t character)
{
    auto found = m_faceByCharacter.find(character);
    if (found != m_faceByCharacter.end()) {
        return found->second;
    }
    // The primary draws the character when no ranked font both covers it and loads.
    FT_Face chosen = m_primary;
    FontLibrary& library = FontLibrary::shared();
    for (int rank = 0; rank < m_fonts->count(); ++rank) {
        if (FontLibrary::covers(*m_fonts, rank, character)) {
            if (FT_Face face = library.face(*m_fonts, rank)) {
                chosen = face;
                break;
            }
        }
    }
    // The fallback choice is remembered as well, so the ranking is scanned once per character.
    m_faceByCharacter.emplace(character, chosen);
    return chosen;
}

bool FontSet::loadGlyph(char32_t character)
{
    FT_Face face = faceFor(character);
    // Faces are shared between FontSets that may use other sizes, so the size is set before every
    // load.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0) {
        return false;
    }
    // A character the face lacks gets index 0, the face's missing-glyph symbol.
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Outlines where the font has them, so that strokes work at every size.
    return FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) == 0 ||
           FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0;
}

void FontSet::forgetGlyphs()
{
    FontLibrary::shared().forgetGlyphs();
}

int FontSet::advance(char32_t character)
{
    // The advance comes from the filled entry, so it is shared with render(character, 0).
    return glyph(character, 0).advance;
}

const GlyphCoverage* FontSet::render(char32_t character, float strokeWidth)
{
    const CachedGlyph& cached = glyph(character, strokeWidth);
    // A pointer into the library's map, valid until forgetGlyphs clears it.
    return cached.drawn ? &cached.coverage : nullptr;
}

const CachedGlyph& FontSet::glyph(char32_t character, float strokeWidth)
{
    // Negative widths count as 0, which is filled.
    const float stroke = std::max(strokeWidth, 0.0f);
    // The key holds the face rather than the family, so FontSets that pick the same face for a
    // character share its entries.
    const GlyphKey key{faceFor(character), m_pixelSize, static_cast<int>(std::lround(stroke * 64)),
                       character};
    FontLibrary& library = FontLibrary::shared();
    if (const CachedGlyph* known = library.cachedGlyph(key)) {
        return *known;
    }
    CachedGlyph made;
    // A failed load is kept too, with advance 0 and nothing drawn, so it is not retried.
    if (loadGlyph(character)) {
        // loadGlyph used faceFor(character), which is key.face, so the face's glyph slot holds
        // this character.
        made.advance = roundedPixels(key.face->glyph->advance.x);
        made.drawn = rasterise(key.face->glyph, stroke, made.coverage);
    }
    return library.keepGlyph(key, std::move(made));
}

}  // namespace engine
