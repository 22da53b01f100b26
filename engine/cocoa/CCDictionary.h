#ifndef ENGINE_COCOA_CCDICTIONARY_H
#define ENGINE_COCOA_CCDICTIONARY_H

#include <uthash.h>

#include <string>

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;
class CCString;

// One entry of a CCDictionary; made and destroyed only by the dictionary.
class CCDictElement {
public:
    // Empty for an integer-keyed entry.
    const char* getStrKey() const { return keyText.c_str(); }
    // 0 for a string-keyed entry.
    int getIntKey() const { return intKey; }
    CCObject* getObject() const { return object; }
    // The next entry in insertion order, or null.
    CCDictElement* next() const { return static_cast<CCDictElement*>(hh.next); }

private:
    CCDictElement(const std::string& key, CCObject* value);
    CCDictElement(int key, CCObject* value);

    // Kept whole whatever its length, so that every stored key can be found again.
    std::string keyText;
    int intKey;
    CCObject* object;

public:
    UT_hash_handle hh;

    friend class CCDictionary;
};

enum CCDictKeyKind {
    kCCDictKeyNone = 0,
    kCCDictKeyString = 1,
    kCCDictKeyInteger = 2,
};

// A retaining key-value container. The first key stored fixes the kind of keys (string or
// integer) for the dictionary's whole life. Entries are kept in insertion order; storing a new
// object under an existing key moves that key to the end.
class CCDictionary : public CCObject {
public:
    CCDictionary();
    ~CCDictionary() override;

    static CCDictionary* create();
    // A deep copy, autoreleased.
    static CCDictionary* createWithDictionary(CCDictionary* source);
    // The property-list dictionary in the file, owned by the caller; null when the file gives
    // none. Leaves the autorelease pools alone, so other threads may call it.
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* fileName);
    // The same, autoreleased.
    static CCDictionary* createWithContentsOfFile(const char* fileName);

    unsigned int count() const;
    // A new array of CCString or CCInteger keys in insertion order; null when empty.
    CCArray* allKeys() const;

    CCObject* objectForKey(const std::string& key) const;
    CCObject* objectForKey(long key) const;
    // The value when it is a CCString, else a new empty string.
    CCString* valueForKey(const std::string& key) const;

    void setObject(CCObject* object, const std::string& key);
    void setObject(CCObject* object, long key);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    // Each element must be a CCString.
    void removeObjectsForKeys(CCArray* keys);
    void removeObjectForElememt(CCDictElement* element);
    void removeAllObjects();

    // Copies every value with copy(); values of classes that cannot be copied are left out.
    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    // First entry in insertion order and the hash table's head; null when empty.
    CCDictElement* elements;
    CCDictKeyKind keyKind;

private:
    CCDictElement* findElement(const std::string& key) const;
    CCDictElement* findElement(int key) const;
    void claimKeyKind(CCDictKeyKind kind);
    // The body of both setObject overloads; Key is std::string or int.
    template <typename Key>
    void storeObject(CCObject* object, const Key& key, CCDictKeyKind kind);
    void replaceObject(CCDictElement* existing, CCDictElement* replacement);
    void setObjectUnSafe(CCDictElement* element);
    void unlinkAndDelete(CCDictElement* element);
};

// Walks the entries in insertion order; the loop body may remove the current entry.
#define CCDICT_FOREACH(dict, element)                                                 \
    for (engine::CCDictElement* element##Next =                                       \
             ((element) = (dict)->elements) != nullptr ? (element)->next() : nullptr; \
         (element) != nullptr;                                                        \
         (element) = element##Next, element##Next = (element) ? (element)->next() : nullptr)

}  // namespace engine

#endif
