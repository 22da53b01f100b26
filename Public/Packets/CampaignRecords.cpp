/*
 * Reads and writes the stage records that pass between client and server: a stage about to be
 * played, one round's record, a fight-log entry, a stage result and the profile of a player
 * lending a hero. Each Read chains its stream reads with && so the first failed read stops it and
 * returns false. Each Write emits the same fields in the same order, so a change to one side must
 * be made on the other. Counted collections go through PacketFields helpers, which are given the
 * wire size of one entry. GetWireSize mirrors Write for the types whose size varies.
 */
#include "Public/Packets/CampaignRecords.h"

#include <algorithm>
#include <cstring>

#include "Public/Packets/PacketFields.h"
#include "base/PacketStream.h"

using PacketFields::NO_CAPACITY;

bool DROP_ITEM_DEFINE::Read(InputPacketStream& stream)
{
    // Twelve bytes, matching WIRE_SIZE. A short read stops the chain, and the fields not yet
    // reached keep their old values.
    return stream.ReadInt32(m_nKind) && stream.ReadInt32(m_nId) && stream.ReadInt32(m_nCount);
}

void DROP_ITEM_DEFINE::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nId);
    stream.WriteInt32(m_nCount);
}

COPYSCENE_DATA::COPYSCENE_DATA()
{
    clear();
}

void COPYSCENE_DATA::clear()
{
    // -1 in both ids marks a record that holds no stage. The text buffers are zeroed so that their
    // unused tails are written out as zeros.
    m_nFirstId = -1;
    m_nStageId = -1;
    m_nKind = 0;
    m_nValueA = 0;
    m_nValueB = 0;
    m_nValueC = 0;
    m_nValueD = 0;
    m_nValueE = 0;
    std::memset(m_szBattleKey, 0, sizeof m_szBattleKey);
    m_mapHeroes.clear();
    m_mapDrops.clear();
    m_nValueF = 0;
    m_nValueG = 0;
    std::memset(m_szText, 0, sizeof m_szText);
    m_bFlag = false;
}

std::string COPYSCENE_DATA::GetBattleKey() const
{
    // FixedText is given the buffer size, so it never reads past the 64 bytes even when the key
    // fills them.
    return PacketFields::FixedText(m_szBattleKey, sizeof m_szBattleKey);
}

void COPYSCENE_DATA::SetBattleKey(const std::string& key)
{
    PacketFields::SetFixedText(m_szBattleKey, sizeof m_szBattleKey, key);
}

bool COPYSCENE_DATA::Read(InputPacketStream& stream)
{
    // m_bFlag is never on the wire, so each read resets it rather than leaving a value from an
    // earlier stage.
    m_bFlag = false;
    const bool head = stream.ReadInt32(m_nFirstId) && stream.ReadInt32(m_nStageId) &&
                      stream.ReadInt32(m_nKind) && stream.ReadInt32(m_nValueA) &&
                      stream.ReadInt32(m_nValueB) && stream.ReadInt32(m_nValueC) &&
                      stream.ReadInt32(m_nValueD) && stream.ReadInt32(m_nValueE) &&
                      stream.ReadBytes(m_szBattleKey, sizeof m_szBattleKey);
    if (!head) {
        return false;
    }
    // Each hero entry is a 4-byte slot followed by the 96-byte raw hero, which makes
    // HERO_ENTRY_SIZE. A repeated slot replaces the earlier hero.
    const bool heroes = PacketFields::ReadEntries(stream, NO_CAPACITY, HERO_ENTRY_SIZE, [&]() {
        int32_t slot;
        HeroDynamicData hero;
        if (!stream.ReadInt32(slot) || !hero.ReadRaw(stream)) {
            return false;
        }
        m_mapHeroes[slot] = hero;
        return true;
    });
    const bool drops =
        heroes && PacketFields::ReadEntries(stream, NO_CAPACITY, DROP_ENTRY_SIZE, [&]() {
            int32_t serial;
            DROP_ITEM_DEFINE drop;
            if (!stream.ReadInt32(serial) || !drop.Read(stream)) {
                return false;
            }
            m_mapDrops[serial] = drop;
            return true;
        });
    // The tail is read only if both maps succeeded.
    return drops && stream.ReadInt32(m_nValueF) && stream.ReadInt32(m_nValueG) &&
           stream.ReadBytes(m_szText, sizeof m_szText);
}

