/*
 * Builds an RGBA bitmap held in one owned buffer, from a file, from encoded bytes, from raw pixels
 * or from rendered text. File reads go through CCFileUtils and end in initWithImageData, which
 * sends WebP to libwebp, raw pixels to a copy and every other format to decodeImageBytes; text
 * goes through renderText. Each successful path hands its new buffer to adopt, which frees the old
 * one and sets the size and alpha flags, so an image may be initialised again. Sizes are checked
 * against a process-wide limit before any pixel memory is allocated.
 */
#include "engine/platform/CCImage.h"

#include <webp/decode.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCImageDecoder.h"
#include "engine/platform/linux/CCTextRenderer.h"

namespace engine {

namespace {

// The largest value the unsigned short width and height fields can hold; setMaxImageSide never
// stores more than this.
constexpr unsigned int kLargestImageField = 0xFFFF;
// GL_MAX_TEXTURE_SIZE of the largest common implementations.
constexpr unsigned int kDefaultMaxImageSide = 16384;

// Atomic so that a decode on the texture loader thread can read the limit while another thread
// sets it.
std::atomic<unsigned int> s_maxImageSide{kDefaultMaxImageSide};

}  // namespace

CCImage::CCImage()
    : m_nWidth(0),
      m_nHeight(0),
      m_nBitsPerComponent(0),
      m_pData(nullptr),
      m_bHasAlpha(false),
      m_bPreMulti(false)
{
}

CCImage::~CCImage()
{
    delete[] m_pData;
}

void CCImage::setMaxImageSide(unsigned int side)
{
    // A request of 70000 stores 65535, so adopt's casts to unsigned short never cut down an
    // accepted size. A side of 0 makes every image refused.
    s_maxImageSide = std::min(side, kLargestImageField);
}

unsigned int CCImage::getMaxImageSide()
{
    return s_maxImageSide;
}

bool CCImage::isAcceptableSize(size_t width, size_t height)
{
    // setMaxImageSide keeps the limit within what the 16-bit size fields hold.
    const size_t limit = s_maxImageSide;
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType)
{
    // Reading resolves the name through the search paths.
    return initWithFileAt(strPath, imageType);
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType)
{
    // An absolute path resolves to itself, without touching the shared path cache.
    return initWithFileAt(fullpath, imageType);
}

bool CCImage::initWithFileAt(const char* path, EImageFormat imageType)
{
    unsigned long length = 0;
    const std::unique_ptr<unsigned char[]> bytes(
        CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &length));
    // initWithImageData takes an int length, so a file over INT32_MAX bytes is refused rather than
    // wrapped to a negative count, and an empty file fails too. The unique_ptr frees the buffer
    // with delete[] on every return.
    if (!bytes || length == 0 || length > static_cast<unsigned long>(INT32_MAX)) {
        return false;
    }
    return initWithImageData(bytes.get(), static_cast<int>(length), imageType, 0, 0, 8);
}

bool CCImage::initWithImageData(const void* pData, int nDataLen, EImageFormat eFmt, int nWidth,
                                int nHeight, int nBitsPerComponent)
{
    // Failing here, or anywhere before adopt, leaves any earlier pixels and size in place.
    if (!pData || nDataLen <= 0) {
        return false;
    }
    const size_t length = static_cast<size_t>(nDataLen);
    switch (eFmt) {
        case kFmtWebp:
            return initWithWebpData(pData, length);
        case kFmtRawData:
            return initWithRawData(pData, length, nWidth, nHeight, nBitsPerComponent);
        default:
            return initWithPlatformData(pData, length);
    }
}

bool CCImage::initWithPlatformData(const void* data, size_t length)
{
    DecodedPixels decoded;
    if (!decodeImageBytes(static_cast<const unsigned char*>(data), length, decoded)) {
        return false;
    }
    // Every decoded bitmap has four components; only images with an alpha channel come
    // premultiplied.
    adopt(decoded.data.release(), decoded.width, decoded.height, true, decoded.hasAlpha);
    return true;
}

