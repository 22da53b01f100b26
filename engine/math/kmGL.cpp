/*
 * Keeps three matrix stacks in file-level state, plus a pointer to the stack that calls act on.
 * Most kmGL calls first run lazyInitialize, which gives every stack one identity matrix and
 * selects model-view. kmGLMatrixMode switches the current stack, and push, load, multiply and
 * translate edit its top. Each stack's storage is a malloc block that grows by a fixed step and
 * keeps one spare slot after the top. kmGLFreeAll frees the blocks and clears the initialized
 * flag.
 */
#include "engine/math/kmGL.h"

#include <cstdlib>
#include <cstring>

#include "engine/math/kmAbort.h"

namespace {

// Blocks start with room for 30 matrices. grow adds 50, so the first growth happens when the
// thirtieth push fills the block, leaving room for 80.
const int kInitialCapacity = 30;
const int kGrowthStep = 50;

km_mat4_stack modelview_matrix_stack;
km_mat4_stack projection_matrix_stack;
km_mat4_stack texture_matrix_stack;
km_mat4_stack* current_stack = nullptr;
unsigned char initialized = 0;

kmMat4* allocateMatrices(int count)
{
    return static_cast<kmMat4*>(std::malloc(sizeof(kmMat4) * count));
}

// Copies every allocated matrix into a larger block and re-points topMatrix, which would otherwise
// dangle into the freed block. Only reached after a push, so item_count is at least one.
void grow(km_mat4_stack* stack)
{
    const int capacity = stack->allocated + kGrowthStep;
    kmMat4* block = allocateMatrices(capacity);
    std::memcpy(block, stack->matrices, sizeof(kmMat4) * stack->allocated);
    std::free(stack->matrices);
    stack->matrices = block;
    stack->allocated = capacity;
    stack->topMatrix = &stack->matrices[stack->item_count - 1];
}

void lazyInitialize()
{
    if (initialized) {
        return;
    }
    kmMat4 identity;
    kmMat4Identity(&identity);
    km_mat4_stack* stacks[] = {&modelview_matrix_stack, &projection_matrix_stack,
                               &texture_matrix_stack};
    for (km_mat4_stack* stack : stacks) {
        km_mat4_stack_initialize(stack);
        km_mat4_stack_push(stack, &identity);
    }
    current_stack = &modelview_matrix_stack;
    initialized = 1;
}

// Maps the three mode constants to their stacks. Any other value yields null, which kmGLMatrixMode
// aborts on and kmGLGetMatrix ignores.
km_mat4_stack* stackForMode(unsigned int mode)
{
    switch (mode) {
        case KM_GL_MODELVIEW:
            return &modelview_matrix_stack;
        case KM_GL_PROJECTION:
            return &projection_matrix_stack;
        case KM_GL_TEXTURE:
            return &texture_matrix_stack;
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" {

void km_mat4_stack_initialize(km_mat4_stack* stack)
{
    stack->matrices = allocateMatrices(kInitialCapacity);
    stack->allocated = kInitialCapacity;
    stack->item_count = 0;
    stack->topMatrix = nullptr;
}

void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* item)
{
    stack->topMatrix = &stack->matrices[stack->item_count];
    kmMat4Assign(stack->topMatrix, item);
    stack->item_count++;
    // Growing right after the push keeps a free slot past the top, which kmGLPushMatrix relies on.
    if (stack->item_count >= stack->allocated) {
        grow(stack);
    }
}

void km_mat4_stack_pop(km_mat4_stack* stack)
{
    if (stack->item_count == 0) {
        kmAbort("Cannot pop an empty stack");
    }
    stack->item_count--;
    // Popping the last item leaves topMatrix null.
    stack->topMatrix = stack->item_count > 0 ? &stack->matrices[stack->item_count - 1] : nullptr;
}

void km_mat4_stack_release(km_mat4_stack* stack)
{
    std::free(stack->matrices);
    stack->matrices = nullptr;
    stack->topMatrix = nullptr;
    stack->allocated = 0;
    stack->item_count = 0;
}

void kmGLMatrixMode(unsigned int mode)
{
    lazyInitialize();
    km_mat4_stack* stack = stackForMode(mode);
    if (stack == nullptr) {
        kmAbort("Invalid matrix mode specified");
    }
    current_stack = stack;
}

void kmGLPushMatrix(void)
{
    lazyInitialize();
    // The copy lands in the next slot before any growth moves the block.
    km_mat4_stack_push(current_stack, current_stack->topMatrix);
}

void kmGLPopMatrix(void)
{
    // Unlike the other calls, popping never initializes, so a pop before any other call, or after
    // kmGLFreeAll, stops the program.
    if (!initialized) {
        kmAbort("Cannot Pop empty matrix stack");
    }
    km_mat4_stack_pop(current_stack);
}

void kmGLLoadIdentity(void)
{
    lazyInitialize();
    kmMat4Identity(current_stack->topMatrix);
}

void kmGLMultMatrix(const kmMat4* matrix)
{
    lazyInitialize();
    // Multiplies on the right, so the new transform applies to vertices before those already on
    // the stack. kmMat4Multiply allows out to alias m1.
    kmMat4Multiply(current_stack->topMatrix, current_stack->topMatrix, matrix);
}

void kmGLTranslatef(float x, float y, float z)
{
    kmMat4 translation;
    kmMat4Translation(&translation, x, y, z);
    kmGLMultMatrix(&translation);
}

void kmGLGetMatrix(unsigned int mode, kmMat4* out)
{
    lazyInitialize();
    const km_mat4_stack* stack = stackForMode(mode);
    if (stack != nullptr) {
        kmMat4Assign(out, stack->topMatrix);
    }
}

void kmGLFreeAll(void)
{
    km_mat4_stack_release(&modelview_matrix_stack);
    km_mat4_stack_release(&projection_matrix_stack);
    km_mat4_stack_release(&texture_matrix_stack);
    // Clearing the flag is what makes the next lazyInitialize rebuild the stacks.
    initialized = 0;
    current_stack = nullptr;
}

}  // extern "C"
