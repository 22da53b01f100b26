/*
 * Lists each table file with its id and the fewest columns the game reads from it, loads them all
 * into CTableSystem, and then builds the configuration indexes from whatever loaded. Files outside
 * a "table/" folder are deciphered before parsing. One failed table does not stop the others:
 * gLoadAllTables tries every entry and reports a failure as 0. gFirstMissingTableFile names the
 * first listed file that is absent on disk, and gUnloadAllTables destroys the table system.
 */
#include "Classes/table/TableDefine.h"

#include <climits>
#include <cstring>
#include <memory>

#include "Public/BuildingConfig.h"
#include "Public/DataConfigs.h"
#include "Public/PublicFunc.h"
#include "Public/TableFunc.h"
#include "base/TableSystem.h"
#include "base/Utility.h"
#include "engine/platform/CCFileUtils.h"

// Each entry holds the id, the path resolved through the file search paths, and the minimum column
// count. The array order is both the load order and the order in which missing files are looked
// for.
const TABLE_PATH_DEFINE s_allTablePath[TABLE_FILE_COUNT] = {
    {TABLE_DICT, "table/t_Dict.txt", 3},
    {TABLE_STORY, "table/t_Story.txt", 4},
    {TABLE_BEGINNERGUIDE, "table/t_BeginnerGuide.txt", 11},
    {TABLE_NOTICE, "table/t_Notice.txt", 5},
    {TABLE_RANDOMNAME, "table/t_RandomName.txt", 1},
    {TABLE_TIPS, "table/t_Tips.txt", 2},
    {TABLE_WORDSHIELD, "table/t_WordShield.txt", 2},
    {TABLE_STRONG, "table/t_Strong.txt", 7},
    {TABLE_SKILLDATA, "public/t_SkillData.txt", 47},
    {TABLE_BASEBUILDINGS, "public/t_BaseBuildings.txt", 1},
    {TABLE_BUILDINGLEVELCFG, "public/t_BuildingLevelCfg.txt", 19},
    {TABLE_ACHIEVEMENTS, "public/t_Achievements.txt", 1},
    {TABLE_PLAYERLEVELCONFIG, "public/t_PlayerLevelConfig.txt", 12},
    {TABLE_TREASURE, "public/t_Treasure.txt", 16},
    {TABLE_HERO, "public/t_Hero.txt", 102},
    {TABLE_HEROLEVELCONFIG, "public/t_HeroLevelConfig.txt", 16},
    {TABLE_COPYSCENE, "public/t_Copyscene.txt", 6},
    {TABLE_COPYSCENEITEM, "public/t_CopysceneItem.txt", 23},
    {TABLE_HEROPART, "public/t_HeroPart.txt", 8},
    {TABLE_LOTTERY, "public/t_Lottery.txt", 1},
    {TABLE_FANE, "public/t_Fane.txt", 1},
    {TABLE_ACTIVITY, "public/t_Activity.txt", 11},
    {TABLE_SHOP, "public/t_Shop.txt", 1},
    {TABLE_REWARDS, "public/t_Rewards.txt", 1},
    {TABLE_COPYSCENEENEMY, "public/t_CopySceneEnemy.txt", 20},
    {TABLE_ADDITIONAITEM, "public/t_AdditionaItem.txt", 16},
    {TABLE_ACTIVESKILLDATA, "public/t_ActiveSkillData.txt", 31},
    {TABLE_ADDITIONALDROP, "public/t_AdditionalDrop.txt", 31},
    {TABLE_SUPERITEMBAG, "public/t_SuperItemBag.txt", 6},
    {TABLE_SUPERITEMLEVELCFG, "public/t_SuperItemLevelCfg.txt", 14},
    {TABLE_SUPERSKILL, "public/t_SuperSkill.txt", 9},
    {TABLE_DECELERATIONBALL, "public/t_DecelerationBall.txt", 6},
    {TABLE_SPECIALWALL, "public/t_SpecialWall.txt", 9},
    {TABLE_UNLOCKLEVEL, "public/t_UnlockLevel.txt", 3},
    {TABLE_PLAYERLEVELUPREWARDS, "public/t_PlayerLevelUpRewards.txt", 1},
    {TABLE_LOGINREWARD, "public/t_LoginReward.txt", 2},
    {TABLE_VIP, "public/t_VIP.txt", 11},
    {TABLE_SYSTEMMAIL, "public/t_SystemMail.txt", 5},
    {TABLE_PRICELADDER, "public/PriceLadder.txt", 8},
    {TABLE_DAILYQUESTS, "public/t_DailyQuests.txt", 17},
    {TABLE_QUESTS, "public/t_Quests.txt", 17},
    {TABLE_TIMERSHOP, "public/t_TimerShop.txt", 7},
    {TABLE_FJ_D, "public/t_Fj_d.txt", 1},
    {TABLE_FJ_X, "public/t_Fj_x.txt", 1},
    {TABLE_FJ_XM, "public/t_Fj_xm.txt", 1},
    {TABLE_DESTINYCELL, "public/t_DestinyCell.txt", 4},
    {TABLE_FATE, "public/t_Fate.txt", 6},
    {TABLE_BABEL, "public/t_Babel.txt", 16},
    {TABLE_BABELRESTRICT, "public/t_BabelRestrict.txt", 1},
    {TABLE_AWAKE, "public/t_Awake.txt", 8},
    {TABLE_OPENREWARD, "public/t_OpenReward.txt", 13},
    {TABLE_SIGNINREWARD, "public/t_SignInReward.txt", 13},
};

