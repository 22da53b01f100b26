// Sections, in order; each starts at a "// ---- " line:
//   Header layout, pixel format tables, byte and size helpers
//   Loading a file
//   Reading the levels of version 2 and version 3 files
//   Uploading to GL

#include "engine/textures/CCTexturePVR.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/CCConfiguration.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/zip_support/ZipUtils.h"

namespace engine {

// ---- Header layout, pixel format tables, byte and size helpers

namespace {

// The two PVR headers, 52 bytes each, of little-endian 32-bit words (offsets in bytes):
//
//   version 2                              version 3
//    0  header length (52)                  0  version 0x03525650 ("PVR" 3)
//    4  height                              4  flags; 2 = premultiplied alpha
//    8  width                               8  pixel format, 64 bits (see channels() below)
//   12  mipmap count, base level not in it 16  colour space
//   16  flags; low byte = pixel format     20  channel type
//   20  data length of all levels          24  height
//   24  bits per pixel                     28  width
//   28  red, 32 green, 36 blue mask        32  depth
//   40  alpha mask; non-zero = has alpha   36  surface count
//   44  tag "PVR!"                         40  face count
//   48  surface count                      44  mipmap count, base level included
//                                          48  metadata length
//
// Version 2 data follows the header; version 3 data follows the metadata. Either way it holds
// the levels one after another, largest first, each half the side of the one before.
constexpr size_t kHeaderLength = 52;
constexpr uint32_t kPVRv2Tag = 0x21525650;      // "PVR!"
constexpr uint32_t kPVRv3Version = 0x03525650;  // "PVR" 3
constexpr uint32_t kPVRv3PremultipliedFlag = 2;

enum FormatRecord {
    kBGRA8888,
    kRGBA8888,
    kRGBA4444,
    kRGBA5551,
    kRGB565,
    kRGB888,
    kA8,
    kI8,
    kAI88,
    kPVRTC2RGB,
    kPVRTC2RGBA,
    kPVRTC4RGB,
    kPVRTC4RGBA,
};

const ccPVRTexturePixelFormatInfo kFormatRecords[] = {
    {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kCCTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true,
     kCCTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kCCTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kCCTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kCCTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kCCTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true,
     kCCTexture2DPixelFormat_AI88},
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0, 2, true, false, kCCTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true, true, kCCTexture2DPixelFormat_PVRTC2},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0, 4, true, false, kCCTexture2DPixelFormat_PVRTC4},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true, true, kCCTexture2DPixelFormat_PVRTC4},
};

// Rows of the version tables that need PVRTC; without it only the rows before them are searched.
constexpr size_t kUncompressedRows = 9;

struct V2FormatEntry {
    uint32_t code;
    FormatRecord record;
};

const V2FormatEntry v2_pixel_formathash[] = {
    {0x1A, kBGRA8888}, {0x12, kRGBA8888},   {0x10, kRGBA4444},   {0x11, kRGBA5551},
    {0x13, kRGB565},   {0x15, kRGB888},     {0x1B, kA8},         {0x16, kI8},
    {0x17, kAI88},     {0x18, kPVRTC2RGBA}, {0x19, kPVRTC4RGBA},
};

// A version 3 pixel format: the channel names in the low four bytes and their bit counts in the
// high four, in the same order; the numbered (compressed) formats leave the high half 0.
constexpr uint64_t channels(const char* order, const uint8_t (&bits)[4])
{
    uint64_t value = 0;
    for (int i = 0; i < 4 && order[i] != '\0'; ++i) {
        value |= static_cast<uint64_t>(static_cast<uint8_t>(order[i])) << (8 * i);
        value |= static_cast<uint64_t>(bits[i]) << (32 + 8 * i);
    }
    return value;
}

struct V3FormatEntry {
    uint64_t pixelFormat;
    FormatRecord record;
};

const V3FormatEntry v3_pixel_formathash[] = {
    {channels("bgra", {8, 8, 8, 8}), kBGRA8888},
    {channels("rgba", {8, 8, 8, 8}), kRGBA8888},
    {channels("rgba", {4, 4, 4, 4}), kRGBA4444},
    {channels("rgba", {5, 5, 5, 1}), kRGBA5551},
    {channels("rgb", {5, 6, 5, 0}), kRGB565},
    {channels("rgb", {8, 8, 8, 0}), kRGB888},
    {channels("a", {8, 0, 0, 0}), kA8},
    {channels("l", {8, 0, 0, 0}), kI8},
    {channels("la", {8, 8, 0, 0}), kAI88},
    {0, kPVRTC2RGB},
    {1, kPVRTC2RGBA},
    {2, kPVRTC4RGB},
    {3, kPVRTC4RGBA},
};

