#ifndef CLASSES_DATA_PERSONALBASEDATA_H
#define CLASSES_DATA_PERSONALBASEDATA_H

#include <list>
#include <vector>

#include "Classes/data/DataSubject.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/TowerPackets.h"

// The player's base: the base record as the game server last sent it, and the state the
// client keeps beside it.
class PersonalBaseData : public DataSubject {
public:
    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_PERSONAL_BASE_DATA; }

    const PersonalBaseInfo* getPersonalBaseData() const { return &m_baseInfo; }
    PersonalBaseInfo* getPersonalBaseData() { return &m_baseInfo; }

    // Activity stages opened since the list was last emptied, in the order they opened; the
    // stage list shows the newest.
    void setNewActiveScene(int stage);
    void CleanupNewActiveScene();
    // The stage opened last, or -1 when none is waiting.
    int GetNewActiveScene() const;

    // ---- The tower: its record as last received, the team of four whose HP carries over
    // from floor to floor, and the answers of the tower screens. The server settles floors.

    // Keeps the record; team slots whose hero is no longer owned are emptied.
    void SetBabelData(const BabelBattleData& data);
    const BabelBattleData& GetBabelData() const { return m_babelData; }
    // The current floor, 1 while the record holds none.
    int GetNowBabelLevel() const;
    // Appends the four team members in slot order, a default record for an empty slot. An
    // empty tower team is first filled from the active hero team and sent to the server.
    void GetBabelBattleHeroInfo(std::vector<HeroDynamicData>& out);
    // 1.0 for a hero without a stored fraction.
    float GetBabelHeroHpPercent(const HeroGuid& hero) const;
    void setBabelHPPercent(const HeroGuid& hero, float percent);
    // Fills an empty tower team first, as GetBabelBattleHeroInfo does.
    bool isHeroInBabelTeam(const HeroGuid& hero);
    void ReadySetBabelTeam(int slot) { m_nBabelSlotToSet = slot; }
    // Puts the hero into the slot chosen before and sends the team; nothing without a slot.
    void SetBabelTeam(const HeroGuid& hero);
    bool isBabelTeamFull() const;
    // False once a member's fraction is below 0.001; a member without one counts as alive.
    bool isBabelTeamHPFull() const;
    void SetBabelTargetHpPercent(const std::vector<float>& percents);
    void GetBabelTargetHpPercent(std::vector<float>& out) const;
    void SetBabelCalcDropItem(const std::vector<_Babel_Reward_Info_>& drops);
    void GetBabelCalcDropItem(std::vector<_Babel_Reward_Info_>& out) const;
    // Asks the server to settle the floor; waits for the answer when asked to.
    void CalcNowBabelBattle(bool flag);
    bool isLevelRewardHaveGot(int floor) const;
    bool checkTodayRewardCanGot() const;
    int GetTodayResetNum() const;
    // The tower's red point: a floor reward not taken yet, or today's reward.
    bool checkBabelRewardCanGot() const;
    // The tower slot the next SetBabelTeam fills, -1 for none.
    int GetBabelSlotToSet() const { return m_nBabelSlotToSet; }

private:
    PersonalBaseInfo m_baseInfo;
    std::list<int> m_newActiveScenes;

    // Tower state.
    static BabelBattleData InitialBabelData();
    void SendBabelTeam() const;
    BabelBattleData m_babelData = InitialBabelData();
    std::vector<_Babel_Reward_Info_> m_babelCalcDrops;
    int m_nBabelSlotToSet = -1;
    std::vector<float> m_babelTargetHp;
};

#endif
