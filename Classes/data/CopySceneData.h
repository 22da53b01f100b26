#ifndef CLASSES_DATA_COPYSCENEDATA_H
#define CLASSES_DATA_COPYSCENEDATA_H

#include <string>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/CampaignPackets.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/HeroDynamicData.h"

// The stage being played: the record the server sent for the coming battle, the outcome the
// battle reports, the result the server computed from it, and the assistant hero lent for the
// stage. One stage at a time; the next stage picked clears everything.
class CopySceneData : public DataSubject {
public:
    // Announced when the stage record is stored ...
    static const int CHANGE_STAGE = 0;
    // ... and when the battle reports its outcome, changed or not.
    static const int CHANGE_RESULT = 1;

    CopySceneData();

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_COPYSCENE_DATA; }

    // Back to no stage, no result and no assistant; announces nothing.
    void clear();
    // Clears, then prepares an ordinary stage; announces nothing.
    void setPVEReady(int stage);

    int getCopySceneType() const { return m_copysceneData.m_nKind; }
    const COPYSCENE_DATA& getCopysceneData() const { return m_copysceneData; }
    // Replaces the record whole: nothing of the previous stage's maps is kept.
    void setCopysceneData(const COPYSCENE_DATA& data);

    void setBattleResult(BATTLE_RESULT result, int round);
    // 0 while the battle has reported nothing.
    BATTLE_RESULT getBattleResult() const { return m_battleResult; }
    int getNowRound() const { return m_nNowRound; }

    void setBattleResultData(const CopyScene_Result_By_Server& result);
    const CopyScene_Result_By_Server& getBattleResultData() const { return m_battleResultData; }

    // A lending player's hero, or one of the player's own (player guid -1).
    void setAssistantHero(const HeroDynamicData& hero, int playerGuid, const char* playerName,
                          int playerLevel, int vipLevel, int extra, bool isFriend);
    const HeroDynamicData& getAssistantHero() const { return m_assistantHero; }
    int getAssistantPlayerGuid() const { return m_nAssistantPlayerGuid; }
    const char* getAssistantPlayerName() const { return m_strAssistantPlayerName.c_str(); }
    int getAssistantPlayerLevel() const { return m_nAssistantPlayerLevel; }
    int getAssistantVipLv() const { return m_nAssistantVipLv; }
    int getAssistantExtra() const { return m_nAssistantExtra; }
    bool getAssistantIsFriend() const { return m_bAssistantIsFriend; }

private:
    COPYSCENE_DATA m_copysceneData;
    BATTLE_RESULT m_battleResult;
    int m_nNowRound;
    CopyScene_Result_By_Server m_battleResultData;
    HeroDynamicData m_assistantHero;
    int m_nAssistantPlayerGuid;
    std::string m_strAssistantPlayerName;
    int m_nAssistantPlayerLevel;
    int m_nAssistantVipLv;
    int m_nAssistantExtra;
    bool m_bAssistantIsFriend;
};

#endif