void COPYSCENE_DATA::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nFirstId);
    stream.WriteInt32(m_nStageId);
    stream.WriteInt32(m_nKind);
    stream.WriteInt32(m_nValueA);
    stream.WriteInt32(m_nValueB);
    stream.WriteInt32(m_nValueC);
    stream.WriteInt32(m_nValueD);
    stream.WriteInt32(m_nValueE);
    stream.WriteBytes(m_szBattleKey, sizeof m_szBattleKey);
    // Maps iterate by ascending key, so slots and serials go out sorted whatever order they were
    // inserted in.
    PacketFields::WriteEntryCount(stream, m_mapHeroes.size());
    for (const auto& entry : m_mapHeroes) {
        stream.WriteInt32(entry.first);
        entry.second.WriteRaw(stream);
    }
    PacketFields::WriteEntryCount(stream, m_mapDrops.size());
    for (const auto& entry : m_mapDrops) {
        stream.WriteInt32(entry.first);
        entry.second.Write(stream);
    }
    stream.WriteInt32(m_nValueF);
    stream.WriteInt32(m_nValueG);
    stream.WriteBytes(m_szText, sizeof m_szText);
}

int COPYSCENE_DATA::GetWireSize() const
{
    // Example: two heroes and one drop give 152 + 2*100 + 1*16 = 368 bytes. The fixed fields add
    // up to 144 bytes (eight ints, the 64-byte key, two ints and the 40-byte text), and the other
    // 8 of EMPTY_WIRE_SIZE belong to the two entry counts.
    return EMPTY_WIRE_SIZE + HERO_ENTRY_SIZE * static_cast<int>(m_mapHeroes.size()) +
           DROP_ENTRY_SIZE * static_cast<int>(m_mapDrops.size());
}

bool ONE_BATTLE_DATA::Read(InputPacketStream& stream)
{
    // The 8-byte id comes first. m_mapValues is not cleared, so entries from an earlier read stay.
    if (!stream.ReadBytes(m_aucId, sizeof m_aucId)) {
        return false;
    }
    // Keys compare by serial alone. Two guids with the same serial but different tags therefore
    // share one entry, and the value read later wins.
    return PacketFields::ReadEntries(stream, NO_CAPACITY, ENTRY_SIZE, [&]() {
        HeroGuid hero;
        int32_t value;
        if (!hero.Read(stream) || !stream.ReadInt32(value)) {
            return false;
        }
        m_mapValues[hero] = value;
        return true;
    });
}

void ONE_BATTLE_DATA::Write(OutputPacketStream& stream) const
{
    stream.WriteBytes(m_aucId, sizeof m_aucId);
    PacketFields::WriteEntryCount(stream, m_mapValues.size());
    for (const auto& entry : m_mapValues) {
        entry.first.Write(stream);
        stream.WriteInt32(entry.second);
    }
}

int ONE_BATTLE_DATA::GetWireSize() const
{
    // MIN_WIRE_SIZE is the 8-byte id plus the count. Each entry adds an 8-byte guid and a 4-byte
    // value, so three entries give 12 + 36 = 48.
    return MIN_WIRE_SIZE + ENTRY_SIZE * static_cast<int>(m_mapValues.size());
}

bool FightLogDefine::Read(InputPacketStream& stream)
{
    // The fields add up to WIRE_SIZE: 4 + 40 + 4 + 20 for the five values + 4 reserved + 96 for
    // the raw hero + 8 reserved = 176.
    bool ok = stream.ReadInt32(m_nValue) && stream.ReadBytes(m_szText, sizeof m_szText) &&
              stream.ReadInt32(m_nValue2);
    // The loop stops at the first failed read, and the values not yet reached keep their old
    // contents.
    for (int i = 0; ok && i < VALUES; ++i) {
        ok = stream.ReadInt32(m_anValues[i]);
    }
    return ok && stream.ReadBytes(m_aucReserved1, sizeof m_aucReserved1) &&
           m_Hero.ReadRaw(stream) && stream.ReadBytes(m_aucReserved2, sizeof m_aucReserved2);
}

void FightLogDefine::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue);
    stream.WriteBytes(m_szText, sizeof m_szText);
    stream.WriteInt32(m_nValue2);
    for (int32_t value : m_anValues) {
        stream.WriteInt32(value);
    }
    stream.WriteBytes(m_aucReserved1, sizeof m_aucReserved1);
    m_Hero.WriteRaw(stream);
    stream.WriteBytes(m_aucReserved2, sizeof m_aucReserved2);
}

CopyScene_Result_By_Server::CopyScene_Result_By_Server()
{
    clear();
}

