/*
 * Pure string builders for TMX test input; none keeps state. GIDs go through gidBytes to
 * little-endian bytes, optionally through deflateBytes, then base64, and dataElement wraps the
 * result (or a CSV list) in a data element. layerElement and mapDocument nest that into layer and
 * map XML, while pngFile and solidPng produce image bytes for tilesets.
 */
#ifndef TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXFIXTURES_H
#define TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXFIXTURES_H

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tmxtest {

// Packs each run of three bytes into 24 bits and emits four 6-bit digits from the top; a tail of
// one or two bytes is padded with '='. The GID 1 bytes 01 00 00 00 give "AQAA" for the first three
// and "AA==" for the last, so "AQAAAA==".
inline std::string base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Casting to uint8_t keeps chars above 127 from sign-extending into the high bits of the
        // group.
        const uint32_t group =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text += digits[(group >> shift) & 63];
        }
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t group = uint8_t(bytes[i]) << 16;
        if (rest == 2) {
            group |= uint8_t(bytes[i + 1]) << 8;
        }
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        text += rest == 2 ? digits[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// windowBits 15 makes a zlib stream, 31 a gzip stream.
inline std::string deflateBytes(const std::string& bytes, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer exceeds deflateBound by 32 bytes so that a single Z_FINISH call can complete the
    // stream; total_out then trims it to the real length.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// GIDs as the file stores them: 32-bit little-endian, row by row.
inline std::string gidBytes(const std::vector<uint32_t>& gids)
{
    // Least significant byte first: 0x80000046 becomes 46 00 00 80.
    std::string bytes;
    for (uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((gid >> shift) & 0xFF);
        }
    }
    return bytes;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// A PNG file of width x height pixels, top row first.
inline std::string pngFile(int width, int height, const std::vector<Rgba>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the encoded size; the second writes into a
    // buffer of that size. Row stride 0 means packed rows of width x 4 bytes, so pixels must hold
    // width x height entries.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string encoded(size, '\0');
    png_image_write_to_memory(&image, &encoded[0], &size, 0, pixels.data(), 0, nullptr);
    encoded.resize(size);
    return encoded;
}

inline std::string solidPng(int width, int height, Rgba colour)
{
    // Widening to size_t before multiplying keeps the pixel count from overflowing int.
    return pngFile(width, height, std::vector<Rgba>(static_cast<size_t>(width) * height, colour));
}

enum class Encoding { Base64, Zlib, Gzip, Csv };

inline const char* encodingName(Encoding encoding)
{
    switch (encoding) {
        case Encoding::Base64:
            return "Base64";
        case Encoding::Zlib:
            return "Zlib";
        case Encoding::Gzip:
            return "Gzip";
        default:
            return "Csv";
    }
}

// A data element holding the GIDs in the given encoding, with line breaks as editors write.
inline std::string dataElement(const std::vector<uint32_t>& gids, Encoding encoding)
{
    switch (encoding) {
        case Encoding::Base64:
            return "<data encoding=\"base64\">\n   " + base64(gidBytes(gids)) + "\n  </data>";
        case Encoding::Zlib:
            return "<data encoding=\"base64\" compression=\"zlib\">\n   " +
                   base64(deflateBytes(gidBytes(gids), 15)) + "\n  </data>";
        case Encoding::Gzip:
            return "<data encoding=\"base64\" compression=\"gzip\">\n   " +
                   base64(deflateBytes(gidBytes(gids), 31)) + "\n  </data>";
        default: {
            std::string text;
            for (size_t i = 0; i < gids.size(); ++i) {
                // Every value but the last is followed by a comma and each sits on its own line:
                // {1, 2} gives "1,\n2\n".
                text += std::to_string(gids[i]) + (i + 1 < gids.size() ? ",\n" : "\n");
            }
            return "<data encoding=\"csv\">\n" + text + "</data>";
        }
    }
}

inline std::string layerElement(const std::string& name, int width, int height,
                                const std::vector<uint32_t>& gids,
                                Encoding encoding = Encoding::Base64, const std::string& extra = "")
{
    // extra is pasted into the opening tag and needs its own leading space, as in ' visible="0"'.
    // Nothing checks gids against width x height, which lets tests write short layers.
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"" + extra + ">" + dataElement(gids, encoding) + "</layer>\n";
}

inline std::string mapDocument(const std::string& orientation, int width, int height, int tileWidth,
                               int tileHeight, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" +
           orientation + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" tilewidth=\"" + std::to_string(tileWidth) +
           "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body + "</map>\n";
}

}  // namespace tmxtest

#endif  // TESTS_ENGINE_TILEMAP_PARALLAX_NODES_TMXFIXTURES_H
