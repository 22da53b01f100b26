#ifndef ENGINE_PLATFORM_CCIMAGE_H
#define ENGINE_PLATFORM_CCIMAGE_H

#include <cstddef>

#include "engine/cocoa/CCObject.h"

namespace engine {

struct TextRenderRequest;

// A decoded bitmap: 8-bit red, green, blue and alpha per pixel, top row first. Made from a
// PNG, JPEG, TIFF or WebP file, from raw RGBA pixels, or by rasterising text.
class CCImage : public CCObject {
public:
    enum EImageFormat { kFmtJpg = 0, kFmtPng, kFmtTiff, kFmtWebp, kFmtRawData, kFmtUnKnown };

    // Low nibble horizontal (1 left, 2 right, 3 centre), high nibble vertical (1 top, 2 bottom,
    // 3 centre).
    enum ETextAlign {
        kAlignCenter = 0x33,
        kAlignTop = 0x13,
        kAlignTopRight = 0x12,
        kAlignRight = 0x32,
        kAlignBottomRight = 0x22,
        kAlignBottom = 0x23,
        kAlignBottomLeft = 0x21,
        kAlignLeft = 0x31,
        kAlignTopLeft = 0x11,
    };

    CCImage();
    ~CCImage() override;

    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    // For the texture loader thread: the path is absolute and nothing shared is touched.
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);
    // The file kind is recognised from the bytes, except for WebP and raw pixels, which the
    // format names. Raw pixels need width x height x 4 bytes.
    bool initWithImageData(const void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown,
                           int nWidth = 0, int nHeight = 0, int nBitsPerComponent = 8);
    // Colours are 0 to 1. A width or height of 0 leaves that direction unconstrained.
    bool initWithStringShadowStroke(const char* pText, int nWidth = 0, int nHeight = 0,
                                    ETextAlign eAlignMask = kAlignCenter,
                                    const char* pFontName = nullptr, int nSize = 0,
                                    float textTintR = 1, float textTintG = 1, float textTintB = 1,
                                    bool shadow = false, float shadowOffsetX = 0,
                                    float shadowOffsetY = 0, float shadowOpacity = 0,
                                    float shadowBlur = 0, bool stroke = false, float strokeR = 1,
                                    float strokeG = 1, float strokeB = 1, float strokeSize = 1);
    // The same, with the whole text style in one request.
    bool initWithText(const TextRenderRequest& request);

    virtual unsigned short getWidth() { return m_nWidth; }
    virtual unsigned short getHeight() { return m_nHeight; }
    virtual int getBitsPerComponent() { return m_nBitsPerComponent; }

    unsigned char* getData() { return m_pData; }
    size_t getDataLen() const { return static_cast<size_t>(m_nWidth) * m_nHeight * 4; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

    // Largest width or height a decoder accepts; larger headers are refused before any pixel
    // memory is allocated. It starts at the largest texture size common hardware takes; the
    // program lowers it to the GL implementation's maximum texture size once that is known.
    static void setMaxImageSide(unsigned int side);
    static unsigned int getMaxImageSide();
    static bool isAcceptableSize(size_t width, size_t height);

private:
    CCImage(const CCImage&) = delete;
    CCImage& operator=(const CCImage&) = delete;

    // Reads the file through the file utilities (which resolve a relative name) and decodes it.
    bool initWithFileAt(const char* path, EImageFormat imageType);
    bool initWithWebpData(const void* data, size_t length);
    bool initWithRawData(const void* data, size_t length, int width, int height,
                         int bitsPerComponent);
    bool initWithPlatformData(const void* data, size_t length);
    void adopt(unsigned char* pixels, size_t width, size_t height, bool hasAlpha,
               bool premultiplied);

    unsigned short m_nWidth;
    unsigned short m_nHeight;
    int m_nBitsPerComponent;
    unsigned char* m_pData;
    bool m_bHasAlpha;
    bool m_bPreMulti;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCIMAGE_H
