/*
 * Builds what a stage battle test reads: table rows for heroes and stage enemies, the shape files
 * their bodies use, the map scene with its band pictures, and the border armature. BattleHero and
 * StageEnemyRow return column-to-text maps that callers add to a table tree, and AddBallShapes
 * registers shape descriptions in that tree. WriteStageLook draws two floor bands, writes a scene
 * that tiles them and writes the armature from StageBorderArmature. It attempts every write even
 * after a failure and reports whether all of them succeeded.
 */
#include "tests/support/content/BattleStage.h"

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/Manifests.h"
#include "tests/support/content/Scene.h"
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
    // An extra cell replaces the default in its column or adds a new column.
    for (const auto& cell : extra) {
        row[cell.first] = cell.second;
    }
    return row;
}

Cells StageEnemyRow(const StageEnemy& enemy)
{
    // Column 9 names the enemy body's shape file, which AddBallShapes registers under the same
    // path.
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
    // A single circle of radius 20 for the picture "img", anchored at its centre.
    tree.SetFile("heroshapetype/orange.plist",
                 ShapeFile{"", 32, {{"img", {0.5f, 0.5f}, {ring}}}}.Description());
}

namespace {

// Enough bands for the opening scroll and three steps after it, alternating two pictures.
constexpr int kMapBands = 5;
constexpr int kBandSize = 640;
const char* const kBandPictures[2] = {"scene/stage_band_a.png", "scene/stage_band_b.png"};

// The field's walls, in design points, and the border's width.
constexpr float kFieldLeft = 24;
constexpr float kFieldRight = 616;
constexpr float kFieldBottom = 230;
constexpr float kFieldTop = 935;
constexpr int kBorderWidth = 16;

}  // namespace

Cells StageLook()
{
    return {{4, kStageMapScene}, {5, kStageBorderFile}, {6, kStageBorder}};
}

ArmatureFile StageBorderArmature()
{
    // The battle puts the armature at the window's centre (320, 480); bones are placed from it.
    const float middleY = (kFieldBottom + kFieldTop) / 2 - 480;
    const int across = static_cast<int>(kFieldRight - kFieldLeft) + 2 * kBorderWidth;
    const int along = static_cast<int>(kFieldTop - kFieldBottom) + 2 * kBorderWidth;
    const float side = (kFieldRight - kFieldLeft + kBorderWidth) / 2;
    ArmatureFile border(kStageBorderFile, kStageBorder);
    // The children's positions are offsets from "bottom", which sits at y −258. Top at +721 ends
    // up at 463, half a border above the field's top. Left and right at +360.5 end up at the
    // field's middle height. Because the field's middle x is 320, x ±304 puts the walls at 16 and
    // 624, half a border outside 24 and 616.
    border.Bones() = {
        {"bottom", "", 0, kFieldBottom - 480 - kBorderWidth / 2.0f, across, kBorderWidth},
        {"top", "bottom", 0, kFieldTop - kFieldBottom + kBorderWidth, across, kBorderWidth},
        {"left", "bottom", -side, middleY - (kFieldBottom - 480 - kBorderWidth / 2.0f),
         kBorderWidth, along},
        {"right", "bottom", side, middleY - (kFieldBottom - 480 - kBorderWidth / 2.0f),
         kBorderWidth, along},
    };
    for (ArmatureFile::Bone& wall : border.Bones()) {
        // Each wall gets its own bevelled picture, sized to that wall.
        wall.look = Bevelled(wall.width, wall.height, kStageWallColour);
    }
    // Both movements last 20 frames and do not loop; each bone holds still with frames at 0 and
    // 20.
    for (const char* movement : {"enter", "quit"}) {
        ArmatureFile::Movement entry{movement, 20, false, {}};
        for (const ArmatureFile::Bone& bone : border.Bones()) {
            entry.tracks.push_back({bone.name, {{0}, {20}}});
        }
        border.Movements().push_back(entry);
    }
    return border;
}

bool WriteGuidedIntro(ContentFolder& folder)
{
    using K = Kind;
    const LayoutManifest intro{"titles/ui_piantou_1.json",
                               {{"page", K::ImageView}, {"layer_skip", K::Layout}},
                               {"anim_01", "anim_02", "anim_03"}};
    return LayoutFor(intro).WriteTo(folder);
}

bool WriteStageLook(ContentFolder& folder)
{
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        // The second band is 8% darker (shade 0.92), so the scrolling column alternates two tones.
        Canvas band = FloorBand(kBandSize, Shade(kStageFloorColour, 1.0f - 0.08f * i));
        if (PictureNamesDrawn()) {
            band.Text(16, 16, kBandPictures[i], 3, Colour{255, 255, 255, 255});
        }
        // ok is combined after the call, so a failed write does not skip the later ones.
        ok = folder.Write(kBandPictures[i], band.Png()) && ok;
    }
    SceneObject map{"map"};
    for (int i = 0; i < kMapBands; ++i) {
        // Band i is centred at x 320 and y 320 + 640·i, with z 10 + i. For example, band 4 sits at
        // y 2880 and shows stage_band_a.
        SceneObject band{"band", kBandSize / 2.0f, kBandSize / 2.0f + kBandSize * i, 10 + i};
        band.components = {{"CCSprite", kBandPictures[i % 2]}};
        map.children.push_back(band);
    }
    ok = WriteScene(folder, kStageMapScene, map) && ok;
    // The border is written last; its result is combined with the earlier ones.
    return StageBorderArmature().WriteTo(folder) && ok;
}

}  // namespace contentkit
