/*
 * Builds sample packet records in which nearly every field holds a distinct, non-default value,
 * for the packet tests to write and read back. SampleHero supplies the hero record that
 * SampleProfile, SampleMail and SampleResult embed, and SampleDrop fills the mail's item slots.
 * Each builder takes an id that it folds into several fields, so records built from different ids
 * differ in more than one place. The builders share no state and can be called in any order.
 */
#pragma once

#include <string>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PacketFields.h"
#include "Public/Packets/SocialPackets.h"
#include "Public/Packets/TownPackets.h"

// Records filled with distinct, non-default values, so that a field read into
// the wrong place or left out changes the bytes written back.
namespace packet_test {

// The serial goes into the guid, hero id and level, so SampleHero(4) gives hero id 10304 and level
// 11.
inline HeroDynamicData SampleHero(int32_t serial)
{
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, serial);
    hero.m_nHeroId = 10300 + serial;
    hero.m_nLevel = 7 + serial;
    hero.m_nExp = 123;
    hero.m_nGrowth = 4;
    hero.m_nHpBonus = 55;
    hero.m_nAttackBonus = 66;
    hero.m_fSpeedBonus = 1.5f;
    // Each skill slot gets its own level and id, for example slot 0 gets level 1 and id 900 and
    // slot 1 gets level 2 and id 901, so swapped or shifted slots are caught.
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        hero.m_aucSkillLevel[slot] = static_cast<uint8_t>(slot + 1);
        hero.m_anSkillId[slot] = 900 + slot;
    }
    hero.m_nAwakeLevel = 2;
    // Only the first reserved byte is marked, so a writer that skips or zeroes the reserved bytes
    // changes the output.
    hero.m_aucReserved[0] = 0xAB;
    return hero;
}

inline DROP_ITEM_DEFINE SampleDrop(int32_t id)
{
    DROP_ITEM_DEFINE drop;
    drop.m_nKind = 7;
    drop.m_nId = id;
    // For non-negative ids the count runs from 1 to 5; id 7 gives a count of 3.
    drop.m_nCount = id % 5 + 1;
    return drop;
}

inline PlayerPrimInfoWithAssisHero SampleProfile(int32_t playerId)
{
    PlayerPrimInfoWithAssisHero profile;
    // Id 4 gives the name player4, whose first six bytes the approval reply test looks for.
    profile.SetName("player" + std::to_string(playerId));
    profile.m_nLevel = 30;
    profile.m_nPlayerId = playerId;
    profile.m_llLastOnline = 1400000000LL + playerId;
    profile.m_nVipLevel = 3;
    profile.m_Hero = SampleHero(playerId);
    profile.m_ucIsFriend = 1;
    profile.m_nExtra = -77;
    return profile;
}

inline Mail SampleMail(int32_t idA, size_t textLength, bool attachments)
{
    Mail mail;
    mail.m_ucCategory = 2;
    mail.m_ucRead = 1;
    mail.m_ucByteA = 20;
    mail.m_ucByteB = 4;
    mail.m_nIdA = idA;
    // The time is offset by idA, so SampleMail(7, ...) carries 1420000007, the value the mail
    // operation test expects.
    mail.m_llTime = 1420000000LL + idA;
    mail.m_llValue = 99;
    mail.m_nKind = 13;
    // The text is textLength copies of 't', which lets the list test add textLength to the fixed
    // mail size.
    mail.SetText(std::string(textLength, 't'));
    mail.m_nValue = 5;
    mail.m_nIdB = 4242;
    PacketFields::SetFixedText(mail.m_szSenderName, sizeof mail.m_szSenderName, "sender");
    PacketFields::SetFixedText(mail.m_szTitle, sizeof mail.m_szTitle, "title");
    mail.m_nSysMailId = 3;
    mail.m_nSysMailParam = 1000;
    // Without attachments, the attach fields and item slots keep their defaults.
    if (attachments) {
        mail.m_ucAttachFlag = 1;
        mail.m_ucAttachKind = 2;
        mail.m_AttachHero = SampleHero(idA);
        for (int i = 0; i < Mail::ITEMS; ++i) {
            mail.m_aItems[i] = SampleDrop(i + 1);
        }
    }
    return mail;
}

inline CopyScene_Result_By_Server SampleResult(int heroes, int entries)
{
    CopyScene_Result_By_Server result;
    result.m_nResult = 1;
    for (int i = 0; i < heroes; ++i) {
        result.m_vecHeroes.push_back(SampleHero(i + 1));
    }
    for (int i = 0; i < entries; ++i) {
        // Keys start at 100 and 200, so the two maps never share a key, and each key maps to a
        // different count.
        result.m_mapHeroParts[100 + i] = i + 1;
        result.m_mapTreasures[200 + i] = i + 2;
    }
    result.m_nGold = 500;
    result.m_nExp = 60;
    result.m_anFurther[0] = 1;
    result.m_anFurther[1] = 2;
    result.m_anFurther[2] = 3;
    result.m_nStars = 3;
    for (int i = 0; i < CopyScene_Result_By_Server::PRIZES; ++i) {
        result.m_aPrizes[i].m_nKind = i;
        result.m_aPrizes[i].m_nValue = 1000 + i;
    }
    return result;
}

inline Building SampleBuilding(int32_t objectId)
{
    Building building;
    building.m_nObjectId = objectId;
    building.m_nType = 3;
    building.m_nLogicType = 7;
    building.m_nLevel = 4;
    building.m_nState = 3;
    building.m_nCountdown = 60;
    building.m_nLastLevelTime = 1400000000;
    for (int i = 0; i < Building::PRODUCTION_VALUES; ++i) {
        building.m_anProduction[i] = 10 * (i + 1);
    }
    building.m_nStored = 77;
    building.m_nToProduce = 88;
    return building;
}

}  // namespace packet_test