namespace {

bool isEnciphered(const char* path)
{
    // Any path containing "table/" is read as plain text. "table/t_Dict.txt" stays plain, while
    // "public/t_Hero.txt" is deciphered.
    return std::strstr(path, "table/") == nullptr;
}

// Reads, deciphers and registers one table file; false, with a log line naming the file, when
// the table cannot be used. A table with too few columns is dropped, so that no reader reaches
// past its rows.
bool loadTable(CTableSystem& tables, const TABLE_PATH_DEFINE& entry)
{
    unsigned long length = 0;
    // The buffer is freed with delete[] when data goes out of scope, on every return path below.
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(entry.path, "rb", &length));
    // Lengths above INT_MAX are refused because LoadTableFromMemory takes an int, so the cast
    // below cannot overflow.
    if (!data || length == 0 || length > static_cast<unsigned long>(INT_MAX)) {
        SDK_Log("table %s cannot be read", entry.path);
        return false;
    }
    if (isEnciphered(entry.path)) {
        // Deciphered in place in the same buffer, with the length passed unchanged.
        decipherDataFile(data.get(), length);
    }
    if (!tables.LoadTableFromMemory(entry.id, entry.path, reinterpret_cast<char*>(data.get()),
                                    static_cast<int>(length))) {
        SDK_Log("table %s is malformed", entry.path);
        return false;
    }
    const int columns = tables.GetTableById(entry.id)->GetFieldsNum();
    if (columns < entry.minColumns) {
        SDK_Log("table %s has %d columns; the game reads %d", entry.path, columns,
                entry.minColumns);
        // A short table is unloaded, so readers find it missing instead of finding rows with fewer
        // fields. A t_Hero.txt with 100 columns, against 102 required, is dropped this way.
        tables.UnloadTable(entry.id);
        return false;
    }
    return true;
}

}  // namespace

// The configuration readers index rows of the loaded tables; each tolerates missing tables.
static void buildDerivedIndexes()
{
    // Runs after the loop even when some tables failed, so these readers index only the tables
    // that loaded.
    BuildingConfig::getSingleton()->init();
    AchievementsConfig::getSingleton()->init();
    RewardsConfig::getSingleton()->init();
    CopySceneEnemiesConfig::getSingleton()->init();
    StoryConfig::getSingleton()->init();
    gInitHeroLvExp();
}

int gLoadAllTables()
{
    CTableSystem& tables = *CTableSystem::GetInstancePtr();
    tables.Initial(TABLE_NUM, 0);
    bool allLoaded = true;
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        // loadTable comes first in the && so it still runs for every entry after a failure. With
        // the operands swapped, short-circuiting would skip every remaining table.
        allLoaded = loadTable(tables, entry) && allLoaded;
    }
    buildDerivedIndexes();
    // Returns 1 only when every listed table loaded and had enough columns.
    return allLoaded ? 1 : 0;
}

const char* gFirstMissingTableFile()
{
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
        // Checks existence only, not whether the file parses or has enough columns. Returns
        // nullptr when every listed file is present.
        if (!files->isFileExist(files->fullPathForFilename(entry.path))) {
            return entry.path;
        }
    }
    return nullptr;
}

void gUnloadAllTables()
{
    CTableSystem::GetInstancePtr()->Destroy();
}
