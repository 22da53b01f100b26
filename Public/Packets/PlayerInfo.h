#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class InputPacketStream;
class OutputPacketStream;

struct AchievementItem {
    static const int WIRE_SIZE = 12;
    static const int REWARD_STEPS = 4;

    int16_t m_sId = -1;
    uint8_t m_ucState = 0;
    uint8_t m_ucPadding = 0;
    int32_t m_nProgress = 0;
    uint8_t m_aucRewardTaken[REWARD_STEPS] = {0, 0, 0, 0};

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

struct AchievementData {
    std::vector<AchievementItem> m_vItems;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

struct DailyQuestItem {
    static const int WIRE_SIZE = 8;

    int16_t m_sId = -1;
    int16_t m_sState = 0;
    int32_t m_nProgress = 0;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

struct DailyQuestsData {
    std::vector<DailyQuestItem> m_vItems;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
};

struct QuestItem {
    static const int WIRE_SIZE = 4;

    int16_t m_sId = -1;
    int16_t m_sValue = 0;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// Growth quests by id; on the wire an int16 count and the raw items.
struct QuestsData {
    std::map<int16_t, QuestItem> m_mapItems;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;
    const QuestItem* GetItemById(short id) const;
};

// The fields of the player's account record (see PlayerInfo).
struct PlayerInfoFields {
    static const int CLAN_NAME_SIZE = 20;
    static const int NICK_NAME_SIZE = 40;
    static const int DAY_BLOCK_SIZE = 48;

    int32_t m_nLevel;
    int32_t m_nExp;
    int32_t m_nEnergy;
    int32_t m_nLevelExtra;  // carried with the level
    int32_t m_nEnergyRecoverSeconds;
    int32_t m_nSkillPoints;
    int32_t m_nSkillPointRecoverSeconds;
    int32_t m_nLastFreeGemLotteryTime;
    int32_t m_nLastFreeFriendLotteryTime;
    int32_t m_nFreeFriendLotteryCount;
    int32_t m_nLoginRewardProgress;
    int32_t m_nOpenServerRewardProgress;
    int32_t m_nSignInDays;
    int32_t m_nSignInAvailableDays;
    int32_t m_nGuid;
    int32_t m_nClanGuid;
    int32_t m_nClanValue;
    char m_szClanName[CLAN_NAME_SIZE];
    char m_szNickName[NICK_NAME_SIZE];
    int32_t m_nLoginRewardExtra;    // third value of the login-reward group
    int32_t m_nSignInExtra;         // third value of the sign-in group
    int32_t m_nBeginnerGuideFlags;  // low 16 bits: the step; bits 16 to 31: one flag each
    int32_t m_nMaxNormalStage;
    int32_t m_nMaxEliteStage;
    int16_t m_sFriendCount;
    int16_t m_sExtraFriendPlaces;
    int16_t m_sEnergyGiftsTaken;
    int16_t m_sFullFormValue;  // carried only by the full record
    int64_t m_llEnergyGiftsTakenDay;
    int16_t m_sEnergyGiftsSent;
    int64_t m_llEnergyGiftsSentDay;
    int64_t m_llFullFormValue;  // carried only by the full record
    int16_t m_sHeroBagPlaces;
    AchievementData m_Achievements;
    DailyQuestsData m_DailyQuests;
    QuestsData m_Quests;
    std::set<int16_t> m_setCompletedQuests;
    std::set<int8_t> m_setOpenServerRewardsTaken;
    int32_t m_nVipLevel;
    int32_t m_nVipExp;
    int32_t m_nValue80000;
    int32_t m_nValue200000;
    int32_t m_nEnergyPurchases;
    int32_t m_nEnergyPurchaseDay;  // month x 100 + day
    int32_t m_nStageResets;
    int32_t m_nStageResetDay;  // month x 100 + day
    uint8_t m_aucDayBlock[DAY_BLOCK_SIZE];
    int32_t m_nGoldPurchaseDay;  // month x 100 + day
    int32_t m_nGoldPurchases;
    // Outside the full record: the change packet's fourth lottery value.
    int32_t m_nLotteryExtra;
};

// The player's account record.
struct PlayerInfo : PlayerInfoFields {
    // Wire size with every container empty.
    static const int EMPTY_WIRE_SIZE = 285;

    PlayerInfo();
    PlayerInfo(const PlayerInfo& other) = default;
    // Copies every field; the copied nickname always ends in NUL.
    PlayerInfo& operator=(const PlayerInfo& other);

    void clear();
    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
    int GetWireSize() const;

    // The texts up to their first NUL, never past their fields.
    std::string GetNickName() const;
    std::string GetClanName() const;
    void SetNickName(const std::string& name);
    void SetClanName(const std::string& name);
};
