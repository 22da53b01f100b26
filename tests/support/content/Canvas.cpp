/*
 * Draws the kit's generated pictures in memory and encodes them as file bytes. Colour helpers
 * derive steady colours from names, darken them and set their lightness in linear sRGB. Canvas
 * holds row-major RGBA pixels, which its fill, copy, overlay and text methods change in place and
 * Png or Jpeg encode. Drawing calls return the canvas so they chain, and each one clips to the
 * picture, so any coordinates are accepted.
 */
#include "tests/support/content/Canvas.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/support/content/PixelFont.h"

namespace contentkit {

namespace {

// Truncates after clamping rather than rounding, so 229.5 becomes 229; callers that want rounding
// round first.
uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// The top colour over the bottom one by the top's transparency.
Colour Over(Colour top, Colour bottom)
{
    // a is the top's share and b is what of the bottom shows through the rest, so alpha is the
    // combined coverage; colours are not premultiplied, hence the division by alpha below.
    // Example: white at alpha 128 over opaque black gives a≈0.502, b≈0.498, alpha 1, and each
    // channel round(255·0.502)=128.
    const float a = top.a / 255.0f, b = bottom.a / 255.0f * (1 - a);
    const float alpha = a + b;
    // Both colours fully transparent: returning here avoids dividing by zero.
    if (alpha <= 0) {
        return kTransparent;
    }
    const auto mix = [a, b, alpha](uint8_t upper, uint8_t lower) {
        return Channel(std::round((upper * a + lower * b) / alpha));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            Channel(std::round(alpha * 255))};
}

// Hue in degrees to a colour of the given saturation and value (0 to 1).
Colour FromHue(float hue, float saturation, float value)
{
    const float chroma = value * saturation;
    // sector says which sixth of the wheel the hue falls in, and second is the middle channel
    // rising or falling across that sixth. Example: hue 200, saturation 0.6, value 0.9 gives
    // chroma 0.54, sector 3.33, second 0.36 and case 3, so (91, 183, 229) once base 0.36 is added.
    const float sector = std::fmod(hue / 60.0f, 6.0f);
    const float second = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
        case 0:
            r = chroma, g = second;
            break;
        case 1:
            r = second, g = chroma;
            break;
        case 2:
            g = chroma, b = second;
            break;
        case 3:
            g = second, b = chroma;
            break;
        case 4:
            r = second, b = chroma;
            break;
        // Sector 5, and any value the int cast maps outside 0 to 4, lands here.
        default:
            r = chroma, b = second;
            break;
    }
    const float base = value - chroma;
    return {Channel((r + base) * 255), Channel((g + base) * 255), Channel((b + base) * 255), 255};
}

}  // namespace

Colour ColourFor(const std::string& name)
{
    // Each byte is mixed in by xor then multiply with unsigned wrap-around, so a name hashes to
    // the same colour on every run.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    // Hues on a coarse wheel of 24 steps stay apart; two value levels double the choice.
    const float hue = static_cast<float>(hash % 24) * 15.0f;
    // Takes the hash bits above the hue choice, giving 48 colours in all at a fixed saturation of
    // 0.6.
    const float value = (hash / 24) % 2 == 0 ? 0.9f : 0.7f;
    return FromHue(hue, 0.6f, value);
}

Colour Shade(Colour colour, float factor)
{
    // Channels saturate at 255 for factors above 1.
    return {Channel(colour.r * factor), Channel(colour.g * factor), Channel(colour.b * factor),
            colour.a};
}

namespace {

float Linear(uint8_t channel)
{
    const float value = channel / 255.0f;
    // sRGB decoding to linear light; FromLinear is its inverse, so decoding then encoding gives
    // the channel back.
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

uint8_t FromLinear(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    const float encoded =
        clamped <= 0.0031308f ? clamped * 12.92f : 1.055f * std::pow(clamped, 1 / 2.4f) - 0.055f;
    return Channel(std::round(encoded * 255));
}

}  // namespace

float Luminance(Colour colour)
{
    // Weights the linear channels, so pure green (0.7152) counts far lighter than pure blue
    // (0.0722).
    return 0.2126f * Linear(colour.r) + 0.7152f * Linear(colour.g) + 0.0722f * Linear(colour.b);
}

Colour AtLuminance(Colour colour, float luminance)
{
    // Scales linear light by target over current luminance. The floor of 1e-4 keeps black from
    // dividing by zero, and black's zero channels stay zero. Channels pushed past 1 clip in
    // FromLinear, so a bright target may end below the luminance asked for.
    const float factor = luminance / std::max(Luminance(colour), 1e-4f);
    return {FromLinear(Linear(colour.r) * factor), FromLinear(Linear(colour.g) * factor),
            FromLinear(Linear(colour.b) * factor), colour.a};
}

// Negative sizes become 0, giving an empty canvas with no pixels.
Canvas::Canvas(int width, int height, Colour fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, fill)
{
}

Colour Canvas::At(int x, int y) const
{
    // Reads outside the picture give transparent, which Draw then lays down as no change.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return kTransparent;
    }
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

Canvas& Canvas::FillRect(int x, int y, int width, int height, Colour colour)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Clips by intersecting with the picture; a zero or negative width or height leaves the loops
    // empty.
    const int right = std::min(x + width, m_width), bottom = std::min(y + height, m_height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            m_pixels[static_cast<size_t>(row) * m_width + column] = colour;
        }
    }
    return *this;
}

