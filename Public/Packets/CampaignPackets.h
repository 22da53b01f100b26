#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "base/Packet.h"

// Asking for a stage, settling its battle, sweeps, stage and fight logs, and the
// players who offer an assisting hero.

enum BATTLE_RESULT {
    BATTLE_RESULT_WIN = 1,      // all steps cleared
    BATTLE_RESULT_LOSE = 2,     // the team's HP pool reached 0
    BATTLE_RESULT_GIVE_UP = 3,  // from the pause menu
};

class CSAskPVEInfo : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 25;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nStageId = -1;
    int32_t m_nSecondValue = -1;
};

class CSAskPVPInfo : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 26;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // The three integers of the start-stage event.
    int32_t m_nValueA = 0;
    int32_t m_nValueB = 0;
    int32_t m_nValueC = 0;
};

class SCSendCopysceneInfo : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 27;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return m_Data.GetWireSize() + 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    COPYSCENE_DATA getCopyscenedata() const { return m_Data; }

    COPYSCENE_DATA m_Data;
    int32_t m_nTrailing = -1;
};

// The battle settlement request.
class CSAskCalcBattle : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 28;
    // The key comes from a 64-byte field and is kept NUL-terminated there.
    static constexpr uint32_t MAX_KEY_LENGTH = COPYSCENE_DATA::KEY_SIZE - 1;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    // Refuses a key longer than MAX_KEY_LENGTH.
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void setBattleResult(BATTLE_RESULT result) { m_nBattleResult = result; }
    void setBattleData(const std::vector<ONE_BATTLE_DATA>& rounds) { m_vecRounds = rounds; }
    // Keeps the text up to its first NUL and at most MAX_KEY_LENGTH bytes.
    void SetBattleKey(const std::string& key);
    const std::string& GetBattleKey() const { return m_strBattleKey; }

    int32_t m_nBattleResult = 0;  // a BATTLE_RESULT
    int32_t m_nRound = 0;
    int32_t m_nBossHits = 0;
    int32_t m_nAssistantId = -1;  // -1: one of the player's own heroes
    std::vector<ONE_BATTLE_DATA> m_vecRounds;

private:
    std::string m_strBattleKey;
};

class SCBattleResult : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 29;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return m_Result.GetWireSize(); }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    CopyScene_Result_By_Server m_Result;
};

class SCSendFightLog : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 38;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::vector<FightLogDefine> m_vecLogs;
};

// A stage log changed. On the wire the stars come before the entry count.
class SCAddBattleLog : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 39;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 12; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t GetCopysceneID() const { return m_nCopysceneId; }
    const Battle_Log& GetBattletLog() const { return m_Log; }

    Battle_Log m_Log;
    int32_t m_nCopysceneId = -1;
};

class CSSweepPVE : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 40;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nStageId = -1;
    int32_t m_nTimes = 0;
};

class SCSweepResult : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 41;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::vector<CopyScene_Result_By_Server> getResultData() const { return m_vecResults; }

    std::vector<CopyScene_Result_By_Server> m_vecResults;  // one per run
};

// Friends first, then other players; only the sum of the two counts matters to
// the client, and each profile's friend flag tells them apart.
class SCAskBattleAssistantListRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 81;
    static constexpr uint32_t MAX_ENTRIES = 8;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    // Refuses a negative count and more than MAX_ENTRIES entries together.
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // All entries of both groups, in wire order.
    std::vector<PlayerPrimInfoWithAssisHero> getPlayers() const;

    std::vector<PlayerPrimInfoWithAssisHero> m_vecFirst;
    std::vector<PlayerPrimInfoWithAssisHero> m_vecSecond;
};