void CopyScene_Result_By_Server::clear()
{
    m_nResult = 0;
    m_vecHeroes.clear();
    m_mapHeroParts.clear();
    m_mapTreasures.clear();
    m_nGold = 0;
    m_nExp = 0;
    std::fill(m_anFurther, m_anFurther + FURTHER_VALUES, 0);
    m_nStars = 0;
    for (ExtraPrize& prize : m_aPrizes) {
        prize.m_nKind = -1;
    }
}

bool CopyScene_Result_By_Server::Read(InputPacketStream& stream)
{
    if (!stream.ReadInt32(m_nResult)) {
        return false;
    }
    const bool heroes =
        PacketFields::ReadEntries(stream, NO_CAPACITY, HeroDynamicData::RAW_WIRE_SIZE, [&]() {
            m_vecHeroes.emplace_back();
            return m_vecHeroes.back().ReadRaw(stream);
        });
    // The two maps, gold and exp follow in the same order that Write emits them.
    bool ok = heroes && PacketFields::ReadIntMap(stream, m_mapHeroParts) &&
              PacketFields::ReadIntMap(stream, m_mapTreasures) && stream.ReadInt32(m_nGold) &&
              stream.ReadInt32(m_nExp);
    for (int i = 0; ok && i < FURTHER_VALUES; ++i) {
        ok = stream.ReadInt32(m_anFurther[i]);
    }
    ok = ok && stream.ReadInt32(m_nStars);
    // Each prize is a kind followed by a value, 8 bytes each and 32 for all four.
    for (int i = 0; ok && i < PRIZES; ++i) {
        ok = stream.ReadInt32(m_aPrizes[i].m_nKind) && stream.ReadInt32(m_aPrizes[i].m_nValue);
    }
    return ok;
}

void CopyScene_Result_By_Server::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nResult);
    PacketFields::WriteEntryCount(stream, m_vecHeroes.size());
    for (const HeroDynamicData& hero : m_vecHeroes) {
        hero.WriteRaw(stream);
    }
    PacketFields::WriteIntMap(stream, m_mapHeroParts);
    PacketFields::WriteIntMap(stream, m_mapTreasures);
    stream.WriteInt32(m_nGold);
    stream.WriteInt32(m_nExp);
    for (int32_t value : m_anFurther) {
        stream.WriteInt32(value);
    }
    stream.WriteInt32(m_nStars);
    for (const ExtraPrize& prize : m_aPrizes) {
        stream.WriteInt32(prize.m_nKind);
        stream.WriteInt32(prize.m_nValue);
    }
}

int CopyScene_Result_By_Server::GetWireSize() const
{
    // The fixed fields come to 60 bytes (result, gold, exp, three further values, stars and 32
    // bytes of prizes), and the three counts make up the rest of EMPTY_WIRE_SIZE. Example: two
    // heroes and three map entries give 72 + 192 + 3 * INT_PAIR_SIZE.
    return EMPTY_WIRE_SIZE + HeroDynamicData::RAW_WIRE_SIZE * static_cast<int>(m_vecHeroes.size()) +
           PacketFields::INT_PAIR_SIZE *
               static_cast<int>(m_mapHeroParts.size() + m_mapTreasures.size());
}

std::string PlayerPrimInfoWithAssisHero::GetName() const
{
    return PacketFields::FixedText(m_szName, sizeof m_szName);
}

void PlayerPrimInfoWithAssisHero::SetName(const std::string& name)
{
    PacketFields::SetFixedText(m_szName, sizeof m_szName, name);
}

bool PlayerPrimInfoWithAssisHero::Read(InputPacketStream& stream)
{
    // The hero uses its field-wise form, so its reserved block is not on the wire. The record
    // totals 145 bytes: 40 + 4 + 4 + 8 + 4 + 80 + 1 + 4.
    return stream.ReadBytes(m_szName, sizeof m_szName) && stream.ReadInt32(m_nLevel) &&
           stream.ReadInt32(m_nPlayerId) && stream.ReadInt64(m_llLastOnline) &&
           stream.ReadInt32(m_nVipLevel) && m_Hero.Read(stream) && stream.ReadUInt8(m_ucIsFriend) &&
           stream.ReadInt32(m_nExtra);
}

void PlayerPrimInfoWithAssisHero::Write(OutputPacketStream& stream) const
{
    stream.WriteBytes(m_szName, sizeof m_szName);
    stream.WriteInt32(m_nLevel);
    stream.WriteInt32(m_nPlayerId);
    stream.WriteInt64(m_llLastOnline);
    stream.WriteInt32(m_nVipLevel);
    m_Hero.Write(stream);
    stream.WriteUInt8(m_ucIsFriend);
    stream.WriteInt32(m_nExtra);
}
