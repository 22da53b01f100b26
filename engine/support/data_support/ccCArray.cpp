/*
 * Two kinds of pointer array share one layout of element count, slot count and slot block, so the
 * helpers below are templates over either kind. ccArray retains each object it stores and releases
 * it on removal unless told not to, while ccCArray only stores the values. Growth always doubles
 * the block with realloc, and removal shifts the tail down so elements stay contiguous in
 * insertion order. ccCArray keeps at least one free slot after every append or insert, which is
 * why its append writes before it checks.
 */
#include "engine/support/data_support/ccCArray.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "engine/cocoa/CCObject.h"

namespace engine {

namespace {

// A capacity of 0 becomes 1, because doubling a zero-slot block would never make room.
unsigned int atLeastOne(unsigned int capacity)
{
    return capacity == 0 ? 1 : capacity;
}

// Reallocates the slot block of either array kind to twice its size.
template <typename Array>
void doubleSlots(Array* arr)
{
    // The element count is untouched; a block of 3 slots becomes 6.
    arr->slotCount *= 2;
    void* grown = std::realloc(arr->slots, arr->slotCount * sizeof(*arr->slots));
    assert(grown != nullptr);
    arr->slots = static_cast<decltype(arr->slots)>(grown);
}

// Opens a gap at index by moving the tail up one slot; the caller guarantees the room.
template <typename Array>
void openGapAt(Array* arr, unsigned int index)
{
    // The tail is counted from index before the count is raised, and memmove is used because
    // source and destination overlap: with 4 elements and index 1, slots 1 to 3 move to 2 to 4.
    unsigned int tail = arr->elementCount - index;
    if (tail > 0) {
        std::memmove(&arr->slots[index + 1], &arr->slots[index], tail * sizeof(*arr->slots));
    }
}

// Closes the gap left at index by an element already taken out of elementCount.
template <typename Array>
void closeGapAt(Array* arr, unsigned int index)
{
    // Called after elementCount has dropped, so the tail counts only the elements after the
    // removed one: with 5 elements and index 1, the count becomes 4 and slots 2 to 4 move to 1 to
    // 3.
    unsigned int tail = arr->elementCount - index;
    if (tail > 0) {
        std::memmove(&arr->slots[index], &arr->slots[index + 1], tail * sizeof(*arr->slots));
    }
}

// Compares pointers, not contents, and returns the lowest matching index, so with duplicates only
// the first is found and removed.
template <typename Array, typename Value>
unsigned int indexOfPointer(const Array* arr, Value value)
{
    for (unsigned int i = 0; i < arr->elementCount; ++i) {
        if (arr->slots[i] == value) {
            return i;
        }
    }
    return kCCInvalidIndex;
}

}  // namespace

ccArray* ccArrayNew(unsigned int capacity)
{
    capacity = atLeastOne(capacity);
    ccArray* arr = static_cast<ccArray*>(std::malloc(sizeof(ccArray)));
    arr->elementCount = 0;
    arr->slotCount = capacity;
    // calloc leaves every unused slot null.
    arr->slots = static_cast<CCObject**>(std::calloc(capacity, sizeof(CCObject*)));
    return arr;
}

void ccArrayFree(ccArray*& arr)
{
    if (arr == nullptr) {
        return;
    }
    // Each object is released before the block holding it is freed; the caller's pointer is then
    // nulled through the reference.
    ccArrayRemoveAllObjects(arr);
    std::free(arr->slots);
    std::free(arr);
    arr = nullptr;
}

void ccArrayRemoveAllObjects(ccArray* arr)
{
    // The count drops before each release, so a dying object never sees itself in the array.
    while (arr->elementCount > 0) {
        --arr->elementCount;
        arr->slots[arr->elementCount]->release();
    }
}

void ccArrayDoubleCapacity(ccArray* arr)
{
    doubleSlots(arr);
}

void ccArrayEnsureExtraCapacity(ccArray* arr, unsigned int extra)
{
    // Doubles until count plus extra fits: 4 slots, 4 elements and extra 5 give 8, then 16.
    while (arr->slotCount < arr->elementCount + extra) {
        ccArrayDoubleCapacity(arr);
    }
}

unsigned int ccArrayGetIndexOfObject(ccArray* arr, CCObject* object)
{
    return indexOfPointer(arr, object);
}

bool ccArrayContainsObject(ccArray* arr, CCObject* object)
{
    return ccArrayGetIndexOfObject(arr, object) != kCCInvalidIndex;
}

void ccArrayAppendObject(ccArray* arr, CCObject* object)
{
    assert(object != nullptr);
    assert(arr->elementCount < arr->slotCount);
    // The array holds its own reference from here until the object is removed.
    object->retain();
    arr->slots[arr->elementCount] = object;
    ++arr->elementCount;
}

void ccArrayAppendObjectWithResize(ccArray* arr, CCObject* object)
{
    ccArrayEnsureExtraCapacity(arr, 1);
    ccArrayAppendObject(arr, object);
}

void ccArrayInsertObjectAtIndex(ccArray* arr, CCObject* object, unsigned int index)
{
    assert(object != nullptr);
    assert(index <= arr->elementCount);
    ccArrayEnsureExtraCapacity(arr, 1);
    openGapAt(arr, index);
    object->retain();
    arr->slots[index] = object;
    ++arr->elementCount;
}

void ccArrayRemoveObjectAtIndex(ccArray* arr, unsigned int index, bool releaseObj)
{
    assert(index < arr->elementCount);
    // With releaseObj false the array's reference is not released, so it passes to the caller.
    if (releaseObj && arr->slots[index] != nullptr) {
        arr->slots[index]->release();
    }
    --arr->elementCount;
    closeGapAt(arr, index);
}

void ccArrayRemoveObject(ccArray* arr, CCObject* object, bool releaseObj)
{
    unsigned int index = ccArrayGetIndexOfObject(arr, object);
    if (index != kCCInvalidIndex) {
        ccArrayRemoveObjectAtIndex(arr, index, releaseObj);
    }
}

ccCArray* ccCArrayNew(unsigned int capacity)
{
    capacity = atLeastOne(capacity);
    ccCArray* arr = static_cast<ccCArray*>(std::malloc(sizeof(ccCArray)));
    arr->elementCount = 0;
    arr->slotCount = capacity;
    arr->slots = static_cast<void**>(std::malloc(capacity * sizeof(void*)));
    return arr;
}

void ccCArrayFree(ccCArray* arr)
{
    if (arr == nullptr) {
        return;
    }
    arr->elementCount = 0;
    std::free(arr->slots);
    std::free(arr);
}

void ccCArrayRemoveAllValues(ccCArray* arr)
{
    arr->elementCount = 0;
}

bool ccCArrayContainsValue(ccCArray* arr, void* value)
{
    return indexOfPointer(arr, value) != kCCInvalidIndex;
}

void ccCArrayInsertValueAtIndex(ccCArray* arr, void* value, unsigned int index)
{
    assert(index <= arr->elementCount);
    // Doubling when the insert would fill the last slot keeps one slot free, the room openGapAt
    // and the next append rely on.
    if (arr->elementCount + 1 == arr->slotCount) {
        doubleSlots(arr);
    }
    openGapAt(arr, index);
    arr->slots[index] = value;
    ++arr->elementCount;
}

void ccCArrayAppendValue(ccCArray* arr, void* value)
{
    // No check before the write: the previous append or insert left a free slot. With 1 slot,
    // appending makes the count 1 and the block 2 slots.
    arr->slots[arr->elementCount] = value;
    ++arr->elementCount;
    if (arr->elementCount >= arr->slotCount) {
        doubleSlots(arr);
    }
}

void ccCArrayRemoveValueAtIndex(ccCArray* arr, unsigned int index)
{
    assert(index < arr->elementCount);
    --arr->elementCount;
    closeGapAt(arr, index);
}

void ccCArrayRemoveValue(ccCArray* arr, void* value)
{
    unsigned int index = indexOfPointer(arr, value);
    if (index != kCCInvalidIndex) {
        ccCArrayRemoveValueAtIndex(arr, index);
    }
}

}  // namespace engine
