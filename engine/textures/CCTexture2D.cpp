/*
 * Builds GL textures from raw pixel data, decoded images, rendered text and PVR files, and records
 * each texture's pixel format, size in pixels, content area and texture-coordinate limits. Images
 * are first converted by ccConvertImagePixels into the layout their chosen pixel format uploads,
 * and initWithData then creates and fills the texture. Text goes through a TextRenderRequest built
 * from a font definition, then into a CCImage, and from there takes the image path. Process-wide
 * state chosen by static setters decides the pixel format used for images with alpha and the
 * premultiplied flag given to PVR textures, so these must be set before loading.
 */
#include "engine/textures/CCTexture2D.h"

#include <cstdint>
#include <cstring>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCTextRenderer.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/textures/CCTexturePVR.h"

namespace engine {

// Read by initWithPVRFile at load time; a change affects only PVR textures loaded after it.
bool PVRHaveAlphaPremultiplied_ = false;

namespace {

// Used by initPremultipliedATextureWithImage only for images with alpha; images without alpha
// choose their own format.
CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;

// All bits set: the value reported for a format outside the table.
constexpr unsigned int kUnknownBitsPerPixel = static_cast<unsigned int>(-1);

struct UploadFormat {
    GLenum format;
    GLenum type;
    unsigned int bitsPerPixel;  // as reported; RGB888 uploads 24
};

// Indexed by CCTexture2DPixelFormat; the compressed formats upload nothing here.
constexpr UploadFormat kUploadFormats[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 32},
    {GL_RGB, GL_UNSIGNED_BYTE, 32},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16},
    {GL_ALPHA, GL_UNSIGNED_BYTE, 8},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 8},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16},
    {0, 0, 4},
    {0, 0, 2},
};
// Any value from 0 to kFormatCount - 1 can index kUploadFormats; the rows follow the enum order.
constexpr int kFormatCount = sizeof kUploadFormats / sizeof kUploadFormats[0];

bool isKnownFormat(CCTexture2DPixelFormat format)
{
    return format >= 0 && format < kFormatCount;
}

bool isUploadable(CCTexture2DPixelFormat format)
{
    return isKnownFormat(format) && kUploadFormats[format].format != 0;
}

// Picks the largest alignment that divides a row's byte length: 10 RGB565 pixels give 20 bytes,
// hence 4; 3 RGB888 pixels give 9 bytes, hence 1.
GLint unpackAlignmentFor(size_t bytesPerRow)
{
    if (bytesPerRow % 8 == 0) {
        return 8;
    }
    if (bytesPerRow % 4 == 0) {
        return 4;
    }
    return bytesPerRow % 2 == 0 ? 2 : 1;
}

void putWord(std::vector<unsigned char>& out, size_t index, uint16_t word)
{
    std::memcpy(out.data() + 2 * index, &word, sizeof word);
}

unsigned char luminance(const unsigned char* rgb)
{
    // The weights add up to 1000 and the +500 rounds to the nearest value, so white (255, 255,
    // 255) stays 255.
    return static_cast<unsigned char>((299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000);
}

// Text alignment in the byte CCImage takes: vertical in the high nibble, horizontal in the low.
bool textAlignMask(const _ccFontDefinition& definition, unsigned char* mask)
{
    static const unsigned char kVerticalNibbles[] = {0x10, 0x30, 0x20};
    // The range check comes first because the vertical alignment indexes kVerticalNibbles.
    if (definition.m_vertAlignment < kCCVerticalTextAlignmentTop ||
        definition.m_vertAlignment > kCCVerticalTextAlignmentBottom) {
        return false;
    }
    // Right alignment, and any value that is neither left nor centre, gives 0x2; top with centre
    // gives 0x10 | 0x3 = 0x13.
    unsigned char horizontal = 0x2;
    if (definition.m_alignment == kCCTextAlignmentLeft) {
        horizontal = 0x1;
    } else if (definition.m_alignment == kCCTextAlignmentCenter) {
        horizontal = 0x3;
    }
    *mask = kVerticalNibbles[definition.m_vertAlignment] | horizontal;
    return true;
}

// The renderer's request for a text in a label's style; false for an alignment it does not know.
// The platform's text shadow has a fixed strength, so the opacity is not passed on.
bool textRequest(const char* text, const _ccFontDefinition& definition, TextRenderRequest& request)
{
    unsigned char alignMask = 0;
    if (!textAlignMask(definition, &alignMask)) {
        return false;
    }
    const _ccFontShadow& shadow = definition.m_shadow;
    const _ccFontStroke& stroke = definition.m_stroke;
    const ccColor3B& fill = definition.m_fontFillColor;
    request.text = text;
    // Dimensions are truncated to whole pixels.
    request.constraintWidth = static_cast<int>(definition.m_dimensions.width);
    request.constraintHeight = static_cast<int>(definition.m_dimensions.height);
    request.alignMask = alignMask;
    request.fontName = definition.m_fontName;
    request.fontSize = definition.m_fontSize;
    request.fill = {fill.r / 255.0f, fill.g / 255.0f, fill.b / 255.0f};
    request.shadow = shadow.m_shadowEnabled;
    // Shadow and stroke fields are written only when enabled, so a disabled effect leaves the
    // request's own values as they were.
    if (request.shadow) {
        request.shadowOffsetX = shadow.m_shadowOffset.width;
        request.shadowOffsetY = shadow.m_shadowOffset.height;
        request.shadowBlur = shadow.m_shadowBlur;
    }
    request.stroke = stroke.m_strokeEnabled;
    if (request.stroke) {
        request.strokeColor = {stroke.m_strokeColor.r / 255.0f, stroke.m_strokeColor.g / 255.0f,
                               stroke.m_strokeColor.b / 255.0f};
        request.strokeSize = stroke.m_strokeSize;
    }
    return true;
}

}  // namespace

