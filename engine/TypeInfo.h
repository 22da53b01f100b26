#ifndef ENGINE_TYPEINFO_H
#define ENGINE_TYPEINFO_H

#include <typeinfo>

namespace engine {

// A 32-bit identifier of a class computed from its run-time type name: start at 0 and, for each
// character, multiply by 16777619 (wrapping) and then XOR the character in upper case.
inline unsigned int typeNameHash(const char* name)
{
    unsigned int hash = 0;
    for (const char* at = name; *at != '\0'; ++at) {
        const char upper = (*at >= 'a' && *at <= 'z') ? static_cast<char>(*at - 'a' + 'A') : *at;
        hash *= 16777619u;
        hash ^= static_cast<unsigned char>(upper);
    }
    return hash;
}

// The identifier of class T, computed once.
template <class T>
unsigned int classTypeId()
{
    static const unsigned int id = typeNameHash(typeid(T).name());
    return id;
}

// Classes that can name themselves with a 32-bit identifier.
class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual unsigned int getClassTypeInfo() = 0;
};

}  // namespace engine

#endif  // ENGINE_TYPEINFO_H
