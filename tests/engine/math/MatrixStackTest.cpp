/*
 * Checks the matrix stacks at two levels: the raw km_mat4_stack primitives (growth, push, pop,
 * release) and the kmGL wrapper, which keeps one stack per mode and applies kmGLTranslatef,
 * kmGLMultMatrix and kmGLLoadIdentity to the current mode's top. The helpers build reference
 * matrices and read a mode's top through kmGLGetMatrix, so each test compares whole matrices
 * element by element. The fixture frees every stack before and after each test, so every test
 * starts from identity stacks with model-view current.
 */
#include <gtest/gtest.h>

#include "engine/math/kmGL.h"

namespace {

kmMat4 translation(float x, float y, float z)
{
    kmMat4 m;
    kmMat4Translation(&m, x, y, z);
    return m;
}

// Exact comparison over all 16 elements; the matrices compared here only combine whole-number
// translations, so no tolerance is needed.
bool sameMatrix(const kmMat4& first, const kmMat4& second)
{
    for (int i = 0; i < 16; ++i) {
        if (first.mat[i] != second.mat[i]) {
            return false;
        }
    }
    return true;
}

kmMat4 identity()
{
    kmMat4 m;
    kmMat4Identity(&m);
    return m;
}

kmMat4 top(unsigned int mode)
{
    kmMat4 m;
    kmGLGetMatrix(mode, &m);
    return m;
}

// Each test starts from freshly created stacks.
class GLMatrixStack : public testing::Test {
protected:
    void SetUp() override { kmGLFreeAll(); }
    void TearDown() override { kmGLFreeAll(); }
};

// Capacity starts at 30 and grows in steps of 50 once full: 29 pushes keep it at 30, the thirtieth
// makes it 80, and 81 items make it 130, with earlier entries kept and topMatrix on the last slot.
TEST(MatrixStackPrimitives, GrowsPastFirstCapacityKeepingContents)
{
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    EXPECT_EQ(stack.allocated, 30);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.topMatrix, nullptr);
    for (int i = 0; i < 29; ++i) {
        const kmMat4 m = translation(static_cast<float>(i), 0, 0);
        km_mat4_stack_push(&stack, &m);
    }
    EXPECT_EQ(stack.allocated, 30);
    const kmMat4 last = translation(29, 0, 0);
    km_mat4_stack_push(&stack, &last);
    EXPECT_EQ(stack.item_count, 30);
    EXPECT_EQ(stack.allocated, 80);
    EXPECT_EQ(stack.topMatrix, &stack.matrices[29]);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(sameMatrix(stack.matrices[i], translation(static_cast<float>(i), 0, 0)))
            << "element " << i;
    }
    // Pushes translations 30 to 80, for 81 items in all, which passes the 80 capacity.
    for (int i = 30; i < 81; ++i) {
        const kmMat4 m = translation(static_cast<float>(i), 0, 0);
        km_mat4_stack_push(&stack, &m);
    }
    EXPECT_EQ(stack.allocated, 130);
    // Going from 81 to 80 items leaves translation 79, the eightieth item, on top.
    km_mat4_stack_pop(&stack);
    EXPECT_EQ(stack.item_count, 80);
    EXPECT_TRUE(sameMatrix(*stack.topMatrix, translation(79, 0, 0)));
    km_mat4_stack_release(&stack);
    EXPECT_EQ(stack.allocated, 0);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.topMatrix, nullptr);
}

TEST(MatrixStackPrimitivesDeathTest, PopOfEmptyStackStops)
{
    km_mat4_stack stack;
    km_mat4_stack_initialize(&stack);
    // Popping with item_count 0 stops the process with this message rather than returning.
    EXPECT_DEATH(km_mat4_stack_pop(&stack), "Cannot pop an empty stack");
    km_mat4_stack_release(&stack);
}

TEST_F(GLMatrixStack, EveryStackStartsWithIdentityAndModelViewCurrent)
{
    // After kmGLFreeAll each of the three stacks reads as identity, and a translate goes to
    // model-view because that is the current mode.
    for (unsigned int mode : {KM_GL_MODELVIEW, KM_GL_PROJECTION, KM_GL_TEXTURE}) {
        EXPECT_TRUE(sameMatrix(top(mode), identity())) << mode;
    }
    kmGLTranslatef(1, 2, 3);
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(1, 2, 3)));
    EXPECT_TRUE(sameMatrix(top(KM_GL_PROJECTION), identity()));
}

TEST_F(GLMatrixStack, PushCopiesTopAndPopRestoresIt)
{
    kmGLTranslatef(1, 0, 0);
    kmGLPushMatrix();
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(1, 0, 0)));
    const kmMat4 more = translation(0, 5, 0);
    // Multiplying translations adds their offsets, so (1, 0, 0) followed by (0, 5, 0) gives (1, 5,
    // 0).
    kmGLMultMatrix(&more);
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(1, 5, 0)));
    kmGLPopMatrix();
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(1, 0, 0)));
}

TEST_F(GLMatrixStack, DeepNestingSurvivesGrowth)
{
    // A hundred pushes take the model-view stack past both the 30 and the 80 capacity, and each
    // level adds one unit of x, so after the loop the top is translation 100 and each pop must
    // return the level below it.
    for (int depth = 1; depth <= 100; ++depth) {
        kmGLPushMatrix();
        kmGLTranslatef(1, 0, 0);
    }
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(100, 0, 0)));
    for (int depth = 100; depth >= 1; --depth) {
        kmGLPopMatrix();
        EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(depth - 1.0f, 0, 0)));
    }
}

TEST_F(GLMatrixStack, ModeSelectsTheStackThatChanges)
{
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(0, 0, -5);
    EXPECT_TRUE(sameMatrix(top(KM_GL_PROJECTION), translation(0, 0, -5)));
    kmGLLoadIdentity();
    EXPECT_TRUE(sameMatrix(top(KM_GL_PROJECTION), identity()));
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), identity()));

    kmMat4 untouched = translation(7, 7, 7);
    // kmGLGetMatrix given this mode value is expected to write nothing, so the output keeps the
    // translation put there.
    kmGLGetMatrix(0x1703, &untouched);
    EXPECT_TRUE(sameMatrix(untouched, translation(7, 7, 7)));
}

TEST_F(GLMatrixStack, FreeAllStartsAfresh)
{
    kmGLMatrixMode(KM_GL_TEXTURE);
    kmGLTranslatef(3, 3, 3);
    // Freeing everything mid-test also makes model-view current again, which the translate below
    // shows.
    kmGLFreeAll();
    kmGLTranslatef(1, 1, 1);  // model-view is current again after recreation
    EXPECT_TRUE(sameMatrix(top(KM_GL_MODELVIEW), translation(1, 1, 1)));
    EXPECT_TRUE(sameMatrix(top(KM_GL_TEXTURE), identity()));
}

TEST_F(GLMatrixStack, MisuseStops)
{
    // On freshly created stacks, a pop with no matching push and an unknown mode each stop the
    // process with the quoted message.
    EXPECT_DEATH(kmGLPopMatrix(), "Cannot Pop empty matrix stack");
    EXPECT_DEATH(kmGLMatrixMode(0x1234), "Invalid matrix mode specified");
}

}  // namespace
