#ifndef PUBLIC_GAMECONFIG_H
#define PUBLIC_GAMECONFIG_H

#include <string>
#include <vector>

#include "base/Singleton.h"

class IniReader;

// The game's tunable constants from "public/GameConfig.ini" (enciphered like the "public/"
// tables). Users read the fields directly; each comment names the section and key.
class GameConfig : public Singleton<GameConfig> {
public:
    static const int kAutoFreshTimeCount = 4;
    // More team slots than this in [initteam] "heroteamnum" is a broken file.
    static const int kMaxInitTeamSize = 100;

    GameConfig() = default;
    virtual ~GameConfig() = default;

    // Reads the file. A key that is absent, or a file that is missing or unreadable, gives the
    // field its built-in default. 1 when every value was acceptable (a missing file included),
    // else 0 (with a log line).
    int Init();
    // The same from the file's deciphered text, for a process that holds it rather than the file.
    int InitFromText(const std::string& text);

    // Automatic refresh hour 0 to 3 of the timed shop; 19 for any other index.
    int GetAutoFreshTime(int index) const;

    // [init]
    int m_nInitGem = 0;                // "gem"
    int m_nInitGold = 0;               // "gold"
    int m_nInitVit = 0;                // "vit"
    int m_nInitEnergy = 0;             // "energy"
    int m_nReliveHeroCost = 0;         // "reliveherocost"
    int m_nSearchPvpCost = 0;          // "searchpvpcost"
    int m_nInitHeroCell = 0;           // "herocell"
    int m_nMaxHeroCell = 0;            // [hero] "max_hero_cell"
    int m_nMaxItemCount = 0;           // [item] "max_item_count"
    std::vector<int> m_vecInitTeam;    // [initteam] "heroteam0" .. "heroteamnum" - 1
    std::vector<int> m_vecInitHeroes;  // "heroes", integers separated by ","
    float m_fMidasCritRate = 0;        // "midas_crit_rate"
    int m_nDailyQuestsResetTime = 0;   // "dailyquests_reset_time"
    // [battleassistant]
    int m_nLastLoginHourLimit = 0;    // "lastloginhourlimit"
    int m_nLowLevelToGuard = 0;       // "lowleveltoguard"
    int m_nSelectFriendAddValue = 0;  // "selectfriendaddvalue"
    int m_nSelectPlayerAddValue = 0;  // "selectplayeraddvalue"
    int m_nSelectMyselfAddValue = 0;  // "selectmyselfaddvalue"
    // [beginner]
    int m_nFakeHero1 = 0;             // "fake_hero1"
    int m_nFakeHero2 = 0;             // "fake_hero2"
    int m_nFakeHero3 = 0;             // "fake_hero3"
    int m_nFakeHero4 = 0;             // "fake_hero4"
    int m_nEnergyExpirationTime = 0;  // [energ_expiration] "energ_expiration_time", 12 or 24
    int m_nFriendMsgMaxLen = 0;       // [msg_len] "friend_msg_max_len"
    int m_nLotteryValue = 0;          // [init] "lotteryvalue"
    // [lottery]
    int m_nMaxFreeGoldLotteryOneDay = 0;  // "maxfreegoldlotteryoneday"
    int m_nFreeGoldLotteryCdTime = 0;     // "freegoldlotterycdtime", seconds
    int m_nFreeGemLotteryCdTime = 0;      // "freegemlotterycdtime", seconds
    int m_nLottery1TimeCostGem = 0;       // "lottery1timeCostGem"
    int m_nLottery10TimesCostGem = 0;     // "lottery10timesCostGem"
    int m_nLottery1TimeCostGold = 0;      // "lottery1timeCostGold"
    int m_nLottery10TimesCostGold = 0;    // "lottery10timesCostGold"
    // [skill]
    int m_nOneSkillPointTime = 0;        // "one_skillpoint_time", seconds
    int m_nVipLevelBuySkillPoint = 0;    // "viplevel_buyskillpoint"
    int m_nFriendSkillLvUpCostBase = 0;  // "friendskill_lvupcost_base"
    int m_nFriendSkillLvUpCostCoef = 0;  // "friendskill_lvupcost_coef"
    int m_nActiveSkillLvUpCostBase = 0;  // "activeskill_lvupcost_base"
    int m_nActiveSkillLvUpCostCoef = 0;  // "activeskill_lvupcost_coef"
    // [player]
    int m_nOneVitTime = 0;  // "one_vit_time", seconds
    int m_nVitGiftNum = 0;  // "vit_gift_num"
    // [physics]
    float m_fPhysicsUpdate = 0;      // "pycicsupdate", seconds per step
    float m_fLineDamping = 0;        // "linedamping"
    float m_fAngleDamping = 0;       // "angledamping"
    float m_fDensity = 0;            // "density"
    float m_fRestitution = 0;        // "restitution"
    float m_fFriction = 0;           // "friction"
    float m_fBaseLinearImpulse = 0;  // "baselineerimpulse"
    float m_fSpeedRate = 0;          // "speedrate"
    float m_fBFriction = 0;          // "bFriction"
    float m_fCFriction = 0;          // "cFriction"
    float m_fEFriction = 0;          // "eFriction"
    float m_fEFriction2 = 0;         // "eFriction" again, with its own default
    float m_fSpeedMoment1 = 0;       // "speedmoment1"
    float m_fSpeedMoment2 = 0;       // "speedmoment2"
    float m_fSpeedMoment3 = 0;       // "speedmoment3"
    // [debug] switches
    int m_nShowPhysics = 0;   // "showphysics"
    int m_nShowMoveLine = 0;  // "showmoveline"
    int m_nUsePvrFile = 0;    // "usepvrfile"
    int m_nMidasCritGap = 0;  // [init] "midas_crit_gap"
    // [mopup]
    int m_nMopupCostGem = 0;           // "cost_gem"
    int m_nMopupVipLevelForMulti = 0;  // "viplevel_for_multi"
    int m_nMopupVipLevelForGem = 0;    // "viplevel_for_gem"
    int m_nMopupGiveFriendValue = 0;   // "give_friendvalue"
    int m_nMopupMaxRepeatCount = 0;    // "max_repeat_count"
    // [battle]
    int m_nStar2BossRound = 0;  // "star2_boss_round"
    int m_nStar3BossRound = 0;  // "star3_boss_round"
    // [battlescorerate]
    float m_fScoreHpRate = 0;             // "hprate"
    float m_fScoreAtkRate = 0;            // "atkrate"
    float m_fScoreSpeedRate = 0;          // "speedrate"
    float m_fScoreFriendSkillRate = 0;    // "friendskillrate"
    float m_fScoreFriendSkillRatePj = 0;  // "friendskillrate_pj"
    float m_fScoreActiveSkillRate = 0;    // "activeskillrate"
    float m_fScoreActiveSkillRatePj = 0;  // "activeskillrate_pj"
    float m_fScoreMyslHpRate = 0;         // "mysl_hp_rate"
    float m_fScoreMyslAtkRate = 0;        // "mysl_atk_rate"
    float m_fScoreMyslSpeedRate = 0;      // "mysl_speed_rate"
    float m_fScoreSuperSkill1Rate = 0;    // "superskill1rate"
    float m_fScoreSuperSkill2Rate = 0;    // "superskill2rate"
    float m_fScoreSuperSkill3Rate = 0;    // "superskill3rate"
    float m_fScoreTreasureItemRate = 0;   // "threatureitemrate"
    // [timershop]
    int m_nAdvanceShopVipLevel = 0;                  // "advanceshopviplevel"
    int m_nSuperShopVipLevel = 0;                    // "supershopviplevel"
    int m_nTimerShopFreshNeedGem = 0;                // "timershopfreshneedgem"
    int m_nAutoFreshTime[kAutoFreshTimeCount] = {};  // "autofreshtime1" .. "autofreshtime4"

private:
    void ReadNumbers(IniReader& reader);
    void ReadInitTeam(IniReader& reader);
    void ReadInitHeroes(IniReader& reader);
    bool CheckEnergyExpiration();
};

#endif
