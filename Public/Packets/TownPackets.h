#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Public/Packets/CampaignRecords.h"
#include "base/Packet.h"

// The town's buildings, the shops and the timed shop, the lottery, the moon well,
// login and quest rewards, achievement and quest progress, and gift codes.

// One building of the player's town, carried raw (92 bytes).
struct Building {
    static constexpr int WIRE_SIZE = 92;
    static constexpr int PRODUCTION_VALUES = 6;

    int32_t m_nObjectId = -1;   // unique among the player's buildings
    int32_t m_nType = -1;       // row of the base-building table
    int32_t m_nLogicType = -1;  // BUILDING_LOGIC_TYPE; 0 the town hall
    int32_t m_nValue12 = -1;
    int32_t m_nValue16 = 0;
    int32_t m_nValue20 = 0;
    int32_t m_nLevel = 1;
    int32_t m_nState = -1;  // -1 locked, 0 idle, 3 producing, 4 full
    int32_t m_nValue32 = 0;
    int32_t m_nCountdown = 0;      // seconds left
    int32_t m_nLastLevelTime = 0;  // server seconds of the last level change
    // From the level row whenever the level changes; the first two are the
    // storage capacity and the output per hour.
    int32_t m_anProduction[PRODUCTION_VALUES] = {};
    int32_t m_nStored = 0;
    int32_t m_nSpeedBonus = 0;  // percent
    int32_t m_nValue76 = 0;
    int32_t m_nSecondCountdown = 0;
    int32_t m_nValue84 = 0;
    int32_t m_nToProduce = 0;  // logic type 7 only

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

enum kTimerShopTab {
    kTimerShopTabNormal = 0,
    kTimerShopTabAdvanced = 1,
    kTimerShopTabSuper = 2,
};

// The timed shop's goods, carried raw (148 bytes).
struct TimerShopItemData {
    static constexpr int WIRE_SIZE = 148;
    static constexpr int TABS = 3;
    static constexpr int CELLS = 6;

    struct Cell {
        int32_t m_nGoodsId = 0;  // row of the timed-shop table; negative: an empty cell
        int32_t m_nStock = 0;    // below 1: sold out
    };

    Cell m_aCells[TABS][CELLS];
    int32_t m_nRefreshStamp = 0;  // modulo 100: the hour of the next automatic refresh

    bool Read(InputPacketStream& stream);
    void Write(OutputPacketStream& stream) const;
};

class SCSendAllBuildingData : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 19;
    static constexpr uint32_t MAX_BUILDINGS = 16;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    // Refuses more than MAX_BUILDINGS records.
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int GetBuildingCount() const { return static_cast<int>(m_vecBuildings.size()); }
    // Record index, or none outside 0 to GetBuildingCount() - 1.
    const Building* GetBuildingDataByIndex(int index) const;

    int32_t m_nValue1 = -1;
    int32_t m_nValue2 = -1;
    int32_t m_nUpdateFlag = 0;  // 0: the complete town; otherwise updates of stored buildings
    std::vector<Building> m_vecBuildings;
};

// A change of one building; the notice kinds are 1 to 12.
class SCSendBuildInfo : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 20;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 16; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nObjectId = -1;
    int32_t m_nKind = 0;
    int32_t m_nParam1 = 0;
    int32_t m_nParam2 = 0;
};

class CSBuildingOperation : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 22;

    enum eBOType {
        BO_UNLOCK = 0,
        BO_LEVEL_UP = 2,
        BO_COLLECT = 3,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 16; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nObjectId = -1;
    int32_t m_nOperation = 0;  // an eBOType
    int32_t m_nParam1 = 0;
    int32_t m_nParam2 = 0;
};

class SCCreateBuilding : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 24;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return Building::WIRE_SIZE + 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    const Building& getBuildingData() const { return m_Building; }

    Building m_Building;
    int32_t m_nTrailing = -1;
};

class CSAskLottery : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 34;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nCurrency = 0;  // the eResType paid with
    int32_t m_nDraws = 0;     // 1 or 10
};

class SCAskLotteryRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 35;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::vector<DROP_ITEM_DEFINE> m_vecItems;  // in draw order
};

