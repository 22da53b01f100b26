#pragma once

#include <string>
#include <vector>

namespace engine {
class CCGLSurface;
}

// The last frame the surface presented, kept for saving when the run ends (the surface itself
// closes with the run).
class FrameSnapshot {
public:
    // Receives the surface's frames from now on.
    void follow(engine::CCGLSurface& surface);
    // Writes the last frame as a PNG file, top row first; false (the reason on standard error)
    // when no frame was drawn or the file could not be written.
    bool save(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rgba;  // bottom row first, as GL reads it
};