bool CCImage::initWithWebpData(const void* data, size_t length)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (WebPGetFeatures(bytes, length, &config.input) != VP8_STATUS_OK) {
        return false;
    }
    // WebPGetFeatures reads only the header, so the size is known and checked before the full
    // decode.
    const size_t width = static_cast<size_t>(config.input.width);
    const size_t height = static_cast<size_t>(config.input.height);
    if (!isAcceptableSize(width, height)) {
        return false;
    }
    // Four bytes per pixel with no padding: a 100 x 50 image gives a stride of 400 and a
    // 20000-byte buffer.
    const size_t stride = width * 4;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[stride * height]);
    if (!pixels) {
        return false;
    }
    config.output.colorspace = MODE_RGBA;
    // libwebp decodes straight into pixels instead of allocating its own output buffer.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.get();
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = stride * height;
    const bool decoded = WebPDecode(bytes, length, &config) == VP8_STATUS_OK;
    // Called on success and on failure alike; with external memory the pixel buffer stays owned by
    // pixels.
    WebPFreeDecBuffer(&config.output);
    if (!decoded) {
        return false;
    }
    // libwebp hands out straight (not premultiplied) colours.
    adopt(pixels.release(), width, height, true, false);
    return true;
}

bool CCImage::initWithRawData(const void* data, size_t length, int width, int height,
                              int bitsPerComponent)
{
    // The sign is checked first because isAcceptableSize takes size_t, where a negative int would
    // turn into a huge value.
    if (width <= 0 || height <= 0 || !isAcceptableSize(width, height)) {
        return false;
    }
    // A 2 x 3 image needs 24 bytes; a longer buffer is accepted, and only its first 24 bytes are
    // copied.
    const size_t byteCount = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (length < byteCount) {
        return false;
    }
    auto* pixels = new (std::nothrow) unsigned char[byteCount];
    if (!pixels) {
        return false;
    }
    std::memcpy(pixels, data, byteCount);
    // Raw pixels keep whatever premultiplied flag the image had.
    adopt(pixels, static_cast<size_t>(width), static_cast<size_t>(height), true, m_bPreMulti);
    // Set after adopt, which resets the depth to 8, so the caller's value wins.
    m_nBitsPerComponent = bitsPerComponent;
    return true;
}

bool CCImage::initWithStringShadowStroke(const char* pText, int nWidth, int nHeight,
                                         ETextAlign eAlignMask, const char* pFontName, int nSize,
                                         float textTintR, float textTintG, float textTintB,
                                         bool shadow, float shadowOffsetX, float shadowOffsetY,
                                         float shadowOpacity, float shadowBlur, bool stroke,
                                         float strokeR, float strokeG, float strokeB,
                                         float strokeSize)
{
    if (!pText) {
        return false;
    }
    TextRenderRequest request;
    request.text = pText;
    request.constraintWidth = nWidth;
    request.constraintHeight = nHeight;
    request.alignMask = static_cast<unsigned char>(eAlignMask);
    request.fontName = pFontName ? pFontName : "";
    request.fontSize = nSize;
    request.fill = {textTintR, textTintG, textTintB};
    request.shadow = shadow;
    request.shadowOffsetX = shadowOffsetX;
    request.shadowOffsetY = shadowOffsetY;
    // The platform's text shadow has a fixed strength; the opacity is not used.
    (void)shadowOpacity;
    request.shadowBlur = shadowBlur;
    request.stroke = stroke;
    request.strokeColor = {strokeR, strokeG, strokeB};
    request.strokeSize = strokeSize;
    return initWithText(request);
}

bool CCImage::initWithText(const TextRenderRequest& request)
{
    TextBitmap bitmap;
    if (!renderText(request, bitmap)) {
        return false;
    }
    adopt(bitmap.pixels.release(), bitmap.width, bitmap.height, true, true);
    return true;
}

void CCImage::adopt(unsigned char* pixels, size_t width, size_t height, bool hasAlpha,
                    bool premultiplied)
{
    // Frees the previous buffer, so pixels must come from new[] and must not be the buffer already
    // held.
    delete[] m_pData;
    m_pData = pixels;
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = hasAlpha;
    m_bPreMulti = premultiplied;
}

}  // namespace engine
