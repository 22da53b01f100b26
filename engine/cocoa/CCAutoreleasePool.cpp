/*
 * Tracks autoreleased objects in a stack of pools, one array entry per autorelease call, and gives
 * those references back when a pool is cleared. The shared manager creates its first pool on the
 * first autorelease; push and pop bracket nested scopes, and each object's m_uAutoReleaseCount
 * counts its entries.
 */
#include "engine/cocoa/CCAutoreleasePool.h"

#include "engine/cocoa/CCArray.h"

namespace engine {

namespace {

CCPoolManager* s_pPoolManager = nullptr;

}  // namespace

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCArray())
{
    m_pManagedObjectArray->init();
}

CCAutoreleasePool::~CCAutoreleasePool()
{
    releaseIfSet(m_pManagedObjectArray);
}

void CCAutoreleasePool::addObject(CCObject* pObject)
{
    // The array's new reference takes the place of the one the caller gives up.
    m_pManagedObjectArray->addObject(pObject);
    ++pObject->m_uAutoReleaseCount;
    pObject->release();
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    // Calls removeObject once per recorded autorelease, passing false so no reference is released.
    for (unsigned int i = 0; i < pObject->m_uAutoReleaseCount; ++i) {
        m_pManagedObjectArray->removeObject(pObject, false);
    }
}

void CCAutoreleasePool::clear()
{
    ccArray* entries = m_pManagedObjectArray->storage;
    if (entries->elementCount == 0) {
        return;
    }
    for (unsigned int i = entries->elementCount; i > 0; --i) {
        // Each slot is one autorelease call, so an object listed twice loses two from its count.
        --entries->slots[i - 1]->m_uAutoReleaseCount;
    }
    // Releases newest first.
    m_pManagedObjectArray->removeAllObjects();
}

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (s_pPoolManager == nullptr) {
        // Created on first use; purgePoolManager resets the pointer so the next call builds a
        // fresh manager.
        s_pPoolManager = new CCPoolManager();
    }
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager()
{
    delete s_pPoolManager;
    s_pPoolManager = nullptr;
}

CCPoolManager::CCPoolManager() : m_pReleasePoolStack(new CCArray()), m_pCurReleasePool(nullptr)
{
    m_pReleasePoolStack->init();
}

CCPoolManager::~CCPoolManager()
{
    finalize();
    m_pCurReleasePool = nullptr;
    // Only the base pool at index 0 is removed explicitly; finalize has already cleared every
    // pool.
    if (m_pReleasePoolStack->count() > 0) {
        m_pReleasePoolStack->removeObjectAtIndex(0);
    }
    releaseIfSet(m_pReleasePoolStack);
}

void CCPoolManager::push()
{
    CCAutoreleasePool* pool = new CCAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    pool->release();
}

void CCPoolManager::pop()
{
    if (m_pCurReleasePool == nullptr) {
        return;
    }
    unsigned int poolCount = m_pReleasePoolStack->count();
    m_pCurReleasePool->clear();
    // With three pools, the top at index 2 is removed and index 1 becomes current; a single base
    // pool is only cleared, never popped.
    if (poolCount >= 2) {
        m_pReleasePoolStack->removeObjectAtIndex(poolCount - 1);
        m_pCurReleasePool =
            static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(poolCount - 2));
    }
}

void CCPoolManager::addObject(CCObject* pObject)
{
    if (m_pCurReleasePool == nullptr) {
        // An autorelease with no pool yet creates the first one.
        push();
    }
    m_pCurReleasePool->addObject(pObject);
}

void CCPoolManager::removeObject(CCObject* pObject)
{
    if (m_pCurReleasePool != nullptr) {
        m_pCurReleasePool->removeObject(pObject);
    }
}

void CCPoolManager::finalize()
{
    ccArray* pools = m_pReleasePoolStack->storage;
    for (unsigned int i = 0; i < pools->elementCount; ++i) {
        static_cast<CCAutoreleasePool*>(pools->slots[i])->clear();
    }
}

unsigned int CCPoolManager::getPoolCount() const
{
    return m_pReleasePoolStack->count();
}

}  // namespace engine
