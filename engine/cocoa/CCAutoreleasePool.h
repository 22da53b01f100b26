#ifndef ENGINE_COCOA_CCAUTORELEASEPOOL_H
#define ENGINE_COCOA_CCAUTORELEASEPOOL_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;

// Holds one entry per autorelease call and gives each entry's reference back when cleared.
class CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool() override;

    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void clear();

private:
    CCArray* m_pManagedObjectArray;
};

// The process-wide stack of autorelease pools; the top pool receives autoreleased objects.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    CCPoolManager();
    ~CCPoolManager();
    CCPoolManager(const CCPoolManager&) = delete;
    CCPoolManager& operator=(const CCPoolManager&) = delete;

    void push();
    void pop();
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void finalize();

    CCAutoreleasePool* getCurrentPool() const { return m_pCurReleasePool; }
    unsigned int getPoolCount() const;

private:
    // Oldest pool at index 0; the stack's references are the only ones on the pools.
    CCArray* m_pReleasePoolStack;
    CCAutoreleasePool* m_pCurReleasePool;
};

}  // namespace engine

#endif  // ENGINE_COCOA_CCAUTORELEASEPOOL_H
