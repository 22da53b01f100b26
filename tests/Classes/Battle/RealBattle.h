/*
 * Sets up a battle test fixture on generated tables. Customise fills the hero, skill, stage,
 * enemy, zone, wall and item tables, plus the shape, particle and picture files they point to,
 * then passes the same tree to CustomiseMore so subclasses can add rows. Prepare marks the battle
 * for the real setup, copies addHP into the static BattleScene::m_nAddHP and stores a personal
 * base whose active team holds the ids in team, so a test must change team or addHP before Prepare
 * runs. TearDown puts the static back to zero so a raised value does not reach the next test.
 */
#ifndef TESTS_CLASSES_BATTLE_REALBATTLE_H
#define TESTS_CLASSES_BATTLE_REALBATTLE_H

// A battle with its own team and enemy setup on generated tables: a team of three heroes in the
// player's base, a stage whose first step holds two enemies (rows 57 and 12, the second with a
// slowing zone), the skills, pickups, zones and walls those rows name, and their shape files.

#include <string>
#include <vector>

#include "Classes/Battle/CorpsBall.h"
#include "Classes/Battle/EnemyBall.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "tests/Classes/Battle/BattleHarness.h"
#include "tests/support/content/Canvas.h"
#include "tests/support/content/Particles.h"
#include "tests/support/content/Shapes.h"

namespace battletest {

class RealBattleTest : public BattleHarness {
protected:
    // Second stage id, used only by enemy row 70 and its own COPYSCENEITEM row; the first step's
    // enemies 57 and 12 go to kStage from the harness.
    static constexpr int kLongStage = 10102;

    void Customise(tablefixture::TableTree& tree) override
    {
        using Row = std::map<int, std::string>;
        // Builds a hero row from shared defaults, and each cell in extra overwrites or adds one
        // column: hero(3001, 3, {{23, "500"}}) ends with column 23 at 500 instead of 1000, and
        // column 13 at 3.
        auto hero = [](int id, int nature, Row extra) {
            Row row = {{0, std::to_string(id)},
                       {1, "hero"},
                       {13, std::to_string(nature)},
                       {19, "1"},
                       {21, "40"},
                       {23, "1000"},
                       {24, "10"},
                       {25, "100"},
                       {26, "5"},
                       {27, "40"},
                       {28, "1"},
                       {31, "0"},
                       {101, "3"}};
            for (const auto& cell : extra) {
                row[cell.first] = cell.second;
            }
            return row;
        };
        // Rows 2001 to 2003 are the ids in team; 3001 and 3002 are the units the enemy rows place,
        // and 3001 carries 501, the id of the only TABLE_SKILLDATA row.
        tree.Table(TABLE_HERO)
            .Row(hero(2001, 1, {{38, "1"}}))
            .Row(hero(2002, 2, {{17, "19"}}))
            .Row(hero(2003, 3, {}))
            .Row(hero(3001, 3,
                      {{7, "100"},
                       {22, "0"},
                       {23, "500"},
                       {24, "0"},
                       {46, "501"},
                       {48, "60"},
                       {49, "10"},
                       {50, "-20"}}))
            .Row(hero(3002, 1, {{7, "100"}, {22, "100"}, {23, "500"}, {24, "0"}}))
            .Row(hero(90000005, 2, {{7, "100"}, {23, "500"}, {24, "0"}}));
        tree.Table(TABLE_SKILLDATA).Row({{0, "501"}, {21, "2"}});
        // Ids 501, 601 and 602 match the skill slots heroRecord fills, so each team hero finds all
        // three of its skills.
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row({{0, "601"},
                  {12, "3"},
                  {13, "5"},
                  {14, "1.5"},
                  {15, "10"},
                  {16, "0.5"},
                  {17, "20"},
                  {18, "2.5"},
                  {19, "1"},
                  {20, "3"},
                  {21, "7"},
                  {22, "8"},
                  {23, "9"},
                  {24, "2"},
                  {25, "4"}})
            .Row({{0, "602"}, {12, "6"}, {17, "10"}, {18, "0"}});
        tree.Table(TABLE_COPYSCENEITEM).Row({{0, std::to_string(kLongStage)}, {17, "3"}});
        // The arguments run in a different order from the columns: boss lands in column 5, before
        // x and y in 6 and 7, and zone goes to 19. So enemy(12, kStage, 0, 3001, 200, 700, 0, 1)
        // writes 3001 to column 3 and 1 to column 19.
        auto enemy = [](int row, int stage, int step, int unit, int x, int y, int boss, int zone) {
            return Row{{0, std::to_string(row)},
                       {1, std::to_string(stage)},
                       {2, std::to_string(step)},
                       {3, std::to_string(unit)},
                       {4, "1"},
                       {5, std::to_string(boss)},
                       {6, std::to_string(x)},
                       {7, std::to_string(y)},
                       {8, "1"},
                       {9, contentkit::kEnemyShapePath},
                       {19, std::to_string(zone)}};
        };
        tree.Table(TABLE_COPYSCENEENEMY)
            .Row(enemy(57, kStage, 0, 3002, 450, 700, 0, 0))
            .Row(enemy(12, kStage, 0, 3001, 200, 700, 0, 1))
            .Row(enemy(70, kLongStage, 0, 3001, 320, 700, 2, 1));
        tree.Table(TABLE_DECELERATIONBALL)
            .Row({{0, "100"}, {3, "135"}, {4, "zone.png"}, {5, "0.5"}});
        tree.Table(TABLE_SPECIALWALL)
            .Row({{0, "1"}, {3, "effects/wall.plist"}, {6, "0"}, {7, "25"}, {8, "1"}})
            .Row({{0, "2"}, {3, "effects/wall.plist"}, {6, "1"}, {7, "40"}, {8, "3"}});
        // Both wall rows name this particle file, so its description and the texture it refers to
        // are written side by side.
        const contentkit::ParticleEffect wallSparks{"effects/wall.plist"};
        tree.SetFile(wallSparks.path, wallSparks.Description());
        tree.SetFile(wallSparks.TexturePath(), contentkit::ParticlePicture().Png());
        tree.Table(TABLE_ADDITIONAITEM)
            .Row({{0, "701"}, {5, "0"}, {6, "0"}})
            .Row({{0, "702"}, {5, "703"}, {6, "2"}})
            .Row({{0, "703"}});
        // All three enemy rows point at kEnemyShapePath, so this one body shape serves them all.
        tree.SetFile(contentkit::kEnemyShapePath, contentkit::ShapeFile::EnemyBody().Description());
        contentkit::ShapeFixture ring;
        ring.radius = 20;
        tree.SetFile("heroshapetype/orange.plist",
                     contentkit::ShapeFile{"", 32, {{"img", {0.5f, 0.5f}, {ring}}}}.Description());
        tree.SetFile("zone.png",
                     contentkit::Canvas::Flat(64, 64, contentkit::Colour{0, 200, 0, 255}).Png());
        tree.Config().Set("physics", "linedamping", "1.2").Set("physics", "speedrate", "0.5");
        // Runs last, so subclass rows are added after everything above.
        CustomiseMore(tree);
    }
    virtual void CustomiseMore(tablefixture::TableTree& /*tree*/) {}

