// N sprites drawn off screen by the engine, beside a bare GLES 2 program that draws the same N
// quads from one buffer with one call. Two ways for the engine: through a sprite batch node, and
// as loose sprites (children of a plain node, each drawing itself). Every frame of both sides
// ends with glFinish, so the renderer cannot queue frames and hide what the CPU spent; each frame
// is timed on the wall clock and on the main thread's CPU clock. The counters give the medians of
// both sides and their ratios (engine / bare).
//
// Before timing, one frame of each side is read back and compared, so that both sides are known
// to draw the same picture.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/support/OffscreenGL.h"

namespace {

const int kSurfaceWidth = 640;
const int kSurfaceHeight = 960;
const int kSpriteSide = 32;

testing_support::OffscreenGL* context()
{
    static testing_support::OffscreenGL* const gl = [] {
        testing_support::OffscreenGL* made =
            testing_support::OffscreenGL::shared(kSurfaceWidth, kSurfaceHeight);
        if (made) {
            engine::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        }
        return made;
    }();
    return gl;
}

// One unit per pixel, origin bottom left; column-major, as GL takes it.
void pixelProjection(float matrix[16])
{
    std::fill(matrix, matrix + 16, 0.0f);
    matrix[0] = 2.0f / kSurfaceWidth;
    matrix[5] = 2.0f / kSurfaceHeight;
    matrix[10] = -1;
    matrix[12] = -1;
    matrix[13] = -1;
    matrix[15] = 1;
}

void loadEngineProjection()
{
    kmMat4 projection;
    pixelProjection(projection.mat);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmGLMultMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

engine::CCTexture2D* checkerTexture()
{
    const int side = kSpriteSide;
    std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const size_t texel = i / 4;
        const bool dark = ((texel % side) / 8 + (texel / side) / 8) % 2 == 0;
        pixels[i] = dark ? 40 : 220;
        pixels[i + 1] = 120;
        pixels[i + 2] = dark ? 220 : 40;
        pixels[i + 3] = 200;
    }
    engine::CCImage* image = new engine::CCImage();
    image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                             engine::CCImage::kFmtRawData, side, side, 8);
    engine::CCTexture2D* texture =
        engine::CCTextureCache::sharedTextureCache()->addUIImage(image, "bench-checker");
    image->release();
    texture->setAliasTexParameters();
    return texture;
}

// Sprite centres on whole pixels, the same for every run.
std::vector<engine::CCPoint> spritePositions(unsigned int count)
{
    std::vector<engine::CCPoint> positions;
    unsigned int seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % static_cast<unsigned int>(range));
    };
    for (unsigned int i = 0; i < count; ++i) {
        const float x = next(kSurfaceWidth);
        positions.emplace_back(x, next(kSurfaceHeight));
    }
    return positions;
}

// The quad a centred, unscaled, whole-texture sprite shows at the position, worked out by hand.
engine::ccV3F_C4B_T2F_Quad quadAt(const engine::CCPoint& centre)
{
    const float half = kSpriteSide / 2.0f;
    const float x1 = centre.x - half;
    const float y1 = centre.y - half;
    const float x2 = centre.x + half;
    const float y2 = centre.y + half;
    const engine::ccColor4B white = {255, 255, 255, 255};
    engine::ccV3F_C4B_T2F_Quad quad;
    quad.bl = {{x1, y1, 0}, white, {0, 1}};
    quad.br = {{x2, y1, 0}, white, {1, 1}};
    quad.tl = {{x1, y2, 0}, white, {0, 0}};
    quad.tr = {{x2, y2, 0}, white, {1, 0}};
    return quad;
}

