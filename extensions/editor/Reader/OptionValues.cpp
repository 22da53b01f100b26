/*
 * Reads typed values from a node's JSON "options" object for the layout readers. Options indexes
 * the object's members once in an open-addressing table keyed by hashOf, so each of a reader's
 * many lookups probes a few slots instead of walking the object. Small and oversized objects skip
 * the index and are searched in place. The free functions go through Options::operator[] and
 * DictionaryHelper's typed readers with a default; rangedOf, byteOf, fileInFolder and loadImage
 * add range, width and folder checks on top.
 */
#include "extensions/editor/Reader/OptionValues.h"

#include <cstring>

#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {
namespace options {

namespace {

// Objects of fewer members are searched in place: their index would cost more than it saves.
// So are objects of more members than any editor writes, which a hostile file could fill with
// names of one hash.
const rapidjson::SizeType kFewestIndexed = 12;
const rapidjson::SizeType kMostIndexed = 1024;

// Comparing lengths first keeps memcmp from reading past the shorter name, and a name that is only
// a prefix of the other never matches.
bool named(const rapidjson::Value& name, const char* text, std::size_t length)
{
    return name.GetStringLength() == length && std::memcmp(name.GetString(), text, length) == 0;
}

}  // namespace

Options::Options(const rapidjson::Value& object)
{
    // A non-object leaves m_object null and m_slots empty, so every lookup goes to findInPlace and
    // finds nothing.
    if (!object.IsObject()) {
        return;
    }
    m_object = &object;
    if (object.MemberCount() < kFewestIndexed || object.MemberCount() > kMostIndexed) {
        return;
    }
    // With 32 slots the first slot comes from the top 5 bits of the hash, hence a shift of 27, and
    // each doubling uses one more bit. For 12 members 24 fits in 32 slots at shift 27; 20 members
    // need 40, giving 64 slots at shift 26; 1024 members give 2048 slots at shift 21. With at
    // least twice as many slots as members an empty slot always remains, which ends every probe in
    // slotFor.
    std::size_t count = 32;
    m_shift = 27;
    while (count < 2 * static_cast<std::size_t>(object.MemberCount())) {
        count *= 2;
        --m_shift;
    }
    m_slots.resize(count);
    // Positions start at 1 so that 0 in a slot can mean empty.
    uint32_t position = 0;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        ++position;
        const char* name = member->name.GetString();
        const std::size_t length = member->name.GetStringLength();
        const uint32_t hash = hashOf(name, length);
        Slot& slot = m_slots[slotFor(name, length, hash)];
        // A later member of an already indexed name finds the earlier member's slot taken and is
        // left out, so the first wins, as in findInPlace.
        if (slot.member == 0) {
            slot = {hash, position};
        }
    }
}

// Linear probing: start at the slot given by the top bits of the hash and step forward, wrapping
// through the mask of the power-of-two count, until the name or an empty slot turns up. The stored
// hash is compared first, so most occupied slots are passed without a string compare.
std::size_t Options::slotFor(const char* name, std::size_t length, uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t index = hash >> m_shift;; index = (index + 1) & mask) {
        const Slot& slot = m_slots[index];
        if (slot.member == 0 ||
            (slot.hash == hash &&
             named(m_object->MemberBegin()[slot.member - 1].name, name, length))) {
            return index;
        }
    }
}

const rapidjson::Value* Options::find(const Key& key) const
{
    if (m_slots.empty()) {
        return findInPlace(key);
    }
    const Slot& slot = m_slots[slotFor(key.text, key.length, key.hash)];
    return slot.member == 0 ? nullptr : &m_object->MemberBegin()[slot.member - 1].value;
}

const rapidjson::Value* Options::findInPlace(const Key& key) const
{
    if (m_object == nullptr) {
        return nullptr;
    }
    for (auto member = m_object->MemberBegin(); member != m_object->MemberEnd(); ++member) {
        if (named(member->name, key.text, key.length)) {
            return &member->value;
        }
    }
    return nullptr;
}

const rapidjson::Value& Options::operator[](const Key& key) const
{
    const rapidjson::Value* value = find(key);
    return value != nullptr ? *value : DictionaryHelper::nullValue();
}

bool Options::has(const Key& key) const
{
    return find(key) != nullptr;
}

bool has(const Options& options, const Key& key)
{
    return options.has(key);
}

int intOf(const Options& options, const Key& key, int def)
{
    return DictionaryHelper::intOr(options[key], def);
}

float floatOf(const Options& options, const Key& key, float def)
{
    return DictionaryHelper::floatOr(options[key], def);
}

bool boolOf(const Options& options, const Key& key, bool def)
{
    return DictionaryHelper::boolOr(options[key], def);
}

std::string stringOf(const Options& options, const Key& key)
{
    return DictionaryHelper::stringOr(options[key], "");
}

bool stringIf(const Options& options, const Key& key, std::string& text)
{
    // A null default separates a missing or non-string member from an empty string, which stringOf
    // cannot do.
    const char* value = DictionaryHelper::stringOr(options[key], nullptr);
    if (value == nullptr) {
        return false;
    }
    text = value;
    return true;
}

// Cut to the low byte, not clamped: 256 reads as 0, 300 as 44, -1 as 255.
unsigned char byteOf(const Options& options, const Key& key, int def)
{
    return static_cast<unsigned char>(static_cast<unsigned int>(intOf(options, key, def)) & 0xFFu);
}

bool rangedOf(const Options& options, const Key& key, int def, int lowest, int highest, int& value)
{
    // Read as a number so that a direction written as 1.0 is truncated like an integer.
    const float number = floatOf(options, key, static_cast<float>(def));
    // The upper bound is highest + 1, exclusive, so a fraction below the next integer passes and
    // is then truncated: with lowest 0 and highest 2, 2.9 gives 2, while 3.0 and -0.5 are refused.
    // The negated test also refuses NaN, which fails every comparison.
    if (!(number >= static_cast<float>(lowest) && number < static_cast<float>(highest) + 1.0f)) {
        CCLog("layout option \"%s\" = %g ignored: out of the range %d to %d", key.text, number,
              lowest, highest);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

std::string fileInFolder(const std::string& folder, const std::string& name)
{
    if (name.empty()) {
        return std::string();
    }
    // Refuses absolute names and names that climb out of the folder, with a log line.
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), folder.c_str());
}

void loadImage(const Options& options, const Key& key, const std::string& folder,
               const ImageLoader& loader)
{
    // An entry that is not an object has no members, so resourceType reads 0, path reads empty and
    // nothing is loaded.
    const Options image(options[key]);
    const int resourceType = intOf(image, "resourceType", 0);
    const std::string path = stringOf(image, "path");
    switch (resourceType) {
        case ui::UI_TEX_TYPE_LOCAL: {
            const std::string file = fileInFolder(folder, path);
            if (!file.empty()) {
                loader(file.c_str(), ui::UI_TEX_TYPE_LOCAL);
            }
            break;
        }
        case ui::UI_TEX_TYPE_PLIST:
            if (!path.empty()) {
                loader(path.c_str(), ui::UI_TEX_TYPE_PLIST);
            }
            break;
        default:
            break;
    }
}

}  // namespace options
}  // namespace extension
}  // namespace engine