uint32_t read32(const unsigned char* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint64_t read64(const unsigned char* at)
{
    return static_cast<uint64_t>(read32(at)) | static_cast<uint64_t>(read32(at + 4)) << 32;
}

size_t searchedRows(size_t allRows)
{
    return CCConfiguration::sharedConfiguration()->supportsPVRTC() ? allRows : kUncompressedRows;
}

template <typename Entry, typename Key, size_t N>
const ccPVRTexturePixelFormatInfo* findRecord(const Entry (&table)[N], Key key, Key Entry::*field)
{
    const size_t rows = searchedRows(N);
    for (size_t i = 0; i < rows; ++i) {
        if (table[i].*field == key) {
            return &kFormatRecords[table[i].record];
        }
    }
    return nullptr;
}

// Level sizes come from untrusted sides: a product that does not fit saturates, so that it can
// never pass for a small level.
uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

uint32_t halved(uint32_t side)
{
    return std::max(side >> 1, 1u);
}

// Bytes a level takes in the file: PVRTC counts 8 x 4 (2-bit) or 4 x 4 (4-bit) pixel blocks,
// other formats single pixels, and a level is never fewer than 2 x 2 blocks.
uint64_t fileLevelBytes(const ccPVRTexturePixelFormatInfo& info, uint32_t width, uint32_t height)
{
    uint64_t pixelsPerBlock = 1;
    uint64_t widthBlocks = width;
    uint64_t heightBlocks = height;
    if (info.compressed && info.bpp == 2) {
        pixelsPerBlock = 8 * 4;
        widthBlocks = width / 8;
        heightBlocks = height / 4;
    } else if (info.compressed) {
        pixelsPerBlock = 4 * 4;
        widthBlocks = width / 4;
        heightBlocks = height / 4;
    }
    widthBlocks = std::max<uint64_t>(widthBlocks, 2);
    heightBlocks = std::max<uint64_t>(heightBlocks, 2);
    return saturatingProduct(saturatingProduct(widthBlocks, heightBlocks),
                             pixelsPerBlock * info.bpp / 8);
}

// Bytes GL reads for the level: all of a compressed level, rows without padding otherwise.
uint64_t uploadBytes(const ccPVRTexturePixelFormatInfo& info, uint32_t width, uint32_t height)
{
    if (info.compressed) {
        return fileLevelBytes(info, width, height);
    }
    return saturatingProduct(static_cast<uint64_t>(width) * height, info.bpp) / 8;
}

// The loaded file, freed the way its reader allocated it.
class FileBytes {
public:
    explicit FileBytes(const char* path)
    {
        std::string lower(path);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(".ccz") != std::string::npos) {
            readInflated(ZipUtils::ccInflateCCZFile(path, &m_data));
        } else if (lower.find(".gz") != std::string::npos) {
            readInflated(ZipUtils::ccInflateGZipFile(path, &m_data));
        } else {
            unsigned long size = 0;
            m_data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
            m_length = m_data ? size : 0;
            m_fromMalloc = false;
        }
    }

    ~FileBytes()
    {
        if (m_fromMalloc) {
            free(m_data);
        } else {
            delete[] m_data;
        }
    }

    const unsigned char* data() const { return m_data; }
    size_t length() const { return m_length; }

private:
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    void readInflated(int length)
    {
        m_fromMalloc = true;
        m_length = length > 0 && m_data ? static_cast<size_t>(length) : 0;
    }

    unsigned char* m_data = nullptr;
    size_t m_length = 0;
    bool m_fromMalloc = true;
};

}  // namespace

// ---- Loading a file

CCTexturePVR::CCTexturePVR()
    : m_asMipmaps(),
      m_uNumberOfMipmaps(0),
      m_uWidth(0),
      m_uHeight(0),
      m_uName(0),
      m_bHasAlpha(false),
      m_bHasPremultipliedAlpha(false),
      m_bForcePremultipliedAlpha(false),
      m_bRetainName(false),
      m_eFormat(kCCTexture2DPixelFormat_RGBA8888),
      m_pPixelFormatInfo(nullptr)
{
}

CCTexturePVR::~CCTexturePVR()
{
    if (m_uName != 0 && !m_bRetainName) {
        ccGLDeleteTexture(m_uName);
    }
}

bool CCTexturePVR::initWithContentsOfFile(const char* path)
{
    bool loaded = false;
    if (path) {
        FileBytes file(path);
        if (file.length() >= kHeaderLength) {
            loaded = (unpackPVRv2Data(file.data(), file.length()) ||
                      unpackPVRv3Data(file.data(), file.length())) &&
                     createGLTexture();
        }
        // The level addresses pointed into the file, which is gone now.
        for (ccPVRMipmap& mipmap : m_asMipmaps) {
            mipmap.address = nullptr;
        }
    }
    if (!loaded) {
        release();
    }
    return loaded;
}

void CCTexturePVR::resetState()
{
    m_uNumberOfMipmaps = 0;
    m_uWidth = 0;
    m_uHeight = 0;
    m_pPixelFormatInfo = nullptr;
    m_bHasAlpha = false;
    m_bHasPremultipliedAlpha = false;
    m_bForcePremultipliedAlpha = false;
    m_bRetainName = false;
}

// ---- Reading the levels of version 2 and version 3 files

