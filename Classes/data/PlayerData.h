#ifndef CLASSES_DATA_PLAYERDATA_H
#define CLASSES_DATA_PLAYERDATA_H

#include <string>
#include <vector>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/PlayerInfo.h"

// The client's copy of the player's account record as the game server sends it, patched by the
// server's change reports, with the local countdown to the next energy point and the answers
// screens ask of the record: the newest open stages, the friend limit, the energy cap, the
// badges of the quest, open-server, sign-in and lottery screens.
class PlayerData : public DataSubject {
public:
    // Announced once per applied change report.
    static const int CHANGE_RECORD = 0;
    // The first normal and elite stages of the game; a stage id is chapter x 100 + number,
    // numbers 0 to 49 normal, 50 to 99 elite.
    static const int FIRST_NORMAL_STAGE = 10000;
    static const int FIRST_ELITE_STAGE = 10050;

    PlayerData();

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_PLAYER_DATA; }

    // Replaces the whole record; announces nothing.
    void playerInfo(PlayerInfo const& info);
    // Copies the field groups the mask names (the change bits of SCPlayerInfoChange) from info,
    // with their side effects, then announces CHANGE_RECORD, whatever the mask.
    void setPlayerInfoChanged(int mask, PlayerInfo const& info);
    // Counts the energy countdown down by the whole seconds of the device clock that passed
    // since the last tick; the frame time itself is not used.
    void logicUpdate(float dt);

    int getCountDownTimeForAddVit() const { return m_playerInfo.m_nEnergyRecoverSeconds; }
    // From the player level table; 0 (kUnknownCost for the experience) without the level's row.
    int getMaxVit() const;
    int getNextNeedExp() const;
    int maxFriendLimitNum() const;
    bool isFriendNumExceedLimit() const;
    short getHeroCellNum() const { return m_playerInfo.m_sHeroBagPlaces; }
    std::string GetNickName() const { return m_playerInfo.GetNickName(); }
    void clanGuid(int guid) { m_playerInfo.m_nClanGuid = guid; }
    int clanGuid() const { return m_playerInfo.m_nClanGuid; }
    // At most 20 bytes, the last always the terminator.
    void clanName(char const* name);

    // Stages: without the chapter row of the highest cleared stage, that stage itself.
    int getNewopenCommonCopysceneID() const;
    int getNewopenAdvanceCopysceneID() const;
    bool isCopySceneOpened(int id) const;

    // The achievement at that position of the list, or none.
    AchievementItem* getAchievementItemById(int i);
    DailyQuestItem* getDailyQuestItemById(int id);
    std::vector<DailyQuestItem>& getDailyQuestVector()
    {
        return m_playerInfo.m_DailyQuests.m_vItems;
    }
    QuestItem* getQuestItemById(int id);
    // Keeps an entry already held for the item's id.
    void setQuestItem(QuestItem const* item);
    bool getQuestSuccessById(int id) const;
    void setQuestSuccessById(int id);
    // Open-server reward ids are kept as signed 8-bit values.
    bool checkOpenReward(int id) const;
    void setOpenReward(int id);

    bool hasRedPointGrowQuests() const;
    bool hasRedPointDailyQuests() const;
    bool hasRedPointOpenReward() const;
    bool hasRedPointSignInReward() const;
    bool canFreeLottoWithFriendValue() const;
    // The free gold draws used on today's date of the server clock: 0 once the date of the last
    // one is another.
    int freeGoldDrawsUsedToday() const;
    bool canFreeLottoWithGem() const;

    PlayerInfo m_playerInfo;

private:
    void ApplyStages(PlayerInfo const& info);

    // Device seconds of the last countdown tick.
    long long m_lastTickSecond;
};

#endif
