/*
 * Serialises the campaign packets. Each Read takes fields from an InputPacketStream in the order
 * its Write emits them, and && stops at the first failed read. GetPacketSize adds the fixed field
 * sizes to each entry's wire size. Lists go through PacketFields helpers that read a count, check
 * it against a capacity and a smallest entry size, then run a per-entry callback; NO_CAPACITY is
 * passed for lists without their own limit. Reads that fill containers clear them first, so a
 * reused packet keeps no old entries.
 */
#include "Public/Packets/CampaignPackets.h"

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;

bool CSAskPVEInfo::Read(InputPacketStream& stream)
{
    // The second integer is read only if the first was.
    return stream.ReadInt32(m_nStageId) && stream.ReadInt32(m_nSecondValue);
}

void CSAskPVEInfo::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nStageId);
    stream.WriteInt32(m_nSecondValue);
}

bool CSAskPVPInfo::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValueA) && stream.ReadInt32(m_nValueB) &&
           stream.ReadInt32(m_nValueC);
}

void CSAskPVPInfo::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValueA);
    stream.WriteInt32(m_nValueB);
    stream.WriteInt32(m_nValueC);
}

bool SCSendCopysceneInfo::Read(InputPacketStream& stream)
{
    return m_Data.Read(stream) && stream.ReadInt32(m_nTrailing);
}

void SCSendCopysceneInfo::Write(OutputPacketStream& stream) const
{
    m_Data.Write(stream);
    stream.WriteInt32(m_nTrailing);
}

int CSAskCalcBattle::GetPacketSize() const
{
    // 24 covers the four 4-byte header fields, the 4-byte round count and the 4-byte key length;
    // the key bytes follow.
    int size = 24 + static_cast<int>(m_strBattleKey.size());
    for (const ONE_BATTLE_DATA& round : m_vecRounds) {
        size += round.GetWireSize();
    }
    return size;
}

void CSAskCalcBattle::SetBattleKey(const std::string& key)
{
    // The capacity includes room for the terminator, so at most MAX_KEY_LENGTH bytes are kept.
    m_strBattleKey = PacketFields::FixedText(key.c_str(), MAX_KEY_LENGTH + 1);
}

bool CSAskCalcBattle::Read(InputPacketStream& stream)
{
    m_vecRounds.clear();
    const bool head = stream.ReadInt32(m_nBattleResult) && stream.ReadInt32(m_nRound) &&
                      stream.ReadInt32(m_nBossHits) && stream.ReadInt32(m_nAssistantId);
    // The rounds are read only after the whole header; MIN_WIRE_SIZE is passed as the smallest
    // size of one round.
    const bool rounds = head && PacketFields::ReadEntries(
                                    stream, NO_CAPACITY, ONE_BATTLE_DATA::MIN_WIRE_SIZE, [&]() {
                                        m_vecRounds.emplace_back();
                                        return m_vecRounds.back().Read(stream);
                                    });
    uint32_t keyLength;
    // The key length is read only when the header and the rounds succeeded.
    if (!rounds || !stream.ReadUInt32(keyLength)) {
        return false;
    }
    // A length of 64 exceeds 63 and marks the stream as failed before any key byte is consumed.
    if (keyLength > MAX_KEY_LENGTH) {
        stream.MarkReadError();
        return false;
    }
    return stream.ReadStringBytes(keyLength, m_strBattleKey, MAX_KEY_LENGTH);
}

void CSAskCalcBattle::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nBattleResult);
    stream.WriteInt32(m_nRound);
    stream.WriteInt32(m_nBossHits);
    stream.WriteInt32(m_nAssistantId);
    PacketFields::WriteEntryCount(stream, m_vecRounds.size());
    for (const ONE_BATTLE_DATA& round : m_vecRounds) {
        round.Write(stream);
    }
    stream.WriteString(m_strBattleKey);
}

bool SCBattleResult::Read(InputPacketStream& stream)
{
    // Cleared first so a failed read leaves no fields from an earlier result.
    m_Result.clear();
    return m_Result.Read(stream);
}

void SCBattleResult::Write(OutputPacketStream& stream) const
{
    m_Result.Write(stream);
}

int SCSendFightLog::GetPacketSize() const
{
    return PacketFields::RecordListWireSize(m_vecLogs);
}

bool SCSendFightLog::Read(InputPacketStream& stream)
{
    m_vecLogs.clear();
    return PacketFields::ReadRecordList(stream, m_vecLogs, NO_CAPACITY);
}

