/*
 * Tests text rasterisation on Linux. render draws a string into an RGBA bitmap through
 * CCImage::initWithStringShadowStroke and copies the size, premultiplied flag and pixels into a
 * Rendered, whose ink() finds the box of non-transparent pixels. The tests compare sizes, ink
 * boxes and whole pixel buffers across styles to pin down line stacking, constraint boxes,
 * alignment, wrapping, stroke and shadow margins, premultiplied colour, font fallback and
 * refusals. Two tests clear the glyph cache with engine::FontSet::forgetGlyphs and require cached
 * glyphs to draw and measure exactly as fresh ones. The last tests call wrapParagraph and
 * decodeUtf8 directly on fixed inputs.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCFontLibrary.h"
#include "engine/platform/linux/CCTextRenderer.h"
#include "tests/support/TestFont.h"

using engine::CCImage;

namespace {

struct Ink {
    // -1 in every edge means no ink. ink() sets all four edges together, so any() need only look
    // at left.
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    bool any() const { return left >= 0; }
};

struct Rendered {
    bool ok = false;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<unsigned char> pixels;

    // Pixels are RGBA, four bytes each, row-major. There is no bounds check, so x and y must lie
    // inside width and height.
    const unsigned char* at(int x, int y) const { return pixels.data() + 4 * (y * width + x); }

    // Scans every pixel and widens the box to each one whose alpha byte is non-zero. With ink at
    // (3, 5) and (7, 2) the box is left 3, top 2, right 7, bottom 5. An empty or failed render
    // yields no ink.
    Ink ink() const
    {
        Ink bounds;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y)[3] == 0) {
                    continue;
                }
                if (!bounds.any()) {
                    bounds = {x, y, x, y};
                }
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
        }
        return bounds;
    }
};

struct Style {
    // Zero width and height leave the bitmap at the text's own size; non-zero values fix the
    // bitmap at that size, as the constraint tests expect.
    int width = 0;
    int height = 0;
    CCImage::ETextAlign align = CCImage::kAlignTopLeft;
    // The empty name draws with the same face as any unknown name, as
    // UnknownFontsFallBackToTheSystemFont checks.
    const char* font = "";
    int size = 20;
    // Colour components run from 0 to 1. The white default lets the shadow test tell text (red
    // 255) from shadow (red 0).
    float red = 1, green = 1, blue = 1;
    bool shadow = false;
    float shadowX = 0, shadowY = 0, shadowBlur = 0;
    bool stroke = false;
    float strokeSize = 0;
};

Rendered render(const char* text, const Style& style = {})
{
    CCImage image;
    Rendered result;
    // The fixed 1 after the shadow offsets and the 0, 0, 1 before strokeSize are passed the same
    // way for every test.
    result.ok = image.initWithStringShadowStroke(
        text, style.width, style.height, style.align, style.font, style.size, style.red,
        style.green, style.blue, style.shadow, style.shadowX, style.shadowY, 1, style.shadowBlur,
        style.stroke, 0, 0, 1, style.strokeSize);
    // On failure the result stays at size zero with no pixels, so ink() finds nothing.
    if (result.ok) {
        result.width = image.getWidth();
        result.height = image.getHeight();
        result.premultiplied = image.isPremultipliedAlpha();
        result.pixels.assign(image.getData(), image.getData() + image.getDataLen());
    }
    return result;
}

TEST(TextRaster, TwoLinesAreAsWideAsTheWiderAndAsHighAsBoth)
{
    const Rendered a = render("a");
    const Rendered bc = render("bc");
    const Rendered both = render("a\nbc");
    ASSERT_TRUE(a.ok && bc.ok && both.ok);
    EXPECT_GT(bc.width, a.width);
    EXPECT_EQ(both.width, bc.width);
    EXPECT_EQ(a.height, bc.height);
    // Lines stack with no spacing between them.
    EXPECT_EQ(both.height, a.height + bc.height);
    EXPECT_TRUE(both.premultiplied);

    const Rendered three = render("a\n\nbc");
    EXPECT_EQ(three.height, 3 * a.height) << "an empty line keeps its height";
}

TEST(TextRaster, ConstraintSetsTheSizeAndAlignmentPlacesTheText)
{
    const Rendered natural = render("Hi");
    ASSERT_TRUE(natural.ok);
    const Ink naturalInk = natural.ink();
    ASSERT_TRUE(naturalInk.any());
    // An odd spare width shows how halves round: centring must move the text by 41 / 2 = 20
    // pixels, and the 11 spare rows move it by 5.
    const int spareX = 41;
    const int spareY = 11;
    Style style;
    style.width = natural.width + spareX;
    style.height = natural.height + spareY;

    struct Case {
        CCImage::ETextAlign align;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {CCImage::kAlignTopLeft, 0, 0},
        {CCImage::kAlignTop, spareX / 2, 0},
        {CCImage::kAlignTopRight, spareX, 0},
        {CCImage::kAlignLeft, 0, spareY / 2},
        {CCImage::kAlignCenter, spareX / 2, spareY / 2},
        {CCImage::kAlignBottomRight, spareX, spareY},
        {CCImage::kAlignBottomLeft, 0, spareY},
    };
    for (const Case& c : cases) {
        style.align = c.align;
        const Rendered placed = render("Hi", style);
        ASSERT_TRUE(placed.ok);
        EXPECT_EQ(placed.width, style.width);
        EXPECT_EQ(placed.height, style.height);
        const Ink ink = placed.ink();
        // The ink box moves by exactly the alignment's share of the spare space. std::hex prints
        // the alignment mask in any failure message.
        EXPECT_EQ(ink.left, naturalInk.left + c.dx) << std::hex << c.align;
        EXPECT_EQ(ink.top, naturalInk.top + c.dy) << std::hex << c.align;
    }
}

TEST(TextRaster, WrapsWordsInsideTheWidth)
{
    const Rendered line = render("one");
    const Rendered words = render("one two three four");
    ASSERT_TRUE(line.ok && words.ok);
    Style narrow;
    // Half the one-line width forces at least one break, so the height must then be a whole number
    // of line heights.
    narrow.width = words.width / 2;
    const Rendered wrapped = render("one two three four", narrow);
    ASSERT_TRUE(wrapped.ok);
    EXPECT_EQ(wrapped.width, narrow.width);
    EXPECT_GE(wrapped.height, 2 * line.height);
    EXPECT_EQ(wrapped.height % line.height, 0);
    // No drawn pixel may reach past the constraint width.
    EXPECT_LT(wrapped.ink().right, narrow.width);
}

TEST(TextRaster, StrokeAndShadowAddMargins)
{
    const Rendered plain = render("Go");
    ASSERT_TRUE(plain.ok);
    struct Case {
        const char* name;
        Style style;
        int marginX;
        int marginY;
    };
    Style stroke;
    stroke.stroke = true;
    stroke.strokeSize = 2.5f;
    Style shadow;
    shadow.shadow = true;
    shadow.shadowX = 2.7f;
    shadow.shadowY = -3.2f;
    Style both = shadow;
    both.stroke = true;
    both.strokeSize = 1;
    Style wideShadow = shadow;
    wideShadow.shadowX = -6.9f;
    // A shadow adds its offset on each axis with the fraction dropped (2.7 → 2, -3.2 → 3, -6.9 →
    // 6). A 2.5 stroke adds 3 on both axes, and a stroke of 1 with the shadow adds no more than
    // the shadow alone.
    const Case cases[] = {{"stroke 2.5", stroke, 3, 3},
                          {"shadow (2.7, -3.2)", shadow, 2, 3},
                          {"stroke 1 with shadow", both, 2, 3},
                          {"shadow (-6.9, -3.2)", wideShadow, 6, 3}};
    for (const Case& c : cases) {
        const Rendered result = render("Go", c.style);
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.width, plain.width + c.marginX) << c.name;
        EXPECT_EQ(result.height, plain.height + c.marginY) << c.name;
    }
}

TEST(TextRaster, ShadowFallsBesideTheTextAndTheTextMakesRoom)
{
    const Rendered plain = render("I");
    Style style;
    style.shadow = true;
    style.shadowX = -4;  // left
    style.shadowY = 4;   // up
    const Rendered shadowed = render("I", style);
    ASSERT_TRUE(plain.ok && shadowed.ok);
    const Ink plainInk = plain.ink();
    // The text moves right and down by the margins; its shadow shows up and to the left of it.
    bool foundShadow = false;
    // The search stops at the first pixel with alpha but no red. That is the black shadow under
    // white text, lying left of and above where the text's ink now starts.
    for (int y = 0; y < shadowed.height && !foundShadow; ++y) {
        for (int x = 0; x < shadowed.width; ++x) {
            const unsigned char* p = shadowed.at(x, y);
            if (p[3] > 0 && p[0] == 0 && x < plainInk.left + 4 && y < plainInk.top + 4) {
                foundShadow = true;
                break;
            }
        }
    }
    EXPECT_TRUE(foundShadow);
    // Shifting the plain ink box by the 4-pixel margins gives the text's new place, and its centre
    // must be opaque white.
    const unsigned char* centre =
        shadowed.at(plainInk.left + 4 + (plainInk.right - plainInk.left) / 2,
                    plainInk.top + 4 + (plainInk.bottom - plainInk.top) / 2);
    EXPECT_EQ(centre[0], 255) << "the glyph itself is drawn over its shadow";
    EXPECT_EQ(centre[3], 255);
}

// Glyphs are kept once loaded: a text drawn again, at another size or with a stroke between,
// must still get the glyphs of its own size and stroke.
TEST(TextRaster, KeptGlyphsServeOnlyTheirOwnSizeAndStroke)
{
    Style small;
    small.size = 18;
    Style large = small;
    large.size = 36;
    Style stroked = small;
    stroked.stroke = true;
    stroked.strokeSize = 3;

    // Order matters here: large and stroked glyphs are kept between the two small renders, so
    // again draws from glyphs kept earlier.
    const Rendered first = render("Ag", small);
    const Rendered big = render("Ag", large);
    const Rendered outlined = render("Ag", stroked);
    const Rendered again = render("Ag", small);
    ASSERT_TRUE(first.ok && big.ok && outlined.ok && again.ok);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.pixels, first.pixels) << "the same text draws the same pixels";
    // The larger size must give a taller ink box.
    EXPECT_GT(big.ink().bottom - big.ink().top, first.ink().bottom - first.ink().top);

    // The stroke's band reaches past the filled glyph on every side.
    const Ink fill = first.ink();
    const Ink band = outlined.ink();
    EXPECT_GT(band.right - band.left, fill.right - fill.left);
    EXPECT_GT(band.bottom - band.top, fill.bottom - fill.top);
}

// Text drawn from kept glyphs must match, pixel for pixel, the same text drawn from glyphs loaded
// afresh from the fonts, and its measured size the size it is drawn at: for several faces,
// sizes, strokes, shadows, lines and alignments, drawn again in another order so that each text
// finds glyphs that other texts loaded.
TEST(TextRaster, KeptGlyphsDrawWhatFreshGlyphsDraw)
{
    Style plain;
    plain.font = kTestFontFile;
    plain.size = 13;
    Style large = plain;
    large.size = 31;
    Style otherFace = plain;
    otherFace.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    otherFace.size = 22;
    Style family = plain;
    family.font = "Helvetica";
    family.size = 17;
    Style stroked = large;
    stroked.stroke = true;
    stroked.strokeSize = 2.5f;
    Style shadowed = plain;
    shadowed.size = 20;
    shadowed.shadow = true;
    shadowed.shadowX = 3;
    shadowed.shadowY = -2;
    shadowed.shadowBlur = 2;
    Style centred = plain;
    centred.size = 18;
    centred.width = 150;
    centred.height = 90;
    centred.align = CCImage::kAlignCenter;
    Style bottomRight = centred;
    bottomRight.align = CCImage::kAlignBottomRight;
    bottomRight.red = 0.2f;
    const struct {
        const char* text;
        Style style;
    } cases[] = {
        {"Ag kept", plain},
        {"Ag kept", large},
        {"Wavy glyphs", otherFace},
        {"Family name", family},
        {"Outlined Ag", stroked},
        {"Shadow 12", shadowed},
        {"two lines\nof text", centred},
        {"wrapped words in a narrow box", bottomRight},
        {"\xe4\xb8\xad\xe6\x96\x87 mixed", large},
    };
    // In the first pass each case draws with an emptied glyph cache, so every glyph it uses is
    // loaded from its font.
    std::vector<Rendered> fresh;
    for (const auto& c : cases) {
        engine::FontSet::forgetGlyphs();
        fresh.push_back(render(c.text, c.style));
        ASSERT_TRUE(fresh.back().ok) << c.text;
        ASSERT_TRUE(fresh.back().ink().any()) << c.text;
    }
    // The second pass runs from the last case to the first, i counting from size − 1 down to 0.
    // Each text therefore finds glyphs loaded by the cases drawn before it.
    for (size_t i = std::size(cases); i-- > 0;) {
        SCOPED_TRACE(cases[i].text);
        const Rendered kept = render(cases[i].text, cases[i].style);
        ASSERT_TRUE(kept.ok);
        EXPECT_EQ(kept.width, fresh[i].width);
        EXPECT_EQ(kept.height, fresh[i].height);
        EXPECT_TRUE(kept.pixels == fresh[i].pixels) << "a pixel differs";

        const Style& style = cases[i].style;
        // The request repeats the style's text, box, alignment, font, shadow offsets and stroke,
        // so measureText lays out what render drew.
        engine::TextRenderRequest request;
        request.text = cases[i].text;
        request.constraintWidth = style.width;
        request.constraintHeight = style.height;
        request.alignMask = static_cast<unsigned char>(style.align);
        request.fontName = style.font;
        request.fontSize = style.size;
        request.shadow = style.shadow;
        request.shadowOffsetX = style.shadowX;
        request.shadowOffsetY = style.shadowY;
        request.stroke = style.stroke;
        request.strokeSize = style.strokeSize;
        size_t width = 0;
        size_t height = 0;
        ASSERT_TRUE(engine::measureText(request, width, height));
        EXPECT_EQ(width, static_cast<size_t>(fresh[i].width)) << "measured as drawn";
        EXPECT_EQ(height, static_cast<size_t>(fresh[i].height));
    }
}

TEST(TextRaster, ColoursArePremultiplied)
{
    Style red;
    red.red = 1;
    red.green = 0;
    red.blue = 0;
    const Rendered result = render("W", red);
    ASSERT_TRUE(result.ok);
    bool solid = false;
    // Premultiplied means no channel exceeds alpha. With pure red, green and blue stay 0, and red
    // is at most alpha on every pixel, edges included.
    for (int i = 0; i < result.width * result.height; ++i) {
        const unsigned char* p = result.pixels.data() + 4 * i;
        EXPECT_LE(p[0], p[3]);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        // At least one pixel must be full red at full alpha, otherwise an all-transparent bitmap
        // would also pass.
        solid = solid || (p[0] == 255 && p[3] == 255);
    }
    EXPECT_TRUE(solid);
}

TEST(TextRaster, ControlCharactersDrawNothing)
{
    const Rendered plain = render("a b\nc");
    // Equal pixels mean the tab takes a space's room and draws nothing. The carriage return before
    // the newline adds no line, and the trailing control character adds no width.
    const Rendered controls = render("a\tb\r\nc\x01");
    ASSERT_TRUE(plain.ok && controls.ok);
    EXPECT_EQ(controls.pixels, plain.pixels);
}

TEST(TextRaster, UnknownFontsFallBackToTheSystemFont)
{
    const Rendered system = render("Fallback 12");
    ASSERT_TRUE(system.ok);
    // Each name must still draw. The last name is only required to succeed; its pixels are not
    // compared with the default's.
    for (const char* font : {"No Such Font Anywhere", "fonts/NoSuchFont.ttf", "Marker Felt"}) {
        Style style;
        style.font = font;
        const Rendered result = render("Fallback 12", style);
        ASSERT_TRUE(result.ok) << font;
        if (std::string(font) != "Marker Felt") {
            EXPECT_EQ(result.pixels, system.pixels) << font;
        }
    }
}

// A font named by its file draws with that file's face, whatever fontconfig would rank first.
TEST(TextRaster, AnAbsoluteFontPathDrawsWithThatFile)
{
    Style byFile;
    byFile.font = kTestFontFile;
    Style byFamily;
    byFamily.font = "WenQuanYi Micro Hei";
    const Rendered fromFile = render("Ab", byFile);
    const Rendered fromFamily = render("Ab", byFamily);
    ASSERT_TRUE(fromFile.ok && fromFamily.ok);
    EXPECT_TRUE(fromFile.ink().any());
    // The family name and the file must give the same face, so width and pixels match exactly.
    EXPECT_EQ(fromFile.width, fromFamily.width);
    EXPECT_EQ(fromFile.pixels, fromFamily.pixels);
}

// Two different ideographs must not come out as the same missing-glyph box.
TEST(TextRaster, ChineseTextFindsAFontThatCoversIt)
{
    Style style;
    style.font = "Helvetica";
    const Rendered you = render("你", style);
    const Rendered hao = render("好", style);
    ASSERT_TRUE(you.ok && hao.ok);
    EXPECT_TRUE(you.ink().any());
    // Same width but different pixels; equal pixels would mean both came out as one box glyph.
    EXPECT_EQ(you.width, hao.width);
    EXPECT_NE(you.pixels, hao.pixels);
    const Rendered mixed = render("金币 100", style);
    EXPECT_TRUE(mixed.ok);
    // The mixed string must be wider than two ideographs, so its space and digits take room too.
    EXPECT_GT(mixed.width, you.width * 2);
}

TEST(TextRaster, RefusesWhatCannotBeDrawn)
{
    CCImage image;
    // Null text is refused before anything is drawn.
    EXPECT_FALSE(image.initWithStringShadowStroke(nullptr, 0, 0, CCImage::kAlignCenter, "", 20));
    Style noSize;
    noSize.size = 0;
    EXPECT_FALSE(render("text", noSize).ok);
    EXPECT_FALSE(render("").ok) << "nothing to measure gives an empty bitmap";
    Style huge;
    // A constraint width of 70000 must be refused, by render here and by measureText below.
    huge.width = 70000;
    EXPECT_FALSE(render("wide", huge).ok);

    engine::TextRenderRequest request;
    request.fontSize = 20;
    size_t width = 0;
    size_t height = 0;
    EXPECT_FALSE(engine::measureText(request, width, height)) << "measured as refused";
    request.text = "wide";
    request.constraintWidth = 70000;
    EXPECT_FALSE(engine::measureText(request, width, height));
}

TEST(WordWrap, BreaksAtSpacesBesideIdeographsAndInsideOverlongWords)
{
    struct Case {
        const char* name;
        std::u32string text;
        int maxWidth;
        std::vector<std::u32string> lines;
    };
    // maxWidth 0 means no limit. An overlong word breaks wherever the limit falls ("aaaaaaa" at 30
    // gives 3, 3, 1), and ideographs break between any two. Empty text still gives one empty line,
    // and a single character wider than the limit keeps its own line.
    const Case cases[] = {
        {"fits", U"aa bb", 50, {U"aa bb"}},
        {"at a space", U"aa bb cc", 50, {U"aa bb", U"cc"}},
        {"spaces at the break dropped", U"aa   bb", 30, {U"aa", U"bb"}},
        {"inside an overlong word", U"aaaaaaa", 30, {U"aaa", U"aaa", U"a"}},
        {"overlong word after a short one", U"a bbbbbb", 40, {U"a", U"bbbb", U"bb"}},
        {"ideographs", U"你好世界", 20, {U"你好", U"世界"}},
        {"latin then ideographs", U"ab你好", 30, {U"ab你", U"好"}},
        {"no limit", U"aa bb cc dd", 0, {U"aa bb cc dd"}},
        {"empty", U"", 10, {U""}},
        {"one character wider than the limit", U"a", 5, {U"a"}},
    };
    for (const Case& c : cases) {
        // Every character advances 10, so maxWidth 30 fits three characters and a line's width is
        // 10 per character it keeps.
        const std::vector<int> advances(c.text.size(), 10);
        const std::vector<engine::WrappedLine> lines =
            engine::wrapParagraph(c.text, advances, c.maxWidth);
        std::vector<std::u32string> texts;
        for (const engine::WrappedLine& line : lines) {
            // begin and end index the u32string. Spaces dropped at a break lie outside every
            // line's range, so they count in no width.
            texts.push_back(c.text.substr(line.begin, line.end - line.begin));
            EXPECT_EQ(line.width, static_cast<int>(10 * (line.end - line.begin))) << c.name;
        }
        EXPECT_EQ(texts, c.lines) << c.name;
    }
}

TEST(Utf8Decoding, DecodesAndReplacesMalformedSequences)
{
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"abc", U"abc"},
        {"\xc3\xa9", U"\u00e9"},
        {"\xe4\xbd\xa0", U"\u4f60"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xff"
         "a",
         U"\ufffda"},
        {"\xe4\xbd", U"\ufffd"},
        {"\xc0\xaf", U"\ufffd"},
        {"\xed\xa0\x80", U"\ufffd"},
    };
    for (const auto& c : cases) {
        // Each malformed sequence in the cases becomes a single U+FFFD and decoding resumes right
        // after it, as the case of a bad byte followed by "a" shows.
        EXPECT_EQ(engine::decodeUtf8(c.text), c.expected);
    }
}

}  // namespace
