/*
 * Exercises the ccGL* state cache functions against the shared off-screen context: program use,
 * blend factors, per-unit texture bindings, vertex attribute arrays, vertex array objects, the
 * extension switch and ccGLInvalidateStateCache. A typical test sets state through the cache, then
 * changes GL directly or repeats a request. It then reads GL's state back to tell whether the
 * cache forwarded the call or skipped it. After invalidation, the next program, blend or texture
 * request reaches GL. Tests leave GL and the cache in agreement, and GLTest's TearDown invalidates
 * once more.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/math/kmGL.h"
#include "engine/shaders/ccGLExtensions.h"
#include "engine/shaders/ccGLStateCache.h"
#include "tests/engine/shaders/GLTestSupport.h"

// Each test changes GL directly behind the cache's back and then repeats a request: GL's own
// state shows whether the repeat reached the driver.

using engine_gl_test::GLTest;

namespace {

// Reads one integer piece of GL state; 0 is returned if the query writes nothing.
GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool attribEnabled(GLuint index)
{
    GLint enabled = GL_FALSE;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled == GL_TRUE;
}

// A minimal program; the test treats a zero name as a failure to build it.
GLuint makeProgram()
{
    return testing_support::buildProgram(
        "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
        "void main() { gl_FragColor = vec4(1.0); }\n");
}

using GLStateCache = GLTest;

TEST_F(GLStateCache, RepeatedProgramIsSkippedUntilInvalidated)
{
    const GLuint program = makeProgram();
    ASSERT_NE(program, 0u);
    engine::ccGLUseProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));

    // GL now has no program while the cache still believes program is current, so the repeated
    // request is skipped and GL stays at 0.
    glUseProgram(0);
    engine::ccGLUseProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);

    // After invalidation the cache holds no program, so the same request is sent.
    engine::ccGLInvalidateStateCache();
    engine::ccGLUseProgram(program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), static_cast<GLint>(program));

    // Deleted through the cache; the glUseProgram(0) that follows makes it no longer current, so
    // GL can free it.
    engine::ccGLDeleteProgram(program);
    glUseProgram(0);
}

TEST_F(GLStateCache, BlendPairOneZeroDisablesBlendingAndRepeatsAreSkipped)
{
    engine::ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

    // The pair (ONE, ZERO) means no blending, so the cache switches GL_BLEND off instead of
    // sending the factors.
    engine::ccGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Only the destination differs from the remembered pair.
    engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);

    // Blending is turned off behind the cache, which still believes the same pair is set and
    // blending is on, so the repeat sends nothing.
    glDisable(GL_BLEND);
    engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    engine::ccGLInvalidateStateCache();
    engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(GLStateCache, TextureBindingsAreRememberedPerUnit)
{
    GLuint textures[2];
    glGenTextures(2, textures);

    // Binding on unit 3 makes that unit active first, so both the active unit and the binding
    // change.
    engine::ccGLBindTexture2DN(3, textures[0]);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));

    // Unit 0 has its own entry, so the same texture there is bound.
    engine::ccGLBindTexture2D(textures[0]);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));

    // GL's unit 0 now holds textures[1] while the cache still remembers textures[0], so the repeat
    // is skipped and GL keeps textures[1].
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    engine::ccGLBindTexture2D(textures[0]);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[1]));

    // Units beyond the tracked ones are refused without touching GL.
    engine::ccGLBindTexture2DN(engine::kCCMaxActiveTexture, textures[0]);
    // Unit 0 is still active from the earlier bind, showing no glActiveTexture was sent for the
    // refused unit.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);

    // After invalidation the cache knows no binding on unit 0, so textures[0] replaces textures[1]
    // in GL.
    engine::ccGLInvalidateStateCache();
    engine::ccGLBindTexture2D(textures[0]);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textures[0]));

    glDeleteTextures(2, textures);
}

TEST_F(GLStateCache, DeletingTheBoundTextureForgetsIt)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    engine::ccGLBindTexture2D(texture);
    // Deleting through the cache makes GL unbind the texture and clears the cache's entry, hence a
    // binding of 0.
    engine::ccGLDeleteTexture(texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);

    // GL ES binds any name; the request must reach it because the cache forgot the texture.
    engine::ccGLBindTexture2D(texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    glDeleteTextures(1, &texture);
}

// GL unbinds a deleted texture from every unit, so the cache must forget it on every unit.
TEST_F(GLStateCache, DeletingATextureForgetsItOnEveryUnit)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    engine::ccGLBindTexture2DN(3, texture);
    // This leaves unit 0 active, so the deletion happens while a different unit is active than the
    // one holding the texture.
    engine::ccGLBindTexture2D(0);
    engine::ccGLDeleteTexture(texture);

    // If unit 3 still remembered the texture, this call would be skipped and unit 0 would stay
    // active.
    engine::ccGLBindTexture2DN(3, texture);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    engine::ccGLBindTexture2DN(3, 0);
    glDeleteTextures(1, &texture);
    engine::ccGLInvalidateStateCache();
}

// A texture change on the unit already active sends only the binding, and a change of blend
// factors with blending already on sends only the factors.
TEST_F(GLStateCache, UnitAndBlendingAlreadyInPlaceAreNotSentAgain)
{
    GLuint textures[2];
    glGenTextures(2, textures);
    engine::ccGLBindTexture2D(textures[0]);
    // Unit 1 is made active behind the cache, which still believes unit 0 is active, so the bind
    // sends only glBindTexture, and it lands on unit 1.
    glActiveTexture(GL_TEXTURE1);
    engine::ccGLBindTexture2D(textures[1]);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE1) << "the active unit was sent again";
    // Restores GL's active unit to the one the cache believes in.
    glActiveTexture(GL_TEXTURE0);

    engine::ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blending is off behind the cache, which still believes it on, so the new pair sends only
    // glBlendFunc.
    glDisable(GL_BLEND);
    engine::ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending was switched on again";
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_ONE);

    // Switching blending off and on again still reaches GL.
    engine::ccGLBlendFunc(GL_ONE, GL_ZERO);
    engine::ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // Clears the bindings the cache recorded against the wrong unit before the textures are
    // deleted.
    engine::ccGLInvalidateStateCache();
    glDeleteTextures(2, textures);
}

TEST_F(GLStateCache, VertexAttribArraysChangeOnlyWhereTheFlagsDiffer)
{
    // The flags map to attribute indices 0, 1 and 2 for position, colour and texture coordinates,
    // as the checks below confirm.
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_PosColorTex);
    EXPECT_TRUE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));

    // Disabled behind the cache, which still believes index 0 is enabled, so the repeat leaves it
    // off.
    glDisableVertexAttribArray(0);
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_PosColorTex);
    EXPECT_FALSE(attribEnabled(0));

    // Position stays as the cache believes it (enabled): only colour and texture coordinates go.
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_Position);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_FALSE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));

    // Position is absent and the cache believes it enabled, so it is switched off (GL already had
    // it off), while colour and texture coordinates go back on.
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_Color |
                                    engine::kCCVertexAttribFlag_TexCoords);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));

    engine::ccGLInvalidateStateCache();
    // Invalidation makes the cache believe every array is off, so only the requested position
    // array is sent.
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_Position);
    EXPECT_TRUE(attribEnabled(0));
    // The cache believes 1 and 2 off after invalidation, so they stay as GL has them.
    EXPECT_TRUE(attribEnabled(1));
    // Turned off directly so GL matches what the cache believes before TearDown.
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
}

TEST_F(GLStateCache, AttributeArraysAreSetUpOutsideAnyVertexArrayObject)
{
    if (!engine::ccGLSupportsVertexArrays()) {
        GTEST_SKIP() << "no vertex array objects";
    }
    GLuint vao = 0;
    engine::ccGLGenVertexArrays(1, &vao);
    ASSERT_NE(vao, 0u);
    // ccGLBindVAO goes through the cache; ccGLBindVertexArray, used below, acts as a direct bind
    // the cache does not track.
    engine::ccGLBindVAO(vao);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), static_cast<GLint>(vao));

    // Enabling attribute arrays first unbinds the vertex array object, so the enable lands in the
    // default vertex array state rather than in vao.
    engine::ccGLEnableVertexAttribs(engine::kCCVertexAttribFlag_Position);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    EXPECT_TRUE(attribEnabled(0));
    // Binding vao directly exposes its own state, where the array enabled above is not on.
    engine::ccGLBindVertexArray(vao);
    EXPECT_FALSE(attribEnabled(0)) << "the array landed in the vertex array object";
    engine::ccGLBindVertexArray(0);

    // The direct unbind leaves the cache believing vao is still bound, so the second ccGLBindVAO
    // is skipped and GL stays at 0.
    engine::ccGLBindVAO(vao);
    engine::ccGLBindVertexArray(0);
    engine::ccGLBindVAO(vao);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0) << "a repeated bind reached GL";

    engine::ccGLDeleteVertexArrays(1, &vao);
    glDisableVertexAttribArray(0);
}

TEST_F(GLStateCache, ExtensionsSwitchedOffMakeNoVertexArrayObjects)
{
    // With extensions off, vertex array objects and buffer mapping are reported unsupported,
    // generation writes 0 over the 7 in vao, and mapping returns nullptr.
    engine::ccGLSetExtensionsEnabled(false);
    GLuint vao = 7;
    engine::ccGLGenVertexArrays(1, &vao);
    EXPECT_EQ(vao, 0u);
    EXPECT_FALSE(engine::ccGLSupportsVertexArrays());
    EXPECT_FALSE(engine::ccGLSupportsMapBuffer());
    EXPECT_EQ(engine::ccGLMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES), nullptr);
    // Switched back on so later tests see the extensions again.
    engine::ccGLSetExtensionsEnabled(true);
}

TEST_F(GLStateCache, InvalidationAlsoResetsTheMatrixStacks)
{
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLPushMatrix();
    kmGLTranslatef(5, 6, 7);
    // Invalidation also reloads the kmGL stacks: the pushed and translated modelview top becomes
    // identity.
    engine::ccGLInvalidateStateCache();

    kmMat4 top;
    kmMat4 identity;
    kmMat4Identity(&identity);
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(top.mat[i], identity.mat[i]);
    }
}

}  // namespace
