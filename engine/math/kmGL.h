#ifndef ENGINE_MATH_KMGL_H
#define ENGINE_MATH_KMGL_H

// The model-view, projection and texture matrix stacks that stand in for the fixed-function GL
// matrix stack. Main (GL) thread only.

#include "engine/math/kmMat4.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KM_GL_MODELVIEW = 0x1700,
    KM_GL_PROJECTION = 0x1701,
    KM_GL_TEXTURE = 0x1702,
};

typedef struct km_mat4_stack {
    int allocated;
    int item_count;
    kmMat4* topMatrix;  // element item_count - 1 of matrices
    kmMat4* matrices;
} km_mat4_stack;

void km_mat4_stack_initialize(km_mat4_stack* stack);
// Grows the block by 50 matrices when the push fills it.
void km_mat4_stack_push(km_mat4_stack* stack, const kmMat4* item);
// Popping an empty stack stops the program.
void km_mat4_stack_pop(km_mat4_stack* stack);
void km_mat4_stack_release(km_mat4_stack* stack);

// An unknown mode stops the program.
void kmGLMatrixMode(unsigned int mode);
void kmGLPushMatrix(void);
void kmGLPopMatrix(void);
void kmGLLoadIdentity(void);
// current top = current top x matrix
void kmGLMultMatrix(const kmMat4* matrix);
void kmGLTranslatef(float x, float y, float z);
// Copies the top of that mode's stack; an unknown mode copies nothing.
void kmGLGetMatrix(unsigned int mode, kmMat4* out);
// Destroys the stacks; the next call recreates them, each holding one identity matrix.
void kmGLFreeAll(void);

#ifdef __cplusplus
}
#endif

#endif
