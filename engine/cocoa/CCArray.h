#ifndef ENGINE_COCOA_CCARRAY_H
#define ENGINE_COCOA_CCARRAY_H

#include "engine/cocoa/CCObject.h"
#include "engine/support/data_support/ccCArray.h"

namespace engine {

// An ordered, retaining array of objects. Hot paths iterate storage directly.
class CCArray : public CCObject {
public:
    CCArray();
    ~CCArray() override;

    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);

    bool init();
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const;
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const;
    unsigned int indexOfObject(CCObject* object) const;
    bool containsObject(CCObject* object) const;

    void addObject(CCObject* object);
    void insertObject(CCObject* object, unsigned int index);
    void removeObject(CCObject* object, bool releaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeAllObjects();
    // Always releases the replaced object; releaseObj is kept for callers' sake only.
    void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObj = true);

    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    ccArray* storage;
};

}  // namespace engine

#endif  // ENGINE_COCOA_CCARRAY_H
