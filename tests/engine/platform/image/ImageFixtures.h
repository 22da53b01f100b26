/*
 * Builds image files in memory for tests: PNG, JPEG, TIFF and WebP encodings of a Picture through
 * libpng, libjpeg, libtiff and libwebp, and two PNG streams assembled chunk by chunk. Each encoder
 * reads the Picture's rows packed tightly, width × components bytes per row with no padding, and
 * returns the whole file as Bytes. The TIFF encoder alone goes through a file on disk, named by
 * temporaryPath and read back with readFile. The hand-built PNGs rely on appendChunk to add the
 * length and zlib CRC-32 that each chunk needs.
 */
#pragma once

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_fixtures {

using Bytes = std::vector<unsigned char>;

// Pixels as the test means them: components per pixel 1 (grey), 2 (grey, alpha), 3 (RGB) or 4.
struct Picture {
    int width;
    int height;
    int components;
    // Row-major and tightly packed: pixel (x, y) starts at byte (y × width + x) × components.
    Bytes pixels;
};

inline Bytes encodePng(const Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    const png_uint_32 formats[] = {0, PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB,
                                   PNG_FORMAT_RGBA};
    // components indexes formats directly, so it must lie in 1..4; for example, 3 selects
    // PNG_FORMAT_RGB.
    image.format = formats[picture.components];
    png_alloc_size_t size = 0;
    // The first call has no output buffer, so it only reports in size how many bytes the file
    // needs. The zero row stride lets libpng derive the stride from width and format.
    png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr);
    Bytes encoded(size);
    png_image_write_to_memory(&image, encoded.data(), &size, 0, picture.pixels.data(), 0, nullptr);
    // The second call sets size to the bytes actually written, so the buffer is trimmed to that
    // count.
    encoded.resize(size);
    return encoded;
}

inline Bytes encodeJpeg(const Picture& picture)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest grows its own malloc'd buffer and leaves its address and final length in
    // memory and size once compression finishes. The buffer is the caller's to release, hence the
    // std::free after copying.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.components;
    // Any count other than one component is encoded as RGB, so callers pass 1 or 3 components.
    info.in_color_space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality 100 keeps quantisation as fine as libjpeg allows; TRUE keeps the tables within
    // baseline limits.
    jpeg_set_quality(&info, 100, TRUE);
    // Full-resolution colour, so that solid blocks stay solid up to their edges.
    info.comp_info[0].h_samp_factor = 1;
    info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(picture.width) * picture.components;
    // next_scanline advances by one per jpeg_write_scanlines call, so each row is fed once, top to
    // bottom.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<unsigned char*>(picture.pixels.data()) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes encoded(memory, memory + size);
    std::free(memory);
    return encoded;
}

inline Bytes readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that fails to open gives an empty stream, so a missing path returns empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    // std::ofstream::write takes a signed count.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

inline std::string temporaryPath(const std::string& name)
{
    // The process id keeps test processes running at the same time from sharing a file. With pid
    // 4321, "fixture.tif" becomes "image-4321-fixture.tif" in the system temporary folder.
    return (std::filesystem::temp_directory_path() /
            ("image-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// RGB or RGBA with unassociated (straight) alpha, as image editors write them.
inline Bytes encodeTiff(const Picture& picture)
{
    const std::string path = temporaryPath("fixture.tif");
    // TIFFOpen writes to a named file, so the encoding goes to disk first and is read back below.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, picture.components);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // One row per strip makes each TIFFWriteScanline call a complete strip. Sample index 0 is the
    // only one under contiguous planar layout.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (picture.components == 4) {
        // With four components the fourth is declared an extra sample of unassociated alpha; three
        // components need no extra-sample tag.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    const size_t stride = static_cast<size_t>(picture.width) * picture.components;
    for (int row = 0; row < picture.height; ++row) {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(picture.pixels.data()) + stride * row,
                          static_cast<uint32_t>(row), 0);
    }
    // TIFFClose writes out the directory, so the file is complete only after it and must come
    // before readFile.
    TIFFClose(tiff);
    Bytes encoded = readFile(path);
    std::filesystem::remove(path);
    return encoded;
}

// Lossless and exact, so that every pixel comes back as given, transparent ones included.
inline Bytes encodeWebp(const Picture& picture)
{
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;
    WebPPicture frame;
    WebPPictureInit(&frame);
    // use_argb selects the ARGB buffer that lossless encoding works from.
    frame.use_argb = 1;
    frame.width = picture.width;
    frame.height = picture.height;
    // Any component count other than 4 is imported as three-byte RGB, so callers pass 3 or 4.
    if (picture.components == 4) {
        WebPPictureImportRGBA(&frame, picture.pixels.data(), picture.width * 4);
    } else {
        WebPPictureImportRGB(&frame, picture.pixels.data(), picture.width * 3);
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    // WebPMemoryWrite appends each piece of output to the writer named in custom_ptr, so after
    // WebPEncode the whole file lies in writer.mem.
    frame.writer = WebPMemoryWrite;
    frame.custom_ptr = &writer;
    WebPEncode(&config, &frame);
    Bytes encoded(writer.mem, writer.mem + writer.size);
    // Both the writer's memory and the picture's imported pixel buffer are released here.
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&frame);
    return encoded;
}

inline void appendChunk(Bytes& file, const char* type, const Bytes& data)
{
    // Chunk layout is a four-byte big-endian data length, the four-byte type, the data, then a
    // big-endian CRC-32 over type and data but not the length. An empty IEND chunk therefore comes
    // to 12 bytes.
    const uint32_t length = static_cast<uint32_t>(data.size());
    // Shifts of 24, 16, 8 and 0 emit the high byte first, so a length of 13 gives 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) {
        file.push_back(static_cast<unsigned char>(length >> shift));
    }
    // type must point at four readable characters; only the first four are taken.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    file.insert(file.end(), typed.begin(), typed.end());
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) {
        file.push_back(static_cast<unsigned char>(crc >> shift));
    }
}

// A well-formed PNG header claiming any size, followed by a little image data.
inline Bytes pngClaiming(uint32_t width, uint32_t height)
{
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    // Width then height, each big-endian: 70000 becomes 00 01 11 70.
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00});
    appendChunk(file, "IEND", {});
    return file;
}

// A one-row PNG of bit depth 16 written by hand (the simplified writer makes only linear 16-bit
// files, which carry a gamma chunk): no gAMA or sRGB chunk, as other tools write them.
// Colour type 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA; each sample is two bytes, high first.
inline Bytes png16(uint32_t width, unsigned char colourType, const std::vector<uint16_t>& samples)
{
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    // Height is always 1, matching the single filtered row built below.
    for (uint32_t value : {width, 1u}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    // Bit depth 16 comes before the caller's colour type.
    header.insert(header.end(), {16, colourType, 0, 0, 0});
    appendChunk(file, "IHDR", header);
    Bytes row = {0};  // filter type none
    // samples must hold width × channels values for the colour type, so width 2 in RGB needs 6;
    // the count is not checked.
    for (uint16_t sample : samples) {
        // A sample of 0x1234 is written as 0x12 then 0x34.
        row.insert(row.end(), {static_cast<unsigned char>(sample >> 8),
                               static_cast<unsigned char>(sample & 0xff)});
    }
    // compressBound gives the worst-case size so compress cannot run out of room. compress then
    // sets packedSize to the actual length, and its zlib stream is the form IDAT data takes.
    uLongf packedSize = compressBound(static_cast<uLong>(row.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, row.data(), static_cast<uLong>(row.size()));
    packed.resize(packedSize);
    appendChunk(file, "IDAT", packed);
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace image_fixtures
