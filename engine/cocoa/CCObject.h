#ifndef ENGINE_COCOA_CCOBJECT_H
#define ENGINE_COCOA_CCOBJECT_H

namespace engine {

class CCZone;
class CCObject;
class CCNode;
class CCDataVisitor;
struct CCWeakLink;

// Objects that can produce copies of themselves override copyWithZone; the base yields none.
class CCCopying {
public:
    virtual ~CCCopying() = default;
    virtual CCObject* copyWithZone(CCZone* pZone);
};

// Carries the object a copy should be written into, or null when the copy is to be made anew.
class CCZone {
public:
    explicit CCZone(CCObject* pObject = nullptr);

    CCObject* m_pCopyObject;
};

// Root of every reference-counted engine object. A new object has one reference, owned by its
// creator; autorelease() hands that reference to the current autorelease pool.
class CCObject : public CCCopying {
public:
    CCObject();
    // A copied object is a new object: it gets its own id and count, never the source's.
    CCObject(const CCObject& other);
    CCObject& operator=(const CCObject& other);
    ~CCObject() override;

    void retain();
    void release();
    CCObject* autorelease();
    CCObject* copy();
    unsigned int retainCount() const;
    unsigned int autoreleaseCount() const;

    virtual bool isEqual(const CCObject* pObject);
    virtual void acceptVisitor(CCDataVisitor& visitor);
    virtual void update(float dt);

    // Objects made and not yet destroyed, process-wide: what a leak check compares.
    static unsigned int liveObjectCount();

    // Process-wide, never reused; the first object made gets 1.
    unsigned int m_uID;
    // No script binding sets it in this program.
    int m_nScriptHandle;

    // The link weak references to this object share; made on the first request. See CCWeakRef.h.
    CCWeakLink* weakLink();

protected:
    unsigned int m_uReference;
    // How many entries the object has in autorelease pools.
    unsigned int m_uAutoReleaseCount;

private:
    // Null until a weak reference asks for it; never copied.
    CCWeakLink* m_pWeakLink;

    friend class CCAutoreleasePool;
};

// Callbacks are (target, member function) pairs on a CCObject target.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);

#define schedule_selector(_SELECTOR) static_cast<engine::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<engine::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<engine::SEL_CallFuncN>(&_SELECTOR)

// Hands back a newly made object autoreleased when its init succeeded; deletes it otherwise.
// The ending of every create function.
template <typename T>
T* autoreleasedIf(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Replaces a retained pointer: the new value is retained before the old one is released, so
// storing the same object again is safe.
template <typename T>
void assignRetained(T*& field, T* value)
{
    if (value != nullptr) {
        value->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = value;
}

// Gives up the reference a field holds, if it holds one: the one way a destructor lets go of a
// retained field.
template <typename T>
void releaseIfSet(T* object)
{
    if (object != nullptr) {
        object->release();
    }
}

// The engine's name and version, as the configuration reports it.
const char* engineVersion();

}  // namespace engine

#endif  // ENGINE_COCOA_CCOBJECT_H
