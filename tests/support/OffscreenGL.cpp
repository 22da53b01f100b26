/*
 * Makes one hidden GLES 2 context through SDL's off-screen video driver and reads back what is
 * drawn on it. shared() builds it once in a function-local static. create() sets the context
 * attributes, makes the hidden window and the context, and records the size that readFrame and
 * saveFrame use. The readers work on whichever context is current. saveFrame turns the bottom-up
 * frame into a PNG. buildProgram compiles and links a shader pair for tests that draw their own
 * geometry.
 */
#include "tests/support/OffscreenGL.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/linux/CCGLSurface.h"

namespace testing_support {

std::string describe(const Pixel& pixel)
{
    // Four values of at most three digits each fit easily in 64 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "(%u, %u, %u, %u)", pixel.r, pixel.g, pixel.b, pixel.a);
    return text;
}

OffscreenGL* OffscreenGL::shared()
{
    // Defaults to a 64 x 64 surface.
    return shared(kDefaultWidth, kDefaultHeight);
}

OffscreenGL* OffscreenGL::shared(int width, int height)
{
    // Ended as the program exits, before the exit handlers the driver registered while the context
    // was made: the context and the display are closed while the driver's threads still run, so
    // that what they hold (frames being drawn, shaders queued for its cache) is finished and freed
    // by the driver, not dropped with the threads and left for the leak checker.
    static const std::unique_ptr<OffscreenGL> instance = [width, height] {
        std::unique_ptr<OffscreenGL> gl(new OffscreenGL());
        // On failure the static holds null for good: the initializer runs once, so every later
        // call returns null without trying again.
        if (!gl->create(width, height)) {
            gl.reset();
        }
        return gl;
    }();
    return instance.get();
}

OffscreenGL::~OffscreenGL()
{
    // Releases the context from the current thread before deleting it, then removes the window,
    // then ends the video subsystem. A failed create() leaves both handles null, so only the
    // subsystem is ended.
    auto* window = static_cast<SDL_Window*>(m_window);
    if (m_context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenGL::create(int width, int height)
{
    // Tests never open a window, whatever display the machine has.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "offscreen GL: SDL video: %s\n", SDL_GetError());
        return false;
    }
    // These attributes apply to the next context made, so they must come before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("tests", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "offscreen GL: window: %s\n", SDL_GetError());
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "offscreen GL: context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return false;
    }
    engine::CCGLSurface::keepGLDriverLoaded();
    // The members are set only after every step has succeeded, so an early return leaves them zero
    // and null.
    m_window = window;
    m_context = context;
    m_width = width;
    m_height = height;
    glViewport(0, 0, width, height);
    return true;
}

Pixel OffscreenGL::readPixel(int x, int y) const
{
    // Zeroed first, so a read that writes nothing returns (0, 0, 0, 0).
    Pixel pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::vector<Pixel> OffscreenGL::readFrame() const
{
    // The width is widened before the multiply; 320 x 480 gives 153600 pixels.
    std::vector<Pixel> pixels(static_cast<size_t>(m_width) * m_height);
    // With alignment 1, rows are packed with no padding, which matches the vector's layout. The
    // setting stays in effect for later reads.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string OffscreenGL::saveFrame(const std::string& name) const
{
    std::filesystem::path dir = RAVLIN_TEST_OUTPUT_DIR;
    // A failure to make the folders is not reported here; the PNG write then fails and the empty
    // path is returned.
    std::error_code error;
    // A name may hold folders ("playthrough/hub"), made as needed.
    std::filesystem::create_directories((dir / name).parent_path(), error);
    std::string path = (dir / (name + ".png")).string();

    std::vector<Pixel> pixels = readFrame();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride writes the bottom-up GL rows top row first.
    const int stride = -m_width * 4;
    // A 64-wide surface gives a stride of -256 bytes.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr)) {
        return {};
    }
    return path;
}

static GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // On failure the shader is deleted and 0 returned, and the log is cut at 1024 bytes.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader compile failed: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint buildProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // GL ignores deleting 0, so both can be deleted when only one compiled.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Must come before linking, or a_position would get whatever location the linker picks.
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    // After the link the shaders are only marked for deletion and are freed together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "program link failed: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace testing_support
