// Sections, in order; each starts at a "// ---- " line:
//   Count and text helpers
//   Achievements, daily quests and quests
//   PlayerInfo: its sets on the wire, clearing, reading, writing, names

#include "Public/Packets/PlayerInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/PacketStream.h"

// ---- Count and text helpers

namespace {

// How many elements a count field of type Count can announce.
template <typename Count, typename Container>
int WritableCount(const Container& container)
{
    // Clamps the container's size to the largest value a Count field can hold, so a count on the
    // wire always fits its field. Write loops and GetWireSize use the same clamp, so they agree on
    // how many elements go out. Example: a set of 200 int8_t days gives 127, and only the first
    // 127 are written.
    return static_cast<int>(
        std::min<size_t>(container.size(), static_cast<size_t>(std::numeric_limits<Count>::max())));
}

// A signed count read from the wire: 0 or less means no elements; a larger one
// must fit in what is left of the body.
bool CheckSignedCount(InputPacketStream& stream, int64_t received, int elementBytes,
                      uint32_t& count)
{
    // A count of zero or less becomes 0, so the caller's loop runs no times. Example: received -3
    // gives count 0. The upper limit handed on is the whole uint32_t range, so only the element
    // size and the remaining body bound a positive count.
    count = received > 0 ? static_cast<uint32_t>(received) : 0;
    return stream.CheckCount(count, std::numeric_limits<uint32_t>::max(), elementBytes);
}

// strnlen stops at size. A field with no NUL therefore yields all size bytes and never reads past
// the array.
std::string TextOfField(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The field is zero-filled first, so every byte after the text is NUL. At most size - 1 bytes are
// copied, so the last byte stays NUL and longer text is cut. Example: a 45-character name into the
// 40-byte nickname keeps its first 39 characters. size must be at least 1.
void SetField(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

// ---- Achievements, daily quests and quests

bool AchievementItem::Read(InputPacketStream& stream)
{
    // The reads follow Write's order: 2 + 1 + 1 + 4 + 4 bytes, which is the 12 of WIRE_SIZE. The
    // && chain stops at the first failed read, and fields read before it keep their new values.
    return stream.ReadInt16(m_sId) && stream.ReadUInt8(m_ucState) &&
           stream.ReadUInt8(m_ucPadding) && stream.ReadInt32(m_nProgress) &&
           stream.ReadBytes(m_aucRewardTaken, sizeof m_aucRewardTaken);
}

void AchievementItem::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sId);
    stream.WriteUInt8(m_ucState);
    stream.WriteUInt8(m_ucPadding);
    stream.WriteInt32(m_nProgress);
    stream.WriteBytes(m_aucRewardTaken, sizeof m_aucRewardTaken);
}

// Items are appended, not replaced. Clear m_vItems first (clear() does) or a second Read adds to
// the old items.
bool AchievementData::Read(InputPacketStream& stream)
{
    int32_t received;
    uint32_t count;
    if (!stream.ReadInt32(received) ||
        !CheckSignedCount(stream, received, AchievementItem::WIRE_SIZE, count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Each item is read into a local and pushed only once it is complete. A failed item is
        // dropped, and the items before it stay in m_vItems.
        AchievementItem item;
        if (!item.Read(stream)) {
            return false;
        }
        m_vItems.push_back(item);
    }
    return true;
}

void AchievementData::Write(OutputPacketStream& stream) const
{
    // The same clamped count is announced and looped over, so the item count and the items written
    // always match.
    const int count = WritableCount<int32_t>(m_vItems);
    stream.WriteInt32(count);
    for (int i = 0; i < count; ++i) {
        m_vItems[i].Write(stream);
    }
}

int AchievementData::GetWireSize() const
{
    // 4 bytes of count plus 12 per written item. Example: 3 items give 4 + 36 = 40.
    return 4 + AchievementItem::WIRE_SIZE * WritableCount<int32_t>(m_vItems);
}

bool DailyQuestItem::Read(InputPacketStream& stream)
{
    // 2 + 2 + 4 bytes, the 8 of WIRE_SIZE.
    return stream.ReadInt16(m_sId) && stream.ReadInt16(m_sState) && stream.ReadInt32(m_nProgress);
}

void DailyQuestItem::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sId);
    stream.WriteInt16(m_sState);
    stream.WriteInt32(m_nProgress);
}

