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

#include "tests/support/content/Armature.h"
#include "tests/support/content/ContentFolder.h"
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

// The look of a stage, as its row names it: the map scene (column 4), a column of bands of 640
// points that scrolls down one band as the map opens and at every step, and the border
// armature around the field (its file column 5, its name column 6, with "enter" and "quit").
constexpr const char* kStageMapScene = "scene/stage_map.json";
constexpr const char* kStageBorderFile = "ui/anim_stage_border.ExportJson";
constexpr const char* kStageBorder = "anim_stage_border";
// The walls' colour and the field's floor, which the bands tile in two shades of this colour.
constexpr Colour kStageWallColour = {150, 96, 48, 255};
constexpr Colour kStageFloorColour = {62, 92, 70, 255};
// Columns 4 to 6 of a stage row.
Cells StageLook();
ArmatureFile StageBorderArmature();
// The scene, its band pictures and the border armature.
bool WriteStageLook(ContentFolder& folder);

// The guided battle's intro cartoon, "titles/ui_piantou_1.json": three pages (timelines
// "anim_01" to "anim_03") and the skip ("layer_skip").
bool WriteGuidedIntro(ContentFolder& folder);

// The bodies those rows name: "shapes/enemy.plist" (a box of 80 points) and the pickups' ring
// "heroshapetype/orange.plist" (a circle of radius 20).
void AddBallShapes(tablefixture::TableTree& tree);

}  // namespace contentkit

#endif