std::vector<unsigned char> ccConvertImagePixels(const unsigned char* pixels, size_t pixelCount,
                                                bool imageHasAlpha, CCTexture2DPixelFormat format)
{
    std::vector<unsigned char> out;
    const size_t stride = imageHasAlpha ? 4 : 3;
    // Without alpha, only RGB565 gets converted; every other format returns empty and the caller
    // uploads the 3-byte pixels unchanged.
    if (!imageHasAlpha && format != kCCTexture2DPixelFormat_RGB565) {
        return out;
    }
    switch (format) {
        case kCCTexture2DPixelFormat_RGB565:
            out.resize(pixelCount * 2);
            for (size_t i = 0; i < pixelCount; ++i) {
                const unsigned char* p = pixels + stride * i;
                // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives (31 << 11) | (32 << 5) | 0 =
                // 0xFC00.
                putWord(
                    out, i,
                    static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3)));
            }
            break;
        case kCCTexture2DPixelFormat_RGBA4444:
            out.resize(pixelCount * 2);
            for (size_t i = 0; i < pixelCount; ++i) {
                // This case and the ones after it read 4 bytes per pixel, which is safe only
                // because the early return above lets only images with alpha reach them.
                const unsigned char* p = pixels + 4 * i;
                putWord(out, i,
                        static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) |
                                              ((p[2] >> 4) << 4) | (p[3] >> 4)));
            }
            break;
        case kCCTexture2DPixelFormat_RGB5A1:
            out.resize(pixelCount * 2);
            for (size_t i = 0; i < pixelCount; ++i) {
                const unsigned char* p = pixels + 4 * i;
                putWord(out, i,
                        static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) |
                                              ((p[2] >> 3) << 1) | (p[3] >> 7)));
            }
            break;
        case kCCTexture2DPixelFormat_A8:
            out.resize(pixelCount);
            for (size_t i = 0; i < pixelCount; ++i) {
                out[i] = pixels[4 * i + 3];
            }
            break;
        case kCCTexture2DPixelFormat_I8:
            out.resize(pixelCount);
            for (size_t i = 0; i < pixelCount; ++i) {
                out[i] = luminance(pixels + 4 * i);
            }
            break;
        case kCCTexture2DPixelFormat_AI88:
            out.resize(pixelCount * 2);
            for (size_t i = 0; i < pixelCount; ++i) {
                out[2 * i] = luminance(pixels + 4 * i);
                out[2 * i + 1] = pixels[4 * i + 3];
            }
            break;
        case kCCTexture2DPixelFormat_RGB888:
            out.resize(pixelCount * 3);
            for (size_t i = 0; i < pixelCount; ++i) {
                std::memcpy(out.data() + 3 * i, pixels + 4 * i, 3);
            }
            break;
        // RGBA8888, the compressed formats and unknown values come out empty.
        default:
            break;
    }
    return out;
}

CCTexture2D::CCTexture2D()
    : m_ePixelFormat(kCCTexture2DPixelFormat_Default),
      m_uPixelsWide(0),
      m_uPixelsHigh(0),
      m_uName(0),
      m_fMaxS(0),
      m_fMaxT(0),
      m_bHasPremultipliedAlpha(false),
      m_bHasMipmaps(false),
      m_pShaderProgram(nullptr)
{
}

CCTexture2D::~CCTexture2D()
{
    releaseIfSet(m_pShaderProgram);
    if (m_uName) {
        ccGLDeleteTexture(m_uName);
    }
}

