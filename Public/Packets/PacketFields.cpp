/*
 * Implements the non-template PacketFields readers and writers: the int32 count check,
 * int32-to-int32 maps, slot-to-hero entries and fixed NUL-padded texts. Each reader checks its
 * count with the stream's CheckCount before reading any entry. It then takes each entry from the
 * stream as one group and stores it with StoreEntry, so a repeated key keeps the later value.
 * Writers emit entries in the map's key order.
 */
#include "Public/Packets/PacketFields.h"

#include <algorithm>
#include <cstring>

namespace PacketFields {

bool ReadEntryCount(InputPacketStream& stream, uint32_t& count, uint32_t capacity,
                    int minEntryBytes)
{
    int32_t received;
    if (!stream.ReadInt32(received)) {
        return false;
    }
    // A count of -3 becomes 0 and passes with no entries. A count of 5 with minEntryBytes 8 needs
    // a capacity of at least 5 and at least 40 bytes left in the body, or CheckCount fails the
    // read.
    count = received > 0 ? static_cast<uint32_t>(received) : 0;
    return stream.CheckCount(count, capacity, minEntryBytes);
}

bool ReadIntMap(InputPacketStream& stream, std::map<int32_t, int32_t>& map, uint32_t capacity)
{
    return ReadEntries(stream, capacity, INT_PAIR_SIZE, [&stream, &map]() {
        int32_t key;
        int32_t value;
        if (!ReadIntPair(stream, key, value)) {
            return false;
        }
        StoreEntry(map, key, value);
        return true;
    });
}

void WriteIntMap(OutputPacketStream& stream, const std::map<int32_t, int32_t>& map)
{
    WriteEntryCount(stream, map.size());
    for (const auto& entry : map) {
        stream.WriteInt32(entry.first);
        stream.WriteInt32(entry.second);
    }
}

bool ReadSlotEntries(InputPacketStream& stream, uint32_t count, std::map<int32_t, HeroGuid>& slots)
{
    // With NO_CAPACITY only the bytes left bound the count, at SLOT_ENTRY_SIZE per entry: an int32
    // slot key followed by the hero's guid.
    if (!stream.CheckCount(count, NO_CAPACITY, SLOT_ENTRY_SIZE)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        char scratch[SLOT_ENTRY_SIZE];
        PacketFieldView view;
        // The key and the guid are taken as one group, so an entry cut short fails as a whole
        // before either is decoded.
        if (!stream.TakeGroup(SLOT_ENTRY_SIZE, scratch, view)) {
            return false;
        }
        int32_t key;
        HeroGuid hero;
        view.Read(key);
        hero.Read(view);
        StoreEntry(slots, key, hero);
    }
    return true;
}

void WriteSlotEntries(OutputPacketStream& stream, const std::map<int32_t, HeroGuid>& slots)
{
    for (const auto& entry : slots) {
        stream.WriteInt32(entry.first);
        entry.second.Write(stream);
    }
}

std::string FixedText(const char* field, size_t fieldSize)
{
    if (fieldSize == 0) {
        return std::string();
    }
    // The search stops one byte short of the field's end. A 4-byte field holding abcd with no NUL
    // reads as abc, and a field of size 1 always reads as empty.
    const char* end = std::find(field, field + fieldSize - 1, '\0');
    return std::string(field, end);
}

void SetFixedText(char* field, size_t fieldSize, const std::string& text)
{
    std::memset(field, 0, fieldSize);
    if (fieldSize == 0) {
        return;
    }
    // Limiting the search to text.size() + 1 bytes keeps it within the string and its terminator.
    // For fieldSize 4, hello gives min(6, 4) = 4, so hel is copied and the fourth byte keeps the
    // NUL from memset.
    const std::string kept = FixedText(text.c_str(), std::min(text.size() + 1, fieldSize));
    std::memcpy(field, kept.data(), kept.size());
}

}  // namespace PacketFields
