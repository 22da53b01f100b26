/*
 * Keeps the latest frame the surface hands over and encodes it as PNG with libpng's simplified API
 * when asked to save.
 */
#include "proj.linux/FrameSnapshot.h"

#include <png.h>

#include <cstdio>

#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCGLSurface.h"

void FrameSnapshot::follow(engine::CCGLSurface& surface)
{
    // Each frame replaces the previous copy, so only the last one drawn remains.
    surface.setFrameReceiver([this](int width, int height, const std::vector<unsigned char>& rgba) {
        m_width = width;
        m_height = height;
        m_rgba = rgba;
    });
}

bool FrameSnapshot::save(const std::string& path) const
{
    if (m_rgba.empty()) {
        std::fprintf(stderr, "ravlin: no frame was drawn; nothing saved to %s\n", path.c_str());
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride writes the bottom-up rows top row first.
    const png_int_32 stride = -m_width * 4;
    png_alloc_size_t size = 0;
    std::string bytes;
    // The first call, with no buffer, only reports the size needed; the second encodes into a
    // buffer of that size, and a failure empties the bytes so no file is written.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), stride, nullptr)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, &bytes[0], &size, 0, m_rgba.data(), stride,
                                       nullptr)) {
            bytes.clear();
        }
        bytes.resize(size);
    }
    // The PNG is written atomically with mode 0644.
    if (bytes.empty() || !engine::ccWriteFileAtomically(path, bytes, 0644)) {
        std::fprintf(stderr, "ravlin: cannot write the last frame to %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "ravlin: last frame saved to %s\n", path.c_str());
    return true;
}
