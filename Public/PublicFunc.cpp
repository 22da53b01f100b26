// Sections, in order; each starts at a "// ---- " line:
//   Helpers: table cells, hero attributes, comparisons
//   Helpers: feeding heroes
//   Helpers: times of day, activity windows, dates
//   Helpers: team score
//   Helpers: tower floors
//   Table row lookups
//   Hero values: experience, skills, battle score, levelling
//   Destiny chains
//   Sort orders
//   Prices and timed content
//   Team score, super skills, tower

#include "Public/PublicFunc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <functional>

#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "Public/Packets/PlayerInfo.h"
#include "Public/TableRows.h"
#include "base/DateTime.h"
#include "base/Utility.h"

// This table is filled by gInitHeroLvExp. Entry level - 1 holds the total experience from level 1
// up to that level, and AccumulatedExp reads it. Until gInitHeroLvExp runs, the table is empty and
// every lookup gives 0.
std::vector<int32_t> g_arrHeroLvExp;

// ---- Helpers: table cells, hero attributes, comparisons

namespace {

// Hero table (6) columns.
const int kHeroGrowthCap = 9;
const int kHeroStarRank = 11;
const int kHeroNature = 13;
const int kHeroMaxLevel = 18;
const int kHeroBaseHp = 23;
const int kHeroHpGrowth = 24;
const int kHeroBaseAttack = 25;
const int kHeroAttackGrowth = 26;
const int kHeroBaseSpeed = 27;
const int kHeroSpeedGrowth = 28;
const int kHeroGivesBonuses = 77;
const int kHeroGivesGrowth = 78;
const int kHeroMaterialExp = 79;
// This cell holds a comma-separated list of chain ids, or kNoDestinyChain when the hero has none.
const int kHeroDestinyChains = 100;
const int kHeroAwakeGroup = 101;

// Other tables' columns.
const int kLevelExpToNext = 1;
const int kLevelSkillGold = 15;
const int kSkillQuality = 5;
const int kAwakeHpCap = 4;
const int kAwakeAttackCap = 5;
const int kAwakeSpeedCap = 6;
const int kChainMembers = 2;
const int kChainHpRate = 3;
const int kChainAttackRate = 4;
const int kChainSpeedRate = 5;
const int kSuperItemSkill = 2;
const int kDailyQuestOrder = 12;
const int kActivityWeekdays = 4;
const int kActivityDates = 5;
const int kActivityStart = 6;
const int kActivityMinutes = 7;

// Slots 0 to 2 are scored through GetSkillData and slots 3 to 5 through GetActiveSkillCfg. This is
// the same split that gGetSkillBaseCfg makes at slot 2.
const int kFriendSkillSlots = 3;
const int kScoredSkillSlots = 6;
const int kSecondsPerDay = 86400;
const char* const kNoDestinyChain = "-1";

// A typed row pointer is viewed as its FIELD array, and a null pointer stays null.
const FIELD* Cells(const void* record)
{
    return static_cast<const FIELD*>(record);
}

// The result is null when the hero id has no hero-table row, and every caller in this file tests
// for that.
const FIELD* HeroRow(const HeroDynamicData& hero)
{
    return Cells(GetHeroStaticData(hero.m_nHeroId));
}

// Empty pieces are skipped, so "3,,5" gives {3, 5}.
std::vector<int> SplitInts(const std::string& text, const char* separator)
{
    std::vector<int> values;
    _SplitStringToIntVector(text, separator, values);
    return values;
}

// The three attribute values of a hero at its level, bonuses included.
struct HeroAttribs {
    float hp;
    float attack;
    float speed;
};

// Each attribute is the table's base plus growth × level plus 0.0001, and then the hero's own
// bonus. For example, hp base 100, growth 5.5 and level 10 give 155.0001 plus m_nHpBonus.
HeroAttribs GetHeroAttribs(const HeroDynamicData& hero, const FIELD* row)
{
    const int level = hero.m_nLevel;
    HeroAttribs values;
    values.hp = static_cast<float>(hero.m_nHpBonus) +
                gGetHeroAttribValue(static_cast<float>(row[kHeroBaseHp].iValue),
                                    row[kHeroHpGrowth].fValue, level);
    values.attack = static_cast<float>(hero.m_nAttackBonus) +
                    gGetHeroAttribValue(static_cast<float>(row[kHeroBaseAttack].iValue),
                                        row[kHeroAttackGrowth].fValue, level);
    values.speed = hero.m_fSpeedBonus + gGetHeroAttribValue(row[kHeroBaseSpeed].fValue,
                                                            row[kHeroSpeedGrowth].fValue, level);
    return values;
}

// Orders two heroes by a value of their hero rows; heroes without a row go last.
template <typename Value, typename Better>
bool CompareByRow(const HeroListEntry& left, const HeroListEntry& right, Value value, Better better)
{
    const FIELD* leftRow = HeroRow(left.second);
    const FIELD* rightRow = HeroRow(right.second);
    // Any hero with a row sorts before one without. When both lack a row, neither is before the
    // other, which keeps the ordering strict.
    if (leftRow == nullptr || rightRow == nullptr) {
        return leftRow != nullptr && rightRow == nullptr;
    }
    return better(value(left.second, leftRow), value(right.second, rightRow));
}

// ---- Helpers: feeding heroes

struct FeedSums {
    int hpBonus;
    int attackBonus;
    float speedBonus;
    int growth;
    int exp;
};

// Levels outside 1 to the table's size count as 0. Level 1 reads entry 0, which is always 0.
int AccumulatedExp(int level)
{
    if (level < 1 || level > static_cast<int>(g_arrHeroLvExp.size())) {
        return 0;
    }
    return g_arrHeroLvExp[level - 1];
}

void AddMaterial(const HeroDynamicData& hero, const FIELD* heroRow, const HeroDynamicData& material,
                 FeedSums& sums)
{
    const FIELD* row = HeroRow(material);
    if (row == nullptr) {
        return;
    }
    // A material is worth the experience its level took to reach plus its own material-experience
    // column.
    const int worth = AccumulatedExp(material.m_nLevel) + row[kHeroMaterialExp].iValue;
    // A material whose nature matches the hero's counts 1.5 times, so a worth of 200 adds 300.
    const double multiplier = row[kHeroNature].iValue == heroRow[kHeroNature].iValue ? 1.5 : 1.0;
    sums.exp = ClampToInt(static_cast<double>(sums.exp) + worth * multiplier);
    // Heroes are of the same kind when their ids agree after dividing by 1000. For example, 12034
    // and 12999 both give 12.
    const bool sameKind = material.m_nHeroId / 1000 == hero.m_nHeroId / 1000;
    // Bonuses pass on when the material's row allows it or when it is the same kind. They are
    // added to sums that start from the hero's own values, so the caps later apply to the totals.
    if (row[kHeroGivesBonuses].iValue > 0 || sameKind) {
        sums.hpBonus = ClampToInt(static_cast<long long>(sums.hpBonus) + material.m_nHpBonus);
        sums.attackBonus =
            ClampToInt(static_cast<long long>(sums.attackBonus) + material.m_nAttackBonus);
        sums.speedBonus += material.m_fSpeedBonus;
    }
    if (row[kHeroGivesGrowth].iValue > 0 || sameKind) {
        sums.growth = ClampToInt(static_cast<long long>(sums.growth) + material.m_nGrowth);
    }
}

void RaiseLevels(HeroDynamicData& hero, const FIELD* row, int gained)
{
    const int maxLevel = row[kHeroMaxLevel].iValue;
    const int starRank = row[kHeroStarRank].iValue;
    // Saturating: the experience the server keeps may already stand at either end of the range.
    hero.m_nExp = ClampToInt(static_cast<long long>(hero.m_nExp) + gained);
    // The need is looked up again after each level, using the level-config column named by the
    // star rank. The loop stops at the row's max level, however much experience is left.
    for (int need = GetHeroLevelupNeedExp(hero.m_nLevel, starRank);
         hero.m_nExp >= need && hero.m_nLevel < maxLevel;
         need = GetHeroLevelupNeedExp(hero.m_nLevel, starRank)) {
        hero.m_nExp = ClampToInt(static_cast<long long>(hero.m_nExp) - need);
        ++hero.m_nLevel;
    }
    // At the max level, leftover experience is dropped rather than carried over.
    if (hero.m_nLevel >= maxLevel) {
        hero.m_nExp = 0;
    }
}

void ApplyCaps(HeroDynamicData& hero, const FIELD* row, const FeedSums& sums)
{
    // There is no awake row for the group and level, so all three caps are 0 and every bonus is
    // set to at most 0.
    const FIELD* awake = GetHeroAwakeCfg(row[kHeroAwakeGroup].iValue, hero.m_nAwakeLevel);
    const int hpCap = awake != nullptr ? awake[kAwakeHpCap].iValue : 0;
    const int attackCap = awake != nullptr ? awake[kAwakeAttackCap].iValue : 0;
    const float speedCap = awake != nullptr ? awake[kAwakeSpeedCap].fValue : 0.0f;
    // The caps apply to the summed totals, so any part above a cap is lost. Growth is capped by
    // the hero row's own column instead.
    hero.m_nHpBonus = std::min(sums.hpBonus, hpCap);
    hero.m_nAttackBonus = std::min(sums.attackBonus, attackCap);
    hero.m_fSpeedBonus = std::min(sums.speedBonus, speedCap);
    hero.m_nGrowth = std::min(sums.growth, row[kHeroGrowthCap].iValue);
}

// ---- Helpers: times of day, activity windows, dates

int TimeOfDay(const DateTime& moment)
{
    // The result is seconds since midnight, from 0 to 86399.
    return moment.GetHour() * 3600 + moment.GetMinute() * 60 + moment.GetSecond();
}

// Seconds after midnight of "hh:mm": the first piece gives the hours, the last the minutes.
// With exactlyTwo, anything but two pieces gives 0.
int StartOffset(const char* text, bool exactlyTwo)
{
    std::vector<std::string> pieces;
    StringToSubStrings(text, ":", pieces);
    if (pieces.empty() || (exactlyTwo && pieces.size() != 2)) {
        return 0;
    }
    // For example, "9:30" gives 32400 + 1800 = 34200. With exactlyTwo false, "1:2:3" uses the 1
    // and the 3.
    return ParseDecimalInt(pieces.front().c_str()) * 3600 +
           ParseDecimalInt(pieces.back().c_str()) * 60;
}

// The terms every activity form shares, for one time. The time is the server's and may stand at
// either end of int's range: the terms are worked in 64 bits, and a start found past the range
// is answered as that end of it (the top being kNeverOpens).
struct ActivityClock {
    DateTime moment;
    long long start;       // S: start offset in the day
    long long dayTime;     // D: the time of day
    long long todayStart;  // T: today's start
    long long length;      // L: window length in seconds
};

ActivityClock MakeClock(int time, const FIELD* row, bool exactlyTwo)
{
    ActivityClock clock{DateTime(time, 0), 0, 0, 0, 0};
    clock.start = StartOffset(TableCellText(TABLE_ACTIVITY, row, kActivityStart), exactlyTwo);
    clock.dayTime = TimeOfDay(clock.moment);
    // Subtracting the time of day gives midnight, and adding the start offset gives today's
    // opening. At 10:00 with a start of 9:30, this is time - 1800.
    clock.todayStart = static_cast<long long>(time) + clock.start - clock.dayTime;
    // The minutes are converted to seconds in 64 bits.
    clock.length = row[kActivityMinutes].iValue * 60LL;
    return clock;
}

bool InWindow(long long time, long long start, long long length)
{
    // The window is half-open: a time equal to start + length is already outside it.
    return start <= time && time < start + length;
}

struct MonthDay {
    int month;
    int day;
};

bool operator<(const MonthDay& left, const MonthDay& right)
{
    // Dates are ordered by month first and then by day.
    return left.month != right.month ? left.month < right.month : left.day < right.day;
}

std::vector<MonthDay> ListedDates(const FIELD* row)
{
    std::vector<std::string> dates;
    StringToSubStrings(TableCellText(TABLE_ACTIVITY, row, kActivityDates), ",", dates);
    std::vector<MonthDay> listed;
    for (const std::string& date : dates) {
        std::vector<std::string> parts;
        StringToSubStrings(date, "/", parts);
        if (!parts.empty()) {
            // For example, "12/25" gives {12, 25}. A piece without "/" uses the same number for
            // both, so "5" gives {5, 5}.
            listed.push_back(
                {ParseDecimalInt(parts.front().c_str()), ParseDecimalInt(parts.back().c_str())});
        }
    }
    return listed;
}

// Local midnight of a date, standard time.
long long Midnight(int year, const MonthDay& date)
{
    // The year is counted from 1900 and the month from 0. With tm_isdst 0, mktime reads the fields
    // as local standard time.
    std::tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_isdst = 0;
    return std::mktime(&fields);
}

std::vector<int> ListedWeekdays(const FIELD* row)
{
    std::vector<int> weekdays =
        SplitInts(TableCellText(TABLE_ACTIVITY, row, kActivityWeekdays), ",");
    for (int& weekday : weekdays) {
        // Each weekday is brought into 0 to 6 even when negative or 7 and above. For example, 7
        // becomes 0 and -1 becomes 6.
        weekday = ((weekday % 7) + 7) % 7;
    }
    return weekdays;
}

int ParseClock(const std::string& text, bool& valid)
{
    std::vector<std::string> parts;
    StringToSubStrings(text, ":", parts);
    // Once any clock lacks exactly two pieces, valid stays false for later calls that share it.
    // "09:30" gives 930.
    valid = valid && parts.size() == 2;
    return valid ? ParseDecimalInt(parts[0].c_str()) * 100 + ParseDecimalInt(parts[1].c_str()) : 0;
}

// ---- Helpers: team score

// The heroes whose presence counts for destiny chains: the team, then the heroes placed in the
// destiny-chain slots in slot order.
std::vector<HeroDynamicData> BonusHeroes(const PersonalBaseInfo& base,
                                         const std::vector<HeroDynamicData>& team)
{
    // Slots whose hero guid is not in m_mapHeroes add no one.
    std::vector<HeroDynamicData> heroes = team;
    for (const auto& slot : base.m_mapDestinySlots) {
        const auto found = base.m_mapHeroes.find(slot.second);
        if (found != base.m_mapHeroes.end()) {
            heroes.push_back(found->second);
        }
    }
    return heroes;
}

// The destiny-chain bonus of one team hero, added to the running team score.
int AddChainBonus(int total, const HeroDynamicData& hero, const FIELD* row,
                  const std::vector<HeroDynamicData>& bonusHeroes)
{
    // Chain bonuses use the row's base attributes at the hero's level, without the fed bonuses
    // that GetHeroAttribs adds.
    std::vector<int> chains;
    gGetDestinyChainsOfHero(RowAs<_DBC_T_HERO>(row), chains);
    const float level = static_cast<float>(hero.m_nLevel);
    const float hp =
        static_cast<float>(row[kHeroBaseHp].iValue) + row[kHeroHpGrowth].fValue * level;
    const float attack =
        static_cast<float>(row[kHeroBaseAttack].iValue) + row[kHeroAttackGrowth].fValue * level;
    const float speed = row[kHeroBaseSpeed].fValue + row[kHeroSpeedGrowth].fValue * level;
    float sumHp = 0.0f;
    float sumAttack = 0.0f;
    float sumSpeed = 0.0f;
    for (int chainId : chains) {
        const _DBC_T_DESTINY_CHAIN* chain = GetDestinyChainCfg(chainId);
        if (chain == nullptr) {
            continue;
        }
        std::vector<int> members;
        gGetHeroTblIdInDestinyChain(chain, members);
        const FIELD* cells = Cells(chain);
        for (const HeroDynamicData& other : bonusHeroes) {
            // Members match by id / 100 through gIsHeroOneOfThem. Each other matching hero adds
            // the chain's rates once, and the hero never counts toward itself.
            if (other.m_Guid == hero.m_Guid || !gIsHeroOneOfThem(other.m_nHeroId, members)) {
                continue;
            }
            sumHp += (hp + 0.0001f) * cells[kChainHpRate].fValue;
            sumAttack += (attack + 0.0001f) * cells[kChainAttackRate].fValue;
            sumSpeed += (speed + 0.0001f) * cells[kChainSpeedRate].fValue;
        }
    }
    const GameConfig& config = *GameConfig::GetInstancePtr();
    // Each of the three attributes is added and clamped in turn, with its own score rate from
    // GameConfig.
    total = ClampToInt(
        static_cast<double>(static_cast<float>(total) + sumHp * config.m_fScoreMyslHpRate));
    total = ClampToInt(
        static_cast<double>(static_cast<float>(total) + sumAttack * config.m_fScoreMyslAtkRate));
    return ClampToInt(
        static_cast<double>(static_cast<float>(total) + sumSpeed * config.m_fScoreMyslSpeedRate));
}

// ---- Helpers: tower floors

// The integer list of one tower-floor column; index i beyond its end reads 0.
class FloorList {
public:
    FloorList(const FIELD* row, int column)
        : m_values(SplitInts(TableCellText(TABLE_BABEL, row, column), "%"))
    {
    }
    int Size() const { return static_cast<int>(m_values.size()); }
    // Reading past the list's end gives 0, so columns of unequal length can still be read in step.
    int operator[](int index) const { return index < Size() ? m_values[index] : 0; }

private:
    std::vector<int> m_values;
};

// Three consecutive columns hold the kinds, ids and counts, and the kinds column sets the count. A
// negative kind is skipped, so kinds "1%-1%2" give entries at positions 0 and 2.
void AppendRewards(const FIELD* row, int firstColumn, std::vector<_Babel_Reward_Info_>& rewards)
{
    const FloorList kinds(row, firstColumn);
    const FloorList ids(row, firstColumn + 1);
    const FloorList counts(row, firstColumn + 2);
    for (int i = 0; i < kinds.Size(); ++i) {
        if (kinds[i] >= 0) {
            _Babel_Reward_Info_ reward;
            reward.m_nKind = kinds[i];
            reward.m_nId = ids[i];
            reward.m_nCount = counts[i];
            rewards.push_back(reward);
        }
    }
}

}  // namespace

