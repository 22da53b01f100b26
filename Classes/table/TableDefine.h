#ifndef CLASSES_TABLE_TABLEDEFINE_H
#define CLASSES_TABLE_TABLEDEFINE_H

#include "base/DataTable.h"

// Table ids; no table has id 29.
enum TABLE_INDEX_DEFINE {
    TABLE_SKILLDATA = 0,
    TABLE_BASEBUILDINGS = 1,
    TABLE_BUILDINGLEVELCFG = 2,
    TABLE_ACHIEVEMENTS = 3,
    TABLE_PLAYERLEVELCONFIG = 4,
    TABLE_TREASURE = 5,
    TABLE_HERO = 6,
    TABLE_HEROLEVELCONFIG = 7,
    TABLE_COPYSCENE = 8,
    TABLE_COPYSCENEITEM = 9,
    TABLE_HEROPART = 10,
    TABLE_LOTTERY = 11,
    TABLE_FANE = 12,
    TABLE_ACTIVITY = 13,
    TABLE_SHOP = 14,
    TABLE_REWARDS = 15,
    TABLE_COPYSCENEENEMY = 16,
    TABLE_ADDITIONAITEM = 17,
    TABLE_ACTIVESKILLDATA = 18,
    TABLE_ADDITIONALDROP = 19,
    TABLE_SUPERITEMBAG = 20,
    TABLE_SUPERITEMLEVELCFG = 21,
    TABLE_SUPERSKILL = 22,
    TABLE_DECELERATIONBALL = 23,
    TABLE_SPECIALWALL = 24,
    TABLE_UNLOCKLEVEL = 25,
    TABLE_PLAYERLEVELUPREWARDS = 26,
    TABLE_LOGINREWARD = 27,
    TABLE_VIP = 28,
    TABLE_SYSTEMMAIL = 30,
    TABLE_PRICELADDER = 31,
    TABLE_DAILYQUESTS = 32,
    TABLE_QUESTS = 33,
    TABLE_TIMERSHOP = 34,
    TABLE_FJ_D = 35,
    TABLE_FJ_X = 36,
    TABLE_FJ_XM = 37,
    TABLE_DESTINYCELL = 38,
    TABLE_FATE = 39,
    TABLE_BABEL = 40,
    TABLE_BABELRESTRICT = 41,
    TABLE_AWAKE = 42,
    TABLE_OPENREWARD = 43,
    TABLE_SIGNINREWARD = 44,
    TABLE_DICT = 45,
    TABLE_STORY = 46,
    TABLE_BEGINNERGUIDE = 47,
    TABLE_NOTICE = 48,
    TABLE_RANDOMNAME = 49,
    TABLE_TIPS = 50,
    TABLE_WORDSHIELD = 51,
    TABLE_STRONG = 52,
    TABLE_NUM = 53,
};

// One table file of the catalogue; paths are looked up through the engine's search paths. The
// game reads columns 0 to minColumns - 1 of every row, so a file with fewer columns is refused.
struct TABLE_PATH_DEFINE {
    int id;
    const char* path;
    int minColumns;
};

const int TABLE_FILE_COUNT = 52;
// The catalogue in load order: the plain "table/" files first, then the enciphered "public/" ones.
extern const TABLE_PATH_DEFINE s_allTablePath[TABLE_FILE_COUNT];

// Loads every table of the catalogue into the table registry. A table that fails to load is
// logged by its file name and leaves the others loading; 1 when every table loaded, else 0.
int gLoadAllTables();
// The path of the first table file the content lacks; null when every one is there.
const char* gFirstMissingTableFile();
// Destroys every table; rows handed out before become invalid.
void gUnloadAllTables();

// The row viewed through its record; null for a missing row.
template <typename Record>
const Record* RowAs(const FIELD* row)
{
    return reinterpret_cast<const Record*>(row);
}

// Row records: member i is column i of its table. Columns whose meaning and type the program does
// not fix are raw cells (FIELD), typed by the table file's header.

