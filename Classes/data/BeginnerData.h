#ifndef CLASSES_DATA_BEGINNERDATA_H
#define CLASSES_DATA_BEGINNERDATA_H

#include "Classes/data/DataSubject.h"

// Extra flags of the guide word, above its step: flag k is bit 16 + k.
enum eBeginnerFlagOffset {
    eBFO_None = -1,
    eBFO_SkillUpgrade = 0,
    eBFO_HeroBloodBringup = 1,
};

// Which beginner-guide step is running, and the way to advance it. The progress lives in the
// guide word of the player's record, which the server keeps: every advance changes the local
// copy, is reported to analytics and is sent to the server. A few guides that open at certain
// levels are only marked here until their screen runs them; those marks are never stored.
// Nothing is announced to observers.
class BeginnerData : public DataSubject {
public:
    // The guide word's step after the player skipped the guide.
    static const unsigned short kSkippedStep = 0xFFFF;

    BeginnerData();

    DATA_SUBJECT_TYPE getDataSubjectType() const override { return SUBJECT_BEGINNER_DATA; }

    void init() { CleanUp(); }
    // Forgets the local marks; the login road calls it for every new login.
    void CleanUp();

    // Replaces the step (it may move backwards) and adds the flag; sent every time.
    void setBeginnerFlagVal(unsigned short step, eBeginnerFlagOffset flag);
    void SkipCurrentGuide();
    // Starts the guide that the player's level opens, if any.
    void SendToGuide();

    bool isGuidingHeroSell() const { return m_bHeroSellGuiding; }
    void SetHeroSellGuided() { m_bHeroSellGuiding = false; }
    void setGoldmineGuided() { m_bGoldmineGuiding = false; }
    void SetActivityGuided() { m_bActivityGuiding = false; }
    bool isGoldmineGuiding() const { return m_bGoldmineGuiding; }
    bool isActivityGuiding() const { return m_bActivityGuiding; }
    bool isGuide5Pending() const { return m_bGuide5Pending; }
    bool isGuide7Pending() const { return m_bGuide7Pending; }
    bool isGuide27Pending() const { return m_bGuide27Pending; }

    bool isBattleGuiding() const { return step() == 0; }
    bool isGuidingGoldLotteryNow() const { return step() == 1; }
    bool isGuidingGemLotteryNow() const { return step() == 2; }
    bool isGuidingTeamMgr_1() const { return step() == 3; }
    bool isGuidingTeamMgr_2() const { return step() == 4; }
    bool isGuidingEnterBattle() const { return step() == 5; }
    bool isGuidingEnterBattle_2() const { return step() == 6; }
    bool isGuidingEnterBattle_3() const { return step() == 7; }
    bool isGuidingEnhance() const { return step() == 9; }
    bool isGuidingEvolution() const { return step() == 11; }
    bool isGuidingItemCompound() const { return step() == 17; }
    bool isEnhance2Guiding() const { return step() == 21; }
    bool isGuidingWorldTreasure() const { return step() == 25; }
    bool isGuidingSkillLvup() const { return step() == 27; }
    bool isGuidingSkillUpgrade() const { return step() == 29; }
    bool isGuidingHeroBloodBringup() const { return step() == 33; }
    bool isGuidingDailyQuests() const { return step() == 41; }
    bool isSkillUpgradeGuided() const { return hasFlag(eBFO_SkillUpgrade); }
    bool isHeroBloodBringupGuided() const { return hasFlag(eBFO_HeroBloodBringup); }

    void SetBattleGuided() { setBeginnerFlagVal(1, eBFO_None); }
    void SetGoldLotteryDrawGuided() { setBeginnerFlagVal(3, eBFO_None); }
    void SetGemLotteryDrawGuided() { setBeginnerFlagVal(3, eBFO_None); }
    void SetTeamMgrGuided_1() { setBeginnerFlagVal(5, eBFO_None); }
    void SetTeamMgrGuided_2() { setBeginnerFlagVal(5, eBFO_None); }
    void SetEnterBattleGuided() { setBeginnerFlagVal(6, eBFO_None); }
    void SetEnterBattle_2_Guided() { setBeginnerFlagVal(7, eBFO_None); }
    void SetEnterBattle_3_Guided() { setBeginnerFlagVal(8, eBFO_None); }
    void SetEnhanceGuided() { setBeginnerFlagVal(10, eBFO_None); }
    void SetEvolutionGuiding() { setBeginnerFlagVal(11, eBFO_None); }
    void SetEvolutionGuided() { setBeginnerFlagVal(12, eBFO_None); }
    void SetItemCompoundGuided() { setBeginnerFlagVal(18, eBFO_None); }
    void setEnhance2Guided() { setBeginnerFlagVal(22, eBFO_None); }
    void setLandGuided() { setBeginnerFlagVal(24, eBFO_None); }
    void SetWorldTreasureGuided() { setBeginnerFlagVal(26, eBFO_None); }
    void SetSkillLvupGuided() { setBeginnerFlagVal(28, eBFO_None); }
    void SetGuidingSkillUpgrade() { setBeginnerFlagVal(29, eBFO_None); }
    void SetSkillUpgradeGuided() { setBeginnerFlagVal(30, eBFO_SkillUpgrade); }
    void SetHeroBloodAwakeGuided() { setBeginnerFlagVal(32, eBFO_None); }
    void SetGuidingHeroBloodBringup() { setBeginnerFlagVal(33, eBFO_None); }
    void SetHeroBloodBringupGuided() { setBeginnerFlagVal(34, eBFO_HeroBloodBringup); }
    void SetDestinyChainGuided() { setBeginnerFlagVal(36, eBFO_None); }
    void SetTimerShopGuided() { setBeginnerFlagVal(38, eBFO_None); }
    void SetBabelGuided() { setBeginnerFlagVal(40, eBFO_None); }
    void SetDailyQuestsGuided() { setBeginnerFlagVal(42, eBFO_None); }

    // The guide step last asked to be shown, -1 before any.
    int getLastShownGuide() const { return m_nLastShownGuide; }

private:
    // The guide word of the player's record; 0 while there is no record.
    static unsigned int word();
    static unsigned short step() { return static_cast<unsigned short>(word() & 0xFFFF); }
    static bool hasFlag(eBeginnerFlagOffset flag) { return (word() >> (16 + flag)) & 1u; }
    void ShowGuide(int guide);

    bool m_bGuide5Pending;
    bool m_bGuide27Pending;
    bool m_bGuide7Pending;
    bool m_bGoldmineGuiding;
    bool m_bHeroSellGuiding;
    bool m_bActivityGuiding;
    int m_nLastShownGuide;
};

#endif
