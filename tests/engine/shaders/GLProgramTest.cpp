/*
 * Checks CCGLProgram against the live off-screen GL ES 2 context that the GLTest fixture sets up.
 * It covers the built-in matrix, time and random uniforms the program sends, its per-program cache
 * of uniform values, link failure, and what deleting a current program does to the shared GL state
 * cache. Most tests read uniforms straight back with glGetUniformfv and compare them with the kmGL
 * stacks or the director. Others write a uniform behind the program's back and check whether a
 * later send overwrote it. Programs either come from the shared shader cache, which TearDown
 * purges, or are built here and released at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/CCDirector.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "tests/engine/shaders/GLTestSupport.h"

using engine::CCGLProgram;
using engine::CCShaderCache;
using engine_gl_test::GLTest;

namespace {

// The value CC_MVPMatrix should hold: projection times modelview, in that order, taken from the
// current tops of the kmGL stacks.
kmMat4 currentMVP()
{
    kmMat4 p;
    kmMat4 mv;
    kmMat4 mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &p);
    kmGLGetMatrix(KM_GL_MODELVIEW, &mv);
    kmMat4Multiply(&mvp, &p, &mv);
    return mvp;
}

// Reads all 16 floats of a mat4 uniform back from GL, using the program's own name lookup for the
// location; the program must be linked.
kmMat4 uniformMatrix(const CCGLProgram* program, const char* name)
{
    kmMat4 value;
    glGetUniformfv(program->getProgram(), program->getUniformLocationForName(name), value.mat);
    return value;
}

// Compares element by element so that a failure names the element; EXPECT_FLOAT_EQ allows a few
// units in the last place rather than demanding exact equality.
void expectMatrixEq(const kmMat4& actual, const kmMat4& expected)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(actual.mat[i], expected.mat[i]) << "element " << i;
    }
}

// A value unlike the fixture's pixel projection, so finding it after a send shows that the send
// was skipped.
const kmMat4 kSentinel = {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}};

class GLProgramTest : public GLTest {
protected:
    // Programs from the shared cache belong to it, so tests here never release them.
    CCGLProgram* cached(const char* key)
    {
        return CCShaderCache::sharedShaderCache()->programForKey(key);
    }
};

TEST_F(GLProgramTest, UnchangedMatricesAreNotSentAgainButChangedOnesAre)
{
    CCGLProgram* program = cached("ShaderPosition_uColor");
    program->use();
    program->setUniformsForBuiltins();
    // The first send after use must reach GL, so the read-back equals the live MVP.
    expectMatrixEq(uniformMatrix(program, "CC_MVPMatrix"), currentMVP());

    // Written behind the cache's back: a second send of the same matrices would overwrite it.
    glUniformMatrix4fv(program->getUniformLocationForName("CC_MVPMatrix"), 1, GL_FALSE,
                       kSentinel.mat);
    program->setUniformsForBuiltins();
    expectMatrixEq(uniformMatrix(program, "CC_MVPMatrix"), kSentinel);

    // Changing the modelview top changes the MVP, so the next call must send again and replace the
    // sentinel.
    kmGLTranslatef(3, 4, 0);
    program->setUniformsForBuiltins();
    expectMatrixEq(uniformMatrix(program, "CC_MVPMatrix"), currentMVP());
}

TEST_F(GLProgramTest, EachProgramRemembersItsOwnUniforms)
{
    CCGLProgram* first = cached("ShaderPosition_uColor");
    CCGLProgram* second = cached("ShaderPositionColor");
    first->use();
    first->setUniformsForBuiltins();
    second->use();
    second->setUniformsForBuiltins();

    // Both programs already sent the old MVP. After the translate, each must compare against its
    // own last value; a shared remembered value would let the second's send convince the first it
    // was already up to date.
    kmGLTranslatef(5, 0, 0);
    second->use();
    second->setUniformsForBuiltins();
    first->use();
    first->setUniformsForBuiltins();
    expectMatrixEq(uniformMatrix(first, "CC_MVPMatrix"), currentMVP());
    expectMatrixEq(uniformMatrix(second, "CC_MVPMatrix"), currentMVP());
}

TEST_F(GLProgramTest, UniformCacheSendsOnlyNewValues)
{
    // updateUniformLocation is exercised on a bare CCGLProgram. Its result says whether the bytes
    // differ from what it remembers for that location.
    CCGLProgram program;
    const float one[4] = {1, 2, 3, 4};
    const float other[4] = {1, 2, 3, 5};
    const float two[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    struct Step {
        GLint location;
        const float* data;
        unsigned int bytes;
        bool send;
    };
    // Order matters, because each expectation depends on what earlier steps left remembered: the
    // sixth step returns false only because the fifth stored other at location 3.
    const Step steps[] = {
        {-1, one, sizeof one, false},  // a uniform the program lacks
        {3, one, sizeof one, true},    // first value
        {3, one, sizeof one, false},
        {4, one, sizeof one, true},  // another location has its own
                                     // entry
        {3, other, sizeof other, true},
        {3, other, sizeof other, false},
        {3, one, sizeof one, true},
        {3, two, sizeof two, true},  // a longer array at the same location
        {3, two, sizeof two, false},
        {3, one, sizeof one, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(program.updateUniformLocation(step.location, step.data, step.bytes), step.send)
            << "step " << index;
        ++index;
    }
}

TEST_F(GLProgramTest, TimeAndRandomUniformsFollowTheDirectorAndRand)
{
    static const char* vertex =
        "attribute vec4 a_position;\n"
        "varying vec4 v_mix;\n"
        "void main()\n"
        "{\n"
        "    v_mix = CC_Time + CC_SinTime + CC_CosTime + CC_Random01;\n"
        "    gl_Position = CC_MVPMatrix * a_position;\n"
        "}\n";
    static const char* fragment =
        "varying vec4 v_mix;\n"
        "void main() { gl_FragColor = v_mix; }\n";
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    for (int i = 0; i < 3; ++i) {
        director->drawScene();
    }
    // Three drawn frames make total frames times interval positive. The assert keeps a zero time
    // from turning every expected value trivially into zero.
    const float t =
        static_cast<float>(director->getTotalFrames() * director->getAnimationInterval());
    ASSERT_GT(t, 0.0f);

    CCGLProgram* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(vertex, fragment);
    program->addAttribute(engine::kCCAttributeNamePosition, engine::kCCVertexAttrib_Position);
    ASSERT_TRUE(program->link());
    program->updateUniforms();

    // Four values are drawn from a seeded rand, then the same seed is set again so the program's
    // draws start the same sequence. The expected CC_Random01 therefore assumes the program takes
    // four consecutive rand values and scales them the same way.
    std::srand(1234);
    float random[4];
    for (float& value : random) {
        value = static_cast<float>(std::rand()) / 2147483648.0f;
    }
    std::srand(1234);
    program->setUniformsForBuiltins();

    struct Expected {
        const char* name;
        float value[4];
    };
    // For example, t = 0.05 gives CC_Time (0.005, 0.05, 0.1, 0.2), and CC_SinTime starts with
    // (0.00625, 0.0125, 0.025).
    const Expected expected[] = {
        {"CC_Time", {t / 10, t, t * 2, t * 4}},
        {"CC_SinTime", {t / 8, t / 4, t / 2, std::sin(t)}},
        {"CC_CosTime", {t / 8, t / 4, t / 2, std::cos(t)}},
        {"CC_Random01", {random[0], random[1], random[2], random[3]}},
    };
    for (const Expected& e : expected) {
        float actual[4];
        glGetUniformfv(program->getProgram(), program->getUniformLocationForName(e.name), actual);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(actual[i], e.value[i]) << e.name << " component " << i;
        }
    }
    program->release();
    director->end();
    director->mainLoop();
}

TEST_F(GLProgramTest, LinkReportsAFailure)
{
    // The fragment stage reads a varying the vertex stage never declares.
    CCGLProgram* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(
        "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
        "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n");
    // A link failure is reported as false rather than stopping the process, unlike a compile
    // failure (see the death test below).
    EXPECT_FALSE(program->link());
    program->release();
}

TEST_F(GLProgramTest, DeletingTheCurrentProgramForgetsIt)
{
    CCGLProgram* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(
        "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
        "void main() { gl_FragColor = vec4(1.0); }\n");
    program->link();
    program->updateUniforms();
    // The GL name is saved before release, since the program object may be gone afterwards.
    const GLuint name = program->getProgram();
    program->release();
    // GL keeps a deleted program until it stops being current; after this the name is gone.
    glUseProgram(0);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A cache that still believed the name current would skip this request, and GL would not
    // get the chance to refuse it.
    engine::ccGLUseProgram(name);
    // GL ES reports GL_INVALID_VALUE for a name that is not a program object, so seeing it shows
    // the call was forwarded.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
}

using GLProgramDeathTest = GLProgramTest;

TEST_F(GLProgramDeathTest, ASourceThatDoesNotCompileStopsTheProcess)
{
    // The threadsafe style runs the death statement in a freshly started copy of the test binary
    // instead of forking this process with a GL context open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement fetches the shared context itself, so the compile happens against a real
    // context in the child. The expected text must appear in what the child writes to stderr.
    EXPECT_DEATH(
        {
            testing_support::OffscreenGL::shared();
            CCGLProgram program;
            program.initWithVertexShaderByteArray("void main() { this is not GLSL }\n", nullptr);
        },
        "shader does not compile");
}

}  // namespace
