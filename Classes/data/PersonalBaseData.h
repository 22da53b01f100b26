#ifndef CLASSES_DATA_PERSONALBASEDATA_H
#define CLASSES_DATA_PERSONALBASEDATA_H

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/data/BattleGuideSteps.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/TowerPackets.h"
#include "Public/Packets/TownPackets.h"

union FIELD;

// The player's base: the base record as the game server last sent it, and the state the
// client keeps beside it (buildings, logs, the last draw, the timed shop, new-hero marks, newly
// opened activity stages, and what the home state opens after a battle).
//
// Changes announced (the code passed to observers): 0 the whole record, 1 the resources,
// 3 a building's state (m_nLastBuildingId names it), 4 a building's level, 7 hero parts,
// 8 a moon-well result, 9 a super-item level, 10 a stage log, 11 the timed shop, 12 the hero
// teams. Every other setter is silent and leaves the announcing to its caller.
class PersonalBaseData : public DataSubject {
public:
    // What the home state opens when it is next entered; it sets HOME_RETURN_NOTHING after.
    enum {
        HOME_RETURN_NOTHING = 10,
        HOME_RETURN_BATTLE_RESULT = 11,  // a won battle
        HOME_RETURN_ENHANCE = 12,        // the options of a lost battle
        HOME_RETURN_EVOLUTION = 13,
        HOME_RETURN_TOWN_TREE = 14,
    };

