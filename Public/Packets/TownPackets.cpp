// Sections, in order; each starts at a "// ---- " line:
//   Helpers
//   Value records: building, timed-shop item
//   Buildings
//   Lottery and fane operations
//   Login reward and shop
//   Achievements, quests and rewards
//   Gift codes
//   Timed shop

#include "Public/Packets/TownPackets.h"

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;

// ---- Helpers

namespace {

// The building record's int32 fields around its production block, in wire order.
int32_t Building::*const kFieldsBeforeProduction[] = {
    &Building::m_nObjectId,  &Building::m_nType,          &Building::m_nLogicType,
    &Building::m_nValue12,   &Building::m_nValue16,       &Building::m_nValue20,
    &Building::m_nLevel,     &Building::m_nState,         &Building::m_nValue32,
    &Building::m_nCountdown, &Building::m_nLastLevelTime,
};
// The fields after the six production values. The two tables and m_anProduction together hold 11 +
// 6 + 6 = 23 int32 values, or 92 bytes, which matches Building::WIRE_SIZE. Read and Write both
// walk these same tables, so a reordering here changes both directions at once.
int32_t Building::*const kFieldsAfterProduction[] = {
    &Building::m_nStored,          &Building::m_nSpeedBonus, &Building::m_nValue76,
    &Building::m_nSecondCountdown, &Building::m_nValue84,    &Building::m_nToProduce,
};

// A text whose length travels as an int32 before its bytes; lengths outside
// 1..maxLength (0..maxLength when empty texts are allowed) are refused.
bool ReadBoundedText(InputPacketStream& stream, std::string& text, uint32_t maxLength,
                     bool allowEmpty)
{
    int32_t length;
    if (!stream.ReadInt32(length)) {
        return false;
    }
    // Only an empty-allowed text accepts a zero length. For example, a gift code is read with
    // allowEmpty false, so a length of 0 is refused.
    const int32_t minLength = allowEmpty ? 0 : 1;
    // A negative length fails the first test, so the cast never meets a negative value. With
    // maxLength 511, the length -1 is refused as too small and 512 is refused as too large.
    if (length < minLength || static_cast<uint32_t>(length) > maxLength) {
        // The int32 itself was read without trouble, so the refusal is recorded on the stream
        // explicitly as well as through the false return.
        stream.MarkReadError();
        return false;
    }
    // The length passed here has already been checked against the bounds, and the cap is passed
    // again with it.
    return stream.ReadStringBytes(static_cast<uint32_t>(length), text, maxLength);
}

}  // namespace

// ---- Value records: building, timed-shop item

bool Building::Read(InputPacketStream& stream)
{
    // The && of each step stops at the first failed int32. Fields after that point keep their
    // earlier values, so a failed Read leaves the record partly overwritten.
    for (int32_t Building::*field : kFieldsBeforeProduction) {
        if (!stream.ReadInt32(this->*field)) {
            return false;
        }
    }
    // The six production values sit between the two field tables, in array order.
    for (int32_t& value : m_anProduction) {
        if (!stream.ReadInt32(value)) {
            return false;
        }
    }
    for (int32_t Building::*field : kFieldsAfterProduction) {
        if (!stream.ReadInt32(this->*field)) {
            return false;
        }
    }
    return true;
}

// Write follows exactly the order Read uses, so a record written here reads back field for field.
void Building::Write(OutputPacketStream& stream) const
{
    for (int32_t Building::*field : kFieldsBeforeProduction) {
        stream.WriteInt32(this->*field);
    }
    for (int32_t value : m_anProduction) {
        stream.WriteInt32(value);
    }
    for (int32_t Building::*field : kFieldsAfterProduction) {
        stream.WriteInt32(this->*field);
    }
}

