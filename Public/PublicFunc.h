#ifndef PUBLIC_PUBLICFUNC_H
#define PUBLIC_PUBLICFUNC_H

// Rules about heroes, timed content and the team that the client shares with its servers. Both
// sides settle by these rules, so every float, double and integer step below is part of the
// result. A missing table or row gives a neutral answer (none, 0, -1 or kUnknownCost).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"
#include "Public/Packets/TowerPackets.h"
#include "base/DataTable.h"

struct _DBC_T_HERO;
struct _DBC_T_TREASURE;
struct _DBC_T_HEROPART;
struct _DBC_T_ACTIVITY;
struct _DBC_T_DESTINY_CHAIN;
struct DailyQuestItem;
struct PersonalBaseInfo;

// An experience need or a gold cost that the tables do not give.
const int kUnknownCost = 0x7FFFFFFF;

// A sum or product of server figures, worked out in a wider type, brought back into int's range:
// a result past either end reads as that end (and a float that is not a number as 0), so figures
// at the ends of the range never wrap. Every figure worked out in floating point reaches an int
// through the double form (a float widens to it exactly): inside the range it truncates toward
// zero as a plain cast does.
int ClampToInt(long long value);
int ClampToInt(double value);
// Whether a key or index worked out in a wider type from server figures is one int holds; one
// that is not names no row, node or slot.
bool FitsInInt(long long value);
// The number after a server's figure (the next stage, level or purchase), or none after INT_MAX.
std::optional<int> IntAfter(int value);

// ---- Row lookups: the row with that key, or none ----

const _DBC_T_HERO* GetHeroStaticData(int heroId);
// The awakening row of a group at a level (key group x 10 + level).
const FIELD* GetHeroAwakeCfg(int group, int level);
const _DBC_T_HEROPART* GetHeroPartStaticData(int partId);
const _DBC_T_TREASURE* GetTreasureStaticData(int itemId);
const FIELD* GetDestinyCellCfg(int cellId);
const _DBC_T_DESTINY_CHAIN* GetDestinyChainCfg(int chainId);
const FIELD* GetOpenReward(int day);
const FIELD* GetSignInReward(int day);
// Slots 0 to 2 hold friend skills (table 0), the others active skills (table 18).
const FIELD* gGetSkillBaseCfg(int skillId, int slot);
const FIELD* gGetSkillBaseCfg(const HeroDynamicData& hero, int slot);

const FIELD* GetDailyQuestsCfg(int questId);
const _DBC_T_ACTIVITY* GetActivityCfg(int activityId);
const FIELD* GetCopySceneCategoryCfg(int categoryId);
const FIELD* GetCopySceneItemCfg(int stageId);
const FIELD* GetLoginRewards(int day);
const FIELD* GetSkillData(int friendSkillId);
const FIELD* GetActiveSkillCfg(int activeSkillId);
const FIELD* GetVipCfg(int vipLevel);
const FIELD* GetSysMailCfg(int mailId);
// The price ladder row whose key is the given number (purchase number + 1 for a purchase).
const FIELD* GetHandOfMidasPriceCfg(int key);
const FIELD* GetPlayerLevelCfg(int playerLevel);
const FIELD* GetQuestsCfg(int questId);

// ---- Hero values ----

// The experience a hero of that level needs for the next one: the given column (the hero's star
// rank) of the hero-level row; kUnknownCost without the row or the column.
int GetHeroLevelupNeedExp(int level, int column);
// Gold for raising the skill in the slot by one level; kUnknownCost when the tables do not say.
int gGetHeroSkillLvupCostGold(const HeroDynamicData& hero, int slot);
const char* gGetSkillTypeImg(int slot);
// base + growth x level + 0.0001, in float.
float gGetHeroAttribValue(float base, float growth, int level);
// That figure as the screens and rules count it, a whole number: truncated toward zero, and
// brought within int's range through ClampToInt, since the level is the server's.
int gGetHeroWholeAttribValue(float base, float growth, int level);
// Gold from the gold-buying feature; useNumber counts the day's uses from 1.
int gGetHandOfMidas(int playerLevel, int useNumber);
bool gCanItemDropFromSceneOrSynthesized(int itemId);
// 0 for a hero without a hero row.
int gGetHeroBattleScore(const HeroDynamicData& hero);
// Feeds the materials to the hero: experience, levels and capped bonuses. The gold cost is
// kUnknownCost (and the result false) when the tables do not give it; the hero is updated all the
// same. Without a hero row, or without materials, nothing changes.
bool gLevelupHero(HeroDynamicData& hero, const std::vector<HeroDynamicData>& materials,
                  int& expGained, int& goldCost, float expRate);

