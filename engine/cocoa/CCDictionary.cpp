/*
 * Maps either string or integer keys to retained objects in a uthash table whose nodes are
 * CCDictElement records linked through hh. The first setObject fixes the dictionary's key kind,
 * and later lookups assert that same kind. Each stored value gets one retain in setObjectUnSafe
 * and one release in unlinkAndDelete, the only places that link or unlink elements, so
 * replacement, removal and destruction all go through those two.
 */
#include "engine/cocoa/CCDictionary.h"

#include <cassert>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"
#include "engine/platform/CCFileUtils.h"

namespace engine {

CCDictElement::CCDictElement(const std::string& key, CCObject* value)
    : keyText(key), intKey(0), object(value), hh()
{
}

// An integer-keyed element leaves keyText empty; the hash reads intKey directly.
CCDictElement::CCDictElement(int key, CCObject* value) : intKey(key), object(value), hh() {}

CCDictionary::CCDictionary() : elements(nullptr), keyKind(kCCDictKeyNone) {}

CCDictionary::~CCDictionary()
{
    removeAllObjects();
}

CCDictionary* CCDictionary::create()
{
    CCDictionary* dictionary = new CCDictionary();
    dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* source)
{
    CCObject* copied = source->copy();
    copied->autorelease();
    return static_cast<CCDictionary*>(copied);
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* fileName)
{
    // The loader's result is passed back without being autoreleased here; createWithContentsOfFile
    // autoreleases it instead.
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(fileName);
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* fileName)
{
    CCDictionary* dictionary = createWithContentsOfFileThreadSafe(fileName);
    if (dictionary != nullptr) {
        dictionary->autorelease();
    }
    return dictionary;
}

unsigned int CCDictionary::count() const
{
    return HASH_COUNT(elements);
}

CCArray* CCDictionary::allKeys() const
{
    // An empty dictionary returns null, not an empty array.
    if (elements == nullptr) {
        return nullptr;
    }
    CCArray* keys = CCArray::createWithCapacity(count());
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(this, element)
    {
        CCObject* key = keyKind == kCCDictKeyString
                            ? static_cast<CCObject*>(new CCString(element->keyText))
                            : static_cast<CCObject*>(new CCInteger(element->intKey));
        keys->addObject(key);
        key->release();
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const
{
    const CCDictElement* element = findElement(key);
    return element != nullptr ? element->object : nullptr;
}

CCObject* CCDictionary::objectForKey(long key) const
{
    // The long is narrowed to int, the same way setObject stored it, so lookups match.
    const CCDictElement* element = findElement(static_cast<int>(key));
    return element != nullptr ? element->object : nullptr;
}

CCString* CCDictionary::valueForKey(const std::string& key) const
{
    CCString* text = dynamic_cast<CCString*>(objectForKey(key));
    // Missing keys and non-string values both read as an empty, autoreleased string.
    return text != nullptr ? text : CCString::create("");
}

template <typename Key>
void CCDictionary::storeObject(CCObject* object, const Key& key, CCDictKeyKind kind)
{
    assert(object != nullptr);
    claimKeyKind(kind);
    CCDictElement* existing = findElement(key);
    // Storing the object already held under that key changes nothing, avoiding a needless release
    // and retain.
    if (existing != nullptr && existing->object == object) {
        return;
    }
    replaceObject(existing, new CCDictElement(key, object));
}

void CCDictionary::setObject(CCObject* object, const std::string& key)
{
    storeObject(object, key, kCCDictKeyString);
}

void CCDictionary::setObject(CCObject* object, long key)
{
    storeObject(object, static_cast<int>(key), kCCDictKeyInteger);
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    // A dictionary that never stored anything has no key kind yet, so the lookup is skipped.
    if (keyKind != kCCDictKeyNone) {
        removeObjectForElememt(findElement(key));
    }
}

void CCDictionary::removeObjectForKey(long key)
{
    if (keyKind != kCCDictKeyNone) {
        removeObjectForElememt(findElement(static_cast<int>(key)));
    }
}

void CCDictionary::removeObjectsForKeys(CCArray* keys)
{
    for (unsigned int i = 0; i < keys->count(); ++i) {
        // Every key is treated as a CCString, so this suits string-keyed dictionaries only.
        CCString* key = static_cast<CCString*>(keys->objectAtIndex(i));
        removeObjectForKey(key->text);
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* element)
{
    if (element != nullptr) {
        unlinkAndDelete(element);
    }
}

void CCDictionary::removeAllObjects()
{
    CCDictElement* element = nullptr;
    // The key kind is not reset, so an emptied dictionary still accepts only its first kind of
    // key.
    CCDICT_FOREACH(this, element)
    {
        unlinkAndDelete(element);
    }
}

CCObject* CCDictionary::copyWithZone(CCZone* /*pZone*/)
{
    CCDictionary* copied = new CCDictionary();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(this, element)
    {
        // Values are copied, not shared; one whose copy is null is left out, and the later release
        // drops copy()'s reference after setObject has retained it.
        CCObject* value = element->object->copy();
        if (value == nullptr) {
            continue;
        }
        if (keyKind == kCCDictKeyString) {
            copied->setObject(value, element->keyText);
        } else {
            copied->setObject(value, static_cast<long>(element->intKey));
        }
        value->release();
    }
    return copied;
}

void CCDictionary::acceptVisitor(CCDataVisitor& visitor)
{
    visitor.visit(this);
}

CCDictElement* CCDictionary::findElement(const std::string& key) const
{
    assert(keyKind != kCCDictKeyInteger && "string key used on an integer-keyed dictionary");
    CCDictElement* found = nullptr;
    // The hash covers the string's bytes and length, so equal text matches whichever buffer holds
    // it.
    HASH_FIND(hh, elements, key.data(), key.size(), found);
    return found;
}

CCDictElement* CCDictionary::findElement(int key) const
{
    assert(keyKind != kCCDictKeyString && "integer key used on a string-keyed dictionary");
    CCDictElement* found = nullptr;
    HASH_FIND(hh, elements, &key, sizeof(key), found);
    return found;
}

void CCDictionary::claimKeyKind(CCDictKeyKind kind)
{
    assert((keyKind == kCCDictKeyNone || keyKind == kind) && "one dictionary, one kind of key");
    if (keyKind == kCCDictKeyNone) {
        keyKind = kind;
    }
}

// The old object is kept alive across the swap in case the dictionary held its last reference
// and the new object depends on it.
void CCDictionary::replaceObject(CCDictElement* existing, CCDictElement* replacement)
{
    if (existing == nullptr) {
        setObjectUnSafe(replacement);
        return;
    }
    CCObject* previous = existing->object;
    previous->retain();
    unlinkAndDelete(existing);
    setObjectUnSafe(replacement);
    previous->release();
}

void CCDictionary::setObjectUnSafe(CCDictElement* element)
{
    element->object->retain();
    if (keyKind == kCCDictKeyString) {
        // The key pointer points into the element's own keyText, so that text must stay unchanged
        // while the element is linked.
        HASH_ADD_KEYPTR(hh, elements, element->keyText.data(), element->keyText.size(), element);
    } else {
        HASH_ADD(hh, elements, intKey, sizeof(element->intKey), element);
    }
}

void CCDictionary::unlinkAndDelete(CCDictElement* element)
{
    HASH_DEL(elements, element);
    element->object->release();
    delete element;
}

}  // namespace engine