// Tabs form the outer loop and cells the inner one, with each cell's goods id before its stock.
// That gives 3 × 6 × 2 = 36 int32 values (144 bytes), plus the refresh stamp, for a total of 148,
// which is WIRE_SIZE.
bool TimerShopItemData::Read(InputPacketStream& stream)
{
    for (auto& tab : m_aCells) {
        for (Cell& cell : tab) {
            if (!stream.ReadInt32(cell.m_nGoodsId) || !stream.ReadInt32(cell.m_nStock)) {
                return false;
            }
        }
    }
    return stream.ReadInt32(m_nRefreshStamp);
}

void TimerShopItemData::Write(OutputPacketStream& stream) const
{
    for (const auto& tab : m_aCells) {
        for (const Cell& cell : tab) {
            stream.WriteInt32(cell.m_nGoodsId);
            stream.WriteInt32(cell.m_nStock);
        }
    }
    stream.WriteInt32(m_nRefreshStamp);
}

// ---- Buildings

int SCSendAllBuildingData::GetPacketSize() const
{
    // The 12 bytes are the three int32 header fields written before the list.
    return 12 + PacketFields::RecordListWireSize(m_vecBuildings);
}

const Building* SCSendAllBuildingData::GetBuildingDataByIndex(int index) const
{
    // A negative index or one at or past the count gives nullptr, so a caller can loop from 0 up
    // to GetBuildingCount() and test each result.
    if (index < 0 || index >= GetBuildingCount()) {
        return nullptr;
    }
    // The pointer is into m_vecBuildings. The next Read clears that vector, so the pointer is not
    // to be kept across reads.
    return &m_vecBuildings[index];
}

bool SCSendAllBuildingData::Read(InputPacketStream& stream)
{
    // The list is emptied first so that an object read more than once starts each Read without the
    // previous records.
    m_vecBuildings.clear();
    // The header comes in the order value 1, value 2, update flag, and then the list, which is
    // capped at MAX_BUILDINGS (16). The chain stops at the first failure.
    return stream.ReadInt32(m_nValue1) && stream.ReadInt32(m_nValue2) &&
           stream.ReadInt32(m_nUpdateFlag) &&
           PacketFields::ReadRecordList(stream, m_vecBuildings, MAX_BUILDINGS);
}

void SCSendAllBuildingData::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
    stream.WriteInt32(m_nUpdateFlag);
    PacketFields::WriteRecordList(stream, m_vecBuildings);
}

bool SCSendBuildInfo::Read(InputPacketStream& stream)
{
    // There are four int32 values (16 bytes) in the same order Write uses.
    return stream.ReadInt32(m_nObjectId) && stream.ReadInt32(m_nKind) &&
           stream.ReadInt32(m_nParam1) && stream.ReadInt32(m_nParam2);
}

void SCSendBuildInfo::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nObjectId);
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nParam1);
    stream.WriteInt32(m_nParam2);
}

bool CSBuildingOperation::Read(InputPacketStream& stream)
{
    // The layout is the same as SCSendBuildInfo's: object id, then operation, then the two
    // parameters.
    return stream.ReadInt32(m_nObjectId) && stream.ReadInt32(m_nOperation) &&
           stream.ReadInt32(m_nParam1) && stream.ReadInt32(m_nParam2);
}

void CSBuildingOperation::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nObjectId);
    stream.WriteInt32(m_nOperation);
    stream.WriteInt32(m_nParam1);
    stream.WriteInt32(m_nParam2);
}

bool SCCreateBuilding::Read(InputPacketStream& stream)
{
    // The full 92-byte building record comes first and the int32 after it, which gives
    // GetPacketSize's 96.
    return m_Building.Read(stream) && stream.ReadInt32(m_nTrailing);
}

void SCCreateBuilding::Write(OutputPacketStream& stream) const
{
    m_Building.Write(stream);
    stream.WriteInt32(m_nTrailing);
}

// ---- Lottery and fane operations

bool CSAskLottery::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nCurrency) && stream.ReadInt32(m_nDraws);
}

