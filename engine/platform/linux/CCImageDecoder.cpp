/*
 * Turns an image file held in memory into 8-bit RGBA pixels, top row first, using libpng, libjpeg
 * and libtiff. decodeImageBytes picks a decoder from the file's leading bytes. Each decoder gets
 * its buffer from allocatePixels, so CCImage's size check applies to all three, and on success
 * moves the buffer into DecodedPixels. Colours with alpha come out premultiplied: PNG through
 * premultiply, TIFF through libtiff's own conversion, and JPEG has no alpha and comes out opaque.
 * JPEG errors return through longjmp, while TIFF reads go through in-memory callbacks that share
 * one MemoryFile cursor.
 */
#include "engine/platform/linux/CCImageDecoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/platform/CCImage.h"

namespace engine {

namespace {

// The kinds the leading bytes can reveal; kUnknown makes decodeImageBytes return false.
enum class FileKind { kPng, kJpeg, kTiff, kUnknown };

// Compares the start of the buffer with each fixed signature. A buffer shorter than a signature
// cannot match it, so an empty or tiny buffer gives kUnknown. TIFF has two signatures, one for
// each byte order.
FileKind recogniseKind(const unsigned char* bytes, size_t length)
{
    static const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kJpegSignature[] = {0xff, 0xd8, 0xff};
    static const unsigned char kTiffLittle[] = {'I', 'I', 42, 0};
    static const unsigned char kTiffBig[] = {'M', 'M', 0, 42};
    auto startsWith = [&](const unsigned char* signature, size_t signatureLength) {
        return length >= signatureLength && std::memcmp(bytes, signature, signatureLength) == 0;
    };
    if (startsWith(kPngSignature, sizeof kPngSignature)) {
        return FileKind::kPng;
    }
    if (startsWith(kJpegSignature, sizeof kJpegSignature)) {
        return FileKind::kJpeg;
    }
    if (startsWith(kTiffLittle, sizeof kTiffLittle) || startsWith(kTiffBig, sizeof kTiffBig)) {
        return FileKind::kTiff;
    }
    return FileKind::kUnknown;
}

// Returns an uninitialised buffer of 4 bytes per pixel, which the caller frees with delete[]. It
// returns null when CCImage refuses the size or when memory runs out, because nothrow new turns
// exhaustion into null, and each decoder reports that as failure.
unsigned char* allocatePixels(size_t width, size_t height)
{
    if (!CCImage::isAcceptableSize(width, height)) {
        return nullptr;
    }
    return new (std::nothrow) unsigned char[width * height * 4];
}

// Scales R, G and B of each 4-byte pixel by its alpha, rounding to nearest. Colour 200 at alpha
// 128 gives (200*128+127)/255 = 25727/255 = 100, and alpha 0 gives black. The largest sum,
// 255*255+127, fits easily in unsigned int.
void premultiply(unsigned char* pixels, size_t pixelCount)
{
    for (size_t i = 0; i < pixelCount; ++i) {
        unsigned char* pixel = pixels + 4 * i;
        const unsigned int alpha = pixel[3];
        // Opaque pixels, most of most pictures, come out as they are.
        if (alpha == 255) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<unsigned char>((pixel[c] * alpha + 127) / 255);
        }
    }
}

bool decodePng(const unsigned char* bytes, size_t length, DecodedPixels& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header; failure here means the bytes are not a readable PNG.
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        return false;
    }
    // Read before format is overwritten below, so it tells whether the file itself carries alpha.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    std::unique_ptr<unsigned char[]> pixels(allocatePixels(image.width, image.height));
    if (!pixels) {
        // begin_read allocated state inside image, so this early return must free it.
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert any colour type and bit depth to 4 bytes per pixel; files without
    // alpha get 255 in the fourth byte.
    image.format = PNG_FORMAT_RGBA;
    // Without the flag the reader takes 16-bit samples lacking gamma information for linear light
    // and re-encodes them; files are written in sRGB, so each sample's high byte is its value.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Row stride 0 lets libpng use the packed width*4 stride, which matches the buffer; no
    // background colour or colormap is needed for RGBA output.
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    out.hasAlpha = hasAlpha;
    // Without alpha every alpha byte is 255 and premultiply would change nothing, so the pass is
    // skipped.
    if (hasAlpha) {
        premultiply(pixels.get(), out.width * out.height);
    }
    out.data = std::move(pixels);
    return true;
}

// manager must stay the first member. libjpeg hands error callbacks a pointer to it, and leaveJpeg
// casts that pointer back to the whole trap to reach jump.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Installed as error_exit, which libjpeg expects never to return; jumping back to decodeJpeg's
// setjmp replaces the default, which ends the process.
[[noreturn]] void leaveJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

// Warnings are the library's word for damaged data (a premature end fills the rest with grey):
// such a file counts as corrupt.
void onJpegMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; levels of zero and above are trace messages, which are
    // dropped.
    if (level < 0) {
        leaveJpeg(info);
    }
}

// Replaces the default, which prints to stderr, so a damaged file produces no output.
void ignoreJpegOutput(j_common_ptr) {}

