#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Public/Packets/HeroGuid.h"
#include "base/Packet.h"

// The tower: its state, its team of four, rewards, floor settlement and resets.

// One reward or drop of the tower, carried raw.
struct _Babel_Reward_Info_ {
    static constexpr int WIRE_SIZE = 12;

    int32_t m_nKind = -1;  // the tower's own kinds: 0 hero, 1 hero part, 2 treasure, 3 gold, 4 gems
    int32_t m_nId = -1;    // table id
    int32_t m_nCount = 0;

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

// The tower state as the state reply carries it.
struct BabelBattleData {
    static constexpr int TEAM_SIZE = 4;
    // One team HP entry on the wire: the guid and its fraction.
    static constexpr int HP_ENTRY_SIZE = HeroGuid::WIRE_SIZE + 4;

    int32_t m_nLevel = 0;  // 0 or less reads as level 1
    int32_t m_nValueX = 0;
    int32_t m_nValueY = 0;
    int32_t m_nFourthValue = 0;  // not carried by the reply
    HeroGuid m_aTeam[TEAM_SIZE];
    std::map<HeroGuid, float> m_mapTeamHp;   // remaining HP fraction; missing heroes count as 1.0
    std::vector<float> m_vecEnemyHp;         // in floor order
    std::vector<int32_t> m_vecTakenRewards;  // levels whose level reward was taken
    int32_t m_nResetDate = 0;                // year x 10000 + month x 100 + day
    int32_t m_nResetCount = 0;
    int32_t m_nDailyRewardDate = 0;
};

class CSAskBabelInfo : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 57;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 0; }
    bool Read(InputPacketStream&) override { return true; }
    void Write(OutputPacketStream&) const override {}
};

// The tower state reply.
class SCAskBabelInfoRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 58;
    static constexpr int EMPTY_WIRE_SIZE = 69;

    enum ReplyKind {
        REPLY_STATE = 0,
        REPLY_FLOOR_SETTLED = 1,  // a drop list follows
        REPLY_REWARD_TAKEN = 2,
        REPLY_NEXT_LEVEL = 3,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void GetBabelBattleData(BabelBattleData& data) const;
    void GetCalcDropItem(std::vector<_Babel_Reward_Info_>& drops) const { drops = m_vecDrops; }

    int32_t m_nLevel = 0;
    int32_t m_nDailyRewardDate = 0;
    int32_t m_nValueY = 0;
    std::map<HeroGuid, float> m_mapTeamHp;
    std::vector<float> m_vecEnemyHp;
    std::vector<int32_t> m_vecTakenRewards;
    HeroGuid m_aTeam[BabelBattleData::TEAM_SIZE];
    int32_t m_nValueX = 0;
    int32_t m_nResetDate = 0;
    int32_t m_nResetCount = 0;
    uint8_t m_ucReplyKind = REPLY_STATE;
    std::vector<_Babel_Reward_Info_> m_vecDrops;  // reply kind 1 only

private:
    bool CarriesDrops() const { return m_ucReplyKind == REPLY_FLOOR_SETTLED; }
};

class CSBabelSetTeam : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 59;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return BabelBattleData::TEAM_SIZE * HeroGuid::WIRE_SIZE; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Ignores a slot outside 0 to 3.
    void SetTeam(int slot, const HeroGuid& hero);

    HeroGuid m_aTeam[BabelBattleData::TEAM_SIZE];
};

class CSBabelGetReward : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 60;
    static constexpr int32_t DAILY_REWARD = -1;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nLevel = DAILY_REWARD;  // a level whose reward is taken, or the daily reward
};

// Settles a floor.
class CSBabelCalc : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 61;
    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // A second call for the same hero replaces its fraction.
    void AddHeroHPPercent(const HeroGuid& hero, float percent) { m_mapTeamHp[hero] = percent; }
    void SetTargetPercent(const std::vector<float>& percents) { m_vecEnemyHp = percents; }

    std::map<HeroGuid, float> m_mapTeamHp;
    std::vector<float> m_vecEnemyHp;
    int32_t m_nLevel = 0;     // as stored, not raised to 1
    int32_t m_nWaitFlag = 0;  // 1: the client waits for the reply
};

class CSResetBabel : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 62;
    static constexpr int32_t RESET_ORDINARY = 0;
    static constexpr int32_t RESET_BOUGHT = 10;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nKind = RESET_ORDINARY;
};