bool CCTexturePVR::addLevel(const unsigned char* address, uint64_t available, uint32_t width,
                            uint32_t height, uint64_t* levelSize)
{
    if (m_uNumberOfMipmaps == CC_PVRMIPMAP_MAX) {
        return false;
    }
    if (m_pPixelFormatInfo == &kFormatRecords[kBGRA8888] &&
        !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
        return false;
    }
    const uint64_t length = std::min(fileLevelBytes(*m_pPixelFormatInfo, width, height), available);
    // A level cut short by the end of the data would make GL read past it.
    if (length < uploadBytes(*m_pPixelFormatInfo, width, height)) {
        return false;
    }
    m_asMipmaps[m_uNumberOfMipmaps].address = address;
    m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(length);
    ++m_uNumberOfMipmaps;
    *levelSize = length;
    return true;
}

bool CCTexturePVR::unpackPVRv2Data(const unsigned char* data, size_t length)
{
    resetState();
    if (length < kHeaderLength || read32(data + 44) != kPVRv2Tag) {
        return false;
    }
    const uint32_t height = read32(data + 4);
    const uint32_t width = read32(data + 8);
    if (!CCConfiguration::sharedConfiguration()->supportsNPOT() &&
        (width != ccNextPOT(width) || height != ccNextPOT(height))) {
        return false;
    }
    m_pPixelFormatInfo =
        findRecord(v2_pixel_formathash, read32(data + 16) & 0xFF, &V2FormatEntry::code);
    if (!m_pPixelFormatInfo) {
        return false;
    }
    m_uWidth = width;
    m_uHeight = height;
    m_eFormat = m_pPixelFormatInfo->ccPixelFormat;
    m_bHasAlpha = read32(data + 40) != 0;

    // The header's data length counts only as far as the data goes.
    const uint64_t dataLength = std::min<uint64_t>(read32(data + 20), length - kHeaderLength);
    uint64_t offset = 0;
    uint32_t levelWidth = width;
    uint32_t levelHeight = height;
    while (offset < dataLength) {
        uint64_t levelSize = 0;
        if (!addLevel(data + kHeaderLength + offset, dataLength - offset, levelWidth, levelHeight,
                      &levelSize)) {
            return false;
        }
        offset += levelSize;
        levelWidth = halved(levelWidth);
        levelHeight = halved(levelHeight);
    }
    return true;
}

bool CCTexturePVR::unpackPVRv3Data(const unsigned char* data, size_t length)
{
    resetState();
    if (length < kHeaderLength || read32(data) != kPVRv3Version) {
        return false;
    }
    m_pPixelFormatInfo =
        findRecord(v3_pixel_formathash, read64(data + 8), &V3FormatEntry::pixelFormat);
    if (!m_pPixelFormatInfo) {
        return false;
    }
    m_eFormat = m_pPixelFormatInfo->ccPixelFormat;
    m_bHasAlpha = m_pPixelFormatInfo->alpha;
    m_bForcePremultipliedAlpha = true;
    m_bHasPremultipliedAlpha = (read32(data + 4) & kPVRv3PremultipliedFlag) != 0;
    m_uHeight = read32(data + 24);
    m_uWidth = read32(data + 28);

    const uint32_t levels = read32(data + 44);
    const uint64_t metadataLength = read32(data + 48);
    if (levels > CC_PVRMIPMAP_MAX || metadataLength > length - kHeaderLength) {
        return false;
    }
    uint64_t offset = kHeaderLength + metadataLength;
    uint32_t levelWidth = m_uWidth;
    uint32_t levelHeight = m_uHeight;
    for (uint32_t level = 0; level < levels; ++level) {
        uint64_t levelSize = 0;
        if (!addLevel(data + offset, length - offset, levelWidth, levelHeight, &levelSize)) {
            return false;
        }
        offset += levelSize;
        levelWidth = halved(levelWidth);
        levelHeight = halved(levelHeight);
    }
    return true;
}

// ---- Uploading to GL

bool CCTexturePVR::createGLTexture()
{
    if (m_uNumberOfMipmaps > 0) {
        if (m_uName != 0) {
            ccGLDeleteTexture(m_uName);
        }
        // Rows of PVR levels are never padded.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(1, &m_uName);
        ccGLBindTexture2D(m_uName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const bool pvrtcSupported = CCConfiguration::sharedConfiguration()->supportsPVRTC();
    const ccPVRTexturePixelFormatInfo& info = *m_pPixelFormatInfo;
    uint32_t width = m_uWidth;
    uint32_t height = m_uHeight;
    for (unsigned int level = 0; level < m_uNumberOfMipmaps; ++level) {
        const ccPVRMipmap& mipmap = m_asMipmaps[level];
        if (info.compressed && !pvrtcSupported) {
            return false;
        }
        if (info.compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), info.internalFormat,
                                   static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                                   static_cast<GLsizei>(mipmap.len), mipmap.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level),
                         static_cast<GLint>(info.internalFormat), static_cast<GLsizei>(width),
                         static_cast<GLsizei>(height), 0, info.format, info.type, mipmap.address);
        }
        if (glGetError() != GL_NO_ERROR) {
            return false;
        }
        width = halved(width);
        height = halved(height);
    }
    return true;
}

}  // namespace engine
