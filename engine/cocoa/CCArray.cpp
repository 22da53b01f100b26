/*
 * Wraps a growable ccArray buffer in a reference-counted object: additions go through helpers that
 * retain, removals can release, and the create variants return autoreleased arrays that the caller
 * does not own.
 */
#include "engine/cocoa/CCArray.h"

#include <cassert>

#include "engine/cocoa/CCDataVisitor.h"

namespace engine {

CCArray::CCArray() : storage(ccArrayNew(1)) {}

CCArray::~CCArray()
{
    ccArrayFree(storage);
}

CCArray* CCArray::create()
{
    return createWithCapacity(1);
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* array = new CCArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

bool CCArray::init()
{
    return initWithCapacity(1);
}

bool CCArray::initWithCapacity(unsigned int capacity)
{
    // Replaces the buffer allocated by the constructor with one of the requested capacity.
    ccArrayFree(storage);
    storage = ccArrayNew(capacity);
    return true;
}

unsigned int CCArray::count() const
{
    return storage->elementCount;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const
{
    assert(index < storage->elementCount);
    return storage->slots[index];
}

CCObject* CCArray::lastObject() const
{
    // Returns null on an empty array instead of reading slot -1.
    return storage->elementCount > 0 ? storage->slots[storage->elementCount - 1] : nullptr;
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    return ccArrayGetIndexOfObject(storage, object);
}

bool CCArray::containsObject(CCObject* object) const
{
    return ccArrayContainsObject(storage, object);
}

void CCArray::addObject(CCObject* object)
{
    ccArrayAppendObjectWithResize(storage, object);
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    ccArrayInsertObjectAtIndex(storage, object, index);
}

void CCArray::removeObject(CCObject* object, bool releaseObj)
{
    ccArrayRemoveObject(storage, object, releaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj)
{
    ccArrayRemoveObjectAtIndex(storage, index, releaseObj);
}

void CCArray::removeAllObjects()
{
    ccArrayRemoveAllObjects(storage);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool /*releaseObj*/)
{
    // Insert before removing, so that replacing an object by itself keeps it alive.
    ccArrayInsertObjectAtIndex(storage, object, index);
    // The old object was pushed to index + 1: replacing index 1 of [A, B, C] with X gives [A, X,
    // B, C], then B is removed and released, leaving [A, X, C].
    ccArrayRemoveObjectAtIndex(storage, index + 1, true);
}

CCObject* CCArray::copyWithZone(CCZone* /*pZone*/)
{
    // The new array comes back with the reference from new and is not autoreleased; its elements
    // are copies, not shared objects.
    CCArray* copied = new CCArray();
    copied->initWithCapacity(storage->elementCount);
    for (unsigned int i = 0; i < storage->elementCount; ++i) {
        // An element that cannot be copied is left out rather than stored as null.
        CCObject* element = storage->slots[i]->copy();
        if (element != nullptr) {
            copied->addObject(element);
            // Drops the reference copy() handed over, leaving the array's as the only one taken
            // here.
            element->release();
        }
    }
    return copied;
}

void CCArray::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace engine