Canvas& Canvas::Panel(Colour fill, Colour border, int thickness)
{
    FillRect(0, 0, m_width, m_height, border);
    // The border is drawn as the whole picture first, then the fill is inset on every side; a
    // thickness of half the size or more leaves only border.
    return FillRect(thickness, thickness, m_width - 2 * thickness, m_height - 2 * thickness, fill);
}

Canvas& Canvas::Blit(const Canvas& source, int x, int y)
{
    for (int row = 0; row < source.Height(); ++row) {
        for (int column = 0; column < source.Width(); ++column) {
            const int targetX = x + column, targetY = y + row;
            if (targetX >= 0 && targetY >= 0 && targetX < m_width && targetY < m_height) {
                // Replaces the pixel outright, alpha included, whereas Draw blends through Over.
                m_pixels[static_cast<size_t>(targetY) * m_width + targetX] = source.At(column, row);
            }
        }
    }
    return *this;
}

Canvas& Canvas::Draw(const Canvas& source, int x, int y)
{
    for (int row = 0; row < source.Height(); ++row) {
        for (int column = 0; column < source.Width(); ++column) {
            const int targetX = x + column, targetY = y + row;
            if (targetX >= 0 && targetY >= 0 && targetX < m_width && targetY < m_height) {
                Colour& below = m_pixels[static_cast<size_t>(targetY) * m_width + targetX];
                below = Over(source.At(column, row), below);
            }
        }
    }
    return *this;
}

int Canvas::Text(int x, int y, const std::string& text, int scale, Colour colour)
{
    // Each character advances by the font width plus one blank column, times scale. The returned
    // width includes the trailing blank column, and empty text gives 0. Pixels beyond the picture
    // are clipped but still counted, so drawing on a 1×1 canvas measures text.
    const int advance = (PixelFont::kWidth + 1) * scale;
    int pen = x;
    for (char character : text) {
        for (int row = 0; row < PixelFont::kHeight; ++row) {
            for (int column = 0; column < PixelFont::kWidth; ++column) {
                if (PixelFont::Pixel(character, column, row)) {
                    FillRect(pen + column * scale, y + row * scale, scale, scale, colour);
                }
            }
        }
        pen += advance;
    }
    return pen - x;
}

std::string Canvas::Png() const
{
    // An empty picture encodes to an empty string, as a failure does.
    if (Empty()) {
        return std::string();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass, with no buffer, only asks libpng for the size needed; the second writes into
    // a string of that size, which is then trimmed to the size reported.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_pixels.data(), 0, nullptr)) {
        return std::string();
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, &bytes[0], &size, 0, m_pixels.data(), 0, nullptr)) {
        return std::string();
    }
    bytes.resize(size);
    return bytes;
}

std::string Canvas::Jpeg(int quality) const
{
    if (Empty()) {
        return std::string();
    }
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer; it is copied into the string and released with
    // std::free at the end.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(m_width);
    compressor.image_height = static_cast<JDIMENSION>(m_height);
    // JPEG has no alpha: rows are repacked to three bytes per pixel, so see-through pixels come
    // out in their stored colour.
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(m_width) * 3);
    while (compressor.next_scanline < compressor.image_height) {
        const Colour* source = &m_pixels[static_cast<size_t>(compressor.next_scanline) * m_width];
        for (int x = 0; x < m_width; ++x) {
            row[x * 3] = source[x].r;
            row[x * 3 + 1] = source[x].g;
            row[x * 3 + 2] = source[x].b;
        }
        unsigned char* rows[] = {row.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

Canvas Canvas::Flat(int width, int height, Colour fill, int thickness)
{
    Canvas canvas(width, height);
    // The border is the fill darkened to 55%.
    canvas.Panel(fill, Shade(fill, 0.55f), thickness);
    return canvas;
}

}  // namespace contentkit