// Same pattern as AchievementData::Read: it appends onto m_vItems and drops a half-read item.
bool DailyQuestsData::Read(InputPacketStream& stream)
{
    int32_t received;
    uint32_t count;
    if (!stream.ReadInt32(received) ||
        !CheckSignedCount(stream, received, DailyQuestItem::WIRE_SIZE, count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        DailyQuestItem item;
        if (!item.Read(stream)) {
            return false;
        }
        m_vItems.push_back(item);
    }
    return true;
}

void DailyQuestsData::Write(OutputPacketStream& stream) const
{
    const int count = WritableCount<int32_t>(m_vItems);
    stream.WriteInt32(count);
    for (int i = 0; i < count; ++i) {
        m_vItems[i].Write(stream);
    }
}

int DailyQuestsData::GetWireSize() const
{
    // Example: 5 items give 4 + 5 × 8 = 44.
    return 4 + DailyQuestItem::WIRE_SIZE * WritableCount<int32_t>(m_vItems);
}

bool QuestItem::Read(InputPacketStream& stream)
{
    // 2 + 2 bytes, the 4 of WIRE_SIZE.
    return stream.ReadInt16(m_sId) && stream.ReadInt16(m_sValue);
}

void QuestItem::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sId);
    stream.WriteInt16(m_sValue);
}