CCSize CCTexture2D::getContentSize()
{
    // For example, 200 pixels at a scale factor of 2 give 100 points.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program)
{
    assignRetained(m_pShaderProgram, program);
}

unsigned int CCTexture2D::bitsPerPixelForFormat()
{
    return bitsPerPixelForFormat(m_ePixelFormat);
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format)
{
    return isKnownFormat(format) ? kUploadFormats[format].bitsPerPixel : kUnknownBitsPerPixel;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat,
                               unsigned int pixelsWide, unsigned int pixelsHigh,
                               const CCSize& contentSize)
{
    const size_t bitsPerPixel =
        pixelFormat == kCCTexture2DPixelFormat_RGB888 ? 24 : bitsPerPixelForFormat(pixelFormat);
    // RGB888 uploads 3 bytes per pixel, so it uses 24 here rather than the 32 the table reports.
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignmentFor(pixelsWide * bitsPerPixel / 8));

    // Re-initialising deletes the previous GL texture before making a new one.
    if (m_uName) {
        ccGLDeleteTexture(m_uName);
    }
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    // Linear filtering without mipmap modes, since this path uploads a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (isUploadable(pixelFormat)) {
        const UploadFormat& upload = kUploadFormats[pixelFormat];
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format),
                     static_cast<GLsizei>(pixelsWide), static_cast<GLsizei>(pixelsHigh), 0,
                     upload.format, upload.type, data);
    }

    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The share of the texture that the content covers: 100 pixels of content in a 128-wide
    // texture give 0.78125. A zero size gives 0 rather than dividing by zero.
    m_fMaxS = pixelsWide ? contentSize.width / pixelsWide : 0;
    m_fMaxT = pixelsHigh ? contentSize.height / pixelsHigh : 0;
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    // Replaces any program set before.
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
    return true;
}

bool CCTexture2D::initWithImage(CCImage* uiImage)
{
    if (!uiImage) {
        return false;
    }
    const unsigned int maxSize =
        static_cast<unsigned int>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    const unsigned int width = uiImage->getWidth();
    const unsigned int height = uiImage->getHeight();
    // An oversized image is refused here, before any GL call.
    if (width > maxSize || height > maxSize) {
        return false;
    }
    return initPremultipliedATextureWithImage(uiImage, width, height);
}

bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide,
                                                     unsigned int pixelsHigh)
{
    // The pixels come from the image: a larger size would read past its buffer.
    if (!image->getData() || pixelsWide > image->getWidth() || pixelsHigh > image->getHeight()) {
        return false;
    }
    const bool hasAlpha = image->hasAlpha();
    // Images with alpha take the process-wide default format. Images without alpha use RGB888 at 8
    // or more bits per component and RGB565 otherwise.
    CCTexture2DPixelFormat format = s_defaultAlphaPixelFormat;
    if (!hasAlpha) {
        format = image->getBitsPerComponent() >= 8 ? kCCTexture2DPixelFormat_RGB888
                                                   : kCCTexture2DPixelFormat_RGB565;
    }
    const std::vector<unsigned char> converted = ccConvertImagePixels(
        image->getData(), static_cast<size_t>(pixelsWide) * pixelsHigh, hasAlpha, format);
    // An empty conversion means the image's own bytes already have the upload layout.
    const void* pixels = converted.empty() ? image->getData() : converted.data();
    initWithData(pixels, format, pixelsWide, pixelsHigh,
                 CCSize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    // Must come after initWithData, which resets the flag to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::initWithString(const char* text, _ccFontDefinition* textDefinition)
{
    TextRenderRequest request;
    if (!text || !textDefinition || !textRequest(text, *textDefinition, request)) {
        return false;
    }
    CCImage* image = new CCImage();
    // initWithImage also applies the maximum-size check to the rendered text. The image is
    // released whether or not either step succeeds.
    const bool made = image->initWithText(request) && initWithImage(image);
    image->release();
    return made;
}

CCSize CCTexture2D::contentSizeForString(const char* text, const _ccFontDefinition& definition)
{
    TextRenderRequest request;
    size_t width = 0;
    size_t height = 0;
    const size_t maxSize =
        static_cast<size_t>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    // The same size limit as initWithImage, so a size is returned only for text that
    // initWithString could also turn into a texture.
    if (!text || !textRequest(text, definition, request) || !measureText(request, width, height) ||
        width > maxSize || height > maxSize) {
        return CCSizeZero;
    }
    return CCSize(static_cast<float>(width), static_cast<float>(height));
}

bool CCTexture2D::initWithPVRFile(const char* file)
{
    CCTexturePVR* pvr = new CCTexturePVR();
    // A loader that fails has released itself.
    if (!pvr->initWithContentsOfFile(file)) {
        return false;
    }
    // From here the texture uses the PVR loader's GL texture, and the loader is released at the
    // end.
    pvr->setRetainName(true);
    if (m_uName) {
        ccGLDeleteTexture(m_uName);
    }
    m_uName = pvr->getName();
    // The PVR data fills its whole texture, so the coordinate limits are 1.
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_bHasPremultipliedAlpha = PVRHaveAlphaPremultiplied_;
    m_ePixelFormat = pvr->getFormat();
    // Only more than one level counts as mipmaps, which setAliasTexParameters relies on.
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    return true;
}

bool CCTexture2D::initWithETCFile(const char*)
{
    return false;
}

void CCTexture2D::setAliasTexParameters()
{
    ccGLBindTexture2D(m_uName);
    // With mipmaps, the nearest-mipmap filter keeps sampling from the chain of levels, and without
    // them plain nearest filtering is used.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format)
{
    s_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat()
{
    return s_defaultAlphaPixelFormat;
}

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    PVRHaveAlphaPremultiplied_ = haveAlphaPremultiplied;
}

}  // namespace engine
