#ifndef ENGINE_COCOA_CCSET_H
#define ENGINE_COCOA_CCSET_H

#include <set>

#include "engine/cocoa/CCObject.h"

namespace engine {

typedef std::set<CCObject*>::iterator CCSetIterator;

// A retaining set of objects, iterated in ascending address order.
class CCSet : public CCObject {
public:
    CCSet();
    CCSet(const CCSet& other);
    CCSet& operator=(const CCSet& other) = delete;
    ~CCSet() override;

    void removeAllObjects();
    // A new set with the same members, owned by the caller.
    CCSet* copy();
    CCSet* mutableCopy();
    int count() const;
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    bool containsObject(CCObject* object) const;
    CCSetIterator begin();
    CCSetIterator end();

    void acceptVisitor(CCDataVisitor& visitor) override;

    std::set<CCObject*>* members;
};

}  // namespace engine

#endif  // ENGINE_COCOA_CCSET_H
