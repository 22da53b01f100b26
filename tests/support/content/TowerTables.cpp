/*
 * Fills a table tree with the demo tower's rows, all read from the demotower data. The floors
 * table is cleared and gets one row per floor. The restraint table is replaced by a four-column
 * file at its old path and gets rows numbered from 1. The tower's unlock row and its dictionary
 * texts are then added on top of whatever those tables already hold.
 */
#include "tests/support/content/TowerTables.h"

#include <string>

#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "tests/peer/DemoTower.h"

namespace contentkit {

namespace {

const int kRestraintColumns = 4;
const int kTowerUnlockLevel = 5;

// The kinds, ids and counts of a reward list, as three columns from `first`.
void PutRewards(std::map<int, std::string>& cells, int first, const demotower::Reward* rewards,
                int count)
{
    // Only the first `count` entries are filled and joined. The callers pass two or one, which fit
    // these arrays.
    int kinds[2] = {}, ids[2] = {}, amounts[2] = {};
    for (int i = 0; i < count; ++i) {
        kinds[i] = rewards[i].kind;
        ids[i] = rewards[i].id;
        amounts[i] = rewards[i].count;
    }
    cells[first] = demotower::Joined(kinds, count);
    cells[first + 1] = demotower::Joined(ids, count);
    cells[first + 2] = demotower::Joined(amounts, count);
}

}  // namespace

void AddTowerRows(tablefixture::TableTree& tree)
{
    // ClearRows returns the table itself, so the rows below replace any earlier floors rather than
    // adding to them.
    tablefixture::TableFile& floors = tree.Table(TABLE_BABEL).ClearRows();
    for (const demotower::Floor& floor : demotower::kFloors) {
        // Columns 4–6 take the drops, 9–11 the daily rewards and 12–14 the floor reward, all
        // written by PutRewards below. Columns 0–3, 7, 8 and 15 are set here.
        std::map<int, std::string> cells = {{0, std::to_string(floor.level)},
                                            {1, std::to_string(floor.restraintGroup)},
                                            {2, demotower::Joined(floor.enemies, 4)},
                                            {3, demotower::Joined(floor.scores, 4)},
                                            {7, "0%0"},
                                            {8, floor.map},
                                            {15, std::to_string(floor.levelNeeded)}};
        PutRewards(cells, 4, floor.drops, 2);
        PutRewards(cells, 9, floor.daily, 2);
        PutRewards(cells, 12, &floor.floorReward, 1);
        floors.Row(cells);
    }
    // The restraint table is swapped for a new four-column file at the same path, so the rows
    // below are its only content.
    tree.SetTable(TABLE_BABELRESTRICT,
                  tablefixture::TableFile(tree.Table(TABLE_BABELRESTRICT).Path(),
                                          tablefixture::Columns{kRestraintColumns, {}}.Words()));
    // Ids run from 1 in the order of kRestraintRows. Each row's three values go to columns 1–3.
    int id = 1;
    for (const auto& row : demotower::kRestraintRows) {
        tree.Table(TABLE_BABELRESTRICT)
            .Row({{0, std::to_string(id++)},
                  {1, std::to_string(row[0])},
                  {2, std::to_string(row[1])},
                  {3, std::to_string(row[2])}});
    }
    // Keyed by UNLOCK_BABEL, this row opens the tower at level 5, kTowerUnlockLevel.
    tree.Table(TABLE_UNLOCKLEVEL)
        .Row({{0, std::to_string(UNLOCK_BABEL)},
              {1, std::to_string(kTowerUnlockLevel)},
              {2, "通天塔"},
              {3, "ui_all/ui_lock_2.png"}});
    for (const demotower::Text& text : demotower::kTexts) {
        tree.Table(TABLE_DICT).Text(text.key, text.text);
    }
}

}  // namespace contentkit
