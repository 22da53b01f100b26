#ifndef TESTS_SUPPORT_CONTENT_CANVAS_H
#define TESTS_SUPPORT_CONTENT_CANVAS_H

#include <cstdint>
#include <string>
#include <vector>

namespace contentkit {

struct Colour {
    uint8_t r, g, b, a;
    bool operator==(const Colour& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

const Colour kTransparent = {0, 0, 0, 0};
const Colour kWhite = {255, 255, 255, 255};
const Colour kBlack = {0, 0, 0, 255};
const Colour kGrey = {128, 128, 128, 255};

// A bright, fairly saturated colour picked from the name, so that neighbouring widgets of a
// generated layout differ at a glance and keep their colour from run to run.
Colour ColourFor(const std::string& name);
// The colour with its red, green and blue scaled (factor below 1 darkens); alpha kept.
Colour Shade(Colour colour, float factor);
// How light the colour looks, from 0 (black) to 1 (white), as contrast between words and their
// background is reckoned.
float Luminance(Colour colour);
// The colour's hue at the given luminance (as near as its channels allow); alpha kept.
Colour AtLuminance(Colour colour, float luminance);

// An RGBA picture held in memory, rows top first, as a person looks at it.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Colour fill = kTransparent);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    Colour At(int x, int y) const;
    const std::vector<Colour>& Pixels() const { return m_pixels; }

    // Fills the rectangle (clipped to the picture); (x, y) is its top-left corner.
    Canvas& FillRect(int x, int y, int width, int height, Colour colour);
    // A flat panel: the whole picture in fill, with a border of the given thickness.
    Canvas& Panel(Colour fill, Colour border, int thickness = 2);
    // Copies another picture with its top-left corner at (x, y), clipped.
    Canvas& Blit(const Canvas& source, int x, int y);
    // Lays another picture over this one with its top-left corner at (x, y), clipped: where it
    // is see-through, this picture shows through.
    Canvas& Draw(const Canvas& source, int x, int y);
    // Text in the kit's pixel font, each font pixel drawn as a scale x scale block; characters
    // the font lacks are left blank. Returns the width drawn.
    int Text(int x, int y, const std::string& text, int scale, Colour colour);

    // The picture as PNG or baseline JPEG file bytes; empty when encoding fails.
    std::string Png() const;
    std::string Jpeg(int quality = 90) const;

    // A flat panel picture of the given size: fill, then a darker border.
    static Canvas Flat(int width, int height, Colour fill, int thickness = 2);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Colour> m_pixels;
};

}  // namespace contentkit

#endif
