#include "tests/support/content/BattleStage.h"

#include "tests/support/content/Shapes.h"

namespace contentkit {

Cells BattleHero(int id, int nature, const Cells& extra)
{
    Cells row = {{0, std::to_string(id)},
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
}

Cells StageEnemyRow(const StageEnemy& enemy)
{
    return Cells{{0, std::to_string(enemy.row)},
                 {1, std::to_string(enemy.stage)},
                 {2, std::to_string(enemy.step)},
                 {3, std::to_string(enemy.hero)},
                 {4, "1"},
                 {5, std::to_string(enemy.boss)},
                 {6, std::to_string(enemy.x)},
                 {7, std::to_string(enemy.y)},
                 {8, "1"},
                 {9, kEnemyShapePath},
                 {19, std::to_string(enemy.zone)}};
}

void AddBallShapes(tablefixture::TableTree& tree)
{
    tree.SetFile(kEnemyShapePath, ShapeFile::EnemyBody().Description());
    ShapeFixture ring;
    ring.radius = 20;
    tree.SetFile("heroshapetype/orange.plist",
                 ShapeFile{"", 32, {{"img", {0.5f, 0.5f}, {ring}}}}.Description());
}

}  // namespace contentkit
