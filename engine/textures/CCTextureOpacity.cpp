/*
 * Tells whether a texture region is fully opaque. Formats without alpha answer true and formats a
 * framebuffer cannot hold answer false, without touching GL. The rest are attached to a temporary
 * framebuffer, and the clamped region is read back as RGBA bytes, each alpha of which must be 255.
 * The caller's framebuffer binding is restored afterwards.
 */
#include "engine/textures/CCTextureOpacity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

bool hasNoAlpha(CCTexture2DPixelFormat format)
{
    return format == kCCTexture2DPixelFormat_RGB888 || format == kCCTexture2DPixelFormat_RGB565 ||
           format == kCCTexture2DPixelFormat_I8;
}

// The formats a framebuffer can draw into, and so read back from.
bool canReadBack(CCTexture2DPixelFormat format)
{
    return format == kCCTexture2DPixelFormat_RGBA8888 ||
           format == kCCTexture2DPixelFormat_RGBA4444 || format == kCCTexture2DPixelFormat_RGB5A1;
}

bool alphaIsFull(GLuint name, GLint x, GLint y, GLsizei width, GLsizei height)
{
    GLint previous = 0;
    // Saved so that the caller's framebuffer is bound again once the read is done.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    // An incomplete framebuffer cannot be read, so it answers not opaque.
    bool opaque = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (opaque) {
        std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Starts at byte 3, the alpha of the first texel, and steps 4 per texel; the first alpha
        // below 255 ends the scan.
        for (size_t i = 3; i < texels.size() && opaque; i += 4) {
            opaque = texels[i] == 255;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return opaque;
}

}  // namespace

bool ccTextureRegionIsOpaque(CCTexture2D* texture, const CCRect& pixels)
{
    if (texture == nullptr) {
        return false;
    }
    if (hasNoAlpha(texture->getPixelFormat())) {
        return true;
    }
    if (!canReadBack(texture->getPixelFormat())) {
        return false;
    }
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    // Min edges round down and max edges round up, so partly covered texels count: x from 1.5 to
    // 3.2 in a 4-wide texture reads columns 1 to 3.
    const auto left = static_cast<GLint>(std::floor(std::clamp(pixels.getMinX(), 0.0f, wide)));
    const auto bottom = static_cast<GLint>(std::floor(std::clamp(pixels.getMinY(), 0.0f, high)));
    const auto right = static_cast<GLint>(std::ceil(std::clamp(pixels.getMaxX(), 0.0f, wide)));
    const auto top = static_cast<GLint>(std::ceil(std::clamp(pixels.getMaxY(), 0.0f, high)));
    // A region wholly outside the texture, or of no area, answers false.
    if (right <= left || top <= bottom) {
        return false;
    }
    // The framebuffer's rows are the texture's rows in upload order, so the region's y is the
    // texture's own.
    return alphaIsFull(texture->getName(), left, bottom, right - left, top - bottom);
}

}  // namespace engine
