#ifndef TESTS_SUPPORT_CONTENT_BATTLESTAGE_H
#define TESTS_SUPPORT_CONTENT_BATTLESTAGE_H

// What a stage battle plays on, added to a table tree: hero table rows with what the battle
// reads of a ball (hit points, radius, density, attack, speed, quality), the rows that place a
// stage's enemies, and the shape files their bodies are made from.
//
//     tree.Table(TABLE_HERO).Row(contentkit::BattleHero(2001, 1));
//     tree.Table(TABLE_COPYSCENEENEMY).Row(contentkit::StageEnemyRow({57, 10101, 0, 2001, 450,
//     700})); contentkit::AddBallShapes(tree);

#include <map>
#include <string>

#include "tests/support/tables/TableTree.h"

namespace contentkit {

typedef std::map<int, std::string> Cells;

// A hero table row for a ball of either side: 1000 hit points and 10 more a level, a radius of
// 40 points, density 1, attack 100 and 5 a level, speed 40 and 1 a level, quality 3, of the given
// nature (1 to 5). The extra cells replace or add to these.
Cells BattleHero(int id, int nature, const Cells& extra = {});

// One enemy of a stage, as its row of the enemy table places it.
struct StageEnemy {
    int row;
    int stage;
    int step;  // counted from 0
    int hero;  // its row of the hero table
    int x;     // design points
    int y;
    int boss = 0;  // 1 elite, 2 the stage's boss
    int zone = 0;  // above 0: it carries a slowing zone
};

// At level 1 and its natural size, with the body of "shapes/enemy.plist".
Cells StageEnemyRow(const StageEnemy& enemy);

// The bodies those rows name: "shapes/enemy.plist" (a box of 80 points) and the pickups' ring
// "heroshapetype/orange.plist" (a circle of radius 20).
void AddBallShapes(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
