#ifndef ENGINE_COCOA_CCWEAKREF_H
#define ENGINE_COCOA_CCWEAKREF_H

#include "engine/cocoa/CCObject.h"

namespace engine {

// Shared by an object and every weak reference to it. The object clears it when it dies; the
// last of them to let go deletes it. Main thread only, like the objects that are watched.
struct CCWeakLink {
    CCObject* object;
    unsigned int holders;

    static CCWeakLink* hold(CCWeakLink* link)
    {
        if (link != nullptr) {
            ++link->holders;
        }
        return link;
    }

    static void drop(CCWeakLink* link)
    {
        if (link != nullptr && --link->holders == 0) {
            delete link;
        }
    }
};

// A pointer to an object that does not keep it alive and reads as null once the object has been
// destroyed: for links that would otherwise form a retain cycle (a timeline and the widgets of
// the tree that owns it).
template <typename T>
class CCWeakRef {
public:
    CCWeakRef() = default;
    explicit CCWeakRef(T* object) { reset(object); }
    CCWeakRef(const CCWeakRef& other)
        : m_pObject(other.m_pObject), m_pLink(CCWeakLink::hold(other.m_pLink))
    {
    }
    CCWeakRef& operator=(const CCWeakRef& other)
    {
        CCWeakLink* link = CCWeakLink::hold(other.m_pLink);
        CCWeakLink::drop(m_pLink);
        m_pLink = link;
        m_pObject = other.m_pObject;
        return *this;
    }
    ~CCWeakRef() { CCWeakLink::drop(m_pLink); }

    // The object, or null when none was set or it has been destroyed since.
    T* get() const
    {
        return m_pLink != nullptr && m_pLink->object != nullptr ? m_pObject : nullptr;
    }

    void reset(T* object = nullptr)
    {
        CCWeakLink* link = object != nullptr ? CCWeakLink::hold(object->weakLink()) : nullptr;
        CCWeakLink::drop(m_pLink);
        m_pLink = link;
        m_pObject = object;
    }

private:
    // Kept typed beside the link, so that no cast back from CCObject is needed.
    T* m_pObject = nullptr;
    CCWeakLink* m_pLink = nullptr;
};

}  // namespace engine

#endif  // ENGINE_COCOA_CCWEAKREF_H
