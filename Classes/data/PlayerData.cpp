/*
 * Holds the player's record as the server reports it and answers the screens' questions from it
 * and from the game tables. A full record replaces everything; a change report copies only the
 * field groups its mask names, then announces one record change. Stage rises in a report are
 * compared with the newly opened stage to tell the base data when a new chapter opens. A per-frame
 * tick runs the energy countdown on the device clock, while badges and free draws read quest
 * tables, reward progress and server time.
 */
#include "Classes/data/PlayerData.h"

#include <algorithm>
#include <cstring>

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/Packets/PlayerPackets.h"
#include "Public/PublicFunc.h"
#include "base/DateTime.h"
#include "base/TableSystem.h"
#include "base/Utility.h"

// ---- Sections: tables, record and change reports, energy countdown, stages, quests and
// rewards, badges, free draws.

namespace {

// Columns of the player level row.
const int kLevelNextExp = 1;
const int kLevelFriendLimit = 4;
const int kLevelMaxEnergy = 7;
// Columns of the chapter row: how many normal and elite stages the chapter has.
const int kChapterNormalStages = 4;
const int kChapterEliteStages = 5;
// Columns of the daily-quest row.
const int kDailyQuestKind = 13;
const int kDailyQuestLevel = 14;
const int kDailyQuestHours = 16;
// Daily quests of this kind count only for VIP players.
const char* const kVipOnlyDailyQuest = "cdj";
// A daily quest whose hours cell holds this text counts at every hour.
const char* const kAllDay = "-1";
// Columns of the growth-quest row.
const int kQuestKind = 4;
const int kQuestCondition = 5;
const int kQuestTarget = 8;
// Growth-quest kinds: after another quest, or from a player level.
const int kQuestAfterQuest = 1;
const int kQuestFromLevel = 0;
// How far past a chapter's elite stages the next chapter's elite stages are looked for.
const int kEliteProbeCount = 40;

int tableRows(int tableId)
{
    // A missing table gives 0 rows, so the badge loops that use it check nothing.
    CDataTable* table = CTableSystem::GetInstancePtr()->GetTableById(tableId);
    return table != nullptr ? table->GetRecordsNum() : 0;
}

bool stageExists(int stage)
{
    return GetCopySceneItemCfg(stage) != nullptr;
}

bool textIs(const FIELD& cell, const char* text)
{
    // A cell without a string never matches.
    return cell.pString != nullptr && std::strcmp(cell.pString, text) == 0;
}

// The chapter of a cleared stage and of an open stage, as the campaign map numbers them.
int clearedChapter(int stage)
{
    // Example: cleared 10108 gives chapter 101; any cleared value below 10100, including none,
    // gives 100.
    return stage >= 10100 ? stage / 100 : 100;
}

int openChapter(int stage)
{
    // Example: open stage 10200 gives 102; a value below 1 gives 100.
    return stage >= 1 ? stage / 100 : 100;
}

// Copies a fixed text field, always leaving its last byte the terminator.
template <size_t N>
void copyTextField(char (&to)[N], const char (&from)[N])
{
    // The whole field is copied, terminator position included, and then forced to the terminator
    // in case the source filled every byte.
    std::memcpy(to, from, N);
    to[N - 1] = '\0';
}

PersonalBaseData* personalBaseData()
{
    DataCenter* center = Game::sharedGame()->GetDataCenter();
    // None without a data center, in which case a new chapter goes unannounced.
    return center != nullptr ? center->getPersonalBaseData() : nullptr;
}

}  // namespace

// The tick starts from the device time at creation, so the first logicUpdate counts only the
// seconds since then.
PlayerData::PlayerData() : m_lastTickSecond(Game::sharedGame()->DeviceSeconds())
{
    m_playerInfo.clear();
}

// ---- Record and change reports

void PlayerData::playerInfo(PlayerInfo const& info)
{
    // Replaces the whole record without announcing a change; only setPlayerInfoChanged notifies
    // observers.
    m_playerInfo = info;
}

