/*
 * Holds the members in a heap-allocated std::set of raw pointers, with one reference per member.
 * addObject retains an object only when it is really inserted, and removeObject releases it only
 * when something was erased, so adding an object twice never adds a second reference. The copy
 * constructor retains every member again, and destruction releases them all.
 */
#include "engine/cocoa/CCSet.h"

#include <cassert>

#include "engine/cocoa/CCDataVisitor.h"

namespace engine {

namespace {

void releaseAll(const std::set<CCObject*>& objects)
{
    for (CCObject* object : objects) {
        object->release();
    }
}

}  // namespace

CCSet::CCSet() : members(new std::set<CCObject*>()) {}

// Builds a new CCObject base instead of copying other's, so the copy gets its own id and a count
// of one.
CCSet::CCSet(const CCSet& other) : CCObject(), members(new std::set<CCObject*>(*other.members))
{
    for (CCObject* object : *members) {
        object->retain();
    }
}

CCSet::~CCSet()
{
    removeAllObjects();
    delete members;
}

void CCSet::removeAllObjects()
{
    // Empty the set before releasing, so that a dying member never finds itself in it.
    std::set<CCObject*> released;
    released.swap(*members);
    releaseAll(released);
}

CCSet* CCSet::copy()
{
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy()
{
    return copy();
}

int CCSet::count() const
{
    return static_cast<int>(members->size());
}

void CCSet::addObject(CCObject* object)
{
    assert(object != nullptr);
    if (members->insert(object).second) {
        object->retain();
    }
}

void CCSet::removeObject(CCObject* object)
{
    if (members->erase(object) > 0) {
        object->release();
    }
}

bool CCSet::containsObject(CCObject* object) const
{
    return members->count(object) > 0;
}

CCSetIterator CCSet::begin()
{
    return members->begin();
}

CCSetIterator CCSet::end()
{
    return members->end();
}

void CCSet::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace engine