const char* const kBareVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kBareFragmentShader = R"(
precision lowp float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The same quads in one vertex buffer with one index buffer, drawn by a program of its own in
// one call; moving quads are shifted in its own array and re-sent in place.
class BareQuads {
public:
    explicit BareQuads(const std::vector<engine::ccV3F_C4B_T2F_Quad>& quads) : m_quads(quads)
    {
        m_program = glCreateProgram();
        const GLuint vertex = compile(GL_VERTEX_SHADER, kBareVertexShader);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, kBareFragmentShader);
        glAttachShader(m_program, vertex);
        glAttachShader(m_program, fragment);
        glBindAttribLocation(m_program, 0, "a_position");
        glBindAttribLocation(m_program, 1, "a_color");
        glBindAttribLocation(m_program, 2, "a_texCoord");
        glLinkProgram(m_program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        m_mvp = glGetUniformLocation(m_program, "u_mvp");

        // Buffer bindings would otherwise land in the vertex array object the engine left bound.
        engine::ccGLBindVAO(0);
        const auto count = static_cast<unsigned int>(quads.size());
        std::vector<GLushort> indices(static_cast<size_t>(count) * 6);
        engine::ccWriteQuadIndices(indices.data(), count);
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, bytes(), m_quads.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    BareQuads(const BareQuads&) = delete;
    BareQuads& operator=(const BareQuads&) = delete;

    ~BareQuads()
    {
        glDeleteBuffers(2, m_buffers);
        engine::ccGLUseProgram(0);
        glDeleteProgram(m_program);
    }

    void move(float dx)
    {
        for (engine::ccV3F_C4B_T2F_Quad& quad : m_quads) {
            quad.bl.vertices.x += dx;
            quad.br.vertices.x += dx;
            quad.tl.vertices.x += dx;
            quad.tr.vertices.x += dx;
        }
        engine::ccGLBindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(), m_quads.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // Program, blending, texture and attribute arrays go through the engine's state cache so
    // that the engine's own draws that follow find GL as the cache believes it is.
    void draw(GLuint texture, engine::ccBlendFunc blend)
    {
        engine::ccGLUseProgram(m_program);
        float projection[16];
        pixelProjection(projection);
        glUniformMatrix4fv(m_mvp, 1, GL_FALSE, projection);
        engine::ccGLBlendFunc(blend.src, blend.dst);
        engine::ccGLBindTexture2D(texture);
        engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        const GLsizei stride = sizeof(engine::ccV3F_C4B_T2F);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads.size() * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

private:
    static GLuint compile(GLenum type, const char* source)
    {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLsizeiptr bytes() const
    {
        return static_cast<GLsizeiptr>(m_quads.size() * sizeof(engine::ccV3F_C4B_T2F_Quad));
    }

    std::vector<engine::ccV3F_C4B_T2F_Quad> m_quads;
    GLuint m_program = 0;
    GLint m_mvp = -1;
    GLuint m_buffers[2] = {0, 0};
};

struct FrameTime {
    double wall = 0;
    double cpu = 0;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Out of line, so that a profiler can cut a run into frames at its calls (callgrind's
// --dump-before=*timedFrame*) and count each side's frame on its own.
template <typename Draw>
__attribute__((noinline)) FrameTime timedFrame(Draw draw)
{
    const double cpuStart = threadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    FrameTime time;
    time.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    time.cpu = threadCpuSeconds() - cpuStart;
    return time;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    return values[middle];
}

// Pixels whose channels differ by more than a rounding step; the two sides must agree.
size_t differingPixels(const std::vector<testing_support::Pixel>& a,
                       const std::vector<testing_support::Pixel>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const int dr = std::abs(a[i].r - b[i].r);
        const int dg = std::abs(a[i].g - b[i].g);
        const int db = std::abs(a[i].b - b[i].b);
        if (std::max({dr, dg, db}) > 2) {
            ++differing;
        }
    }
    return differing;
}

enum class Kind { Batch, Loose };

// Argument 0: sprites; argument 1: 1 when every sprite moves one pixel each frame (the engine
// recomputes every quad; the bare program shifts and re-sends its buffer).
void runEngineBesideBare(benchmark::State& state, Kind kind)
{
    testing_support::OffscreenGL* gl = context();
    if (!gl) {
        state.SkipWithError("no off-screen GLES 2 context");
        return;
    }
    const auto count = static_cast<unsigned int>(state.range(0));
    const bool moving = state.range(1) != 0;
    engine::CCDirector::sharedDirector();
    engine::CCPoolManager::sharedPoolManager()->push();
    engine::ccGLInvalidateStateCache();
    glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
    glClearColor(0, 0, 0, 1);
    loadEngineProjection();

    engine::CCTexture2D* texture = checkerTexture();
    engine::CCNode* parent = kind == Kind::Batch
                                 ? engine::CCSpriteBatchNode::createWithTexture(texture, count)
                                 : engine::CCNode::create();
    parent->retain();
    const std::vector<engine::CCPoint> positions = spritePositions(count);
    std::vector<engine::CCSprite*> sprites;
    std::vector<engine::ccV3F_C4B_T2F_Quad> quads;
    for (const engine::CCPoint& position : positions) {
        engine::CCSprite* sprite = engine::CCSprite::createWithTexture(texture);
        sprite->setPosition(position);
        parent->addChild(sprite);
        sprites.push_back(sprite);
        quads.push_back(quadAt(position));
    }
    const engine::ccBlendFunc blend = sprites.front()->getBlendFunc();
    BareQuads bare(quads);

    // One untimed frame each, read back: the driver finishes compiling its shaders on the first
    // draw, and the pictures must match.
    timedFrame([parent] { parent->visit(); });
    const std::vector<testing_support::Pixel> engineFrame = gl->readFrame();
    timedFrame([&] { bare.draw(texture->getName(), blend); });
    const std::vector<testing_support::Pixel> bareFrame = gl->readFrame();
    const size_t differing = differingPixels(engineFrame, bareFrame);

    std::vector<double> engineWall, engineCpu, bareWall, bareCpu;
    float step = 0;
    if (differing > engineFrame.size() / 1000) {
        state.SkipWithError("the engine and the bare program drew different pictures");
    } else {
        for (auto _ : state) {
            if (moving) {
                step = step > 0 ? -1.0f : 1.0f;
            }
            const FrameTime ours = timedFrame([&] {
                if (moving) {
                    for (engine::CCSprite* sprite : sprites) {
                        const engine::CCPoint& p = sprite->getPosition();
                        sprite->setPosition(engine::CCPoint(p.x + step, p.y));
                    }
                }
                parent->visit();
            });
            const FrameTime theirs = timedFrame([&] {
                if (moving) {
                    bare.move(step);
                }
                bare.draw(texture->getName(), blend);
            });
            engineWall.push_back(ours.wall);
            engineCpu.push_back(ours.cpu);
            bareWall.push_back(theirs.wall);
            bareCpu.push_back(theirs.cpu);
        }
    }
    const double ourWall = median(engineWall);
    const double bareWallMedian = median(bareWall);
    const double ourCpu = median(engineCpu);
    const double bareCpuMedian = median(bareCpu);
    state.counters["engine_ms"] = ourWall * 1e3;
    state.counters["bare_ms"] = bareWallMedian * 1e3;
    state.counters["ratio"] = bareWallMedian > 0 ? ourWall / bareWallMedian : 0;
    state.counters["engine_cpu_ms"] = ourCpu * 1e3;
    state.counters["bare_cpu_ms"] = bareCpuMedian * 1e3;
    state.counters["cpu_ratio"] = bareCpuMedian > 0 ? ourCpu / bareCpuMedian : 0;

    parent->release();
    engine::CCPoolManager::sharedPoolManager()->pop();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
}

void BM_SpriteBatchBesideBare(benchmark::State& state)
{
    runEngineBesideBare(state, Kind::Batch);
}

void BM_LooseSpritesBesideBare(benchmark::State& state)
{
    runEngineBesideBare(state, Kind::Loose);
}

BENCHMARK(BM_SpriteBatchBesideBare)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LooseSpritesBesideBare)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
