/*
 * Loads the game's tunable constants. Init reads and deciphers the file into text, treating a
 * missing file as empty text. InitFromText parses that text with IniReader and refills the fields
 * in a fixed order: the table-driven numbers, the initial team, the initial heroes, and finally
 * the energy-expiration check. Two tables pair each section and key with a pointer-to-member and a
 * fallback, so one loop per table writes every listed field. The result is 1 only when the text
 * was accepted and the energy check passed. The fields are refilled even when the text is
 * rejected.
 */
#include "Public/GameConfig.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "Public/TableFunc.h"
#include "base/IniReader.h"
#include "base/Utility.h"
#include "engine/platform/CCFileUtils.h"

namespace {

// Path handed to the file utilities; the log lines also use it.
const char* const kConfigFile = "public/GameConfig.ini";
// Hero id stored for a team slot whose key is absent.
const int kDefaultTeamHero = 101001;
// Capacity of the buffer ReadInitHeroes hands to IniGetString.
const int kHeroesTextSize = 512;
// Returned by GetAutoFreshTime for an index outside 0 to 3.
const int kDefaultAutoFreshTime = 19;

// One row of the integer table: where to read, which field to write, and the value used when the
// key is absent.
struct IntSetting {
    const char* section;
    const char* key;
    // A pointer-to-member lets one loop assign many different fields.
    int GameConfig::*field;
    int fallback;
};

struct FloatSetting {
    const char* section;
    const char* key;
    float GameConfig::*field;
    float fallback;
};

// Each row is read in this order on every InitFromText. The fallbacks here, not the zero
// initialisers in the header, are what an absent key yields.
const IntSetting kIntSettings[] = {
    {"init", "gem", &GameConfig::m_nInitGem, 0},
    {"init", "gold", &GameConfig::m_nInitGold, 0},
    {"init", "vit", &GameConfig::m_nInitVit, 3},
    {"init", "energy", &GameConfig::m_nInitEnergy, 0},
    {"init", "reliveherocost", &GameConfig::m_nReliveHeroCost, 10},
    {"init", "searchpvpcost", &GameConfig::m_nSearchPvpCost, 10},
    {"init", "herocell", &GameConfig::m_nInitHeroCell, 0},
    {"init", "lotteryvalue", &GameConfig::m_nLotteryValue, 0},
    {"player", "one_vit_time", &GameConfig::m_nOneVitTime, 3600},
    {"player", "vit_gift_num", &GameConfig::m_nVitGiftNum, 2},
    {"hero", "max_hero_cell", &GameConfig::m_nMaxHeroCell, 0},
    {"item", "max_item_count", &GameConfig::m_nMaxItemCount, 0},
    {"battleassistant", "lastloginhourlimit", &GameConfig::m_nLastLoginHourLimit, 8},
    {"battleassistant", "lowleveltoguard", &GameConfig::m_nLowLevelToGuard, 30},
    {"battleassistant", "selectfriendaddvalue", &GameConfig::m_nSelectFriendAddValue, 10},
    {"battleassistant", "selectplayeraddvalue", &GameConfig::m_nSelectPlayerAddValue, 5},
    {"battleassistant", "selectmyselfaddvalue", &GameConfig::m_nSelectMyselfAddValue, 1},
    {"beginner", "fake_hero1", &GameConfig::m_nFakeHero1, -1},
    {"beginner", "fake_hero2", &GameConfig::m_nFakeHero2, -1},
    {"beginner", "fake_hero3", &GameConfig::m_nFakeHero3, -1},
    {"beginner", "fake_hero4", &GameConfig::m_nFakeHero4, -1},
    {"energ_expiration", "energ_expiration_time", &GameConfig::m_nEnergyExpirationTime, 12},
    {"msg_len", "friend_msg_max_len", &GameConfig::m_nFriendMsgMaxLen, 32},
    {"lottery", "lottery1timeCostGold", &GameConfig::m_nLottery1TimeCostGold, 1},
    {"lottery", "lottery10timesCostGold", &GameConfig::m_nLottery10TimesCostGold, 10},
    {"lottery", "maxfreegoldlotteryoneday", &GameConfig::m_nMaxFreeGoldLotteryOneDay, 5},
    {"lottery", "freegoldlotterycdtime", &GameConfig::m_nFreeGoldLotteryCdTime, 600},
    {"lottery", "freegemlotterycdtime", &GameConfig::m_nFreeGemLotteryCdTime, 180000},
    {"lottery", "lottery1timeCostGem", &GameConfig::m_nLottery1TimeCostGem, 1},
    {"lottery", "lottery10timesCostGem", &GameConfig::m_nLottery10TimesCostGem, 10},
    {"skill", "one_skillpoint_time", &GameConfig::m_nOneSkillPointTime, 5},
    {"skill", "viplevel_buyskillpoint", &GameConfig::m_nVipLevelBuySkillPoint, 5},
    {"skill", "friendskill_lvupcost_base", &GameConfig::m_nFriendSkillLvUpCostBase, 5},
    {"skill", "friendskill_lvupcost_coef", &GameConfig::m_nFriendSkillLvUpCostCoef, 5},
    {"skill", "activeskill_lvupcost_base", &GameConfig::m_nActiveSkillLvUpCostBase, 5},
    {"skill", "activeskill_lvupcost_coef", &GameConfig::m_nActiveSkillLvUpCostCoef, 5},
    {"debug", "showphysics", &GameConfig::m_nShowPhysics, 0},
    {"debug", "showmoveline", &GameConfig::m_nShowMoveLine, 0},
    {"debug", "usepvrfile", &GameConfig::m_nUsePvrFile, 0},
    {"init", "midas_crit_gap", &GameConfig::m_nMidasCritGap, 5},
    {"init", "dailyquests_reset_time", &GameConfig::m_nDailyQuestsResetTime, 0},
    {"mopup", "cost_gem", &GameConfig::m_nMopupCostGem, 1},
    {"mopup", "viplevel_for_multi", &GameConfig::m_nMopupVipLevelForMulti, 1},
    {"mopup", "viplevel_for_gem", &GameConfig::m_nMopupVipLevelForGem, 1},
    {"mopup", "give_friendvalue", &GameConfig::m_nMopupGiveFriendValue, 1},
    {"mopup", "max_repeat_count", &GameConfig::m_nMopupMaxRepeatCount, 1},
    {"battle", "star2_boss_round", &GameConfig::m_nStar2BossRound, 20},
    {"battle", "star3_boss_round", &GameConfig::m_nStar3BossRound, 10},
    {"timershop", "advanceshopviplevel", &GameConfig::m_nAdvanceShopVipLevel, 9},
    {"timershop", "supershopviplevel", &GameConfig::m_nSuperShopVipLevel, 11},
    {"timershop", "timershopfreshneedgem", &GameConfig::m_nTimerShopFreshNeedGem, 1},
};

const FloatSetting kFloatSettings[] = {
    {"physics", "pycicsupdate", &GameConfig::m_fPhysicsUpdate, 1.0f / 60.0f},
    {"physics", "linedamping", &GameConfig::m_fLineDamping, 1.2f},
    {"physics", "angledamping", &GameConfig::m_fAngleDamping, 0.8f},
    {"physics", "density", &GameConfig::m_fDensity, 5.0f},
    {"physics", "restitution", &GameConfig::m_fRestitution, 0.7f},
    {"physics", "friction", &GameConfig::m_fFriction, 0.0f},
    {"physics", "baselineerimpulse", &GameConfig::m_fBaseLinearImpulse, 2.0f},
    {"physics", "bFriction", &GameConfig::m_fBFriction, 0.0f},
    {"physics", "cFriction", &GameConfig::m_fCFriction, 0.0f},
    {"physics", "eFriction", &GameConfig::m_fEFriction, 0.0f},
    {"physics", "speedrate", &GameConfig::m_fSpeedRate, 0.5f},
    {"physics", "eFriction", &GameConfig::m_fEFriction2, 10.0f},
    {"physics", "speedmoment1", &GameConfig::m_fSpeedMoment1, 0.0f},
    {"physics", "speedmoment2", &GameConfig::m_fSpeedMoment2, 0.15f},
    {"physics", "speedmoment3", &GameConfig::m_fSpeedMoment3, 0.0f},
    {"init", "midas_crit_rate", &GameConfig::m_fMidasCritRate, 0.0f},
    {"battlescorerate", "hprate", &GameConfig::m_fScoreHpRate, 1.0f},
    {"battlescorerate", "atkrate", &GameConfig::m_fScoreAtkRate, 1.0f},
    {"battlescorerate", "speedrate", &GameConfig::m_fScoreSpeedRate, 1.0f},
    {"battlescorerate", "friendskillrate", &GameConfig::m_fScoreFriendSkillRate, 1.0f},
    {"battlescorerate", "friendskillrate_pj", &GameConfig::m_fScoreFriendSkillRatePj, 1.0f},
    {"battlescorerate", "activeskillrate", &GameConfig::m_fScoreActiveSkillRate, 1.0f},
    {"battlescorerate", "activeskillrate_pj", &GameConfig::m_fScoreActiveSkillRatePj, 1.0f},
    {"battlescorerate", "mysl_hp_rate", &GameConfig::m_fScoreMyslHpRate, 1.0f},
    {"battlescorerate", "mysl_atk_rate", &GameConfig::m_fScoreMyslAtkRate, 1.0f},
    {"battlescorerate", "mysl_speed_rate", &GameConfig::m_fScoreMyslSpeedRate, 1.0f},
    {"battlescorerate", "superskill1rate", &GameConfig::m_fScoreSuperSkill1Rate, 1.0f},
    {"battlescorerate", "superskill2rate", &GameConfig::m_fScoreSuperSkill2Rate, 1.0f},
    {"battlescorerate", "superskill3rate", &GameConfig::m_fScoreSuperSkill3Rate, 1.0f},
    {"battlescorerate", "threatureitemrate", &GameConfig::m_fScoreTreasureItemRate, 1.0f},
};

// Index 0 is the default for "autofreshtime1", index 3 for "autofreshtime4".
const int kAutoFreshTimeDefaults[GameConfig::kAutoFreshTimeCount] = {8, 14, 19, 21};

// The deciphered text of the file; false when there is no file to read.
bool readConfigText(std::string& text)
{
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(kConfigFile, "rb", &length));
    if (!data) {
        return false;
    }
    // Deciphered in place before copying, so the text holds the plain file contents.
    decipherDataFile(data.get(), length);
    // Copies exactly length bytes, so no terminator is needed and embedded NUL bytes are kept.
    text.assign(reinterpret_cast<const char*>(data.get()), length);
    return true;
}

}  // namespace