// Plain C flow: longjmp must not cross anything with a destructor.
bool decodeJpeg(const unsigned char* bytes, size_t length, DecodedPixels& out)
{
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveJpeg;
    trap.manager.emit_message = onJpegMessage;
    trap.manager.output_message = ignoreJpegOutput;
    // volatile because the pointer changes after setjmp. Without it, its value after a longjmp
    // would be indeterminate, and the error path could leak the buffer or free the wrong pointer.
    unsigned char* volatile pixels = nullptr;
    // setjmp returns 0 when it is armed and nonzero when an error callback jumps back; any of the
    // libjpeg calls below can jump here.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    // TRUE makes a stream that holds no image an error, which jumps.
    jpeg_read_header(&info, TRUE);
    // No scaling is requested, so the output size equals the image size used here.
    pixels = allocatePixels(info.image_width, info.image_height);
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo colour space that writes RGB plus a filler byte of 255 as the alpha byte.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    // Each call fills the row at output_scanline and advances the counter, so rows land top to
    // bottom.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    jpeg_destroy_decompress(&info);
    out.hasAlpha = false;
    out.data.reset(pixels);
    return true;
}

// The read cursor shared by libtiff's callbacks. bytes and length describe the buffer; position
// may run past length after a seek.
struct MemoryFile {
    const unsigned char* bytes;
    toff_t length;
    toff_t position;
};

// Copies at most the bytes left: 100 requested at position 90 of 120 gives 30. At or past the end,
// or for a negative size, it returns 0.
tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0 || file->position >= file->length) {
        return 0;
    }
    const toff_t left = file->length - file->position;
    const toff_t count = static_cast<toff_t>(size) < left ? static_cast<toff_t>(size) : left;
    std::memcpy(buffer, file->bytes + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}

// Returns -1 because the file is opened read-only.
tmsize_t refuseWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

// SEEK_SET keeps base 0. The new position is not clamped; readMemory handles any position past the
// end.
toff_t seekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) {
        base = file->position;
    } else if (whence == SEEK_END) {
        base = file->length;
    }
    file->position = base + offset;
    return file->position;
}

int closeMemory(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->length;
}

// Reports that no mapping was made, so libtiff reads through readMemory.
int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// Returning 1 tells libtiff the message was handled, so nothing reaches its global handlers.
int silenceTiff(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// Opens the buffer read-only ("r") without memory mapping ("m"), through the callbacks above, with
// errors and warnings silenced.
TIFF* openTiff(MemoryFile* file)
{
    // Bounds what one damaged header can make the library allocate.
    constexpr tmsize_t kMaxSingleAllocation = 256 * 1024 * 1024;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, silenceTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, silenceTiff, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    TIFF* tiff = TIFFClientOpenExt("memory", "rm", file, readMemory, refuseWrite, seekMemory,
                                   closeMemory, memorySize, mapNothing, unmapNothing, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// The library hands back packed words; store them as bytes in R, G, B, A order.
void unpackTiffRaster(unsigned char* pixels, size_t pixelCount)
{
    for (size_t i = 0; i < pixelCount; ++i) {
        uint32_t packed;
        // memcpy reads the word in native order without aliasing the byte buffer. Each word is
        // read before its own 4 bytes are overwritten, so the conversion works in place.
        std::memcpy(&packed, pixels + 4 * i, 4);
        pixels[4 * i] = static_cast<unsigned char>(TIFFGetR(packed));
        pixels[4 * i + 1] = static_cast<unsigned char>(TIFFGetG(packed));
        pixels[4 * i + 2] = static_cast<unsigned char>(TIFFGetB(packed));
        pixels[4 * i + 3] = static_cast<unsigned char>(TIFFGetA(packed));
    }
}

bool decodeTiff(const unsigned char* bytes, size_t length, DecodedPixels& out)
{
    MemoryFile file{bytes, static_cast<toff_t>(length), 0};
    TIFF* tiff = openTiff(&file);
    if (!tiff) {
        return false;
    }
    char message[1024];
    TIFFRGBAImage image;
    // message receives libtiff's reason for refusing. The 1 passed to Begin makes the first error
    // stop the read.
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 1, message)) {
        TIFFClose(tiff);
        return false;
    }
    // The library converts unassociated alpha to premultiplied colours itself.
    std::unique_ptr<unsigned char[]> pixels(allocatePixels(image.width, image.height));
    bool decoded = false;
    if (pixels) {
        // libtiff's default puts the bottom row first; DecodedPixels wants the top row first.
        image.req_orientation = ORIENTATION_TOPLEFT;
        decoded = TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(pixels.get()), image.width,
                                   image.height) != 0;
    }
    out.width = image.width;
    out.height = image.height;
    out.hasAlpha = image.alpha != 0;
    TIFFRGBAImageEnd(&image);
    TIFFClose(tiff);
    // Both libtiff objects are released before the result is checked, so success and failure share
    // one cleanup.
    if (!decoded) {
        return false;
    }
    unpackTiffRaster(pixels.get(), out.width * out.height);
    out.data = std::move(pixels);
    return true;
}

}  // namespace

// out is left untouched when the kind is unknown.
bool decodeImageBytes(const unsigned char* bytes, size_t length, DecodedPixels& out)
{
    switch (recogniseKind(bytes, length)) {
        case FileKind::kPng:
            return decodePng(bytes, length, out);
        case FileKind::kJpeg:
            return decodeJpeg(bytes, length, out);
        case FileKind::kTiff:
            return decodeTiff(bytes, length, out);
        case FileKind::kUnknown:
            break;
    }
    return false;
}

}  // namespace engine
