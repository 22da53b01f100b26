#ifndef EXTENSIONS_EDITOR_READER_OPTIONVALUES_H
#define EXTENSIONS_EDITOR_READER_OPTIONVALUES_H

// Small readers of a node's "options" shared by the property readers of both layout formats.
// Every value follows DictionaryHelper's rules, so a missing, null or wrong-typed member reads as
// its default; what these add is the checks a file from outside needs before a value reaches a
// widget: enumeration values inside their range, and file names that stay inside the layout's
// folder.

#include <rapidjson/fwd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ccTypes.h"
#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace extension {
namespace options {

// The hash of an option name: its length and its first and last four bytes, where option names
// differ ("colorR", "colorG"), so that indexing a node's options reads little more than the
// names' lengths. Equal hashes are told apart by comparing the names.
constexpr uint32_t hashOf(const char* text, std::size_t length)
{
    const std::size_t ends = length < 4 ? length : 4;
    uint32_t head = 0;
    uint32_t tail = 0;
    for (std::size_t i = 0; i < ends; ++i) {
        head = head << 8 | static_cast<unsigned char>(text[i]);
        tail = tail << 8 | static_cast<unsigned char>(text[length - ends + i]);
    }
    return ((head * 2654435761u) ^ tail ^ static_cast<uint32_t>(length)) * 2246822519u;
}

// The name of an option as a reader writes it, a literal: its length and hash are worked out
// where it is written, not at each lookup.
struct Key {
    template <std::size_t N>
    constexpr Key(const char (&literal)[N])
        : text(literal), length(N - 1), hash(hashOf(literal, N - 1))
    {
    }

    const char* text;
    std::size_t length;
    uint32_t hash;
};

// The members of one options object, found by name through an index made in one walk over the
// object: a node's readers ask it for dozens of keys, and searching the object itself costs a
// walk per key. Of members of one name the first counts, as when searching the object. A value
// that is no object has no members. The object must outlive this.
class Options {
public:
    explicit Options(const rapidjson::Value& object);

    // The member's value, or a null value when there is no such member.
    const rapidjson::Value& operator[](const Key& key) const;
    // A member present with the value null is present.
    bool has(const Key& key) const;

private:
    // A used slot holds the member's position in the object, counted from 1.
    struct Slot {
        uint32_t hash = 0;
        uint32_t member = 0;
    };

    const rapidjson::Value* find(const Key& key) const;
    const rapidjson::Value* findInPlace(const Key& key) const;
    // The index of the slot holding the name, or of the empty slot where it would go.
    std::size_t slotFor(const char* name, std::size_t length, uint32_t hash) const;

    const rapidjson::Value* m_object = nullptr;
    // Open addressing over a power-of-two count of slots, at most half of them used, a name's
    // first slot taken from the top bits of its hash; none for an object searched in place.
    std::vector<Slot> m_slots;
    unsigned int m_shift = 0;
};

bool has(const Options& options, const Key& key);
int intOf(const Options& options, const Key& key, int def = 0);
float floatOf(const Options& options, const Key& key, float def = 0.0f);
bool boolOf(const Options& options, const Key& key, bool def = false);
// The empty string for a missing or null member: a setter never receives no string.
std::string stringOf(const Options& options, const Key& key);
// True and the text in `text` when the member holds a string (the empty one included).
bool stringIf(const Options& options, const Key& key, std::string& text);
// The low 8 bits of an integer member, as the colour setters take them.
unsigned char byteOf(const Options& options, const Key& key, int def);

// True and the value in `value` when the member holds a number from `lowest` to `highest`.
// A value outside gives false and a log line naming the key; the caller then leaves the
// widget's own setting as it is.
bool rangedOf(const Options& options, const Key& key, int def, int lowest, int highest, int& value);

// The layout folder followed by a file name the file gives. Empty for no name, and for a name
// that is absolute or climbs out of the folder with "..", which is refused with a log line.
std::string fileInFolder(const std::string& folder, const std::string& name);

typedef std::function<void(const char* name, ui::TextureResType type)> ImageLoader;

// Loads an image dictionary ({"resourceType", "path"}): a file beside the layout for type 0, a
// sprite-frame name for type 1, nothing for any other type or a missing or empty path.
void loadImage(const Options& options, const Key& key, const std::string& folder,
               const ImageLoader& loader);

}  // namespace options
}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_OPTIONVALUES_H