void CSAskLottery::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nCurrency);
    stream.WriteInt32(m_nDraws);
}

int SCAskLotteryRet::GetPacketSize() const
{
    // The whole packet is the item list, with no fixed header in front of it.
    return PacketFields::RecordListWireSize(m_vecItems);
}

bool SCAskLotteryRet::Read(InputPacketStream& stream)
{
    m_vecItems.clear();
    // Unlike the building list, this list is read with NO_CAPACITY as its limit rather than a
    // count.
    return PacketFields::ReadRecordList(stream, m_vecItems, NO_CAPACITY);
}

void SCAskLotteryRet::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteRecordList(stream, m_vecItems);
}

int SCFaneOperateRet::GetPacketSize() const
{
    // The size is 4 bytes per value on top of a fixed 12. For example, 3 values give 12 + 12 = 24.
    return 12 + 4 * static_cast<int>(m_dqValues.size());
}

bool SCFaneOperateRet::Read(InputPacketStream& stream)
{
    m_dqValues.clear();
    // The lambda reads one int32 for each entry, and its false return stops ReadEntries at the
    // first failed read.
    const bool values = PacketFields::ReadEntries(stream, NO_CAPACITY, 4, [&]() {
        int32_t value;
        if (!stream.ReadInt32(value)) {
            return false;
        }
        // Write walks the deque from front to back. A Read followed by a Write therefore sends the
        // values reversed: wire order 1, 2, 3 goes back out as 3, 2, 1.
        m_dqValues.push_front(value);
        return true;
    });
    // The type and the float are read only after every entry succeeded.
    return values && stream.ReadInt32(m_nType) && stream.ReadFloat(m_fValue);
}

void SCFaneOperateRet::Write(OutputPacketStream& stream) const
{
    // The count is taken from the deque's size, and the values follow it in deque order.
    PacketFields::WriteEntryCount(stream, m_dqValues.size());
    for (int32_t value : m_dqValues) {
        stream.WriteInt32(value);
    }
    stream.WriteInt32(m_nType);
    stream.WriteFloat(m_fValue);
}

// ---- Login reward and shop

bool SCSendLoginReward::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nRewardId);
}

void SCSendLoginReward::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nRewardId);
}

bool CSAskShopBuyItem::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nKind) && stream.ReadInt32(m_nParam);
}

void CSAskShopBuyItem::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nParam);
}

bool SCShopBuyItemRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nKind) && stream.ReadInt32(m_nValueP) &&
           stream.ReadInt32(m_nResult) && stream.ReadInt32(m_nValueQ);
}

void SCShopBuyItemRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nValueP);
    stream.WriteInt32(m_nResult);
    stream.WriteInt32(m_nValueQ);
}

// ---- Achievements, quests and rewards

bool SCSendAchievementDataChanged::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nFirstValue) && stream.ReadInt32(m_nAchievementId) &&
           stream.ReadInt32(m_nChangeKind) && stream.ReadInt32(m_nValue);
}

void SCSendAchievementDataChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFirstValue);
    stream.WriteInt32(m_nAchievementId);
    stream.WriteInt32(m_nChangeKind);
    stream.WriteInt32(m_nValue);
}

bool SCDailyQuestDataChanged::Read(InputPacketStream& stream)
{
    // m_cUnused is still read and written. Dropping it would shift progress and state by one byte
    // and break the 4-byte layout.
    return stream.ReadInt8(m_cQuestId) && stream.ReadInt8(m_cUnused) &&
           stream.ReadInt8(m_cProgress) && stream.ReadInt8(m_cState);
}

void SCDailyQuestDataChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt8(m_cQuestId);
    stream.WriteInt8(m_cUnused);
    stream.WriteInt8(m_cProgress);
    stream.WriteInt8(m_cState);
}

