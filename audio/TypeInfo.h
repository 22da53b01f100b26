#ifndef AUDIO_TYPEINFO_H
#define AUDIO_TYPEINFO_H

namespace audio {

// A class identifier computed from the text of a run-time type name: start at 0 and, for each
// character, multiply by 16777619 (wrapping) and then XOR the character in upper case.
inline unsigned int typeNameHash(const char* name)
{
    unsigned int hash = 0;
    for (const char* at = name; *at != '\0'; ++at) {
        char upper = (*at >= 'a' && *at <= 'z') ? static_cast<char>(*at - 'a' + 'A') : *at;
        hash = hash * 16777619u;
        hash ^= static_cast<unsigned char>(upper);
    }
    return hash;
}

// Classes that can name themselves with a 32-bit identifier.
class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual unsigned int getClassTypeInfo() = 0;
};

}  // namespace audio

#endif  // AUDIO_TYPEINFO_H