void SCSendFightLog::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteRecordList(stream, m_vecLogs);
}

bool SCAddBattleLog::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_Log.m_nLastTime) && stream.ReadUInt8(m_Log.m_ucStars) &&
           stream.ReadUInt8(m_Log.m_ucEntriesToday) && stream.ReadUInt8(m_Log.m_ucPassed) &&
           stream.ReadUInt8(m_Log.m_ucExtra) && stream.ReadInt32(m_nCopysceneId);
}

void SCAddBattleLog::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_Log.m_nLastTime);
    stream.WriteUInt8(m_Log.m_ucStars);
    stream.WriteUInt8(m_Log.m_ucEntriesToday);
    stream.WriteUInt8(m_Log.m_ucPassed);
    stream.WriteUInt8(m_Log.m_ucExtra);
    stream.WriteInt32(m_nCopysceneId);
}

bool CSSweepPVE::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nStageId) && stream.ReadInt32(m_nTimes);
}

void CSSweepPVE::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nStageId);
    stream.WriteInt32(m_nTimes);
}

int SCSweepResult::GetPacketSize() const
{
    // 4 bytes for the run count.
    int size = 4;
    for (const CopyScene_Result_By_Server& result : m_vecResults) {
        size += result.GetWireSize();
    }
    return size;
}

bool SCSweepResult::Read(InputPacketStream& stream)
{
    m_vecResults.clear();
    // One temporary is cleared before each run, so fields from the previous run cannot carry over.
    // It is copied into the list only after a successful read.
    CopyScene_Result_By_Server run;
    return PacketFields::ReadEntries(stream, NO_CAPACITY,
                                     CopyScene_Result_By_Server::EMPTY_WIRE_SIZE, [&]() {
                                         run.clear();
                                         if (!run.Read(stream)) {
                                             return false;
                                         }
                                         m_vecResults.push_back(run);
                                         return true;
                                     });
}

void SCSweepResult::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteEntryCount(stream, m_vecResults.size());
    for (const CopyScene_Result_By_Server& result : m_vecResults) {
        result.Write(stream);
    }
}

int SCAskBattleAssistantListRet::GetPacketSize() const
{
    // 8 bytes for the two counts. With 3 friends and 2 others, the size is 8 + 5 × WIRE_SIZE.
    return 8 + PlayerPrimInfoWithAssisHero::WIRE_SIZE *
                   static_cast<int>(m_vecFirst.size() + m_vecSecond.size());
}

bool SCAskBattleAssistantListRet::Read(InputPacketStream& stream)
{
    m_vecFirst.clear();
    m_vecSecond.clear();
    int32_t first;
    int32_t second;
    if (!stream.ReadInt32(first) || !stream.ReadInt32(second)) {
        return false;
    }
    // Negative counts are refused before the unsigned conversion, so -1 never becomes 4294967295.
    if (first < 0 || second < 0) {
        stream.MarkReadError();
        return false;
    }
    // Each count is at most INT_MAX here, so their sum fits in 32 unsigned bits.
    uint32_t total = static_cast<uint32_t>(first) + static_cast<uint32_t>(second);
    // The limit applies to the sum: counts of 5 and 4 give 9, which is more than 8 and refused.
    if (!stream.CheckCount(total, MAX_ENTRIES, PlayerPrimInfoWithAssisHero::WIRE_SIZE)) {
        return false;
    }
    // Both groups are sized up front and then read in place, first group then second, matching
    // Write.
    m_vecFirst.resize(first);
    m_vecSecond.resize(second);
    for (auto* group : {&m_vecFirst, &m_vecSecond}) {
        for (PlayerPrimInfoWithAssisHero& player : *group) {
            if (!player.Read(stream)) {
                return false;
            }
        }
    }
    return true;
}

void SCAskBattleAssistantListRet::Write(OutputPacketStream& stream) const
{
    PacketFields::WriteEntryCount(stream, m_vecFirst.size());
    PacketFields::WriteEntryCount(stream, m_vecSecond.size());
    for (const auto* group : {&m_vecFirst, &m_vecSecond}) {
        for (const PlayerPrimInfoWithAssisHero& player : *group) {
            player.Write(stream);
        }
    }
}

std::vector<PlayerPrimInfoWithAssisHero> SCAskBattleAssistantListRet::getPlayers() const
{
    // Copies the first group and appends the second, keeping wire order.
    std::vector<PlayerPrimInfoWithAssisHero> players(m_vecFirst);
    players.insert(players.end(), m_vecSecond.begin(), m_vecSecond.end());
    return players;
}
