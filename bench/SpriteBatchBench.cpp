// N sprites drawn off screen through a sprite batch node, beside a plain GLES 2 program that draws
// the same N quads from one buffer with one call. Each frame ends with glFinish, so the times
// include the GPU's work. The counters give both frame times and their ratio (batch / plain).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/CCConfiguration.h"
#include "engine/CCDirector.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteBatchNode.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/support/OffscreenGL.h"

namespace {

const int kSurfaceSide = 256;
const float kSpriteSide = 16;

bool makeContext()
{
    static const bool made = [] {
        if (testing_support::OffscreenGL::shared(kSurfaceSide, kSurfaceSide) == nullptr) {
            return false;
        }
        engine::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        return true;
    }();
    return made;
}

// One unit per pixel, origin bottom left; column-major, as GL takes it.
void pixelProjection(float matrix[16])
{
    for (int i = 0; i < 16; ++i) {
        matrix[i] = 0;
    }
    matrix[0] = 2.0f / kSurfaceSide;
    matrix[5] = 2.0f / kSurfaceSide;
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
    std::vector<unsigned char> pixels(16 * 16 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const size_t texel = i / 4;
        const bool dark = ((texel % 16) / 4 + (texel / 16) / 4) % 2 == 0;
        pixels[i] = dark ? 40 : 220;
        pixels[i + 1] = 120;
        pixels[i + 2] = dark ? 220 : 40;
        pixels[i + 3] = 255;
    }
    engine::CCImage* image = new engine::CCImage();
    image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                             engine::CCImage::kFmtRawData, 16, 16, 8);
    engine::CCTexture2D* texture =
        engine::CCTextureCache::sharedTextureCache()->addUIImage(image, "bench-checker");
    image->release();
    return texture;
}

const char* const kPlainVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPlainFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The same quads in one static vertex buffer with one index buffer, drawn by a program of its
// own in one call.
class PlainQuads {
public:
    explicit PlainQuads(const engine::ccV3F_C4B_T2F_Quad* quads, unsigned int count)
        : m_count(count)
    {
        m_program = glCreateProgram();
        const GLuint vertex = compile(GL_VERTEX_SHADER, kPlainVertexShader);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, kPlainFragmentShader);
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
        std::vector<GLushort> indices(static_cast<size_t>(count) * 6);
        engine::ccWriteQuadIndices(indices.data(), count);
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(engine::ccV3F_C4B_T2F_Quad) * count, quads,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    PlainQuads(const PlainQuads&) = delete;
    PlainQuads& operator=(const PlainQuads&) = delete;

    ~PlainQuads()
    {
        glDeleteBuffers(2, m_buffers);
        engine::ccGLUseProgram(0);
        glDeleteProgram(m_program);
    }

    void upload(const engine::ccV3F_C4B_T2F_Quad* quads)
    {
        engine::ccGLBindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(engine::ccV3F_C4B_T2F_Quad) * m_count, quads,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // Program, blending, texture and attribute arrays go through the engine's state cache so
    // that the engine's own draws that follow find GL as the cache believes it is.
    void draw(GLuint texture)
    {
        engine::ccGLUseProgram(m_program);
        float projection[16];
        pixelProjection(projection);
        glUniformMatrix4fv(m_mvp, 1, GL_FALSE, projection);
        engine::ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        engine::ccGLBindTexture2D(texture);
        engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        const GLsizei stride = sizeof(engine::ccV3F_C4B_T2F);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_count * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

private:
    unsigned int m_count;
    GLuint m_program = 0;
    GLint m_mvp = -1;
    GLuint m_buffers[2] = {0, 0};
};

double secondsOf(const std::chrono::steady_clock::duration& duration)
{
    return std::chrono::duration<double>(duration).count();
}

template <typename Draw>
double timedFrame(Draw draw)
{
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    return secondsOf(std::chrono::steady_clock::now() - start);
}

// Argument 0: sprites; argument 1: 1 when every sprite moves each frame (every quad recomputed
// and uploaded; the plain program then uploads its buffer too).
void BM_SpriteBatchVsPlainQuads(benchmark::State& state)
{
    if (!makeContext()) {
        state.SkipWithError("no off-screen GLES 2 context");
        return;
    }
    const auto count = static_cast<unsigned int>(state.range(0));
    const bool moving = state.range(1) != 0;
    engine::CCDirector::sharedDirector();
    engine::CCPoolManager::sharedPoolManager()->push();
    engine::ccGLInvalidateStateCache();
    loadEngineProjection();

    engine::CCTexture2D* texture = checkerTexture();
    engine::CCSpriteBatchNode* batch = engine::CCSpriteBatchNode::createWithTexture(texture, count);
    batch->retain();
    unsigned int seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % kSurfaceSide);
    };
    std::vector<engine::CCSprite*> sprites;
    for (unsigned int i = 0; i < count; ++i) {
        engine::CCSprite* sprite = engine::CCSprite::createWithTexture(texture);
        sprite->setScale(kSpriteSide / 16);
        sprite->setPosition(engine::CCPoint(next(), next()));
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    batch->visit();  // every quad in its place before the plain program copies them
    PlainQuads plain(batch->getTextureAtlas()->getQuads(), count);
    // One untimed frame each: the driver finishes compiling its shaders on the first draw.
    timedFrame([&] { plain.draw(texture->getName()); });
    timedFrame([batch] { batch->visit(); });

    double batchSeconds = 0;
    double plainSeconds = 0;
    float step = 0;
    for (auto _ : state) {
        if (moving) {
            step = step > 0 ? -1.0f : 1.0f;
            for (engine::CCSprite* sprite : sprites) {
                const engine::CCPoint& p = sprite->getPosition();
                sprite->setPosition(engine::CCPoint(p.x + step, p.y));
            }
        }
        batchSeconds += timedFrame([batch] { batch->visit(); });
        plainSeconds += timedFrame([&] {
            if (moving) {
                plain.upload(batch->getTextureAtlas()->getQuads());
            }
            plain.draw(texture->getName());
        });
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["batch_frame_us"] = batchSeconds / frames * 1e6;
    state.counters["plain_frame_us"] = plainSeconds / frames * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? batchSeconds / plainSeconds : 0;

    batch->release();
    engine::CCPoolManager::sharedPoolManager()->pop();
    engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
}

BENCHMARK(BM_SpriteBatchVsPlainQuads)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