bool SCQuestDataChanged::Read(InputPacketStream& stream)
{
    // The fields are int16, uint8 and int16, 5 bytes in all with nothing between them, which
    // matches GetPacketSize.
    return stream.ReadInt16(m_sQuestId) && stream.ReadUInt8(m_ucCompleted) &&
           stream.ReadInt16(m_sValue);
}

void SCQuestDataChanged::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sQuestId);
    stream.WriteUInt8(m_ucCompleted);
    stream.WriteInt16(m_sValue);
}

bool CSGetReward::Read(InputPacketStream& stream)
{
    return stream.ReadInt16(m_sKind) && stream.ReadInt16(m_sId);
}

void CSGetReward::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sKind);
    stream.WriteInt16(m_sId);
}

bool SCGetRewardResult::Read(InputPacketStream& stream)
{
    return stream.ReadInt16(m_sKind) && stream.ReadInt16(m_sId) && stream.ReadInt16(m_sResult);
}

void SCGetRewardResult::Write(OutputPacketStream& stream) const
{
    stream.WriteInt16(m_sKind);
    stream.WriteInt16(m_sId);
    stream.WriteInt16(m_sResult);
}

// ---- Gift codes

int CSAskPayCDKey::GetPacketSize() const
{
    // The packet holds nothing but the code string.
    return OutputPacketStream::StringSize(m_strCode);
}

void CSAskPayCDKey::SetCode(const std::string& code)
{
    // Through c_str(), only the bytes before the first embedded NUL are handed over. The size
    // passed is MAX_CODE_LENGTH + 1 = 512, for a kept text of at most 511 bytes.
    m_strCode = PacketFields::FixedText(code.c_str(), MAX_CODE_LENGTH + 1);
}

bool CSAskPayCDKey::Read(InputPacketStream& stream)
{
    // Passing allowEmpty as false means a code read here is always 1 to 511 bytes long.
    return ReadBoundedText(stream, m_strCode, MAX_CODE_LENGTH, false);
}

void CSAskPayCDKey::Write(OutputPacketStream& stream) const
{
    stream.WriteString(m_strCode);
}

int SCPayCDKeyRet::GetPacketSize() const
{
    // The sizes added are 1 byte for m_ucResult, then the text, then the item list.
    return 1 + OutputPacketStream::StringSize(m_strText) +
           PacketFields::RecordListWireSize(m_vecItems);
}

void SCPayCDKeyRet::SetText(const std::string& text)
{
    m_strText = PacketFields::FixedText(text.c_str(), MAX_TEXT_LENGTH + 1);
}

bool SCPayCDKeyRet::Read(InputPacketStream& stream)
{
    m_vecItems.clear();
    // The order is the result byte, then the text, then the items. Unlike the gift code, this text
    // may be empty, and it may be at most 127 bytes.
    return stream.ReadUInt8(m_ucResult) &&
           ReadBoundedText(stream, m_strText, MAX_TEXT_LENGTH, true) &&
           PacketFields::ReadRecordList(stream, m_vecItems, NO_CAPACITY);
}

void SCPayCDKeyRet::Write(OutputPacketStream& stream) const
{
    stream.WriteUInt8(m_ucResult);
    stream.WriteString(m_strText);
    PacketFields::WriteRecordList(stream, m_vecItems);
}

// ---- Timed shop

bool SCSendTimerShopData::Read(InputPacketStream& stream)
{
    // The packet is exactly the 148-byte timed-shop record, with no header.
    return m_Data.Read(stream);
}

void SCSendTimerShopData::Write(OutputPacketStream& stream) const
{
    m_Data.Write(stream);
}

bool CSAskBuyItemInTimerShop::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nTab) && stream.ReadInt32(m_nGoodsId);
}

void CSAskBuyItemInTimerShop::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nTab);
    stream.WriteInt32(m_nGoodsId);
}

bool SCTimerShopRet::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nStatus) && stream.ReadInt32(m_nResult);
}

void SCTimerShopRet::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nStatus);
    stream.WriteInt32(m_nResult);
}