void PlayerData::setPlayerInfoChanged(int mask, PlayerInfo const& info)
{
    PlayerInfo& p = m_playerInfo;
    const auto has = [mask](uint32_t bit) { return (static_cast<uint32_t>(mask) & bit) != 0; };

    if (has(PLAYER_CHANGE_EXP)) {
        p.m_nExp = info.m_nExp;
    }
    if (has(PLAYER_CHANGE_ENERGY)) {
        p.m_nEnergy = info.m_nEnergy;
        p.m_nEnergyRecoverSeconds = info.m_nEnergyRecoverSeconds;
    }
    if (has(PLAYER_CHANGE_SKILL_POINTS)) {
        p.m_nSkillPoints = info.m_nSkillPoints;
        p.m_nSkillPointRecoverSeconds = info.m_nSkillPointRecoverSeconds;
    }
    if (has(PLAYER_CHANGE_LOTTERY)) {
        p.m_nLastFreeGemLotteryTime = info.m_nLastFreeGemLotteryTime;
        p.m_nLastFreeFriendLotteryTime = info.m_nLastFreeFriendLotteryTime;
        p.m_nFreeFriendLotteryCount = info.m_nFreeFriendLotteryCount;
        p.m_nLotteryExtra = info.m_nLotteryExtra;
    }
    if (has(PLAYER_CHANGE_HERO_BAG)) {
        p.m_sHeroBagPlaces = info.m_sHeroBagPlaces;
    }
    if (has(PLAYER_CHANGE_LEVEL)) {
        // The value sent beside the level is not part of the client's record.
        p.m_nLevel = info.m_nLevel;
        // Runs on every report carrying a level of 2 or more, whether or not the level rose.
        if (p.m_nLevel >= 2) {
            UI_LevelUpReward::Is_LevelUp = true;
            Game::sharedGame()->sendLog(1, p.m_nLevel);
        }
    }
    if (has(PLAYER_CHANGE_GUIDE_FLAGS)) {
        p.m_nBeginnerGuideFlags = info.m_nBeginnerGuideFlags;
    }
    if (has(PLAYER_CHANGE_CLAN)) {
        p.m_nClanGuid = info.m_nClanGuid;
        p.m_nClanValue = info.m_nClanValue;
        copyTextField(p.m_szClanName, info.m_szClanName);
    }
    if (has(PLAYER_CHANGE_NICKNAME)) {
        copyTextField(p.m_szNickName, info.m_szNickName);
        Game::sharedGame()->TransformEvent(EVENT_NICKNAME_CHANGED, 0, 0, 0);
    }
    if (has(PLAYER_CHANGE_STAGES)) {
        // Runs in mask order after the fields above are copied; it does its own comparison against
        // the stored maxima.
        ApplyStages(info);
    }
    if (has(PLAYER_CHANGE_FRIEND_COUNT)) {
        p.m_sFriendCount = info.m_sFriendCount;
    }
    if (has(PLAYER_CHANGE_FRIEND_PLACES)) {
        p.m_sExtraFriendPlaces = info.m_sExtraFriendPlaces;
    }
    if (has(PLAYER_CHANGE_SIGN_IN)) {
        p.m_nSignInDays = info.m_nSignInDays;
        p.m_nSignInAvailableDays = info.m_nSignInAvailableDays;
        p.m_nSignInExtra = info.m_nSignInExtra;
        Game::sharedGame()->TransformEvent(EVENT_SIGNIN_CHANGED, 0, 0, 0);
    }
    if (has(PLAYER_CHANGE_LOGIN_REWARD)) {
        p.m_nLoginRewardProgress = info.m_nLoginRewardProgress;
        p.m_nOpenServerRewardProgress = info.m_nOpenServerRewardProgress;
        p.m_nLoginRewardExtra = info.m_nLoginRewardExtra;
    }
    if (has(PLAYER_CHANGE_VIP)) {
        p.m_nVipLevel = info.m_nVipLevel;
        p.m_nVipExp = info.m_nVipExp;
    }
    if (has(PLAYER_CHANGE_PURCHASES)) {
        p.m_nEnergyPurchases = info.m_nEnergyPurchases;
        p.m_nEnergyPurchaseDay = info.m_nEnergyPurchaseDay;
        p.m_nStageResets = info.m_nStageResets;
        p.m_nStageResetDay = info.m_nStageResetDay;
        p.m_nGoldPurchaseDay = info.m_nGoldPurchaseDay;
        p.m_nGoldPurchases = info.m_nGoldPurchases;
    }
    if (has(PLAYER_CHANGE_VALUE_80000)) {
        p.m_nValue80000 = info.m_nValue80000;
    }
    if (has(PLAYER_CHANGE_DAY_BLOCK)) {
        std::memcpy(p.m_aucDayBlock, info.m_aucDayBlock, sizeof p.m_aucDayBlock);
    }
    // The energy-gift counters: the friend screens read them, so a report of them must land.
    if (has(PLAYER_CHANGE_GIFTS_TAKEN)) {
        p.m_sEnergyGiftsTaken = info.m_sEnergyGiftsTaken;
        p.m_llEnergyGiftsTakenDay = info.m_llEnergyGiftsTakenDay;
    }
    if (has(PLAYER_CHANGE_GIFTS_SENT)) {
        p.m_sEnergyGiftsSent = info.m_sEnergyGiftsSent;
        p.m_llEnergyGiftsSentDay = info.m_llEnergyGiftsSentDay;
    }
    if (has(PLAYER_CHANGE_VALUE_200000)) {
        p.m_nValue200000 = info.m_nValue200000;
    }
    // Announced once per report, even when the mask names no known group.
    DataUpdate(CHANGE_RECORD);
}

