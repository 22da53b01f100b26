#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Public/Packets/HeroGuid.h"
#include "base/PacketStream.h"

// Field forms shared by the packet families: int32-counted lists and maps and
// fixed-width NUL-padded texts. Every counted reader checks the count against
// the list's capacity and the bytes left in the body before it reads an entry,
// so a malformed count fails the read instead of allocating or overrunning.
namespace PacketFields {

const uint32_t NO_CAPACITY = std::numeric_limits<uint32_t>::max();
const int INT_PAIR_SIZE = 8;
const int SLOT_ENTRY_SIZE = 4 + HeroGuid::WIRE_SIZE;

// Stores a received entry; of a repeated key, the last one wins. Servers send
// maps in key order, so the hint at the end makes each insert constant time.
template <typename Map, typename Key, typename Value>
void StoreEntry(Map& map, const Key& key, const Value& value)
{
    map.insert_or_assign(map.end(), key, value);
}

// An int32 key and an int32 value, checked as one group.
inline bool ReadIntPair(InputPacketStream& stream, int32_t& key, int32_t& value)
{
    char scratch[INT_PAIR_SIZE];
    PacketFieldView view;
    if (!stream.TakeGroup(INT_PAIR_SIZE, scratch, view)) {
        return false;
    }
    view.Read(key);
    view.Read(value);
    return true;
}

// An int32 count: 0 or less carries no entries; a positive count must not pass
// capacity, and that many entries of at least minEntryBytes must fit in the body.
bool ReadEntryCount(InputPacketStream& stream, uint32_t& count, uint32_t capacity,
                    int minEntryBytes);

// Reads a count as ReadEntryCount does, then calls readEntry() once per entry.
template <typename ReadEntry>
bool ReadEntries(InputPacketStream& stream, uint32_t capacity, int minEntryBytes,
                 ReadEntry readEntry)
{
    uint32_t count;
    if (!ReadEntryCount(stream, count, capacity, minEntryBytes)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!readEntry()) {
            return false;
        }
    }
    return true;
}

// Reads a count received in another form (a byte, or a count already read)
// into list, after checking it as ReadEntryCount does; readOne(entry) reads one.
template <typename Entry, typename ReadOne>
bool ReadCountedList(InputPacketStream& stream, uint32_t count, uint32_t capacity,
                     int minEntryBytes, std::vector<Entry>& list, ReadOne readOne)
{
    if (!stream.CheckCount(count, capacity, minEntryBytes)) {
        return false;
    }
    list.resize(count);
    for (Entry& entry : list) {
        if (!readOne(entry)) {
            return false;
        }
    }
    return true;
}

inline void WriteEntryCount(OutputPacketStream& stream, size_t count)
{
    stream.WriteInt32(static_cast<int32_t>(count));
}

// int32 -> int32 maps: a key read twice keeps the later value; written in key order.
bool ReadIntMap(InputPacketStream& stream, std::map<int32_t, int32_t>& map,
                uint32_t capacity = NO_CAPACITY);
void WriteIntMap(OutputPacketStream& stream, const std::map<int32_t, int32_t>& map);
inline int IntMapWireSize(const std::map<int32_t, int32_t>& map)
{
    return 4 + INT_PAIR_SIZE * static_cast<int>(map.size());
}

// int32 slot -> hero maps whose count was already read, in whatever form: the
// count is checked as CheckCount does; a slot read twice keeps the later hero.
bool ReadSlotEntries(InputPacketStream& stream, uint32_t count, std::map<int32_t, HeroGuid>& slots);
// The entries alone, in slot order; the caller writes the count.
void WriteSlotEntries(OutputPacketStream& stream, const std::map<int32_t, HeroGuid>& slots);

// Records with Read and Write of a fixed wire size, as an int32-counted list.
template <typename Record>
bool ReadRecordList(InputPacketStream& stream, std::vector<Record>& list, uint32_t capacity)
{
    return ReadEntries(stream, capacity, Record::WIRE_SIZE, [&stream, &list]() {
        list.emplace_back();
        return list.back().Read(stream);
    });
}

template <typename Record>
void WriteRecordList(OutputPacketStream& stream, const std::vector<Record>& list)
{
    WriteEntryCount(stream, list.size());
    for (const Record& record : list) {
        record.Write(stream);
    }
}

template <typename Record>
int RecordListWireSize(const std::vector<Record>& list)
{
    return 4 + Record::WIRE_SIZE * static_cast<int>(list.size());
}

// The text of a fixed NUL-padded field: up to its first NUL, and never more than
// fieldSize - 1 bytes, so a field that arrived without a NUL still reads as a
// bounded text.
std::string FixedText(const char* field, size_t fieldSize);
// Stores at most fieldSize - 1 bytes of text (up to its first NUL) and pads with NUL.
void SetFixedText(char* field, size_t fieldSize, const std::string& text);

}  // namespace PacketFields
