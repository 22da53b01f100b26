#ifndef ENGINE_TEXTURES_CCTEXTUREPVR_H
#define ENGINE_TEXTURES_CCTEXTUREPVR_H

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

#include "engine/cocoa/CCObject.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

// How one PVR pixel layout uploads to GL and which engine format it becomes.
struct ccPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    uint32_t bpp;
    bool compressed;
    bool alpha;
    CCTexture2DPixelFormat ccPixelFormat;
};

// One mipmap level inside the loaded file data.
struct ccPVRMipmap {
    const unsigned char* address;
    unsigned int len;
};

// The most levels a file may carry: enough for a 32768-pixel side.
const unsigned int CC_PVRMIPMAP_MAX = 16;

// Loads a PVR texture file (version 2 or 3, plain or inside a CCZ or gzip container) and creates
// its GL texture with every mipmap level. CCTexture2D adopts the texture and sets retain name, so
// that the loader's destruction keeps it.
class CCTexturePVR : public CCObject {
public:
    CCTexturePVR();
    ~CCTexturePVR() override;

    // On failure the loader releases itself (a loader made with one reference is gone) and the
    // result is false.
    bool initWithContentsOfFile(const char* path);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool isForcePremultipliedAlpha() const { return m_bForcePremultipliedAlpha; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
    bool isRetainName() const { return m_bRetainName; }
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

    // The level table as the last unpack left it. The addresses point into the file data, which
    // lives only during initWithContentsOfFile; the lengths stay meaningful.
    const ccPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }

    // Fill the level table from file bytes; exposed so that the unpacking can be checked without
    // GL. False when the bytes are not a usable file of that version.
    bool unpackPVRv2Data(const unsigned char* data, size_t length);
    bool unpackPVRv3Data(const unsigned char* data, size_t length);

private:
    CCTexturePVR(const CCTexturePVR&) = delete;
    CCTexturePVR& operator=(const CCTexturePVR&) = delete;

    void resetState();
    // Fills the level table from levels of the file's format starting at level 0's size; levels
    // run from the start of the area on, each cut to the bytes left in it. False when a level
    // would not hold what its upload reads or more than CC_PVRMIPMAP_MAX levels are needed.
    bool addLevel(const unsigned char* address, uint64_t available, uint32_t width, uint32_t height,
                  uint64_t* levelSize);
    bool createGLTexture();

    ccPVRMipmap m_asMipmaps[CC_PVRMIPMAP_MAX];
    unsigned int m_uNumberOfMipmaps;
    unsigned int m_uWidth;
    unsigned int m_uHeight;
    GLuint m_uName;
    bool m_bHasAlpha;
    bool m_bHasPremultipliedAlpha;
    bool m_bForcePremultipliedAlpha;
    bool m_bRetainName;
    CCTexture2DPixelFormat m_eFormat;
    const ccPVRTexturePixelFormatInfo* m_pPixelFormatInfo;
};

}  // namespace engine

#endif  // ENGINE_TEXTURES_CCTEXTUREPVR_H