// A newly cleared stage that opens the next chapter tells the campaign map to show it. The
// elite stage counts only when the normal one did not rise in the same report.
void PlayerData::ApplyStages(PlayerInfo const& info)
{
    PlayerInfo& p = m_playerInfo;
    int cleared = 0;
    int open = 0;
    // The maximum is raised before the open stage is worked out, because the getNewopen functions
    // read the stored maximum. A report that lowers or repeats both maxima changes nothing.
    if (info.m_nMaxNormalStage > p.m_nMaxNormalStage) {
        p.m_nMaxNormalStage = info.m_nMaxNormalStage;
        cleared = p.m_nMaxNormalStage;
        open = getNewopenCommonCopysceneID();
    } else if (info.m_nMaxEliteStage > p.m_nMaxEliteStage) {
        p.m_nMaxEliteStage = info.m_nMaxEliteStage;
        cleared = p.m_nMaxEliteStage;
        open = getNewopenAdvanceCopysceneID();
    } else {
        return;
    }
    // Example: cleared normal 10108 and the next open stage 10200 give chapters 101 and 102, so
    // 10200 is marked new; cleared 10107 with open 10108 stays in chapter 101 and marks nothing.
    if (openChapter(open) > clearedChapter(cleared)) {
        PersonalBaseData* base = personalBaseData();
        if (base != nullptr) {
            base->setNewActiveScene(open);
        }
    }
}

// ---- Energy countdown

void PlayerData::logicUpdate(float /*dt*/)
{
    const long long now = Game::sharedGame()->DeviceSeconds();
    const long long passed = now - m_lastTickSecond;
    // passed is in whole seconds, so a tick within the same second returns early and leaves
    // m_lastTickSecond where it was.
    if (passed < 0) {
        // The device clock was set back: count on from the new time rather than wait for the
        // old one to come round again.
        m_lastTickSecond = now;
        return;
    }
    if (passed < 1) {
        return;
    }
    int& countdown = m_playerInfo.m_nEnergyRecoverSeconds;
    if (countdown >= 1) {
        // Example: countdown 5 with 3 seconds passed leaves 2 and returns; countdown 2 with 3
        // passed reaches 0 and falls through.
        countdown = static_cast<int>(std::max(static_cast<long long>(countdown) - passed, 0LL));
        if (countdown > 0) {
            m_lastTickSecond = now;
            return;
        }
    }
    // The energy value itself is not changed here; the countdown restarts at one energy's time
    // only while energy is below the level's maximum.
    countdown = 0;
    if (m_playerInfo.m_nEnergy < getMaxVit()) {
        countdown = GameConfig::GetInstancePtr()->m_nOneVitTime;
    }
    m_lastTickSecond = now;
}

// ---- Level row

int PlayerData::getMaxVit() const
{
    const FIELD* row = GetPlayerLevelCfg(m_playerInfo.m_nLevel);
    // Without a level row the maximum is 0, so the countdown is never restarted.
    return row != nullptr ? row[kLevelMaxEnergy].iValue : 0;
}

int PlayerData::getNextNeedExp() const
{
    const FIELD* row = GetPlayerLevelCfg(m_playerInfo.m_nLevel);
    return row != nullptr ? row[kLevelNextExp].iValue : kUnknownCost;
}

int PlayerData::maxFriendLimitNum() const
{
    const FIELD* row = GetPlayerLevelCfg(m_playerInfo.m_nLevel);
    // Without a level row only the extra places count.
    return (row != nullptr ? row[kLevelFriendLimit].iValue : 0) + m_playerInfo.m_sExtraFriendPlaces;
}

bool PlayerData::isFriendNumExceedLimit() const
{
    // Reaching the limit exactly already counts as exceeded.
    return m_playerInfo.m_sFriendCount >= maxFriendLimitNum();
}

void PlayerData::clanName(char const* name)
{
    char* field = m_playerInfo.m_szClanName;
    const size_t size = sizeof m_playerInfo.m_szClanName;
    // The field is cleared first, so a null name leaves it empty and a shorter name leaves no
    // stale tail.
    std::memset(field, 0, size);
    if (name != nullptr) {
        std::strncpy(field, name, size - 1);
        field[size - 1] = '\0';
    }
}