int GameConfig::Init()
{
    std::string text;
    // A missing file leaves the text empty, which InitFromText accepts.
    if (!readConfigText(text)) {
        // Not a failure: a missing file reads as an empty one.
        SDK_Log("%s cannot be read; the built-in game constants are used", kConfigFile);
    }
    return InitFromText(text);
}

int GameConfig::InitFromText(const std::string& text)
{
    bool acceptable = true;
    std::unique_ptr<IniReader> reader(new IniReader());
    // Empty text skips loading and stays acceptable. The INT_MAX check runs first, so the cast to
    // int never truncates and an oversized text never reaches LoadFromMemory.
    if (!text.empty() && (text.size() > static_cast<size_t>(INT_MAX) ||
                          reader->LoadFromMemory(text.data(), static_cast<int>(text.size())) !=
                              IniReader::LOAD_OK)) {
        SDK_Log("%s is longer than %d bytes; the built-in game constants are used", kConfigFile,
                IniReader::kTextSize);
        acceptable = false;
    }
    // ReadNumbers must run before the energy check, because it sets the value that
    // CheckEnergyExpiration tests.
    ReadNumbers(*reader);
    ReadInitTeam(*reader);
    ReadInitHeroes(*reader);
    // The check is evaluated first so that it always runs and corrects the value, even when the
    // text was already rejected.
    acceptable = CheckEnergyExpiration() && acceptable;
    return acceptable ? 1 : 0;
}