    void Prepare(TestBattle& battle) override
    {
        battle.realSetup = true;
        // The value is static, so it outlives the battle; TearDown resets it.
        BattleScene::m_nAddHP = addHP;
        PersonalBaseInfo info;
        info.m_nActiveTeam = 0;
        // Slot i gets guid HeroGuid(1, 100 + i), so the default team maps slots 0, 1 and 2 to
        // 2001, 2002 and 2003 under serials 100, 101 and 102, all at level 2.
        for (size_t i = 0; i < team.size(); ++i) {
            const HeroDynamicData record = heroRecord(team[i], 2, static_cast<int>(i));
            info.m_mapHeroes[record.m_Guid] = record;
            info.m_mapTeamSlots[static_cast<int>(i)] = record.m_Guid;
        }
        game->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
    }

    void TearDown() override
    {
        BattleScene::m_nAddHP = 0;
        BattleHarness::TearDown();
    }

    // A hero of the team: one friend skill, two active skills.
    static HeroDynamicData heroRecord(int heroId, int level, int serial)
    {
        HeroDynamicData record;
        // The serial keeps guids distinct per slot; equal guids would collapse two heroes into one
        // m_mapHeroes entry.
        record.m_Guid = HeroGuid(1, 100 + serial);
        record.m_nHeroId = heroId;
        record.m_nLevel = level;
        record.m_nHpBonus = 5;
        record.m_fSpeedBonus = 10;
        record.m_anSkillId[0] = 501;
        record.m_aucSkillLevel[0] = 1;
        record.m_anSkillId[3] = 601;
        record.m_aucSkillLevel[3] = 2;
        record.m_anSkillId[4] = 602;
        record.m_aucSkillLevel[4] = 1;
        return record;
    }

    // Frames until the team and the first step's enemies stand on the field.
    void untilEnemiesStand() { runUntil(BATTLE_STATE_OPEN_MAP_BORDER); }

    // Team heroes sit under tags 20 + slot; dynamic_cast gives null when no child has the tag or
    // the child is no CorpsBall.
    CorpsBall* hero(int slot) { return dynamic_cast<CorpsBall*>(battle->getChildByTag(20 + slot)); }
    EnemyBall* enemy(int index)
    {
        // Enemies are found from tag 30 on, with the same null rule as hero.
        return dynamic_cast<EnemyBall*>(battle->getChildByTag(30 + index));
    }

    // Read by Prepare; a test that wants another team assigns it before the battle is prepared.
    std::vector<int> team = {2001, 2002, 2003};
    int addHP = 0;
};

}  // namespace battletest

#endif