struct _DBC_T_HERO {
    TableInt nId;
    TableText szName;
    TableText szDescription;
    TableText szAssetName;  // animation and images, loaded from the folder "role/"
    TableText szImage;
    TableText szHeadImage;
    FIELD col6;
    FIELD col7;
    TableInt col8;
    TableInt nGrowthCap;
    FIELD col10;
    TableInt nStarRank;  // also the hero-level table column with this hero's experience
    TableInt col12;
    TableInt nNature;
    TableInt col14;
    FIELD col15;
    FIELD col16;
    TableInt col17;
    TableInt nMaxLevel;
    FIELD col19;
    FIELD col20;
    FIELD col21;
    FIELD col22;
    TableInt col23;
    TableFloat col24;
    TableInt col25;
    TableFloat col26;
    TableFloat col27;
    TableFloat col28;
    FIELD col29;
    FIELD col30;
    FIELD col31;
    TableInt col32;
    FIELD col33;
    FIELD col34;
    FIELD col35;
    FIELD col36;
    FIELD col37;
    TableInt nCommonSkillKind;
    TableInt nFriendSkillId;
    TableInt col40;
    TableInt col41;
    TableInt col42;
    TableInt col43;
    TableInt col44;
    TableText szSound;
    TableInt nSkill1Id;
    FIELD col47;
    FIELD col48;
    FIELD col49;
    FIELD col50;
    TableInt nSkill2Id;
    FIELD col52;
    FIELD col53;
    FIELD col54;
    FIELD col55;
    TableInt nSkill3Id;
    FIELD col57;
    FIELD col58;
    FIELD col59;
    FIELD col60;
    TableInt nSkill4Id;
    FIELD col62;
    FIELD col63;
    FIELD col64;
    FIELD col65;
    TableInt nSkill5Id;
    FIELD col67;
    FIELD col68;
    FIELD col69;
    FIELD col70;
    TableInt nSkill6Id;
    FIELD col72;
    FIELD col73;
    FIELD col74;
    FIELD col75;
    FIELD col76;
    TableInt nMaterialBonus1;
    TableInt nMaterialBonus2;
    TableInt nExperienceWorth;
    FIELD col80;
    TableInt col81;
    FIELD col82;
    TableInt col83;
    TableInt col84;
    TableInt col85;
    TableInt col86;
    TableInt col87;
    FIELD col88;
    FIELD col89;
    FIELD col90;
    FIELD col91;
    FIELD col92;
    FIELD col93;
    FIELD col94;
    FIELD col95;
    FIELD col96;
    FIELD col97;
    TableInt nHandbookNo;
    TableText szSound2;
    TableText szDestinyChains;  // destiny chain ids separated by ",", "-1" for none
    TableInt nAwakeningGroup;
};

struct _DBC_T_TREASURE {
    TableInt nId;
    TableText szName;
    TableInt nQuality;
    TableText szImage;
    TableText szDescription;
    FIELD col5;
    TableInt col6;
    FIELD col7;
    TableInt col8;
    TableInt nTreasureId;
    TableInt col10;
    FIELD col11;
    FIELD col12;
    FIELD col13;
    FIELD col14;
    TableInt col15;
};

struct _DBC_T_HEROPART {
    TableInt nId;
    TableText szName;
    FIELD col2;
    TableText szDescription;
    TableInt nHeroId;
    TableInt col5;
    TableInt col6;
};

struct _DBC_T_ACTIVITY {
    TableInt nId;
    TableText col1;
    TableText col2;
    TableText col3;
    TableText szWeekdays;   // weekday numbers separated by ",", 0 Sunday; empty when not weekly
    TableText szDates;      // month/day dates separated by ","; empty when not by date
    TableText szStartTime;  // hh:mm
    TableInt nDurationMinutes;
    TableInt col8;
    TableText szName;
    TableText szDescription;
};