// Entry L - 1: the experience a hero of level L has gathered since level 1.
extern std::vector<int32_t> g_arrHeroLvExp;
// Rebuilds g_arrHeroLvExp from the hero-level table (empty without it).
void gInitHeroLvExp();

// ---- Destiny chains ----

// Appends the integer each non-empty piece of text starts with; out is not emptied.
bool _SplitStringToIntVector(const std::string& text, const std::string& separator,
                             std::vector<int>& out);
void gGetDestinyChainsOfHero(const _DBC_T_HERO* hero, std::vector<int>& chainIds);
void gGetHeroTblIdInDestinyChain(const _DBC_T_DESTINY_CHAIN* chain, std::vector<int>& heroIds);
// True when an id agrees with the hero id apart from the last two digits.
bool gIsHeroOneOfThem(int heroId, const std::vector<int>& ids);
// The first such id, or -1.
int gIsHeroOneOfThemGetId(int heroId, const std::vector<int>& ids);

// ---- Sort orders: true when the left element goes first ----
// Heroes (or quests) without a table row go after all others.

typedef std::pair<HeroGuid, HeroDynamicData> HeroListEntry;

bool compareForNatureProperty(const HeroListEntry& left, const HeroListEntry& right);
bool compareForHP(const HeroListEntry& left, const HeroListEntry& right);
bool compareForAttack(const HeroListEntry& left, const HeroListEntry& right);
bool compareForSpeed(const HeroListEntry& left, const HeroListEntry& right);
bool compareForStarLv(const HeroListEntry& left, const HeroListEntry& right);
bool compareForHeroGuid(const HeroListEntry& left, const HeroListEntry& right);
bool compareForHeroBattleScore(const HeroListEntry& left, const HeroListEntry& right);
bool compareForQuality(const HeroListEntry& left, const HeroListEntry& right);
bool dailyQuestsSort(const DailyQuestItem& left, const DailyQuestItem& right);

// ---- Prices and timed content (times in seconds, calendar in local time) ----

// Price and amount of a purchase of a kind (0 energy, 1, 2 hero slots, 3 stage reset, 4) at a
// purchase number; false without a price.
bool GetShopItemPriceAndCount(int kind, int purchaseNumber, int& price, int& amount);
// The purchases of a daily-limited kind made today: the server's count when the day it stored with
// it is today (both month x 100 + day), none on another day. The count is the server's, anywhere
// in 32 bits: one below zero is no count of purchases and reads as none.
int PurchasesMadeToday(int day, int count, int today);

// The start of the activity's window that holds the time, else of its next window. An activity
// is open when the result is not after the time. A window that never comes gives kNeverOpens.
const int kNeverOpens = 0x7FFFFFFF;
int GetActivityTime(int time, const _DBC_T_ACTIVITY* activity);
int _GetActivityTimeByWeekday(int time, const _DBC_T_ACTIVITY* activity);
int _GetActivityTimeByDate(int time, const _DBC_T_ACTIVITY* activity);
int _GetActivityTimeEveryDay(int time, const _DBC_T_ACTIVITY* activity);
// True when the local hour and minute of the time lie in the span "hh:mm-hh:mm" (end excluded).
// A span ending before it starts, or not of that form, holds no time.
bool isTimeInTimespan(int time, const char* span);

// ---- Team score, super skills and tower floors ----

// The battle score of the current team with its destiny-chain and super-skill bonuses.
int gGetBattleScore(const PersonalBaseInfo* base);
// Super-skill id -> level of the super items that have one.
std::map<int, int> gGetSuperSkills(const PersonalBaseInfo* base);
// A team's score with what super skills 1 to 3 of the map (id -> level) add, each level times its
// weight, truncated after each skill: every screen that shows a team's score adds them so.
int gAddSuperSkillBonus(int score, const std::map<int, int>& skills);

struct _Babel_Targethero_Info_ {
    int32_t m_nFirst = 0;
    int32_t m_nSecond = 0;
};

struct _Babel_DropItem_Info_ {
    int32_t m_anValue[4] = {0, 0, 0, 0};
};

// One tower floor as the tower table defines it.
struct _Babel_Info_ {
    int32_t m_nFloor = 0;
    std::vector<_Babel_Targethero_Info_> m_vecTargetHeroes;
    std::vector<_Babel_DropItem_Info_> m_vecDropItems;
    std::vector<_Babel_Reward_Info_> m_vecRewardsA;
    std::vector<_Babel_Reward_Info_> m_vecRewardsB;
    std::string m_strText;
};

// Fills the floor into info, appending to its lists (callers pass an empty record).
void GetBabelInfo(int floor, _Babel_Info_& info);

#endif
