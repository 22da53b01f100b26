// Sections, in order; each starts at a "// ---- " line:
//   Character classes and font names
//   Coverage masks, shadow blur and painting
//   Measuring and placing lines
//   UTF-8 decoding and line wrapping
//   Rendering a request

#include "engine/platform/linux/CCTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCFontLibrary.h"

namespace engine {

// ---- Character classes and font names

namespace {

// U+FFFD, the replacement character; decodeUtf8 emits it for malformed bytes, and breaksAnywhere
// excludes it so a run of bad bytes does not allow breaks like ideographs do.
constexpr char32_t kReplacement = 0xFFFD;
// Ideographs, kana, hangul and full-width forms: a line may break beside any of them.
constexpr char32_t kFirstBreakAnywhere = 0x2E80;
// The platform's text shadow: black at a third of full strength.
constexpr float kShadowStrength = 1.0f / 3.0f;

// The alignment mask's low nibble chooses the horizontal case and its high nibble the vertical
// one; any value not listed falls to the default case, left for horizontal and bottom for
// vertical.
enum HorizontalNibble { kRightNibble = 2, kCentreNibble = 3 };
enum VerticalNibble { kTopNibble = 1, kMiddleNibble = 3 };

bool isSpace(char32_t character)
{
    return character == U' ' || character == U'\t';
}

bool breaksAnywhere(char32_t character)
{
    // Every code point from kFirstBreakAnywhere upwards counts, so characters above the ideographs
    // also allow a break beside them.
    return character >= kFirstBreakAnywhere && character != kReplacement;
}

// "fonts/Marker.ttf" names the family "Marker"; an absolute path to a font file names that file.
std::string familyName(const std::string& fontName)
{
    // An absolute path is used as it is only when it names a readable file; otherwise its folder
    // and extension are stripped like any other name, so a missing "/x/Marker.ttf" still gives
    // "Marker".
    if (!fontName.empty() && fontName[0] == '/' && ccIsReadableFile(fontName)) {
        return fontName;
    }
    const size_t slash = fontName.find_last_of('/');
    std::string name = slash == std::string::npos ? fontName : fontName.substr(slash + 1);
    // Only the last dot goes, so "Font.Bold.ttf" becomes "Font.Bold"; a name without a dot is kept
    // whole.
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

// Tabs become spaces and other control characters ("\r" of Windows line ends) vanish, where
// a font would draw its missing-glyph box.
std::u32string printableText(const std::u32string& text)
{
    std::u32string printable;
    for (char32_t character : text) {
        if (character == U'\t') {
            printable.push_back(U' ');
        } else if (character == U'\n' || (character >= 0x20 && character != 0x7F)) {
            printable.push_back(character);
        }
    }
    return printable;
}

// ---- Coverage masks, shadow blur and painting

// 8-bit coverage of the whole bitmap.
struct Mask {
    size_t width;
    size_t height;
    std::vector<unsigned char> values;

    // One coverage byte per pixel, row by row, all starting at 0.
    Mask(size_t w, size_t h) : width(w), height(h), values(w * h, 0) {}

    // Glyph pixels that fall outside the mask are clipped; where glyphs overlap the larger
    // coverage wins instead of adding, so a shared pixel never exceeds 255.
    void stamp(const GlyphCoverage& glyph, long x, long y)
    {
        for (int row = 0; row < glyph.height; ++row) {
            const long targetY = y + row;
            if (targetY < 0 || targetY >= static_cast<long>(height)) {
                continue;
            }
            for (int column = 0; column < glyph.width; ++column) {
                const long targetX = x + column;
                if (targetX < 0 || targetX >= static_cast<long>(width)) {
                    continue;
                }
                unsigned char& value = values[static_cast<size_t>(targetY) * width + targetX];
                value =
                    std::max(value, glyph.values[static_cast<size_t>(row) * glyph.width + column]);
            }
        }
    }
};

// Box blur along one direction, step 1 for rows and width for columns.
void boxBlurPass(std::vector<unsigned char>& values, size_t lines, size_t length, size_t step,
                 size_t lineStep, int radius)
{
    // Each line is copied out first so the window sums read unblurred values while results are
    // written back in place.
    std::vector<unsigned char> line(length);
    for (size_t l = 0; l < lines; ++l) {
        unsigned char* first = values.data() + l * lineStep;
        for (size_t i = 0; i < length; ++i) {
            line[i] = first[i * step];
        }
        for (size_t i = 0; i < length; ++i) {
            // The window is clamped at both ends but the sum is still divided by the full 2 *
            // radius + 1, so edge pixels come out fainter; with radius 1 at i = 0, line[0] and
            // line[1] are summed and divided by 3.
            const size_t from = i >= static_cast<size_t>(radius) ? i - radius : 0;
            const size_t to = std::min(length - 1, i + radius);
            unsigned int sum = 0;
            for (size_t k = from; k <= to; ++k) {
                sum += line[k];
            }
            first[i * step] = static_cast<unsigned char>(sum / (2 * radius + 1));
        }
    }
}

Mask shadowOf(const Mask& fill, const Mask* stroke, long dx, long dy, float blur)
{
    Mask shadow(fill.width, fill.height);
    for (size_t y = 0; y < fill.height; ++y) {
        const long targetY = static_cast<long>(y) + dy;
        for (size_t x = 0; x < fill.width; ++x) {
            const long targetX = static_cast<long>(x) + dx;
            // Pixels whose shifted position leaves the bitmap are dropped, not wrapped around.
            if (targetX < 0 || targetY < 0 || targetX >= static_cast<long>(fill.width) ||
                targetY >= static_cast<long>(fill.height)) {
                continue;
            }
            const size_t at = y * fill.width + x;
            unsigned char value = fill.values[at];
            // With a stroke, the shadow follows the outer outline: each pixel takes the larger of
            // fill and stroke coverage.
            if (stroke) {
                value = std::max(value, stroke->values[at]);
            }
            shadow.values[static_cast<size_t>(targetY) * fill.width + targetX] = value;
        }
    }
    // The blur is halved into a box radius: blur 5 gives lround(2.5) = 3, and any blur below 1
    // gives radius 0 and a hard-edged shadow.
    const int radius = static_cast<int>(std::lround(blur / 2));
    if (radius > 0) {
        // Two rounds of a horizontal then a vertical box pass; a box blur applied twice gives a
        // tent-shaped falloff instead of a flat one.
        for (int pass = 0; pass < 2; ++pass) {
            boxBlurPass(shadow.values, shadow.height, shadow.width, 1, shadow.width, radius);
            boxBlurPass(shadow.values, shadow.width, shadow.height, shadow.width, 1, radius);
        }
    }
    return shadow;
}

unsigned char toByte(float component)
{
    // Components are clamped to 0..1 before scaling, so out-of-range colours saturate; 0.5 gives
    // lround(127.5) = 128.
    return static_cast<unsigned char>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

// Source-over of a solid colour through the mask, in premultiplied RGBA.
void paint(unsigned char* pixels, const Mask& mask, const std::array<float, 3>& colour,
           float strength)
{
    const unsigned int rgb[3] = {toByte(colour[0]), toByte(colour[1]), toByte(colour[2])};
    for (size_t i = 0; i < mask.values.size(); ++i) {
        // The mask coverage is scaled by the strength: full coverage 255 at the shadow's third
        // gives lround(85) = 85.
        const unsigned int alpha =
            static_cast<unsigned int>(std::lround(mask.values[i] * strength));
        if (alpha == 0) {
            continue;
        }
        unsigned char* pixel = pixels + 4 * i;
        for (int c = 0; c < 3; ++c) {
            // Each colour channel is rgb * alpha plus the existing premultiplied value times what
            // remains, divided by 255 with 127 added for rounding, so the result stays
            // premultiplied.
            pixel[c] =
                static_cast<unsigned char>((rgb[c] * alpha + pixel[c] * (255 - alpha) + 127) / 255);
        }
        // The new alpha plus the old alpha scaled by what the new one leaves: 85 over 255 gives 85
        // + (255 * 170 + 127) / 255 = 85 + 170 = 255.
        pixel[3] = static_cast<unsigned char>(alpha + (pixel[3] * (255 - alpha) + 127) / 255);
    }
}

// ---- Measuring and placing lines

struct Paragraph {
    std::u32string text;
    std::vector<int> advances;
    std::vector<WrappedLine> lines;
};

struct Layout {
    std::vector<Paragraph> paragraphs;
    int width = 0;
    int height = 0;
};

Layout measure(const std::u32string& text, FontSet& fonts, int constraintWidth,
               int constraintHeight)
{
    Layout layout;
    size_t begin = 0;
    for (;;) {
        // find gives npos when no newline remains; min turns that into the text's end so the last
        // paragraph is taken too.
        const size_t end = std::min(text.find(U'\n', begin), text.size());
        Paragraph paragraph;
        paragraph.text = text.substr(begin, end - begin);
        for (char32_t character : paragraph.text) {
            // Advances are measured once per character and reused both for wrapping and for moving
            // the pen in drawLines.
            paragraph.advances.push_back(fonts.advance(character));
        }
        paragraph.lines = wrapParagraph(paragraph.text, paragraph.advances, constraintWidth);
        // Height counts whole lines; with a constraint each paragraph is capped on its own, so
        // layout.height is the sum of capped heights.
        int height = static_cast<int>(paragraph.lines.size()) * fonts.lineHeight();
        if (constraintHeight > 0) {
            height = std::min(height, constraintHeight);
        }
        for (const WrappedLine& line : paragraph.lines) {
            layout.width = std::max(layout.width, line.width);
        }
        layout.height += height;
        layout.paragraphs.push_back(std::move(paragraph));
        // A trailing "\n" leads to one more, empty paragraph that still adds a line's height;
        // empty text gives a single empty paragraph.
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
    }
    return layout;
}

int verticalStart(int constraintHeight, int textHeight, unsigned char alignMask)
{
    // Text that fills or overflows the box, and any text without a height constraint, starts at
    // the top whatever the alignment.
    if (constraintHeight <= textHeight) {
        return 0;
    }
    switch (alignMask >> 4) {
        case kTopNibble:
            return 0;
        case kMiddleNibble:
            return (constraintHeight - textHeight) / 2;
        default:
            return constraintHeight - textHeight;
    }
}

int horizontalOffset(int rectWidth, int lineWidth, unsigned char alignMask)
{
    switch (alignMask & 0x0F) {
        case kRightNibble:
            return rectWidth - lineWidth;
        case kCentreNibble:
            // Offsets lie inside the rectangle, whose width is never less than the widest line; a
            // 61-pixel line centred in 100 starts 19 pixels in.
            return (rectWidth - lineWidth) / 2;
        default:
            return 0;
    }
}

struct Placement {
    long left;
    long top;
    int rectWidth;
    long rectBottom;
};

void drawLines(const Layout& layout, FontSet& fonts, const Placement& place,
               unsigned char alignMask, float strokeSize, Mask& fill, Mask* stroke)
{
    long lineTop = place.top;
    for (const Paragraph& paragraph : layout.paragraphs) {
        for (const WrappedLine& line : paragraph.lines) {
            // Lines starting at or below the rectangle's bottom are not drawn, and since lines
            // only move down, neither is anything after them.
            if (lineTop >= place.rectBottom) {
                return;
            }
            // The baseline sits one ascender below the line's top; glyph bearings are then
            // measured from pen and baseline.
            const long baseline = lineTop + fonts.ascender();
            long pen = place.left + horizontalOffset(place.rectWidth, line.width, alignMask);
            for (size_t i = line.begin; i < line.end; ++i) {
                const char32_t character = paragraph.text[i];
                // Size 0 asks for the plain glyph; the outline is rendered at strokeSize only when
                // a stroke mask exists. A character without coverage is skipped, but the pen still
                // advances.
                if (const GlyphCoverage* glyph = fonts.render(character, 0)) {
                    // The glyph's top bearing is subtracted because rows run downwards.
                    fill.stamp(*glyph, pen + glyph->left, baseline - glyph->top);
                }
                const GlyphCoverage* outline =
                    stroke ? fonts.render(character, strokeSize) : nullptr;
                if (outline) {
                    stroke->stamp(*outline, pen + outline->left, baseline - outline->top);
                }
                // The pen moves by the same advances wrapParagraph used, so each line is drawn at
                // the width it was measured at.
                pen += paragraph.advances[i];
            }
            lineTop += fonts.lineHeight();
        }
    }
}

}  // namespace

// ---- UTF-8 decoding and line wrapping

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t value = 0;
        // The lead byte's high bits give the count of continuation bytes and the bits it
        // contributes: 110xxxxx one, 1110xxxx two, 11110xxx three.
        if (lead < 0x80) {
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
        } else {
            // A stray continuation byte or a lead of 0xF8 or above becomes one replacement, and
            // only that byte is consumed.
            result.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++taken) {
            // A sequence cut short by the text's end or by a non-continuation byte stops here;
            // taken then counts only the bytes read, so the byte that broke it is decoded afresh
            // on the next pass.
            if (i + taken >= text.size() ||
                (static_cast<unsigned char>(text[i + taken]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
        }
        // Overlong forms such as 0xC0 0x80 for 0, values past U+10FFFF and UTF-16 surrogates each
        // become one replacement for the whole sequence.
        static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        valid = valid && value >= kSmallest[extra] && value <= 0x10FFFF &&
                !(value >= 0xD800 && value <= 0xDFFF);
        result.push_back(valid ? value : kReplacement);
        i += taken;
    }
    return result;
}

std::vector<WrappedLine> wrapParagraph(const std::u32string& paragraph,
                                       const std::vector<int>& advances, int maxWidth)
{
    std::vector<WrappedLine> lines;
    const size_t count = paragraph.size();
    size_t start = 0;
    do {
        int width = 0;
        // The last place the line may end, and the line's width up to it.
        size_t breakEnd = std::string::npos;
        int breakWidth = 0;
        size_t i = start;
        bool wrapped = false;
        for (; i < count; ++i) {
            const char32_t character = paragraph[i];
            if (isSpace(character)) {
                // A break is recorded at the first space after a non-space, so breakWidth leaves
                // out the spaces and a run of spaces does not move it.
                if (i > start && !isSpace(paragraph[i - 1])) {
                    breakEnd = i;
                    breakWidth = width;
                }
            } else {
                // breakEnd = i ends the line before the CJK character, so it may start the next
                // line.
                if (breaksAnywhere(character) && i > start) {
                    breakEnd = i;
                    breakWidth = width;
                }
                // Only a non-space can overflow, and never a line's first character, so every line
                // holds at least one character and spaces past the edge hang; with advances of 4
                // and maxWidth 10, the third character (12 > 10) wraps.
                if (maxWidth > 0 && i > start && width + advances[i] > maxWidth) {
                    wrapped = true;
                    break;
                }
            }
            width += advances[i];
        }
        if (!wrapped) {
            // Nothing overflowed: the rest of the paragraph is the last line, trailing spaces
            // counted in its width.
            lines.push_back({start, count, width});
            break;
        }
        if (breakEnd != std::string::npos) {
            // Back up to the last break; the line ends before its spaces and the next one starts
            // from there.
            lines.push_back({start, breakEnd, breakWidth});
            start = breakEnd;
        } else {
            // No break point: the word is cut where it overflowed.
            lines.push_back({start, i, width});
            start = i;
        }
        // The next line's leading spaces are skipped; if only spaces remain, the loop ends without
        // another line.
        while (start < count && isSpace(paragraph[start])) {
            ++start;
        }
    } while (start < count);
    return lines;
}

// ---- Rendering a request

namespace {

// The measured text and the bitmap that holds it, with room for the stroke and shadow.
struct TextFrame {
    Layout layout;
    int start = 0;
    int xMargin = 0;
    int yMargin = 0;
    size_t width = 0;
    size_t height = 0;
};

// False when no font can be used or the bitmap would be larger than an image may be.
bool frameText(const TextRenderRequest& request, const std::u32string& text, FontSet& fonts,
               TextFrame& frame)
{
    if (!fonts.open(familyName(request.fontName), request.fontSize)) {
        return false;
    }
    fonts.prepare(text);
    frame.layout = measure(text, fonts, request.constraintWidth, request.constraintHeight);
    const Layout& layout = frame.layout;
    frame.start = verticalStart(request.constraintHeight, layout.height, request.alignMask);
    if (request.stroke) {
        // The stroke margin is strokeSize rounded up, so 1.5 gives 2; a negative size gives 0.
        frame.xMargin = frame.yMargin =
            std::max(0, static_cast<int>(std::ceil(request.strokeSize)));
    }
    if (request.shadow) {
        // The shadow offset is truncated toward zero (-3.7 gives 3), and each axis keeps the
        // larger of the stroke and shadow margins.
        frame.xMargin = std::max(frame.xMargin, std::abs(static_cast<int>(request.shadowOffsetX)));
        frame.yMargin = std::max(frame.yMargin, std::abs(static_cast<int>(request.shadowOffsetY)));
    }
    // The content is at least the constraint box, so a constrained label keeps its full size even
    // when its text is smaller.
    const int contentWidth =
        request.constraintWidth > layout.width ? request.constraintWidth : layout.width;
    const int contentHeight =
        request.constraintHeight > layout.height ? request.constraintHeight : layout.height;
    // The margin is added once per axis; renderText decides which side it goes on.
    frame.width = static_cast<size_t>(contentWidth) + frame.xMargin;
    frame.height = static_cast<size_t>(contentHeight) + frame.yMargin;
    return CCImage::isAcceptableSize(frame.width, frame.height);
}

}  // namespace

bool measureText(const TextRenderRequest& request, size_t& width, size_t& height)
{
    FontSet fonts;
    TextFrame frame;
    // The same decoding and framing as renderText, so the sizes reported match what renderText
    // would draw.
    if (!frameText(request, printableText(decodeUtf8(request.text)), fonts, frame)) {
        return false;
    }
    width = frame.width;
    height = frame.height;
    return true;
}

bool renderText(const TextRenderRequest& request, TextBitmap& out)
{
    FontSet fonts;
    TextFrame frame;
    if (!frameText(request, printableText(decodeUtf8(request.text)), fonts, frame)) {
        return false;
    }
    const Layout& layout = frame.layout;
    const size_t width = frame.width;
    const size_t height = frame.height;
    const int xMargin = frame.xMargin;
    const int yMargin = frame.yMargin;
    const int start = frame.start;

    // Room for the shadow goes on the side it falls away from (its y offset points up).
    Placement place;
    // With offsets (-4, 3) and margins 4 and 3, the text starts 4 pixels from the left and 3 below
    // its aligned top.
    place.left = request.shadowOffsetX < 0 ? xMargin : 0;
    place.top = request.shadowOffsetY > 0 ? start + yMargin : start;
    place.rectWidth = static_cast<int>(width) - xMargin;
    // The rectangle ends one content height below its top; drawLines stops at this row.
    place.rectBottom = place.top + static_cast<long>(height) - yMargin;

    Mask fill(width, height);
    std::unique_ptr<Mask> stroke;
    // The stroke mask exists only for a positive size, even though a set stroke flag alone already
    // gave the frame its margin.
    if (request.stroke && request.strokeSize > 0) {
        stroke = std::make_unique<Mask>(width, height);
    }
    drawLines(layout, fonts, place, request.alignMask, request.strokeSize, fill, stroke.get());

    // The value-initialised buffer starts as transparent black; a failed allocation returns false
    // instead of throwing.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[width * height * 4]());
    if (!pixels) {
        return false;
    }
    if (request.shadow) {
        // The y offset is negated because the request's offset points up while bitmap rows run
        // downwards.
        const Mask shadow = shadowOf(fill, stroke.get(), static_cast<long>(request.shadowOffsetX),
                                     -static_cast<long>(request.shadowOffsetY), request.shadowBlur);
        // Painting order sets the stacking: shadow first, then the fill, then the stroke on top.
        paint(pixels.get(), shadow, {0, 0, 0}, kShadowStrength);
    }
    paint(pixels.get(), fill, request.fill, 1);
    if (stroke) {
        paint(pixels.get(), *stroke, request.strokeColor, 1);
    }
    out.pixels = std::move(pixels);
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace engine