struct _DBC_T_QUESTS {
    TableInt nId;
    FIELD col1;
    FIELD col2;
    FIELD col3;
    TableInt col4;
    TableInt col5;
    FIELD col6;
    FIELD col7;
    TableInt col8;
    TableInt col9;
    TableInt col10;
    TableInt col11;
    TableInt col12;
    TableInt col13;
    TableInt col14;
    FIELD col15;
    TableText col16;
};

struct _DBC_T_REWARDS {
    TableInt nId;
};

struct _DBC_T_ACHIEVEMENTS {
    TableInt nId;
};

struct _DBC_T_BASEBUILDING {
    TableInt nId;
};

struct _DBC_T_BUILDINGLEVELCFG {
    TableInt nId;
    TableInt col1;
    FIELD col2;
    FIELD col3;
    FIELD col4;
    TableInt col5;
    TableInt col6;
    TableInt col7;
    TableInt col8;
    TableInt col9;
    FIELD col10;
    FIELD col11;
    FIELD col12;
    TableInt col13;
    TableInt col14;
    TableInt col15;
    TableInt col16;
    TableInt col17;
    TableInt col18;
};

struct _DBC_T_COPY_SCENE_ENEMY_DATA {
    TableInt nId;
    TableInt nStageId;
    FIELD col2;
    FIELD col3;
    FIELD col4;
    FIELD col5;
    FIELD col6;
    FIELD col7;
    FIELD col8;
    FIELD col9;
    TableFloat col10;
    TableInt col11;
    FIELD col12;
    FIELD col13;
    FIELD col14;
    FIELD col15;
    TableInt col16;
    FIELD col17;
    TableInt nHeroPartId;
};

struct _DBC_T_STORY_DATA_ {
    TableInt nId;
    TableInt col1;
    TableInt col2;
    TableInt col3;
};

struct _DBC_T_SUPERITEM_LEVEL_CFG {
    TableInt nId;
    TableInt col1;
    FIELD col2;
    FIELD col3;
    FIELD col4;
    FIELD col5;
    FIELD col6;
    TableInt col7;
};

// A suggestion of the grow-stronger guide.
struct _DBC_T_STRONG {
    TableInt nId;
    TableInt nGroup;  // the guide's list it shows in
    FIELD col2;
    TableText szText;
    TableText szIcon;  // a file path
    TableInt nStars;
    TableText szCode;  // the feature it leads to
};

struct _DBC_T_DESTINY_CHAIN {
    TableInt nId;
    FIELD col1;
    TableText szHeroIds;  // integers separated by ","
    TableFloat col3;
    TableFloat col4;
    TableFloat col5;
};

// Member i must lie at cell i: a record spans exactly the columns up to its last member.
#define TABLE_RECORD_SPANS(Record, columns) \
    static_assert(sizeof(Record) == (columns) * sizeof(FIELD), #Record " must span its columns")
TABLE_RECORD_SPANS(_DBC_T_HERO, 102);
TABLE_RECORD_SPANS(_DBC_T_TREASURE, 16);
TABLE_RECORD_SPANS(_DBC_T_HEROPART, 7);
TABLE_RECORD_SPANS(_DBC_T_ACTIVITY, 11);
TABLE_RECORD_SPANS(_DBC_T_QUESTS, 17);
TABLE_RECORD_SPANS(_DBC_T_REWARDS, 1);
TABLE_RECORD_SPANS(_DBC_T_ACHIEVEMENTS, 1);
TABLE_RECORD_SPANS(_DBC_T_BASEBUILDING, 1);
TABLE_RECORD_SPANS(_DBC_T_BUILDINGLEVELCFG, 19);
TABLE_RECORD_SPANS(_DBC_T_COPY_SCENE_ENEMY_DATA, 19);
TABLE_RECORD_SPANS(_DBC_T_STORY_DATA_, 4);
TABLE_RECORD_SPANS(_DBC_T_SUPERITEM_LEVEL_CFG, 8);
TABLE_RECORD_SPANS(_DBC_T_STRONG, 7);
TABLE_RECORD_SPANS(_DBC_T_DESTINY_CHAIN, 6);
#undef TABLE_RECORD_SPANS

#endif