// ---- Stages

int PlayerData::getNewopenCommonCopysceneID() const
{
    const int cleared = m_playerInfo.m_nMaxNormalStage;
    if (cleared < 0) {
        return FIRST_NORMAL_STAGE;
    }
    const FIELD* chapter = GetCopySceneCategoryCfg(cleared / 100);
    if (chapter == nullptr) {
        SDK_Log("stage chapter %d has no row: no stage after %d is known", cleared / 100, cleared);
        return cleared;
    }
    // Example: cleared 10105 in a chapter whose row gives 8 gives 10106; cleared 10107 gives 7 + 1
    // = 8, not below 8, so the next chapter's 10200.
    const int candidate = cleared % 100 + 1 < chapter[kChapterNormalStages].iValue
                              ? cleared + 1
                              : cleared / 100 * 100 + 100;
    // A candidate without a stage row falls back to the cleared stage itself.
    return stageExists(candidate) ? candidate : cleared;
}

int PlayerData::getNewopenAdvanceCopysceneID() const
{
    const int cleared = m_playerInfo.m_nMaxEliteStage;
    if (cleared < 0) {
        return FIRST_ELITE_STAGE;
    }
    const FIELD* chapter = GetCopySceneCategoryCfg(cleared / 100);
    if (chapter == nullptr) {
        SDK_Log("stage chapter %d has no row: no stage after %d is known", cleared / 100, cleared);
        return cleared;
    }
    int candidate = cleared + 1;
    // Example: cleared 10153 in a chapter whose elite column gives 4 has 53 - 49 = 4, so the next
    // chapter's stages from 10250 are probed.
    if (cleared % 100 - 49 >= chapter[kChapterEliteStages].iValue) {
        // The next chapter's first elite stage, wherever its numbering starts.
        const int nextChapterElite = cleared / 100 * 100 + 150;
        // If no stage in the probe range has a row, this last candidate has none either, and the
        // cleared stage is returned.
        candidate = nextChapterElite + kEliteProbeCount - 1;
        for (int i = 0; i < kEliteProbeCount; ++i) {
            if (stageExists(nextChapterElite + i)) {
                candidate = nextChapterElite + i;
                break;
            }
        }
    }
    return stageExists(candidate) ? candidate : cleared;
}

bool PlayerData::isCopySceneOpened(int id) const
{
    // Example: 10112 has 12 below 50, so it is open once the next open normal stage is 10112 or
    // later.
    return id % 100 < 50 ? getNewopenCommonCopysceneID() >= id
                         : getNewopenAdvanceCopysceneID() >= id;
}

// ---- Quests and rewards

AchievementItem* PlayerData::getAchievementItemById(int i)
{
    std::vector<AchievementItem>& items = m_playerInfo.m_Achievements.m_vItems;
    // The argument is a position in the list, not a quest id.
    if (i < 0 || static_cast<size_t>(i) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<size_t>(i)];
}

DailyQuestItem* PlayerData::getDailyQuestItemById(int id)
{
    for (DailyQuestItem& item : m_playerInfo.m_DailyQuests.m_vItems) {
        if (item.m_sId == id) {
            return &item;
        }
    }
    return nullptr;
}

QuestItem* PlayerData::getQuestItemById(int id)
{
    auto& items = m_playerInfo.m_Quests.m_mapItems;
    const auto found = items.find(static_cast<int16_t>(id));
    // The key check rejects ids that wrap in the 16-bit cast: 65537 casts to 1, and an entry for 1
    // does not match 65537.
    return found != items.end() && found->first == id ? &found->second : nullptr;
}

void PlayerData::setQuestItem(QuestItem const* item)
{
    if (item != nullptr) {
        // An entry already present for the id is kept unchanged.
        m_playerInfo.m_Quests.m_mapItems.emplace(item->m_sId, *item);
    }
}

bool PlayerData::getQuestSuccessById(int id) const
{
    const auto& done = m_playerInfo.m_setCompletedQuests;
    // Ids outside the 16-bit range are never reported as completed.
    return id == static_cast<int16_t>(id) && done.count(static_cast<int16_t>(id)) != 0;
}

void PlayerData::setQuestSuccessById(int id)
{
    m_playerInfo.m_setCompletedQuests.insert(static_cast<int16_t>(id));
}

bool PlayerData::checkOpenReward(int id) const
{
    return m_playerInfo.m_setOpenServerRewardsTaken.count(static_cast<int8_t>(id)) != 0;
}

void PlayerData::setOpenReward(int id)
{
    m_playerInfo.m_setOpenServerRewardsTaken.insert(static_cast<int8_t>(id));
}

