#ifndef ENGINE_SUPPORT_DATA_SUPPORT_CCCARRAY_H
#define ENGINE_SUPPORT_DATA_SUPPORT_CCCARRAY_H

// Growable arrays on the C heap. ccArray holds one reference to every stored object;
// ccCArray holds untyped pointers and takes no references. Both grow by doubling and never
// shrink. Index arguments must lie inside the array (debug builds assert it).

namespace engine {

class CCObject;

// The not-found result of the index searches.
const unsigned int kCCInvalidIndex = ~0u;

typedef struct _ccArray {
    unsigned int elementCount;
    unsigned int slotCount;
    CCObject** slots;
} ccArray;

ccArray* ccArrayNew(unsigned int capacity);
void ccArrayFree(ccArray*& arr);
void ccArrayRemoveAllObjects(ccArray* arr);
void ccArrayDoubleCapacity(ccArray* arr);
void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra);
unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object);
bool ccArrayContainsObject(ccArray* arr, CCObject* object);
// The caller guarantees a free slot.
void ccArrayAppendObject(ccArray* arr, CCObject* object);
void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object);
void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index);
void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool releaseObj = true);
void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool releaseObj = true);

typedef struct _ccCArray {
    unsigned int elementCount;
    unsigned int slotCount;
    void** slots;
} ccCArray;

ccCArray* ccCArrayNew(unsigned int capacity);
// Leaves the caller's pointer as it was.
void ccCArrayFree(ccCArray* arr);
void ccCArrayRemoveAllValues(ccCArray* arr);
bool ccCArrayContainsValue(ccCArray* arr, void* value);
void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index);
void ccCArrayAppendValue(ccCArray* arr, void* value);
void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index);
void ccCArrayRemoveValue(ccCArray* arr, void* value);

}  // namespace engine

#endif  // ENGINE_SUPPORT_DATA_SUPPORT_CCCARRAY_H