// The count here is an int16_t, unlike the int32_t of the two lists above. The map is not cleared
// first.
bool QuestsData::Read(InputPacketStream& stream)
{
    int16_t received;
    uint32_t count;
    if (!stream.ReadInt16(received) ||
        !CheckSignedCount(stream, received, QuestItem::WIRE_SIZE, count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        QuestItem item;
        if (!item.Read(stream)) {
            return false;
        }
        // Items are keyed by id, so a repeated id overwrites the earlier item: the last one wins.
        // The map can then hold fewer items than the count announced.
        m_mapItems[item.m_sId] = item;
    }
    return true;
}

void QuestsData::Write(OutputPacketStream& stream) const
{
    // Items go out in ascending id order from the map, which can differ from the order they were
    // received in.
    const int count = WritableCount<int16_t>(m_mapItems);
    stream.WriteInt16(static_cast<int16_t>(count));
    auto it = m_mapItems.begin();
    for (int i = 0; i < count; ++i, ++it) {
        it->second.Write(stream);
    }
}

int QuestsData::GetWireSize() const
{
    // Example: 3 quests give 2 + 3 × 4 = 14.
    return 2 + QuestItem::WIRE_SIZE * WritableCount<int16_t>(m_mapItems);
}

const QuestItem* QuestsData::GetItemById(short id) const
{
    // The returned pointer points into the map. It stays valid until that entry is erased or the
    // map is cleared. It is nullptr when the id is absent.
    auto found = m_mapItems.find(id);
    return found == m_mapItems.end() ? nullptr : &found->second;
}

// ---- PlayerInfo: its sets on the wire, clearing, reading, writing, names

namespace {

// An int16_t count, then one int16_t id per entry. Repeated ids collapse in the set.
bool ReadCompletedQuests(InputPacketStream& stream, std::set<int16_t>& quests)
{
    int16_t received;
    uint32_t count;
    if (!stream.ReadInt16(received) || !CheckSignedCount(stream, received, 2, count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int16_t id;
        if (!stream.ReadInt16(id)) {
            return false;
        }
        quests.insert(id);
    }
    return true;
}

void WriteCompletedQuests(OutputPacketStream& stream, const std::set<int16_t>& quests)
{
    const int count = WritableCount<int16_t>(quests);
    stream.WriteInt16(static_cast<int16_t>(count));
    auto it = quests.begin();
    for (int i = 0; i < count; ++i, ++it) {
        stream.WriteInt16(*it);
    }
}

// An int8_t count, so at most 127 days can arrive; a negative count reads none.
bool ReadRewardDays(InputPacketStream& stream, std::set<int8_t>& days)
{
    int8_t received;
    uint32_t count;
    if (!stream.ReadInt8(received) || !CheckSignedCount(stream, received, 1, count)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int8_t day;
        if (!stream.ReadInt8(day)) {
            return false;
        }
        days.insert(day);
    }
    return true;
}

void WriteRewardDays(OutputPacketStream& stream, const std::set<int8_t>& days)
{
    // Clamped to 127 so the count fits the int8_t field.
    const int count = WritableCount<int8_t>(days);
    stream.WriteInt8(static_cast<int8_t>(count));
    auto it = days.begin();
    for (int i = 0; i < count; ++i, ++it) {
        stream.WriteInt8(*it);
    }
}

}  // namespace

PlayerInfo::PlayerInfo()
{
    // PlayerInfoFields has no member initializers, so clear() is what gives every field a defined
    // starting value.
    clear();
}

PlayerInfo& PlayerInfo::operator=(const PlayerInfo& other)
{
    if (this != &other) {
        // The base-class copy takes every field, including the containers.
        PlayerInfoFields::operator=(other);
        // Forcing the last byte to NUL keeps the copy's nickname terminated even if the source
        // field was full.
        m_szNickName[NICK_NAME_SIZE - 1] = '\0';
    }
    return *this;
}

// Sets the start values: level 1, and -1 for the guid, clan and highest-stage fields. It empties
// every container, so a following Read appends onto empty lists. It also resets m_nLotteryExtra,
// which the full record never carries.
void PlayerInfo::clear()
{
    m_nLevel = 1;
    m_nExp = 0;
    m_nEnergy = 0;
    m_nLevelExtra = 0;
    m_nEnergyRecoverSeconds = 0;
    m_nSkillPoints = 0;
    m_nSkillPointRecoverSeconds = 0;
    m_nLastFreeGemLotteryTime = 0;
    m_nLastFreeFriendLotteryTime = 0;
    m_nFreeFriendLotteryCount = 0;
    m_nLoginRewardProgress = 0;
    m_nOpenServerRewardProgress = 0;
    m_nSignInDays = 0;
    m_nSignInAvailableDays = 0;
    m_nGuid = -1;
    m_nClanGuid = -1;
    m_nClanValue = -1;
    std::memset(m_szClanName, 0, sizeof m_szClanName);
    std::memset(m_szNickName, 0, sizeof m_szNickName);
    m_nLoginRewardExtra = -1;
    m_nSignInExtra = 0;
    m_nBeginnerGuideFlags = 0;
    m_nMaxNormalStage = -1;
    m_nMaxEliteStage = -1;
    m_sFriendCount = 0;
    m_sExtraFriendPlaces = 0;
    m_sEnergyGiftsTaken = 0;
    m_sFullFormValue = 0;
    m_llEnergyGiftsTakenDay = 0;
    m_sEnergyGiftsSent = 0;
    m_llEnergyGiftsSentDay = 0;
    m_llFullFormValue = 0;
    m_sHeroBagPlaces = 0;
    m_Achievements.m_vItems.clear();
    m_DailyQuests.m_vItems.clear();
    m_Quests.m_mapItems.clear();
    m_setCompletedQuests.clear();
    m_setOpenServerRewardsTaken.clear();
    m_nVipLevel = 0;
    m_nVipExp = 0;
    m_nValue80000 = 0;
    m_nValue200000 = 0;
    m_nEnergyPurchases = 0;
    m_nEnergyPurchaseDay = 0;
    m_nStageResets = 0;
    m_nStageResetDay = 0;
    std::memset(m_aucDayBlock, 0, sizeof m_aucDayBlock);
    m_nGoldPurchaseDay = 0;
    m_nGoldPurchases = 0;
    m_nLotteryExtra = 0;
}

// The field order must match Write byte for byte. On the first failure the chain stops: earlier
// fields hold new values and later ones keep their old ones. The name fields are taken raw and may
// lack a NUL. m_nLotteryExtra is not part of this record.
bool PlayerInfo::Read(InputPacketStream& s)
{
    return s.ReadInt32(m_nLevel) && s.ReadInt32(m_nExp) && s.ReadInt32(m_nEnergy) &&
           s.ReadInt32(m_nLevelExtra) && s.ReadInt32(m_nEnergyRecoverSeconds) &&
           s.ReadInt32(m_nSkillPoints) && s.ReadInt32(m_nSkillPointRecoverSeconds) &&
           s.ReadInt32(m_nLastFreeGemLotteryTime) && s.ReadInt32(m_nLastFreeFriendLotteryTime) &&
           s.ReadInt32(m_nFreeFriendLotteryCount) && s.ReadInt32(m_nLoginRewardProgress) &&
           s.ReadInt32(m_nOpenServerRewardProgress) && s.ReadInt32(m_nSignInDays) &&
           s.ReadInt32(m_nSignInAvailableDays) && s.ReadInt32(m_nGuid) &&
           s.ReadInt32(m_nClanGuid) && s.ReadInt32(m_nClanValue) &&
           s.ReadBytes(m_szClanName, sizeof m_szClanName) &&
           s.ReadBytes(m_szNickName, sizeof m_szNickName) && s.ReadInt32(m_nLoginRewardExtra) &&
           s.ReadInt32(m_nSignInExtra) && s.ReadInt32(m_nBeginnerGuideFlags) &&
           s.ReadInt32(m_nMaxNormalStage) && s.ReadInt32(m_nMaxEliteStage) &&
           s.ReadInt16(m_sFriendCount) && s.ReadInt16(m_sExtraFriendPlaces) &&
           s.ReadInt16(m_sEnergyGiftsTaken) && s.ReadInt16(m_sFullFormValue) &&
           s.ReadInt64(m_llEnergyGiftsTakenDay) && s.ReadInt16(m_sEnergyGiftsSent) &&
           s.ReadInt64(m_llEnergyGiftsSentDay) && s.ReadInt64(m_llFullFormValue) &&
           s.ReadInt16(m_sHeroBagPlaces) && m_Achievements.Read(s) && m_DailyQuests.Read(s) &&
           m_Quests.Read(s) && ReadCompletedQuests(s, m_setCompletedQuests) &&
           ReadRewardDays(s, m_setOpenServerRewardsTaken) && s.ReadInt32(m_nVipLevel) &&
           s.ReadInt32(m_nVipExp) && s.ReadInt32(m_nValue80000) && s.ReadInt32(m_nValue200000) &&
           s.ReadInt32(m_nEnergyPurchases) && s.ReadInt32(m_nEnergyPurchaseDay) &&
           s.ReadInt32(m_nStageResets) && s.ReadInt32(m_nStageResetDay) &&
           s.ReadBytes(m_aucDayBlock, sizeof m_aucDayBlock) && s.ReadInt32(m_nGoldPurchaseDay) &&
           s.ReadInt32(m_nGoldPurchases);
}

// The same order as Read. GetWireSize counts exactly these bytes.
void PlayerInfo::Write(OutputPacketStream& s) const
{
    s.WriteInt32(m_nLevel);
    s.WriteInt32(m_nExp);
    s.WriteInt32(m_nEnergy);
    s.WriteInt32(m_nLevelExtra);
    s.WriteInt32(m_nEnergyRecoverSeconds);
    s.WriteInt32(m_nSkillPoints);
    s.WriteInt32(m_nSkillPointRecoverSeconds);
    s.WriteInt32(m_nLastFreeGemLotteryTime);
    s.WriteInt32(m_nLastFreeFriendLotteryTime);
    s.WriteInt32(m_nFreeFriendLotteryCount);
    s.WriteInt32(m_nLoginRewardProgress);
    s.WriteInt32(m_nOpenServerRewardProgress);
    s.WriteInt32(m_nSignInDays);
    s.WriteInt32(m_nSignInAvailableDays);
    s.WriteInt32(m_nGuid);
    s.WriteInt32(m_nClanGuid);
    s.WriteInt32(m_nClanValue);
    s.WriteBytes(m_szClanName, sizeof m_szClanName);
    s.WriteBytes(m_szNickName, sizeof m_szNickName);
    s.WriteInt32(m_nLoginRewardExtra);
    s.WriteInt32(m_nSignInExtra);
    s.WriteInt32(m_nBeginnerGuideFlags);
    s.WriteInt32(m_nMaxNormalStage);
    s.WriteInt32(m_nMaxEliteStage);
    s.WriteInt16(m_sFriendCount);
    s.WriteInt16(m_sExtraFriendPlaces);
    s.WriteInt16(m_sEnergyGiftsTaken);
    s.WriteInt16(m_sFullFormValue);
    s.WriteInt64(m_llEnergyGiftsTakenDay);
    s.WriteInt16(m_sEnergyGiftsSent);
    s.WriteInt64(m_llEnergyGiftsSentDay);
    s.WriteInt64(m_llFullFormValue);
    s.WriteInt16(m_sHeroBagPlaces);
    m_Achievements.Write(s);
    m_DailyQuests.Write(s);
    m_Quests.Write(s);
    WriteCompletedQuests(s, m_setCompletedQuests);
    WriteRewardDays(s, m_setOpenServerRewardsTaken);
    s.WriteInt32(m_nVipLevel);
    s.WriteInt32(m_nVipExp);
    s.WriteInt32(m_nValue80000);
    s.WriteInt32(m_nValue200000);
    s.WriteInt32(m_nEnergyPurchases);
    s.WriteInt32(m_nEnergyPurchaseDay);
    s.WriteInt32(m_nStageResets);
    s.WriteInt32(m_nStageResetDay);
    s.WriteBytes(m_aucDayBlock, sizeof m_aucDayBlock);
    s.WriteInt32(m_nGoldPurchaseDay);
    s.WriteInt32(m_nGoldPurchases);
}

// EMPTY_WIRE_SIZE already holds all five counts. The three container sizes are added whole, counts
// included, so their 10 count bytes are taken out first. For the two sets only the element bytes
// are added. Example: 2 achievements, 0 daily quests, 1 quest, 3 completed ids and 1 day give 275
// + 28 + 4 + 6 + 6 + 1 = 320.
int PlayerInfo::GetWireSize() const
{
    // The three empty containers' counts are part of EMPTY_WIRE_SIZE (4 + 4 + 2),
    // as are the two sets' counts (2 + 1).
    return EMPTY_WIRE_SIZE - 10 + m_Achievements.GetWireSize() + m_DailyQuests.GetWireSize() +
           m_Quests.GetWireSize() + 2 * WritableCount<int16_t>(m_setCompletedQuests) +
           WritableCount<int8_t>(m_setOpenServerRewardsTaken);
}

std::string PlayerInfo::GetNickName() const
{
    // Bounded by the field size, so a raw nickname with no NUL still yields at most 40 characters.
    return TextOfField(m_szNickName, sizeof m_szNickName);
}

std::string PlayerInfo::GetClanName() const
{
    return TextOfField(m_szClanName, sizeof m_szClanName);
}

void PlayerInfo::SetNickName(const std::string& name)
{
    // Truncates to 39 characters and NUL-pads the rest of the field.
    SetField(m_szNickName, sizeof m_szNickName, name);
}

void PlayerInfo::SetClanName(const std::string& name)
{
    // Truncates to 19 characters and NUL-pads the rest of the field.
    SetField(m_szClanName, sizeof m_szClanName, name);
}