    PersonalBaseData();
    ~PersonalBaseData() override;
    PersonalBaseData(const PersonalBaseData&) = delete;
    PersonalBaseData& operator=(const PersonalBaseData&) = delete;

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_PERSONAL_BASE_DATA; }

    // The guide consulted by the super skills and by a passed stage; none by default.
    void SetBattleGuideSteps(BattleGuideSteps* guide) { m_pGuide = guide; }

    // ---- The record

    void setPersonalBaseData(const PersonalBaseInfo& info);
    const PersonalBaseInfo* getPersonalBaseData() const { return &m_baseInfo; }
    PersonalBaseInfo* getPersonalBaseData() { return &m_baseInfo; }
    bool IsBaseInfoReceived() const { return m_bBaseInfoReceived; }
    void updatePersonalBaseSimpleInfo(const PersonalBaseSimpleInfo& info);
    // Forgets the record and the buildings (whose records stay valid for those holding them).
    void CleanUp();

    void setFaneOperateRet(int type, float value, const std::deque<int>& list);
    void setFightLogData(const std::list<FightLogDefine>& logs);
    const std::list<FightLogDefine>& getFightLogData() const { return m_fightLogs; }
    void setLotteryResult(const std::list<DROP_ITEM_DEFINE>& items);
    const std::list<DROP_ITEM_DEFINE>& getLotteryResult() const { return m_lotteryResult; }
    void setTimerShopItemData(const TimerShopItemData& data);
    const TimerShopItemData& getTimerShopItemData() const { return m_timerShopData; }
    void setLatestReadFriendRequestMsgTime(long long time);

    // Adds, or takes away, counts of hero parts; a part taken down to nothing leaves the map.
    void addHeroparts(const std::map<int, int>& parts);
    void delHeroparts(const std::map<int, int>& parts);

    // ---- Buildings

    // Keeps a copy of the record and returns its object id.
    int addBuilding(const Building* building);
    int getBuildingCount() const { return static_cast<int>(m_buildings.size()); }
    // The record at the index, or none outside 0 to count - 1.
    Building* getBuildingDataByIndex(int index);
    Building* getBuildingDataByObjID(int id);
    void setBuildingState(int id, int state);
    void changeBuildingLevel(int level, int id);

    // ---- Stage logs

    int getCopysceneTodayEnterNum(int stage) const;
    bool IsCopysceneNew(int stage) const;
    bool IsActivityNew(int activity) const;
    int getCopysceneStar(int stage) const;
    void addBattleLog(int stage, const Battle_Log& log);
    bool IsActivitySceneActived(int stage) const;
    // After a stage is passed: opens the next activity stage where its rule says so, then
    // completes the enter-battle guide step that is running.
    void OnCopyScenePassed(int stage, bool flag);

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

    // ---- New-hero marks, kept on the device per account and server

    bool IsNewHero(const HeroGuid& guid) const { return m_newHeroes.count(guid) != 0; }
    void AddNewHero(const HeroGuid& guid);
    void RemoveNewHero(const HeroGuid& guid);
    void SaveNewHeroesToStorage();
    void LoadNewHeroesFromStorage();
    // Once the account and server are known: the new-hero marks and the unlock flags.
    void LoadLocalStorageForServer();

    // ---- Heroes, teams and items

    std::map<HeroGuid, HeroDynamicData>& getHeroesRef() { return m_baseInfo.m_mapHeroes; }
    std::map<int32_t, int32_t>& getTreasuresRef() { return m_baseInfo.m_mapItems; }
    std::map<int32_t, int32_t>& getHeroesManualRef() { return m_baseInfo.m_mapHandbook; }
    SuperItemBag* getSuperItemBagRef() { return m_baseInfo.m_aSuperItems; }

    void setHeroTeam(std::map<int, HeroGuid>& slots);
    void setActiveHeroTeam(int team);
    void setAsTeamLeader(int slotKey);
    void setHeroDestinyChain(std::map<int, HeroGuid>& cells);
    void onDestinyCellUnlocked(int cell);
    void updateSuperItemBagLevel(int bag, int cell, int bagLevel, int cellLevel);

    bool getHeroDataByGuid(const HeroGuid& guid, HeroDynamicData& out) const;
    // Owned heroes of every team slot, under team x 4 + position.
    void getHeroTeam(std::map<int, HeroDynamicData>& out) const;
    // The active team's heroes under 0, 1, ... in position order, empty positions skipped.
    void getNowHeroTeam(std::map<int, HeroDynamicData>& out) const;
    bool isHeroInTeam(const HeroGuid& guid) const;
    // Owned heroes of the destiny cells, under team x 10 + cell.
    void getHeroDestinyChain(std::map<int, HeroDynamicData>& out) const;
    // The owned heroes placed in any destiny cell.
    std::set<HeroGuid> getDestinyChainGuids() const;
    int getTeamTotalBattleScore(int team) const;
    // Super-skill id -> level.
    std::map<int, int> getSuperSkills() const;

    // ---- Red points: whether something can be improved now (1) or not (0)

    int canSkillUpgrade(const HeroDynamicData& hero, int slot) const;
    int hasCanUpgradeSkill(const HeroDynamicData& hero) const;
    int hasCanUpgradeSkillHero() const;
    int canHeroPartCompount(int partId, int count) const;
    int hasCanCompountHeroPart() const;
    int heroEvoTargetHasEnoughSrc(const HeroDynamicData& hero, int path) const;
    int heroIsFullLvAndHasEvoTargetWithEnoughResouceNow(const HeroDynamicData& hero) const;
    int hasHeroWithEnoughEvoResource() const;
    int heroHasEnoughAwakeSrc(const HeroDynamicData& hero) const;
    int hasCanAwakeHeroWithEnoughSrc() const;
    int isTreeDoorUnloacked(int door) const;
    int _superitem_subcell_has_enough_item(int bag, int cell) const;
    // The material a super-item cell at a level needs for its next step; -1 at its top level.
    static int superItemCellNeed(const FIELD* levelRow, int level);
    int canSuperItemSubcellUnlockNow(int bag, int cell) const;
    int canSuperItemSubcellLevelupNow(int bag, int cell) const;
    int isTreeDoorRedPointNeedShowNow(int door) const;
    int hasWorldTreasureCanUnlockOrLvup() const;
    int isHeroTeamMemeberHavingDestinyHero(int team, int position) const;
    int hasHeroCanAddToDestinyChain() const;

    // What the home state opens when it is next entered (HOME_RETURN_*).
    int m_nHomeReturnCode;
    // Object id of the building last added or whose state was last set.
    int m_nLastBuildingId;
    // The items of the last lottery draw.
    std::list<DROP_ITEM_DEFINE> m_lotteryResult;

private:
    int ItemCount(int itemId) const;
    const Battle_Log* StageLog(int stage) const;
    int SuperCellLevel(int bag, int cell) const;

    PersonalBaseInfo m_baseInfo;
    std::list<FightLogDefine> m_fightLogs;
    std::vector<Building*> m_buildings;
    // Every building record ever added: the town's building objects point at them, so they live
    // as long as the base does, also after CleanUp.
    std::vector<std::unique_ptr<Building>> m_buildingRecords;
    TimerShopItemData m_timerShopData;
    bool m_bBaseInfoReceived;
    std::set<HeroGuid> m_newHeroes;
    std::list<int> m_newActiveScenes;
    BattleGuideSteps* m_pGuide;

    // Tower state.
    static BabelBattleData InitialBabelData();
    void SendBabelTeam() const;
    BabelBattleData m_babelData = InitialBabelData();
    std::vector<_Babel_Reward_Info_> m_babelCalcDrops;
    int m_nBabelSlotToSet = -1;
    std::vector<float> m_babelTargetHp;
};

#endif