// ---- Figures kept within int

int ClampToInt(long long value)
{
    // Values beyond int's range saturate at INT_MIN or INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampToInt(double value)
{
    // NaN gives 0, and infinities clamp to the matching end of int's range.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

bool FitsInInt(long long value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

std::optional<int> IntAfter(int value)
{
    // INT_MAX has no successor, so the result is empty rather than an overflow.
    if (value == INT_MAX) {
        return std::nullopt;
    }
    return value + 1;
}

// ---- Table row lookups

const _DBC_T_HERO* GetHeroStaticData(int heroId)
{
    return RowAs<_DBC_T_HERO>(FindTableRow(TABLE_HERO, heroId));
}

const FIELD* GetHeroAwakeCfg(int group, int level)
{
    // The level is the server's: a key past int's range names no row.
    const long long key = static_cast<long long>(group) * 10 + level;
    if (!FitsInInt(key)) {
        return nullptr;
    }
    return FindTableRow(TABLE_AWAKE, static_cast<int>(key));
}

const _DBC_T_HEROPART* GetHeroPartStaticData(int partId)
{
    return RowAs<_DBC_T_HEROPART>(FindTableRow(TABLE_HEROPART, partId));
}

const _DBC_T_TREASURE* GetTreasureStaticData(int itemId)
{
    return RowAs<_DBC_T_TREASURE>(FindTableRow(TABLE_TREASURE, itemId));
}

const FIELD* GetDestinyCellCfg(int cellId)
{
    return FindTableRow(TABLE_DESTINYCELL, cellId);
}

const _DBC_T_DESTINY_CHAIN* GetDestinyChainCfg(int chainId)
{
    return RowAs<_DBC_T_DESTINY_CHAIN>(FindTableRow(TABLE_FATE, chainId));
}

const FIELD* GetOpenReward(int day)
{
    return FindTableRow(TABLE_OPENREWARD, day);
}

const FIELD* GetSignInReward(int day)
{
    return FindTableRow(TABLE_SIGNINREWARD, day);
}

const FIELD* gGetSkillBaseCfg(int skillId, int slot)
{
    // Slots above 2 use the active-skill table. Every other slot, including a negative one, uses
    // the skill-data table.
    return slot > 2 ? GetActiveSkillCfg(skillId) : GetSkillData(skillId);
}

const FIELD* gGetSkillBaseCfg(const HeroDynamicData& hero, int slot)
{
    if (slot < 0 || slot >= HeroDynamicData::SKILL_SLOTS) {
        return nullptr;
    }
    return gGetSkillBaseCfg(hero.m_anSkillId[slot], slot);
}

const FIELD* GetDailyQuestsCfg(int questId)
{
    return FindTableRow(TABLE_DAILYQUESTS, questId);
}

const _DBC_T_ACTIVITY* GetActivityCfg(int activityId)
{
    return RowAs<_DBC_T_ACTIVITY>(FindTableRow(TABLE_ACTIVITY, activityId));
}

const FIELD* GetCopySceneCategoryCfg(int categoryId)
{
    return FindTableRow(TABLE_COPYSCENE, categoryId);
}

const FIELD* GetCopySceneItemCfg(int stageId)
{
    return FindTableRow(TABLE_COPYSCENEITEM, stageId);
}

const FIELD* GetLoginRewards(int day)
{
    return FindTableRow(TABLE_LOGINREWARD, day);
}

const FIELD* GetSkillData(int friendSkillId)
{
    return FindTableRow(TABLE_SKILLDATA, friendSkillId);
}

const FIELD* GetActiveSkillCfg(int activeSkillId)
{
    return FindTableRow(TABLE_ACTIVESKILLDATA, activeSkillId);
}

const FIELD* GetVipCfg(int vipLevel)
{
    return FindTableRow(TABLE_VIP, vipLevel);
}

const FIELD* GetSysMailCfg(int mailId)
{
    return FindTableRow(TABLE_SYSTEMMAIL, mailId);
}

const FIELD* GetHandOfMidasPriceCfg(int key)
{
    return FindTableRow(TABLE_PRICELADDER, key);
}

const FIELD* GetPlayerLevelCfg(int playerLevel)
{
    return FindTableRow(TABLE_PLAYERLEVELCONFIG, playerLevel);
}

const FIELD* GetQuestsCfg(int questId)
{
    return FindTableRow(TABLE_QUESTS, questId);
}

// ---- Hero values: experience, skills, battle score, levelling

int GetHeroLevelupNeedExp(int level, int column)
{
    const CDataTable* table = FindTable(TABLE_HEROLEVELCONFIG);
    const FIELD* row = table != nullptr ? table->GetlineById(level) : nullptr;
    // The result is kUnknownCost when the level has no row or the column is not an int column.
    // RaiseLevels passes the hero's star rank as the column.
    if (row == nullptr || table->GetFieldType(column) != CDataTable::FIELD_TYPE_INT) {
        return kUnknownCost;
    }
    return row[column].iValue;
}

int gGetHeroSkillLvupCostGold(const HeroDynamicData& hero, int slot)
{
    if (slot < 0 || slot >= HeroDynamicData::SKILL_SLOTS) {
        return kUnknownCost;
    }
    // The skill's level is used as the row id in the level-config table, and the gold is in column
    // 15.
    const FIELD* row = FindTableRow(TABLE_HEROLEVELCONFIG, hero.m_aucSkillLevel[slot]);
    return row != nullptr ? row[kLevelSkillGold].iValue : kUnknownCost;
}

const char* gGetSkillTypeImg(int slot)
{
    // Slots 0 to 2 get the first image, and every other slot gets the second.
    return slot >= 0 && slot <= 2 ? "ui_all/ui_skill_w_f_1.png" : "ui_all/ui_skill_w_f_2.png";
}

float gGetHeroAttribValue(float base, float growth, int level)
{
    // The small nudge lets a value that float arithmetic leaves just below a whole number, such as
    // 12.99999, truncate to 13 rather than 12.
    return base + growth * static_cast<float>(level) + 0.0001f;
}

int gGetHeroWholeAttribValue(float base, float growth, int level)
{
    return ClampToInt(gGetHeroAttribValue(base, growth, level));
}

int gGetHandOfMidas(int playerLevel, int useNumber)
{
    // The price is computed in 64 bits and then clamped. For example, level 10 with use 2 gives
    // 2650 + 142 + 7950 = 10742.
    return ClampToInt(265LL * playerLevel + 71LL * useNumber + 7950);
}

bool gCanItemDropFromSceneOrSynthesized(int itemId)
{
    const FIELD* row = Cells(GetTreasureStaticData(itemId));
    if (row == nullptr) {
        return false;
    }
    // A negative value in column 8 is enough. Otherwise both columns 9 and 10 must be positive.
    if (row[8].iValue < 0) {
        return true;
    }
    return row[9].iValue > 0 && row[10].iValue > 0;
}

int gGetHeroBattleScore(const HeroDynamicData& hero)
{
    const FIELD* row = HeroRow(hero);
    if (row == nullptr) {
        return 0;
    }
    const GameConfig& config = *GameConfig::GetInstancePtr();
    const HeroAttribs values = GetHeroAttribs(hero, row);
    float score = values.hp * config.m_fScoreHpRate + values.attack * config.m_fScoreAtkRate +
                  values.speed * config.m_fSpeedRate;
    for (int slot = 0; slot < kFriendSkillSlots; ++slot) {
        const FIELD* skill = GetSkillData(hero.m_anSkillId[slot]);
        if (hero.m_anSkillId[slot] > 0 && skill != nullptr) {
            // In 64 bits: the quality is the table's, anywhere in 32 bits.
            const long long points = static_cast<long long>(skill[kSkillQuality].iValue) *
                                     hero.m_aucSkillLevel[slot] * 40;
            // For example, quality 3 at skill level 5 gives 3 × 5 × 40 = 600 points before the
            // rate.
            score += static_cast<float>(points) * config.m_fScoreFriendSkillRate;
        }
    }
    for (int slot = kFriendSkillSlots; slot < kScoredSkillSlots; ++slot) {
        const FIELD* skill = GetActiveSkillCfg(hero.m_anSkillId[slot]);
        if (hero.m_anSkillId[slot] > 0 && skill != nullptr) {
            // For example, quality 1 gives a weight of 1.0 and quality 3 gives 1.5. A level-4
            // skill of quality 3 then adds 160 × 1.5 = 240 times the rate.
            const double weight = skill[kSkillQuality].iValue * 0.25 + 0.75;
            score = static_cast<float>(static_cast<double>(score) +
                                       (hero.m_aucSkillLevel[slot] * 40) * weight *
                                           static_cast<double>(config.m_fScoreActiveSkillRate));
        }
    }
    // The score is rounded up before clamping, so 812.2 gives 813.
    return ClampToInt(static_cast<double>(std::ceil(score)));
}

bool gLevelupHero(HeroDynamicData& hero, const std::vector<HeroDynamicData>& materials,
                  int& expGained, int& goldCost, float expRate)
{
    const FIELD* row = HeroRow(hero);
    if (row == nullptr) {
        return false;
    }
    // With no materials, the hero is left untouched and both outputs are set to 0.
    if (materials.empty()) {
        expGained = 0;
        goldCost = 0;
        return false;
    }
    const int startLevel = hero.m_nLevel;
    // The sums start from the hero's own bonuses and growth, with experience at 0. This lets
    // ApplyCaps cap the hero's totals.
    FeedSums sums{hero.m_nHpBonus, hero.m_nAttackBonus, hero.m_fSpeedBonus, hero.m_nGrowth, 0};
    for (const HeroDynamicData& material : materials) {
        AddMaterial(hero, row, material, sums);
    }
    // The rate scales all the gathered experience before the levels are raised.
    expGained = ClampToInt(static_cast<double>(static_cast<float>(sums.exp) * expRate));
    RaiseLevels(hero, row, expGained);
    ApplyCaps(hero, row, sums);

    const int starRank = row[kHeroStarRank].iValue;
    // By this point the hero's level, experience and bonuses have already been changed, even when
    // false is returned here.
    if (FindTableRow(TABLE_HEROLEVELCONFIG, startLevel) == nullptr || starRank < 1) {
        goldCost = kUnknownCost;
        return false;
    }
    // The cost uses the level before feeding. For example, level 10 and star rank 3 give 300 × 2.6
    // = 780 per material, so two materials cost 1560.
    goldCost = ClampToInt(static_cast<double>(static_cast<float>(startLevel * 30) *
                                              (static_cast<float>(starRank) * 0.2f + 2.0f) *
                                              static_cast<float>(materials.size())));
    return true;
}

void gInitHeroLvExp()
{
    g_arrHeroLvExp.clear();
    const CDataTable* table = FindTable(TABLE_HEROLEVELCONFIG);
    if (table == nullptr) {
        return;
    }
    // This builds a running sum by line number. Rows needing 100 and then 150 give [0, 100], so
    // entry i is the experience needed to reach level i + 1.
    int accumulated = 0;
    for (int line = 0; line < table->GetRecordsNum(); ++line) {
        g_arrHeroLvExp.push_back(accumulated);
        const FIELD* row = table->GetLineByLineNo(static_cast<unsigned int>(line));
        accumulated += row != nullptr ? row[kLevelExpToNext].iValue : 0;
    }
}

// ---- Destiny chains

bool _SplitStringToIntVector(const std::string& text, const std::string& separator,
                             std::vector<int>& out)
{
    std::vector<std::string> pieces;
    StringToSubStrings(text, separator, pieces);
    for (const std::string& piece : pieces) {
        // Empty pieces are skipped, and the function returns true in every case.
        if (!piece.empty()) {
            out.push_back(ParseDecimalInt(piece.c_str()));
        }
    }
    return true;
}

void gGetDestinyChainsOfHero(const _DBC_T_HERO* hero, std::vector<int>& chainIds)
{
    chainIds.clear();
    const std::string chains = TableCellText(TABLE_HERO, Cells(hero), kHeroDestinyChains);
    // The list is cleared first, so a hero whose cell is "-1" comes back with no chains.
    if (chains != kNoDestinyChain) {
        _SplitStringToIntVector(chains, ",", chainIds);
    }
}

void gGetHeroTblIdInDestinyChain(const _DBC_T_DESTINY_CHAIN* chain, std::vector<int>& heroIds)
{
    heroIds.clear();
    _SplitStringToIntVector(TableCellText(TABLE_FATE, Cells(chain), kChainMembers), ",", heroIds);
}

bool gIsHeroOneOfThem(int heroId, const std::vector<int>& ids)
{
    return gIsHeroOneOfThemGetId(heroId, ids) != -1;
}

int gIsHeroOneOfThemGetId(int heroId, const std::vector<int>& ids)
{
    for (int id : ids) {
        // Ids match by id / 100, so 1201 matches 1250. The first listed id that matches is
        // returned, or -1 if none does.
        if (id / 100 == heroId / 100) {
            return id;
        }
    }
    return -1;
}

// ---- Sort orders

bool compareForNatureProperty(const HeroListEntry& left, const HeroListEntry& right)
{
    // Natures sort in ascending order, and heroes without a row go last, as in each CompareByRow
    // order.
    return CompareByRow(
        left, right,
        [](const HeroDynamicData&, const FIELD* row) { return row[kHeroNature].iValue; },
        std::less<int>());
}

bool compareForHP(const HeroListEntry& left, const HeroListEntry& right)
{
    // Using greater sorts the highest hp first, with the fed bonuses included.
    return CompareByRow(
        left, right,
        [](const HeroDynamicData& hero, const FIELD* row) { return GetHeroAttribs(hero, row).hp; },
        std::greater<float>());
}

bool compareForAttack(const HeroListEntry& left, const HeroListEntry& right)
{
    return CompareByRow(
        left, right,
        [](const HeroDynamicData& hero, const FIELD* row) {
            return GetHeroAttribs(hero, row).attack;
        },
        std::greater<float>());
}

bool compareForSpeed(const HeroListEntry& left, const HeroListEntry& right)
{
    return CompareByRow(
        left, right,
        [](const HeroDynamicData& hero, const FIELD* row) {
            return GetHeroAttribs(hero, row).speed;
        },
        std::greater<float>());
}

bool compareForStarLv(const HeroListEntry& left, const HeroListEntry& right)
{
    return CompareByRow(
        left, right,
        [](const HeroDynamicData&, const FIELD* row) { return row[kHeroStarRank].iValue; },
        std::less<int>());
}

bool compareForHeroGuid(const HeroListEntry& left, const HeroListEntry& right)
{
    // Serials are compared as unsigned in descending order, so a negative serial sorts as very
    // large and comes first.
    return static_cast<uint32_t>(left.first.m_nSerial) >
           static_cast<uint32_t>(right.first.m_nSerial);
}

bool compareForHeroBattleScore(const HeroListEntry& left, const HeroListEntry& right)
{
    // Both scores are computed anew on every comparison.
    return gGetHeroBattleScore(left.second) > gGetHeroBattleScore(right.second);
}

bool compareForQuality(const HeroListEntry& left, const HeroListEntry& right)
{
    // This sorts in ascending order by the awake-group column.
    return CompareByRow(
        left, right,
        [](const HeroDynamicData&, const FIELD* row) { return row[kHeroAwakeGroup].iValue; },
        std::less<int>());
}

bool dailyQuestsSort(const DailyQuestItem& left, const DailyQuestItem& right)
{
    // States are compared as uint16, so a state of -1 becomes 65535 and sorts after every
    // non-negative state.
    const uint16_t leftState = static_cast<uint16_t>(left.m_sState);
    const uint16_t rightState = static_cast<uint16_t>(right.m_sState);
    if (leftState != rightState) {
        return leftState < rightState;
    }
    const FIELD* leftRow = GetDailyQuestsCfg(left.m_sId);
    const FIELD* rightRow = GetDailyQuestsCfg(right.m_sId);
    if (leftRow == nullptr || rightRow == nullptr) {
        return leftRow != nullptr && rightRow == nullptr;
    }
    // Among quests with equal states, a higher order column comes first.
    return leftRow[kDailyQuestOrder].iValue > rightRow[kDailyQuestOrder].iValue;
}

// ---- Prices and timed content

bool GetShopItemPriceAndCount(int kind, int purchaseNumber, int& price, int& amount)
{
    price = 0;
    amount = 1;
    // The purchase number is the server's count: one at the top of the range has no next price.
    const std::optional<int> next = IntAfter(purchaseNumber);
    // The price row is keyed by the purchase about to be made: with 0 purchases made, row 1 is
    // used.
    const FIELD* row = next ? GetHandOfMidasPriceCfg(*next) : nullptr;
    if (row == nullptr) {
        return false;
    }
    // Kind 0 reads price and amount from columns 3 and 4, and kind 1 from columns 1 and 2. Kinds 2
    // to 4 take the price from columns 5 to 7 and leave the amount at 1.
    switch (kind) {
        case 0:
            price = row[3].iValue;
            amount = row[4].iValue;
            break;
        case 1:
            price = row[1].iValue;
            amount = row[2].iValue;
            break;
        case 2:
        case 3:
        case 4:
            price = row[kind + 3].iValue;
            break;
        default:
            return false;
    }
    // A negative price in the row makes the purchase unavailable.
    return price >= 0;
}

int PurchasesMadeToday(int day, int count, int today)
{
    // A count recorded on another day, or a negative count, counts as 0.
    return day == today ? std::max(count, 0) : 0;
}

int GetActivityTime(int time, const _DBC_T_ACTIVITY* activity)
{
    const FIELD* row = Cells(activity);
    if (row == nullptr) {
        return kNeverOpens;
    }
    // A non-empty weekday cell takes precedence over a date cell. When both are empty, the
    // activity opens every day.
    if (TableCellText(TABLE_ACTIVITY, row, kActivityWeekdays)[0] != '\0') {
        return _GetActivityTimeByWeekday(time, activity);
    }
    if (TableCellText(TABLE_ACTIVITY, row, kActivityDates)[0] != '\0') {
        return _GetActivityTimeByDate(time, activity);
    }
    return _GetActivityTimeEveryDay(time, activity);
}

int _GetActivityTimeEveryDay(int time, const _DBC_T_ACTIVITY* activity)
{
    const FIELD* row = Cells(activity);
    if (row == nullptr) {
        return kNeverOpens;
    }
    const ActivityClock clock = MakeClock(time, row, false);
    // While today's window is open, the answer is today's opening.
    if (InWindow(clock.dayTime, clock.start, clock.length)) {
        return ClampToInt(clock.todayStart);
    }
    // Before today's opening, that opening is the answer. After the window ends, tomorrow's is.
    // For example, a 60-minute window opening at 20:00, checked at 21:30, gives todayStart +
    // 86400.
    return ClampToInt(clock.start > clock.dayTime ? clock.todayStart
                                                  : clock.todayStart + kSecondsPerDay);
}

int _GetActivityTimeByWeekday(int time, const _DBC_T_ACTIVITY* activity)
{
    const FIELD* row = Cells(activity);
    if (row == nullptr) {
        return kNeverOpens;
    }
    const ActivityClock clock = MakeClock(time, row, true);
    const int today = clock.moment.GetWeekDay();
    const std::vector<int> weekdays = ListedWeekdays(row);
    for (int weekday : weekdays) {
        // Each listed weekday is traced back to its most recent occurrence, 0 to 6 days ago, to
        // see whether that window still covers the time.
        const int daysSince = (today - weekday + 7) % 7;
        const long long start = clock.todayStart - daysSince * kSecondsPerDay;
        if (InWindow(time, start, clock.length)) {
            return ClampToInt(start);
        }
    }
    int nearest = -1;
    for (int weekday : weekdays) {
        // This is the number of days until each listed weekday. The smallest one wins.
        int daysAhead = (weekday - today + 7) % 7;
        if (daysAhead == 0 && clock.dayTime >= clock.start) {
            daysAhead = 7;  // today's start has passed: next week's
        }
        if (nearest < 0 || daysAhead < nearest) {
            nearest = daysAhead;
        }
    }
    // When the list is empty, because the cell parsed to nothing, the answer is kNeverOpens.
    return nearest < 0 ? kNeverOpens : ClampToInt(clock.todayStart + nearest * kSecondsPerDay);
}

int _GetActivityTimeByDate(int time, const _DBC_T_ACTIVITY* activity)
{
    const FIELD* row = Cells(activity);
    if (row == nullptr) {
        return kNeverOpens;
    }
    const ActivityClock clock = MakeClock(time, row, false);
    const int year = clock.moment.GetYear();
    const MonthDay today{clock.moment.GetMonth(), clock.moment.GetDay()};
    const std::vector<MonthDay> dates = ListedDates(row);
    for (const MonthDay& date : dates) {
        // A date later in the year than today is checked in last year's occurrence, since this
        // year's has not come yet.
        const long long start = Midnight(today < date ? year - 1 : year, date) + clock.start;
        if (InWindow(time, start, clock.length)) {
            return ClampToInt(start);
        }
    }
    long long nearest = kNeverOpens;
    for (const MonthDay& date : dates) {
        // Dates earlier than today move to next year. For example, on 12/30 the date 1/2 becomes
        // next year's. A date whose opening has already passed also moves a year.
        long long start = Midnight(date < today ? year + 1 : year, date) + clock.start;
        if (start <= time) {
            start = Midnight(year + 1, date) + clock.start;  // today's start has passed
        }
        nearest = std::min(nearest, start);
    }
    // With no dates listed, nearest stays at kNeverOpens.
    return ClampToInt(nearest);
}

bool isTimeInTimespan(int time, const char* span)
{
    if (span == nullptr) {
        return false;
    }
    std::vector<std::string> ends;
    // The span has the form "hh:mm-hh:mm" with the end excluded. A span whose end is not after its
    // start matches no time.
    StringToSubStrings(span, "-", ends);
    if (ends.size() != 2) {
        return false;
    }
    bool valid = true;
    const int start = ParseClock(ends[0], valid);
    const int end = ParseClock(ends[1], valid);
    const DateTime moment(time, 0);
    // Times are compared as hhmm numbers. For example, 12:05 is 1205, which falls inside
    // "09:30-18:00" (930 to 1800).
    const int now = moment.GetHour() * 100 + moment.GetMinute();
    return valid && start <= now && now < end;
}

// ---- Team score, super skills, tower

std::map<int, int> gGetSuperSkills(const PersonalBaseInfo* base)
{
    std::map<int, int> skills;
    if (base == nullptr) {
        return skills;
    }
    for (int item = 0; item < PersonalBaseInfo::SUPER_ITEMS; ++item) {
        const int level = base->m_aSuperItems[item].m_nItemLevel;
        // The item index is used as the row id, and items below level 1 are skipped. When two
        // items name the same skill, the later item's level is kept.
        const FIELD* row = level >= 1 ? FindTableRow(TABLE_SUPERITEMBAG, item) : nullptr;
        if (row != nullptr) {
            skills[row[kSuperItemSkill].iValue] = level;
        }
    }
    return skills;
}

int gGetBattleScore(const PersonalBaseInfo* base)
{
    if (base == nullptr) {
        return 0;
    }
    const std::vector<HeroDynamicData> team = base->getCurHeroTeamData();
    const std::vector<HeroDynamicData> bonusHeroes = BonusHeroes(*base, team);
    int total = 0;
    for (const HeroDynamicData& hero : team) {
        // Each team hero adds its own score and then its chain bonus. The super-skill bonus is
        // added once at the end.
        total = ClampToInt(static_cast<long long>(total) + gGetHeroBattleScore(hero));
        const FIELD* row = HeroRow(hero);
        if (row != nullptr) {
            total = AddChainBonus(total, hero, row, bonusHeroes);
        }
    }
    return gAddSuperSkillBonus(total, gGetSuperSkills(base));
}

int gAddSuperSkillBonus(int score, const std::map<int, int>& skills)
{
    const GameConfig& config = *GameConfig::GetInstancePtr();
    const float rates[] = {config.m_fScoreSuperSkill1Rate, config.m_fScoreSuperSkill2Rate,
                           config.m_fScoreSuperSkill3Rate};
    // Only skills 1 to 3 count. Each adds its level times that skill's rate.
    for (int skill = 1; skill <= 3; ++skill) {
        const auto found = skills.find(skill);
        if (found != skills.end()) {
            score = ClampToInt(static_cast<double>(
                static_cast<float>(score) + static_cast<float>(found->second) * rates[skill - 1]));
        }
    }
    return score;
}

void GetBabelInfo(int floor, _Babel_Info_& info)
{
    // The floor is set even when no row exists. In that case every other field is left as the
    // caller passed it.
    info.m_nFloor = floor;
    const FIELD* row = FindTableRow(TABLE_BABEL, floor);
    if (row == nullptr) {
        return;
    }
    // Columns 2 and 3 are paired position by position, and column 2 sets the count.
    const FloorList firsts(row, 2);
    const FloorList seconds(row, 3);
    for (int i = 0; i < firsts.Size(); ++i) {
        info.m_vecTargetHeroes.push_back({firsts[i], seconds[i]});
    }
    const FloorList drops[] = {FloorList(row, 4), FloorList(row, 5), FloorList(row, 6),
                               FloorList(row, 7)};
    // Each drop takes one value from each of columns 4 to 7. It is kept only when its column-4
    // value is non-negative.
    for (int i = 0; i < drops[0].Size(); ++i) {
        if (drops[0][i] >= 0) {
            info.m_vecDropItems.push_back({{drops[0][i], drops[1][i], drops[2][i], drops[3][i]}});
        }
    }
    // Reward list A comes from columns 9 to 11 and list B from columns 12 to 14. The text is in
    // column 8.
    AppendRewards(row, 9, info.m_vecRewardsA);
    AppendRewards(row, 12, info.m_vecRewardsB);
    info.m_strText = TableCellText(TABLE_BABEL, row, 8);
}