int GameConfig::GetAutoFreshTime(int index) const
{
    if (index < 0 || index >= kAutoFreshTimeCount) {
        return kDefaultAutoFreshTime;
    }
    return m_nAutoFreshTime[index];
}

void GameConfig::ReadNumbers(IniReader& reader)
{
    for (const IntSetting& setting : kIntSettings) {
        // Writes through the pointer-to-member into this object's field.
        this->*setting.field = reader.IniGetInteger(setting.section, setting.key, setting.fallback);
    }
    for (const FloatSetting& setting : kFloatSettings) {
        // Read as a double and narrowed to float.
        this->*setting.field =
            static_cast<float>(reader.IniGetDouble(setting.section, setting.key, setting.fallback));
    }
    for (int i = 0; i < kAutoFreshTimeCount; ++i) {
        char key[32];
        // The keys are 1-based: i = 0 reads "autofreshtime1".
        std::snprintf(key, sizeof(key), "autofreshtime%d", i + 1);
        m_nAutoFreshTime[i] = reader.IniGetInteger("timershop", key, kAutoFreshTimeDefaults[i]);
    }
}

void GameConfig::ReadInitTeam(IniReader& reader)
{
    // An absent key gives 0, and a negative count also leaves the team empty because the loop
    // never runs.
    int size = reader.IniGetInteger("initteam", "heroteamnum", 0);
    // A count of 150 is cut to 100, which reads keys "heroteam0" to "heroteam99".
    if (size > kMaxInitTeamSize) {
        SDK_Log("%s: [initteam] heroteamnum %d is more than %d; the team is cut", kConfigFile, size,
                kMaxInitTeamSize);
        size = kMaxInitTeamSize;
    }
    // Cleared before refilling so that a second Init does not append to the old team.
    m_vecInitTeam.clear();
    for (int i = 0; i < size; ++i) {
        char key[32];
        // Unlike the timed-shop keys, team keys are 0-based.
        std::snprintf(key, sizeof(key), "heroteam%d", i);
        m_vecInitTeam.push_back(reader.IniGetInteger("initteam", key, kDefaultTeamHero));
    }
}

void GameConfig::ReadInitHeroes(IniReader& reader)
{
    m_vecInitHeroes.clear();
    char text[kHeroesTextSize] = {};
    // When the key is absent, the list stays empty because it was cleared above.
    if (!reader.IniGetString("init", "heroes", text, sizeof(text))) {
        return;
    }
    std::vector<std::string> pieces;
    // "101001,102003" splits into two pieces, each parsed as a decimal integer.
    StringToSubStrings(text, ",", pieces);
    for (const std::string& piece : pieces) {
        m_vecInitHeroes.push_back(ParseDecimalInt(piece.c_str()));
    }
}

bool GameConfig::CheckEnergyExpiration()
{
    // Only 12 or 24 is accepted. A value of 18 is logged, replaced by 12, and makes Init return 0.
    if (m_nEnergyExpirationTime == 12 || m_nEnergyExpirationTime == 24) {
        return true;
    }
    SDK_Log("%s: [energ_expiration] energ_expiration_time %d is neither 12 nor 24; 12 is used",
            kConfigFile, m_nEnergyExpirationTime);
    m_nEnergyExpirationTime = 12;
    return false;
}