// ---- Badges

bool PlayerData::hasRedPointGrowQuests() const
{
    // A growth quest lights the badge when it is not completed, its progress reaches the row's
    // target, and its prerequisite holds: the named quest completed, or the player level reached.
    // Rows of any other kind never light it.
    for (const auto& entry : m_playerInfo.m_Quests.m_mapItems) {
        const QuestItem& item = entry.second;
        if (getQuestSuccessById(item.m_sId)) {
            continue;
        }
        const FIELD* row = GetQuestsCfg(entry.first);
        if (row == nullptr || item.m_sValue < row[kQuestTarget].iValue) {
            continue;
        }
        const int kind = row[kQuestKind].iValue;
        const int condition = row[kQuestCondition].iValue;
        if ((kind == kQuestAfterQuest && getQuestSuccessById(condition)) ||
            (kind == kQuestFromLevel && m_playerInfo.m_nLevel >= condition)) {
            return true;
        }
    }
    return false;
}

bool PlayerData::hasRedPointDailyQuests() const
{
    const int rows = tableRows(TABLE_DAILYQUESTS);
    const int now = Game::sharedGame()->GetServerTimeNow();
    for (int id = 1; id <= rows; ++id) {
        // The lookup has no const overload, so it is reached through a cast; it only reads.
        const DailyQuestItem* item = const_cast<PlayerData*>(this)->getDailyQuestItemById(id);
        // Only items in state 1 count.
        if (item == nullptr || item->m_sState != 1) {
            continue;
        }
        const FIELD* row = GetDailyQuestsCfg(id);
        if (row == nullptr || m_playerInfo.m_nLevel < row[kDailyQuestLevel].iValue) {
            continue;
        }
        if (textIs(row[kDailyQuestKind], kVipOnlyDailyQuest) && m_playerInfo.m_nVipLevel < 1) {
            continue;
        }
        const FIELD& hours = row[kDailyQuestHours];
        // Otherwise the hours cell is passed to the timespan check against server time.
        if (textIs(hours, kAllDay) || isTimeInTimespan(now, hours.pString)) {
            return true;
        }
    }
    return false;
}

bool PlayerData::hasRedPointOpenReward() const
{
    const int rows = tableRows(TABLE_OPENREWARD);
    for (int id = 1; id <= rows; ++id) {
        // Rewards 1 up to the reached progress count when not yet taken; rows beyond the progress
        // never do.
        if (id <= m_playerInfo.m_nOpenServerRewardProgress && !checkOpenReward(id)) {
            return true;
        }
    }
    return false;
}

bool PlayerData::hasRedPointSignInReward() const
{
    return m_playerInfo.m_nSignInDays < m_playerInfo.m_nSignInAvailableDays;
}

// ---- Free draws. Times are compared in 64 bits: a cool-down or a stored time far from now
// must not wrap.

int PlayerData::freeGoldDrawsUsedToday() const
{
    const DateTime today(Game::sharedGame()->GetServerTimeNow(), 0);
    // The date of the last free friend draw decides whether the stored count still applies.
    const DateTime lastDraw(m_playerInfo.m_nLastFreeFriendLotteryTime, 0);
    // The day's count holds only on the same calendar date, not on the same day of another
    // month.
    const bool sameDate = today.GetYear() == lastDraw.GetYear() &&
                          today.GetMonth() == lastDraw.GetMonth() &&
                          today.GetDay() == lastDraw.GetDay();
    // On a different date the count reads as 0.
    return sameDate ? m_playerInfo.m_nFreeFriendLotteryCount : 0;
}

bool PlayerData::canFreeLottoWithFriendValue() const
{
    const GameConfig* config = GameConfig::GetInstancePtr();
    const long long now = Game::sharedGame()->GetServerTimeNow();
    const long long last = m_playerInfo.m_nLastFreeFriendLotteryTime;
    // Both limits must hold. Example: a cool-down of 600 and a last draw at 1000 is still refused
    // at 1600 and allowed from 1601.
    return freeGoldDrawsUsedToday() < config->m_nMaxFreeGoldLotteryOneDay &&
           now - last > static_cast<long long>(config->m_nFreeGoldLotteryCdTime);
}

bool PlayerData::canFreeLottoWithGem() const
{
    const long long now = Game::sharedGame()->GetServerTimeNow();
    const long long last = m_playerInfo.m_nLastFreeGemLotteryTime;
    // Only the cool-down applies to the gem draw; there is no daily count.
    return now - last >
           static_cast<long long>(GameConfig::GetInstancePtr()->m_nFreeGemLotteryCdTime);
}
