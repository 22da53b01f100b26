/*
 * Shared gtest fixture for the rule tests. SetUp sets the GameConfig singleton's speed and score
 * weights to 1.0, and tests then add rows to an in-memory table tree. Load writes that tree to a
 * folder and runs the game's table loader, and TearDown unloads every table and clears the hero
 * level-experience array. MakeHero and LocalTime build zeroed heroes and epoch seconds for the
 * tests' expectations.
 */
#ifndef TESTS_PUBLIC_RULES_RULESFIXTURE_H
#define TESTS_PUBLIC_RULES_RULESFIXTURE_H

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "Classes/table/TableDefine.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "tests/support/tables/TableTree.h"
#include "tests/support/tables/TreeFolder.h"

namespace rulestest {

typedef std::map<int, std::string> Cells;

// A small table tree loaded through the game's loader, with every score weight at 1.0.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The config is one shared instance, so weights a test changes would carry into the next
        // test without this reset.
        GameConfig& config = *GameConfig::GetInstancePtr();
        config.m_fSpeedRate = 1.0f;
        config.m_fScoreHpRate = 1.0f;
        config.m_fScoreAtkRate = 1.0f;
        config.m_fScoreSpeedRate = 1.0f;
        config.m_fScoreFriendSkillRate = 1.0f;
        config.m_fScoreActiveSkillRate = 1.0f;
        config.m_fScoreMyslHpRate = 1.0f;
        config.m_fScoreMyslAtkRate = 1.0f;
        config.m_fScoreMyslSpeedRate = 1.0f;
        config.m_fScoreSuperSkill1Rate = 1.0f;
        config.m_fScoreSuperSkill2Rate = 1.0f;
        config.m_fScoreSuperSkill3Rate = 1.0f;
    }
    void TearDown() override
    {
        gUnloadAllTables();
        g_arrHeroLvExp.clear();
    }

    // Writes the tree and loads it as the game does at start-up.
    void Load()
    {
        // Rows must be added before this call, because the loader reads only what Write put in the
        // folder.
        m_folder.Write(m_tree);
        gLoadAllTables();
    }

    tablefixture::TableFile& Table(int id) { return m_tree.Table(id); }

    // A hero row: base values and growth per level, with "-1" destiny chains unless given.
    void AddHero(int id, Cells cells)
    {
        // Column 0 is always replaced by the id, while emplace keeps a caller-given column 100, so
        // {100, "5"} stays "5".
        cells[0] = std::to_string(id);
        cells.emplace(100, "-1");
        Table(TABLE_HERO).Row(cells);
    }

    tablefixture::TableTree m_tree = tablefixture::TableTree::Standard();
    tablefixture::TreeFolder m_folder;
};

inline HeroDynamicData MakeHero(int serial, int heroId, int level)
{
    HeroDynamicData hero;
    // Only the serial varies between heroes, which keeps their guids distinct within one base.
    hero.m_Guid = HeroGuid(1, serial);
    hero.m_nHeroId = heroId;
    hero.m_nLevel = level;
    hero.m_nExp = 0;
    hero.m_nGrowth = 0;
    hero.m_nHpBonus = 0;
    hero.m_nAttackBonus = 0;
    hero.m_fSpeedBonus = 0.0f;
    hero.m_nAwakeLevel = 0;
    for (int slot = 0; slot < HeroDynamicData::SKILL_SLOTS; ++slot) {
        hero.m_anSkillId[slot] = 0;
        hero.m_aucSkillLevel[slot] = 0;
    }
    return hero;
}

// Seconds of a local date and time.
inline int LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm fields = {};
    // tm counts years from 1900 and months from 0, so 2020-03-05 becomes tm_year 120 and tm_mon 2,
    // and tm_isdst 0 makes mktime read it as standard time.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = 0;
    return static_cast<int>(std::mktime(&fields));
}

}  // namespace rulestest

#endif
