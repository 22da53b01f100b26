#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// One RGBA pixel as read back from the framebuffer.
struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

std::string describe(const Pixel& pixel);

// A GLES 2 context without any display, made once per test program through
// SDL's off-screen video driver (EGL pbuffer on Mesa) and kept current on the
// calling thread until the program ends, when it is closed.
class OffscreenGL {
public:
    static constexpr int kDefaultWidth = 64;
    static constexpr int kDefaultHeight = 64;

    // Creates the context on first use; later calls return the same one.
    // Returns null (and says why on stderr) when no context can be made.
    static OffscreenGL* shared();
    // The same, with a surface of the given size when this call makes it (benchmarks that draw
    // larger frames); a context made before keeps its size.
    static OffscreenGL* shared(int width, int height);

    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Reads one pixel; (0, 0) is the bottom-left corner, as GL counts.
    Pixel readPixel(int x, int y) const;
    // Reads the whole surface, bottom row first.
    std::vector<Pixel> readFrame() const;
    // Saves the surface as a PNG (top row first, as a person views it) under
    // the build folder's test-output directory; returns the path written, or
    // an empty string on failure.
    std::string saveFrame(const std::string& name) const;

private:
    OffscreenGL() = default;
    bool create(int width, int height);

    void* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Compiles and links a program from the two sources, binding attribute 0 to
// "a_position"; returns 0 and prints the log on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace testing_support
