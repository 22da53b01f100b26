#ifndef ENGINE_TEXTURES_CCTEXTURE2D_H
#define ENGINE_TEXTURES_CCTEXTURE2D_H

#include <GLES2/gl2.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCGLProgram;
class CCImage;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,

    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

typedef enum {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter,
    kCCTextAlignmentRight,
} CCTextAlignment;

typedef enum {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom,
} CCVerticalTextAlignment;

struct _ccFontShadow {
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;  // pixels, y upwards
    float m_shadowBlur = 0;
    float m_shadowOpacity = 0;
};

struct _ccFontStroke {
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor{0, 0, 0};
    float m_strokeSize = 0;  // pixels
};

// The text style a label hands to CCTexture2D::initWithString; sizes in pixels.
struct _ccFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    CCTextAlignment m_alignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor{255, 255, 255};
    _ccFontShadow m_shadow;
    _ccFontStroke m_stroke;
};
typedef _ccFontDefinition ccFontDefinition;

// Set by CCTexture2D::PVRImagesHavePremultipliedAlpha; PVR textures take their flag from it.
extern bool PVRHaveAlphaPremultiplied_;

// Converts decoded image pixels (4 bytes R, G, B, A each, or 3 bytes R, G, B when the image has
// no alpha) into the layout a pixel format uploads; 16-bit formats give native 16-bit words.
// Components keep their high bits and are not rescaled. Empty when the pixels upload as they
// are (RGBA8888, RGB888 from an image without alpha, the compressed formats).
std::vector<unsigned char> ccConvertImagePixels(const unsigned char* pixels, size_t pixelCount,
                                                bool imageHasAlpha, CCTexture2DPixelFormat format);

// One GL texture with its pixel format, size, content area, alpha kind and shader program.
class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    virtual CCTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    virtual GLuint getName() { return m_uName; }
    virtual GLfloat getMaxS() { return m_fMaxS; }
    virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
    virtual GLfloat getMaxT() { return m_fMaxT; }
    virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
    // In points: the content size in pixels divided by the content scale factor.
    virtual CCSize getContentSize();
    virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);

    const CCSize& getContentSizeInPixels() { return m_tContentSize; }
    bool hasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() { return m_bHasMipmaps; }
    // For the texture's own format; -1 (all bits set) for any other value.
    unsigned int bitsPerPixelForFormat();
    static unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);

    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // False for a null image or one larger than the GL implementation's maximum texture size.
    bool initWithImage(CCImage* uiImage);
    bool initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide,
                                            unsigned int pixelsHigh);
    bool initWithString(const char* text, _ccFontDefinition* textDefinition);
    // The content size initWithString would give this text, found without drawing it: zero
    // where it would fail.
    static CCSize contentSizeForString(const char* text, const _ccFontDefinition& definition);
    // Adopts the GL texture of a PVR file with all its levels; no shader program is set, and the
    // premultiplied flag follows PVRImagesHavePremultipliedAlpha, not the file.
    bool initWithPVRFile(const char* file);
    // This platform has no ETC loader.
    bool initWithETCFile(const char* file);

    void setAliasTexParameters();

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

private:
    CCTexture2D(const CCTexture2D&) = delete;
    CCTexture2D& operator=(const CCTexture2D&) = delete;

    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    GLuint m_uName;
    GLfloat m_fMaxS;
    GLfloat m_fMaxT;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bHasMipmaps;
    CCGLProgram* m_pShaderProgram;
};

}  // namespace engine

#endif  // ENGINE_TEXTURES_CCTEXTURE2D_H
