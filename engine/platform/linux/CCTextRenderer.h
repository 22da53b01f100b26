#ifndef ENGINE_PLATFORM_LINUX_CCTEXTRENDERER_H
#define ENGINE_PLATFORM_LINUX_CCTEXTRENDERER_H

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextRenderRequest {
    std::string text;         // UTF-8; "\n" starts a new line
    int constraintWidth = 0;  // 0 or less: unconstrained
    int constraintHeight = 0;
    unsigned char alignMask = 0x33;  // CCImage::ETextAlign
    std::string fontName;
    int fontSize = 0;                      // pixels
    std::array<float, 3> fill{{1, 1, 1}};  // 0 to 1
    bool shadow = false;
    float shadowOffsetX = 0;  // pixels, y upwards
    float shadowOffsetY = 0;
    float shadowBlur = 0;
    bool stroke = false;
    std::array<float, 3> strokeColor{{1, 1, 1}};
    float strokeSize = 0;
};

// Premultiplied RGBA, 8 bits per component, top row first.
struct TextBitmap {
    std::unique_ptr<unsigned char[]> pixels;
    size_t width = 0;
    size_t height = 0;
};

// Measures, wraps, aligns and draws the text with FreeType glyphs; false when no font can be
// used, the text is null-sized, or the bitmap would be larger than an image may be.
bool renderText(const TextRenderRequest& request, TextBitmap& out);
// The width and height renderText's bitmap would have, found without drawing it: false where
// renderText would fail.
bool measureText(const TextRenderRequest& request, size_t& width, size_t& height);

// One wrapped line: characters [begin, end) of a paragraph and its drawn width in pixels.
struct WrappedLine {
    size_t begin;
    size_t end;
    int width;
};

// Greedy word wrap: a line breaks after a space or beside a CJK character when the next
// character would pass maxWidth, inside a word only when the word alone is too wide. The spaces
// at a break belong to no line. A maxWidth of 0 or less never wraps. An empty paragraph is one
// empty line.
std::vector<WrappedLine> wrapParagraph(const std::u32string& paragraph,
                                       const std::vector<int>& advances, int maxWidth);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCTEXTRENDERER_H
