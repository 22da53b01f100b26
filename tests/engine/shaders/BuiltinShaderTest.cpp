/*
 * Checks the built-in shader programs of CCShaderCache, using a GL context from the GLTest
 * fixture. Each of the ten keys must yield a linked program whose attributes sit at fixed
 * locations. Lookups return the same program each time, each program is built on first request,
 * and a purge rebuilds all of them. Each program's output is measured by drawing a full-surface
 * quad with drawQuad and reading back a pixel. drawQuad calls use and setUniformsForBuiltins
 * itself, so tests set any other uniform after their own use call and before drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "tests/engine/shaders/GLTestSupport.h"

using engine::CCGLProgram;
using engine::CCShaderCache;
using engine_gl_test::GLTest;
using testing_support::Pixel;

namespace {

// The ten keys the cache must provide; EachProgramIsCompiledWhenFirstAskedFor relies on the first
// and last entries.
const char* const kBuiltinKeys[] = {
    "ShaderPositionTextureColor",
    "ShaderPositionTextureColorAlphaTest",
    "ShaderPositionTextureGray",
    "ShaderPositionColor",
    "ShaderPositionTexture",
    "ShaderPositionTexture_uColor",
    "ShaderPositionTextureA8Color",
    "ShaderPosition_uColor",
    "ShaderPositionLengthTextureColor",
    "Shader_ControlSwitch",
};

struct Attribute {
    const char* name;
    GLint location;
};

// Attributes each program reads, by key; every one must sit at its fixed location.
const std::vector<Attribute> attributesOf(const std::string& key)
{
    // The fallback at the end covers the three-attribute programs: PositionTextureColor, its
    // AlphaTest variant, A8Color and ControlSwitch. The length program's coordinate attribute is
    // spelled a_texcoord.
    if (key == "ShaderPositionColor") {
        return {{"a_position", 0}, {"a_color", 1}};
    }
    if (key == "ShaderPositionTexture" || key == "ShaderPositionTexture_uColor") {
        return {{"a_position", 0}, {"a_texCoord", 2}};
    }
    if (key == "ShaderPosition_uColor") {
        return {{"a_position", 0}};
    }
    if (key == "ShaderPositionLengthTextureColor") {
        return {{"a_position", 0}, {"a_color", 1}, {"a_texcoord", 2}};
    }
    if (key == "ShaderPositionTextureGray") {
        // The grey program ignores the vertex colour, so GL may drop the attribute.
        return {{"a_position", 0}, {"a_texCoord", 2}};
    }
    return {{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}};
}

class BuiltinShaders : public GLTest {
protected:
    // Covers the whole surface through the program, with blending off so that the surface
    // holds exactly what the fragment stage wrote. Texture coordinates run from (s0, t0) at the
    // bottom left to (s1, t1) at the top right.
    void drawQuad(CCGLProgram* program, GLuint texture, Pixel vertexColor, float s0 = 0,
                  float t0 = 0, float s1 = 1, float t1 = 1)
    {
        const float w = static_cast<float>(gl->width());
        const float h = static_cast<float>(gl->height());
        // Triangle-strip order: bottom left, bottom right, top left, top right. texCoords follow
        // the same order, so (s0, t0) lands at the bottom left.
        const GLfloat positions[] = {0, 0, w, 0, 0, h, w, h};
        const GLfloat texCoords[] = {s0, t0, s1, t0, s0, t1, s1, t1};
        // Every vertex gets the same colour, so the interpolated vertex colour is the same for
        // every fragment.
        std::vector<Pixel> colors(4, vertexColor);

        program->use();
        program->setUniformsForBuiltins();
        // GL_ONE, GL_ZERO replaces the destination with the fragment's output, so the read-back
        // pixel is exactly what the program wrote.
        engine::ccGLBlendFunc(GL_ONE, GL_ZERO);
        engine::ccGLBindTexture2D(texture);
        // All three attribute arrays are enabled and fed even for programs that read only some of
        // them.
        engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_PosColorTex);
        glVertexAttribPointer(engine::kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0,
                              positions);
        // Colours go in as normalised unsigned bytes, so 128 reaches the shader as about 0.5.
        glVertexAttribPointer(engine::kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                              colors.data());
        glVertexAttribPointer(engine::kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0,
                              texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    CCGLProgram* program(const char* key)
    {
        return CCShaderCache::sharedShaderCache()->programForKey(key);
    }
};

TEST_F(BuiltinShaders, AllTenCompileLinkAndBindTheFixedAttributeLocations)
{
    for (const char* key : kBuiltinKeys) {
        SCOPED_TRACE(key);
        CCGLProgram* found = program(key);
        ASSERT_NE(found, nullptr);
        GLint linked = GL_FALSE;
        // Link status is asked of GL directly rather than trusting a non-null result from the
        // cache.
        glGetProgramiv(found->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        for (const Attribute& attribute : attributesOf(key)) {
            EXPECT_EQ(glGetAttribLocation(found->getProgram(), attribute.name), attribute.location)
                << attribute.name;
        }
    }
}

TEST_F(BuiltinShaders, KeysFindTheSameProgramEachTimeAndUnknownKeysNone)
{
    CCGLProgram* grey = program("ShaderPositionTextureGray");
    EXPECT_EQ(program("ShaderPositionTextureGray"), grey);
    EXPECT_NE(program("ShaderPositionTexture"), grey);
    // A near-miss spelling, an empty key and a null key all find nothing.
    EXPECT_EQ(program("ShaderPositionTextureGrey"), nullptr);
    EXPECT_EQ(program(""), nullptr);
    EXPECT_EQ(program(nullptr), nullptr);
}

// The software renderer takes milliseconds to compile a program, and a screen draws with a few
// of the ten: each is compiled when first asked for, so the last of the table asked for first
// gets the older GL name.
TEST_F(BuiltinShaders, EachProgramIsCompiledWhenFirstAskedFor)
{
    CCShaderCache::purgeSharedShaderCache();
    // Index of the last key, 9.
    const size_t last = sizeof kBuiltinKeys / sizeof kBuiltinKeys[0] - 1;
    CCGLProgram* askedFirst = program(kBuiltinKeys[last]);
    CCGLProgram* askedSecond = program(kBuiltinKeys[0]);
    ASSERT_TRUE(askedFirst && askedSecond);
    EXPECT_NE(askedFirst->getProgram(), 0u);
    // Relies on GL handing out a larger name to the program created later.
    EXPECT_GT(askedSecond->getProgram(), askedFirst->getProgram());
    // Asking again returns the same object with the same GL name, so nothing is rebuilt.
    EXPECT_EQ(program(kBuiltinKeys[last]), askedFirst);
    EXPECT_EQ(program(kBuiltinKeys[last])->getProgram(), askedFirst->getProgram());
}

TEST_F(BuiltinShaders, APurgedCacheIsRebuiltWithNewPrograms)
{
    std::vector<CCGLProgram*> before;
    for (const char* key : kBuiltinKeys) {
        before.push_back(program(key));
        // The retain keeps each old program alive through the purge so it can be compared with its
        // replacement.
        before.back()->retain();
    }
    CCShaderCache::purgeSharedShaderCache();
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(kBuiltinKeys[i]);
        CCGLProgram* after = program(kBuiltinKeys[i]);
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before[i]);
        EXPECT_NE(after->getProgram(), before[i]->getProgram());
        // Only the cache held the old ones.
        EXPECT_EQ(before[i]->retainCount(), 1u);
        before[i]->release();
    }
}

TEST_F(BuiltinShaders, LoadingAnUnknownTypeLeavesTheProgramEmpty)
{
    CCGLProgram* empty = new CCGLProgram();
    // 10 and -1 match no built-in type, so the program is never built and its GL name stays 0.
    CCShaderCache::sharedShaderCache()->loadDefaultShader(empty, 10);
    CCShaderCache::sharedShaderCache()->loadDefaultShader(empty, -1);
    EXPECT_EQ(empty->getProgram(), 0u);
    empty->release();
}

// hasUniformColor says whether uniformColor is uploaded as u_color; expected is the pixel read
// back.
struct ProgramCase {
    const char* key;
    Pixel texel;
    Pixel vertexColor;
    bool hasUniformColor;
    float uniformColor[4];
    Pixel expected;
};

// What each program makes of one texel and one vertex colour.
const ProgramCase kProgramCases[] = {
    {"ShaderPositionTextureColor",
     {200, 100, 40, 255},
     {255, 128, 255, 255},
     false,
     {},
     {200, 50, 40, 255}},
    {"ShaderPositionTexture", {200, 100, 40, 255}, {0, 0, 0, 0}, false, {}, {200, 100, 40, 255}},
    {"ShaderPositionTexture_uColor",
     {200, 100, 40, 255},
     {0, 0, 0, 0},
     true,
     {1, 0.5f, 1, 1},
     {200, 50, 40, 255}},
    {"ShaderPositionTextureA8Color",
     {10, 20, 30, 128},
     {255, 0, 255, 255},
     false,
     {},
     {255, 0, 255, 128}},
    {"ShaderPositionColor", {0, 0, 0, 0}, {10, 200, 30, 255}, false, {}, {10, 200, 30, 255}},
    {"ShaderPosition_uColor",
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     true,
     {0.2f, 0.4f, 0.6f, 1},
     {51, 102, 153, 255}},
    // The mask is read from the same unit, so the texel's alpha counts twice.
    {"Shader_ControlSwitch",
     {200, 100, 40, 128},
     {255, 255, 255, 255},
     false,
     {},
     {200, 100, 40, 64}},
};

TEST_F(BuiltinShaders, EachProgramComputesItsColour)
{
    for (const ProgramCase& c : kProgramCases) {
        SCOPED_TRACE(c.key);
        // A 1x1 texture makes every fragment sample the same texel. For
        // ShaderPositionTextureColor, green 100 times 128/255 gives about 50. A8Color keeps the
        // vertex colour's rgb and takes only the texel's alpha, 128. ControlSwitch gives 128 times
        // 128/255, about 64.
        GLuint texture = engine_gl_test::makeTexture({c.texel}, 1, 1);
        CCGLProgram* shader = program(c.key);
        shader->use();
        // The uniform is set after use() so that it goes to this program, and before drawQuad
        // draws with it.
        if (c.hasUniformColor) {
            shader->setUniformLocationWith4fv(shader->getUniformLocationForName("u_color"),
                                              c.uniformColor, 1);
        }
        drawQuad(shader, texture, c.vertexColor);
        EXPECT_PIXEL_NEAR(pixel(32, 32), c.expected);
        engine::ccGLDeleteTexture(texture);
    }
}

TEST_F(BuiltinShaders, GreyProgramGivesLuminanceAndKeepsTexelAlphaWhateverTheTint)
{
    struct Case {
        Pixel texel;
        Pixel tint;
        Pixel expected;
    };
    // 76, 150 and 29 are 255 times about 0.299, 0.587 and 0.114, which sum to 255 for white. The
    // texel's alpha passes through unchanged.
    const Case cases[] = {
        {{255, 0, 0, 255}, {255, 255, 255, 255}, {76, 76, 76, 255}},
        {{0, 255, 0, 255}, {255, 255, 255, 255}, {150, 150, 150, 255}},
        {{0, 0, 255, 255}, {255, 255, 255, 255}, {29, 29, 29, 255}},
        {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {{255, 0, 0, 128}, {255, 255, 255, 255}, {76, 76, 76, 128}},
        // Tinted blue and faded: the tint and opacity are not applied.
        {{255, 0, 0, 255}, {0, 0, 255, 64}, {76, 76, 76, 255}},
    };
    CCGLProgram* grey = program("ShaderPositionTextureGray");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing_support::describe(c.texel) + " tinted " +
                     testing_support::describe(c.tint));
        GLuint texture = engine_gl_test::makeTexture({c.texel}, 1, 1);
        drawQuad(grey, texture, c.tint);
        EXPECT_PIXEL_NEAR(pixel(10, 50), c.expected);
        engine::ccGLDeleteTexture(texture);
    }
    saveFrameOnFailure("grey_program");
}

TEST_F(BuiltinShaders, AlphaTestDiscardsTexelsAtOrBelowTheThreshold)
{
    struct Case {
        float threshold;
        unsigned char alpha;
        bool drawn;
    };
    // A texel is drawn only when its alpha is strictly above the threshold. At 0.5, alpha 127
    // (about 0.498) is discarded and 128 (about 0.502) is kept. Alpha 255 is discarded at 1.0 but
    // kept at 0.9.
    const Case cases[] = {
        {0.0f, 0, false},  {0.0f, 1, true},    {0.5f, 127, false},
        {0.5f, 128, true}, {1.0f, 255, false}, {0.9f, 255, true},
    };
    CCGLProgram* alphaTest = program("ShaderPositionTextureColorAlphaTest");
    const GLint thresholdLocation = alphaTest->getUniformLocationForName("CC_alpha_value");
    // -1 would mean the program has no such uniform, and setting it would have no effect.
    ASSERT_NE(thresholdLocation, -1);
    const Pixel background = {0, 0, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", alpha " +
                     std::to_string(c.alpha));
        // Clearing to blue before each case means a discarded fragment leaves the background
        // showing.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const Pixel texel = {255, 255, 0, c.alpha};
        GLuint texture = engine_gl_test::makeTexture({texel}, 1, 1);
        alphaTest->use();
        alphaTest->setUniformLocationWith1f(thresholdLocation, c.threshold);
        // A white vertex colour lets a drawn texel come out unchanged.
        drawQuad(alphaTest, texture, {255, 255, 255, 255});
        EXPECT_PIXEL_NEAR(pixel(32, 32), c.drawn ? texel : background);
        engine::ccGLDeleteTexture(texture);
    }
}

TEST_F(BuiltinShaders, LengthTextureColorIsSolidInsideTheUnitCircleAndPremultiplied)
{
    // Texture coordinates run from -2 to 2 across the surface: the middle half is inside.
    drawQuad(program("ShaderPositionLengthTextureColor"), 0, {255, 0, 0, 128}, -2, 0, 2, 0);
    // The output is premultiplied: red 255 at alpha 128 becomes 255 times 128/255, which is 128.
    const Pixel premultiplied = {128, 0, 0, 128};
    const Pixel transparent = {0, 0, 0, 0};
    EXPECT_PIXEL_NEAR(pixel(32, 32), premultiplied);
    EXPECT_PIXEL_NEAR(pixel(20, 32), premultiplied);
    EXPECT_PIXEL_NEAR(pixel(44, 32), premultiplied);
    EXPECT_PIXEL_NEAR(pixel(12, 32), transparent);
    EXPECT_PIXEL_NEAR(pixel(52, 32), transparent);
    saveFrameOnFailure("length_texture_color");
}

}  // namespace