// The moon well's result. The reader puts each value at the front of the queue,
// so the queue holds the values in the reverse of their wire order.
class SCFaneOperateRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 37;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::deque<int32_t> m_dqValues;
    int32_t m_nType = -1;  // FANE_TYPE_DEFINE
    float m_fValue = 0.0f;
};

class SCSendLoginReward : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 43;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nRewardId = -1;
};

class CSAskShopBuyItem : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 55;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Gold for gems; each ask buys the day's next purchase.
    static constexpr int32_t KIND_GOLD = 1;

    // 0 energy, 1 gold, 2 bag space, 3 a stage's daily entries, 7 skill points.
    int32_t m_nKind = 0;
    int32_t m_nParam = -1;
};

class SCShopBuyItemRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 56;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 16; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nKind = 0;
    int32_t m_nValueP = 0;
    int32_t m_nResult = 0;
    int32_t m_nValueQ = 0;
};

class SCSendAchievementDataChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 70;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 16; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = 0;
    int32_t m_nAchievementId = -1;
    int32_t m_nChangeKind = 0;  // 0 progress, 1 state, 2 a reward step's flag
    int32_t m_nValue = 0;
};

class SCDailyQuestDataChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 74;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int8_t m_cQuestId = -1;
    int8_t m_cUnused = 0;
    int8_t m_cProgress = 0;
    int8_t m_cState = 0;
};

class SCQuestDataChanged : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 75;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 5; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int16_t m_sQuestId = -1;
    uint8_t m_ucCompleted = 0;
    int16_t m_sValue = 0;
};

class CSGetReward : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 76;

    enum RewardKind {
        REWARD_DAILY_QUEST = 0,
        REWARD_GROWTH_QUEST = 1,
        REWARD_OPEN_SERVER = 2,
        REWARD_CONTINUOUS_SIGN_IN = 3,
    };

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int16_t m_sKind = 0;
    int16_t m_sId = -1;
};

class SCGetRewardResult : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 77;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 6; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int16_t m_sKind = 0;
    int16_t m_sId = -1;
    int16_t m_sResult = 0;
};

// A gift code the player typed: 1 to 511 bytes.
class CSAskPayCDKey : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 121;
    static constexpr uint32_t MAX_CODE_LENGTH = 511;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    // Refuses a length of 0 or less, or above MAX_CODE_LENGTH.
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Keeps the text up to its first NUL and at most MAX_CODE_LENGTH bytes.
    void SetCode(const std::string& code);
    const std::string& GetCode() const { return m_strCode; }

private:
    std::string m_strCode;
};

// The gift-code reply: result 0 is success, with the server's message and rewards.
class SCPayCDKeyRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 122;
    static constexpr uint32_t MAX_TEXT_LENGTH = 127;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    // Refuses a text longer than MAX_TEXT_LENGTH.
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void addItem(const DROP_ITEM_DEFINE& item) { m_vecItems.push_back(item); }
    void cleanup() { m_vecItems.clear(); }
    // Keeps the text up to its first NUL and at most MAX_TEXT_LENGTH bytes.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_strText; }

    uint8_t m_ucResult = 0;
    std::vector<DROP_ITEM_DEFINE> m_vecItems;

private:
    std::string m_strText;
};

class SCSendTimerShopData : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 143;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return TimerShopItemData::WIRE_SIZE; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    const TimerShopItemData& GetData() const { return m_Data; }

    TimerShopItemData m_Data;
};

class CSAskBuyItemInTimerShop : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 144;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Renews the tab's goods for gems in place of buying one.
    static constexpr int32_t RENEW_GOODS = -1;

    int32_t m_nTab = kTimerShopTabNormal;  // a kTimerShopTab
    // The good's row of the timed-shop table, or RENEW_GOODS. A row, not a place: a good renewed
    // between the player's sight and tap is then refused rather than another bought.
    int32_t m_nGoodsId = RENEW_GOODS;
};

class SCTimerShopRet : public Packet {
public:
    static constexpr PacketID_t PACKET_ID = 145;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nStatus = -1;  // 0: the result code selects a tip
    int32_t m_nResult = -1;
};
