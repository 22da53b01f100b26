/*
 * Implements the reference counting behind every engine object. A new object starts with one
 * reference, and release deletes it when the count reaches zero. autorelease hands that reference
 * to the pool manager's current pool. Two process-wide atomic counters give each object its id and
 * count the objects still alive. The destructor clears the object's weak link so that weak
 * references find null, and it asks the pool manager to drop any entry the object still has.
 */
#include "engine/cocoa/CCObject.h"

#include <atomic>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCWeakRef.h"

namespace engine {

namespace {

// Atomic because the texture loader's thread constructs objects too.
std::atomic<unsigned int> s_uObjectCount{0};
// Rises in each constructor and falls in the destructor; liveObjectCount reads it.
std::atomic<unsigned int> s_uLiveObjects{0};

}  // namespace

CCObject* CCCopying::copyWithZone(CCZone* /*pZone*/)
{
    return nullptr;
}

CCZone::CCZone(CCObject* pObject) : m_pCopyObject(pObject) {}

CCObject::CCObject()
    : m_uID(++s_uObjectCount),
      m_nScriptHandle(0),
      m_uReference(1),
      m_uAutoReleaseCount(0),
      m_pWeakLink(nullptr)
{
    ++s_uLiveObjects;
}

CCObject::CCObject(const CCObject& /*other*/) : CCObject() {}

CCObject& CCObject::operator=(const CCObject& /*other*/)
{
    return *this;
}

CCObject::~CCObject()
{
    --s_uLiveObjects;
    if (m_pWeakLink != nullptr) {
        m_pWeakLink->object = nullptr;
        CCWeakLink::drop(m_pWeakLink);
    }
    // Repairs only the current pool; an entry left in an older pool is the caller's fault.
    if (m_uAutoReleaseCount > 0) {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
}

unsigned int CCObject::liveObjectCount()
{
    return s_uLiveObjects;
}

CCWeakLink* CCObject::weakLink()
{
    if (m_pWeakLink == nullptr) {
        // Starts with a count of one, the object's own share, which the destructor gives up
        // through CCWeakLink::drop.
        m_pWeakLink = new CCWeakLink{this, 1};
    }
    return m_pWeakLink;
}

void CCObject::retain()
{
    ++m_uReference;
}

void CCObject::release()
{
    --m_uReference;
    if (m_uReference == 0) {
        // The object is gone after this call, so release must be the last use of it.
        delete this;
    }
}

CCObject* CCObject::autorelease()
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy()
{
    return copyWithZone(nullptr);
}

unsigned int CCObject::retainCount() const
{
    return m_uReference;
}

unsigned int CCObject::autoreleaseCount() const
{
    return m_uAutoReleaseCount;
}

bool CCObject::isEqual(const CCObject* pObject)
{
    return this == pObject;
}

void CCObject::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visitObject(this);
}

void CCObject::update(float /*dt*/) {}

const char* engineVersion()
{
    return "Ravlin engine 1.0";
}

}  // namespace engine
