/*
 * Describes the town's screens as layout manifests, each made of widgets with their kinds, parents
 * and default texts, animation names, a size, and a placement box for each widget. A helper builds
 * each of the town map's buildings, their upgrade screens, the war tree with its level marks and
 * doors, and the artifact screen with its cells. TownManifests gathers them in one list.
 * TownContent names every file the "town" state loads, and BuildingLayoutPath maps a building's
 * logic type to its layout. AddArtifactRows writes the materials, the artifacts' bags and their
 * cells' level rows, along with the town's tip texts, into a table tree.
 */
#include "tests/support/content/TownManifests.h"

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoWorld.h"

namespace contentkit {

namespace {

using K = Kind;

// One segment of the tree's trunk. It sets the height of pic_tree_1, the y of each ten-level block
// in LevelSlot, and the spacing between doors.
const float kSegmentHeight = 600;
// LevelSlot puts this many levels into each segment.
const int kLevelsPerSegment = 10;
// The number of doors on the war tree, which also caps how many artifact rows AddArtifactRows
// writes.
const int kArtifacts = 5;
// Cells on the artifact screen, materials written to the treasure table, and cell rows per
// artifact all use this count.
const int kCellsPerArtifact = 5;
// Shared by ArtifactCell's root and the Artifact screen's item containers, so each cell fills its
// container exactly.
const float kArtifactCellWidth = 116, kArtifactCellHeight = 200;

// The slot of a level on the tree: ten to a segment, zig-zagging up the trunk.
Box LevelSlot(int level)
{
    // Levels start at 1. For level 13, segment is 1 and step is 2, so the slot is at x 140 (an
    // even step) and y 600 + 10 + 116 = 726. For level 10, step is 9, giving x 360 and y 532.
    const int segment = (level - 1) / kLevelsPerSegment;
    const int step = (level - 1) % kLevelsPerSegment;
    return {step % 2 == 0 ? 140.0f : 360.0f, segment * kSegmentHeight + 10 + step * 58.0f, 120, 50};
}

// A building on the map; a production building's crop mark carries the initial of what it yields.
LayoutManifest Building(const char* file, const char* title, const char* crop = "")
{
    // The root placement is named by the title. Without a crop argument, as for the city hall and
    // the war tree, pic_item's text is empty.
    return {file,
            {{"Button_1", K::Button, "", 0, title},
             {"word_name", K::Label, "", 0, title},
             {"word_lv", K::Label, "", 0, "Lv"},
             {"word_num", K::LabelAtlas, "", 0, "1"},
             {"layer_lock", K::Layout},
             // The crop over its backing.
             {"pic_box", K::ImageView},
             {"pic_item", K::ImageView, "", 0, crop},
             {"pic_max", K::ImageView, "", 0, "Full"},
             {"pic_click", K::ImageView, "", 0, "!"},
             {"eff_tree", K::Layout},
             {"eff_moon_1", K::Layout}},
            {"lvup", "kaicai", "normal", "click"},
            200,
            200,
            {{title, {0, 0, 200, 200}, 1, false},
             {"Button_1", {20, 40, 160, 120}},
             {"word_name", {0, 168, 200, 30}},
             {"word_lv", {40, 4, 50, 30}},
             {"word_num", {95, 6, 60, 26}},
             {"layer_lock", {72, 72, 56, 56}, 1, false, true},
             // Shown only where the town map finds the store full enough: the building's
             // screen shows the same picture and never sets them.
             {"pic_box", {160, 150, 36, 36}, 1, true, true, Look::Marker, true},
             {"pic_item", {164, 154, 28, 28}, 1, true, true, Look::Token, true},
             {"pic_max", {150, 120, 44, 24}, 1, true, true, Look::Panel, true},
             {"pic_click", {8, 150, 32, 32}, 1, true, true, Look::Token},
             {"eff_tree", {100, 100, 1, 1}, 1, false, true},
             {"eff_moon_1", {100, 100, 1, 1}, 1, false, true}}};
}

// The producer buildings (gold mine and moon well) also get output and store rows. The city hall's
// screen passes false.
LayoutManifest BuildingScreen(const char* file, bool producer)
{
    // The city hall rises with the player's level, the others with the city hall's.
    const char* const requirement = producer ? "主城等级" : "玩家等级";
    // word_cd takes the same box as word_lvup, so the countdown and the ready text share one spot.
    std::vector<WidgetEntry> widgets = {{"back", K::ImageView},
                                        {"button_back", K::Button, "", 0, "Back"},
                                        {"pic_building", K::Layout},
                                        {"pic_building_num", K::LabelAtlas, "", 0, "1"},
                                        {"word_gold", K::LabelAtlas, "", 0, "0"},
                                        {"word_moon", K::LabelAtlas, "", 0, "0"},
                                        {"word_num", K::Label, "", 0, "0"},
                                        {"Button_lvup", K::Button, "", 0, "Level up"},
                                        {"word_lvup", K::Label, "", 0, "Ready"},
                                        {"word_cd", K::Label, "", 0, "00:00:00"},
                                        // What the figures are; no screen touches these.
                                        {"caption_level", K::Label, "", 0, "等级"},
                                        {"caption_gold", K::Label, "", 0, "金币"},
                                        {"caption_moon", K::Label, "", 0, "月光"},
                                        {"caption_town_hall", K::Label, "", 0, requirement}};
    // The root placement is named by the full file name passed in.
    std::vector<Placement> places = {{file, {0, 0, 640, 960}, 1, false},
                                     {"back", {40, 140, 560, 680}, 1, true, true},
                                     {"button_back", {60, 740, 110, 56}},
                                     {"pic_building", {220, 520, 200, 200}, 1, false},
                                     {"caption_level", {366, 750, 70, 32}},
                                     {"pic_building_num", {440, 750, 120, 32}},
                                     {"caption_gold", {60, 360, 76, 32}},
                                     {"word_gold", {140, 360, 150, 32}},
                                     {"caption_moon", {320, 360, 76, 32}},
                                     {"word_moon", {400, 360, 150, 32}},
                                     {"caption_town_hall", {110, 310, 146, 32}},
                                     {"word_num", {260, 310, 200, 32}},
                                     {"word_lvup", {220, 260, 200, 32}},
                                     {"word_cd", {220, 260, 200, 32}, 1, true, true},
                                     {"Button_lvup", {220, 170, 200, 72}}};
    // Output sits at y 460 and store at y 410, between the cost row at 360 and the captions above.
    // The producer's figures start at x 260, like the requirement's figure.
    if (producer) {
        widgets.push_back({"word_speed_num", K::LabelAtlas, "", 0, "0"});
        widgets.push_back({"word_reserves_current", K::LabelAtlas, "", 0, "0/0"});
        widgets.push_back({"caption_output", K::Label, "", 0, "产量"});
        widgets.push_back({"caption_store", K::Label, "", 0, "储量"});
        places.push_back({"caption_output", {160, 460, 96, 32}});
        places.push_back({"word_speed_num", {260, 460, 200, 32}});
        places.push_back({"caption_store", {160, 410, 96, 32}});
        places.push_back({"word_reserves_current", {260, 410, 200, 32}});
    }
    // Every building screen is 640 by 960 and has enter and quit animations.
    return {file, widgets, {"enter", "quit"}, 640, 960, places};
}

LayoutManifest WarTree()
{
    // The tree's own figures sit at y 802 across the top, under the hub's title bar. The costs sit
    // at 205 and 140 and the grow button at 135, over the bottom tabs.
    std::vector<WidgetEntry> widgets = {{"back", K::ImageView},
                                        {"back_black", K::ImageView},
                                        {"layer_tree", K::Layout},
                                        {"ScrollView", K::ScrollView},
                                        {"pic_tree_1", K::ImageView, "ScrollView"},
                                        {"button_back", K::Button, "", 0, "Back"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"tree_num", K::LabelAtlas, "", 0, "1"},
                                        {"hp_num", K::LabelAtlas, "", 0, "0"},
                                        {"gold_num", K::LabelAtlas, "", 0, "0"},
                                        {"moon_num", K::LabelAtlas, "", 0, "0"},
                                        {"word_num", K::LabelAtlas, "", 0, "0"},
                                        {"Button_up", K::Button, "", 0, "Grow"},
                                        {"up", K::ImageView, "", 0, "Ready"},
                                        {"Label_time", K::Label, "", 0, "00:00:00"},
                                        // What the figures are; no screen touches these.
                                        {"caption_level", K::Label, "", 0, "等级"},
                                        {"caption_hp", K::Label, "", 0, "生命"},
                                        {"caption_score", K::Label, "", 0, "战力"},
                                        // The costs' words go with their figures, which
                                        // the top level hides.
                                        {"caption_gold", K::Label, "gold_num", 0, "金币"},
                                        {"caption_moon", K::Label, "moon_num", 0, "月光"},
                                        {"caption_town_hall", K::Label, "word_num", 0, "主城等级"}};
    // The root covers the window; the hub's bars stay over its top (the town's title when the
    // town pushed it) and its bottom (the tabs), so its figures and buttons keep between them.
    Placement view = {"ScrollView", {0, 250, 640, 530}, 1, false};
    // touchable is set on this copy before it goes into the list, so the ScrollView's placement
    // carries it.
    view.touchable = true;
    std::vector<Placement> places = {{"ui_wartree", {0, 0, 640, 960}, 1, false},
                                     {"back", {0, 0, 640, 960}, 1, true, true},
                                     {"back_black", {0, 120, 640, 130}, 1, true, true},
                                     // The parallax moves the backgrounds up from y 0.
                                     {"layer_tree", {0, 0, 640, 960}, 1, true, true},
                                     view,
                                     {"pic_tree_1", {280, 0, 80, kSegmentHeight}, 1, true, true},
                                     {"button_back", {16, 790, 110, 56}},
                                     {"caption_level", {130, 804, 44, 28}},
                                     {"tree_num", {176, 802, 60, 32}},
                                     {"caption_hp", {240, 804, 44, 28}},
                                     {"hp_num", {288, 802, 120, 32}},
                                     {"caption_score", {412, 804, 44, 28}},
                                     {"fightpiont_num", {460, 802, 160, 32}},
                                     // Each cost's word left of its figure, which sets it
                                     // out from its middle.
                                     {"gold_num", {68, 205, 132, 32}},
                                     {"caption_gold", {-114, -14, 44, 28}},
                                     {"moon_num", {268, 205, 132, 32}},
                                     {"caption_moon", {-114, -14, 44, 28}},
                                     {"word_num", {108, 140, 92, 32}},
                                     {"caption_town_hall", {-134, -14, 84, 28}},
                                     {"up", {440, 220, 180, 24}},
                                     {"Label_time", {440, 220, 180, 24}, 1, true, true},
                                     {"Button_up", {440, 135, 180, 72}}};
    // Every fifth level has a light, the others points.
    static const std::vector<std::string> kLevelSlots = [] {
        // Built once for the whole run. Level 5 gets "pic_tree5", level 7 gets "pic_point7", and
        // so on up to kTreeSlotLevels.
        std::vector<std::string> names;
        for (int level = 1; level <= kTreeSlotLevels; ++level) {
            names.push_back((level % 5 == 0 ? "pic_tree" : "pic_point") + std::to_string(level));
        }
        return names;
    }();
    // The c_str pointers stay valid because kLevelSlots is static and never changes after it is
    // built. Each slot is a child of the ScrollView, placed by LevelSlot.
    for (int level = 1; level <= kTreeSlotLevels; ++level) {
        const char* name = kLevelSlots[level - 1].c_str();
        widgets.push_back({name, K::Layout, "ScrollView"});
        places.push_back({name, LevelSlot(level), 1, false, true});
    }
    static const char* const kDoors[] = {"pic_door1", "pic_door2", "pic_door3", "pic_door4",
                                         "pic_door5"};
    // Door d sits at y d × 600 + 250, which puts door 0 at 250 and door 4 at 2650. The x of 500
    // keeps the doors clear of the level slots at 140 and 360.
    for (int door = 0; door < kArtifacts; ++door) {
        widgets.push_back({kDoors[door], K::Layout, "ScrollView"});
        places.push_back(
            {kDoors[door], {500, door * kSegmentHeight + 250, 130, 120}, 1, false, true});
    }
    // The root placement above is named "ui_wartree", without the extension this file name has.
    return {"ui_wartree.ExportJson", widgets, {"enter", "quit"}, 640, 960, places};
}

LayoutManifest LevelMark(const char* file, const char* bright, const char* dark)
{
    // Dark and bright share one box. Only the bright one's second flag is set, so the two can
    // stand in for each other in place.
    return {file,
            {{dark, K::ImageView},
             {bright, K::ImageView},
             {"word_num", K::LabelAtlas, "", 0, "1"},
             {"word_hpnum", K::Label, "", 0, "0HP"}},
            {"bright"},
            120,
            50,
            {{file, {0, 0, 120, 50}, 1, false},
             // A lamp: grey until the tree grows past its level, lit from then on.
             {dark, {0, 5, 40, 40}, 1, true, false, Look::Dot},
             {bright, {0, 5, 40, 40}, 1, true, true, Look::Token},
             {"word_num", {44, 26, 40, 24}},
             {"word_hpnum", {44, 0, 76, 24}}}};
}

LayoutManifest Door()
{
    // pic_2 and pic_door share one box. pic_1 frames them a little larger, and the light sits at
    // their middle.
    return {"ui_wartree_door.ExportJson",
            {{"pic_door", K::ImageView},
             {"pic_1", K::ImageView},
             {"pic_2", K::ImageView},
             {"pic_light", K::ImageView},
             {"word_name", K::Label, "", 0, "Artifact"},
             {"word_num", K::LabelAtlas, "", 0, "0"}},
            {"opened", "opening", "lvup"},
            130,
            120,
            {{"ui_wartree_door", {0, 0, 130, 120}, 1, false},
             {"pic_2", {15, 26, 100, 70}},
             {"pic_door", {15, 26, 100, 70}, 1, true, true},
             {"pic_1", {10, 22, 110, 78}, 1, true, true},
             {"pic_light", {45, 40, 40, 40}, 1, true, true},
             {"word_name", {0, 0, 130, 24}},
             {"word_num", {90, 96, 40, 24}}}};
}

LayoutManifest Artifact()
{
    // pic_lock and num_1 are children of skill, so their boxes are offsets from it rather than
    // screen positions.
    std::vector<WidgetEntry> widgets = {{"back", K::ImageView},
                                        {"button_back", K::Button, "", 0, "Back"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"skill", K::ImageView},
                                        {"pic_lock", K::ImageView, "skill"},
                                        {"num_1", K::LabelAtlas, "skill", 0, "0"},
                                        {"skill_name", K::Label, "", 0, "Artifact"},
                                        {"skill_describe", K::Label, "", 0, "What it does"},
                                        // What the figure is; no screen touches this.
                                        {"caption_score", K::Label, "", 0, "战力"}};
    // The town's title stays over the top of the screen, as over the war tree: Back and the
    // score stand under it, where the tree has its own.
    std::vector<Placement> places = {{"ui_worldtreasure", {0, 0, 640, 960}, 1, false},
                                     {"back", {0, 0, 640, 960}, 1, true, true},
                                     {"button_back", {16, 790, 110, 56}},
                                     {"caption_score", {376, 804, 50, 28}},
                                     {"fightpiont_num", {430, 802, 190, 32}},
                                     {"skill", {240, 640, 160, 160}},
                                     // The skill's picture sets out its padlock and level
                                     // from its centre.
                                     {"pic_lock", {-24, -24, 48, 48}, 1, true, true},
                                     {"num_1", {36, -76, 40, 24}, 1, true, true},
                                     {"skill_name", {40, 590, 560, 32}},
                                     {"skill_describe", {40, 546, 560, 32}}};
    static const char* const kCells[] = {"item_1", "item_2", "item_3", "item_4", "item_5"};
    static const char* const kTotals[] = {"el_1", "el_2", "el_3", "el_4", "el_5"};
    // Cell i's x is 10 + 126 × i, giving 10, 136, 262, 388 and 514. The last cell ends at 630,
    // inside the 640-wide screen. Each total's box lies under its cell, at y 220.
    for (int i = 0; i < kCellsPerArtifact; ++i) {
        widgets.push_back({kCells[i], K::Layout});
        places.push_back(
            {kCells[i], {10 + 126.0f * i, 290, kArtifactCellWidth, kArtifactCellHeight}, 1, false});
        widgets.push_back({kTotals[i], K::ImageView});
        places.push_back({kTotals[i], {10 + 126.0f * i, 220, 116, 40}, 1, true, false, Look::Pale});
    }
    // Each total's figure inside its box after its element's name, set out from the box's centre
    // (the screen finds the figure by kind: names are unique here); the row's words above them.
    static const char* const kFigures[] = {"el_1_num", "el_2_num", "el_3_num", "el_4_num",
                                           "el_5_num"};
    static const char* const kElementCaptions[] = {"caption_el_1", "caption_el_2", "caption_el_3",
                                                   "caption_el_4", "caption_el_5"};
    static const char* const kElementNames[] = {"火", "水", "土", "光", "暗"};
    // In a 116-wide box whose centre is at 58, the caption's x of -54 covers 4 to 40 and the
    // figure's x of -14 covers 44 to 112, so they sit side by side.
    for (int i = 0; i < kCellsPerArtifact; ++i) {
        widgets.push_back({kElementCaptions[i], K::Label, kTotals[i], 0, kElementNames[i]});
        places.push_back({kElementCaptions[i], {-54, -14, 36, 28}});
        widgets.push_back({kFigures[i], K::LabelAtlas, kTotals[i], 0, "+0"});
        places.push_back({kFigures[i], {-14, -12, 68, 24}});
    }
    // Sits at y 262, between the totals' boxes (220–260) and the cells (from 290).
    widgets.push_back({"caption_totals", K::Label, "", 0, "各属性加成合计"});
    places.push_back({"caption_totals", {10, 262, 300, 28}});
    return {"ui_worldtreasure.ExportJson", widgets, {"enter", "quit"}, 640, 960, places};
}

// A cell: its material's picture (what a tap levels up) over three rows that say what its figures
// are: the material held, the material the next level takes, and the bonus to its element.
LayoutManifest ArtifactCell()
{
    // The captions for held and needed are children of their figures. caption_have's x of -81 from
    // pic_num1's middle (52 + 31 = 83) puts it at 2, the same x as caption_bonus.
    return {"ui_wartree_item.ExportJson",
            {{"item_1", K::ImageView},
             {"b_1", K::ImageView},
             {"pic_lvup", K::ImageView},
             {"pic_lock", K::ImageView},
             {"item_ele", K::ImageView},
             {"pic_num", K::LabelAtlas, "", 0, ""},
             {"pic_num1", K::LabelAtlas, "", 0, "0"},
             {"pic_num2", K::LabelAtlas, "", 0, "0"},
             {"num_1", K::LabelAtlas, "", 0, "0"},
             {"word_num", K::LabelAtlas, "", 0, "+0"},
             {"word_max", K::Label, "", 0, "max"},
             // What the figures are; no screen touches these. The counts' words go with their
             // figures, which the top level hides.
             {"caption_have", K::Label, "pic_num1", 0, "拥有"},
             {"caption_need", K::Label, "pic_num2", 0, "需要"},
             {"caption_bonus", K::Label, "", 0, "加成"}},
            {"lvup", "bright"},
            kArtifactCellWidth,
            kArtifactCellHeight,
            {{"ui_wartree_item", {0, 0, kArtifactCellWidth, kArtifactCellHeight}, 1, false},
             {"b_1", {8, 92, 100, 100}, 1, true, true},
             {"item_1", {18, 102, 80, 80}},
             {"pic_lock", {38, 122, 40, 40}, 1, true, true},
             {"pic_lvup", {40, 182, 36, 18}, 1, true, true},
             {"item_ele", {84, 160, 28, 28}, 1, true, true},
             {"num_1", {2, 164, 30, 24}, 1, true, true},
             // Bound by the screen and never shown: its default figure would sit on the corner.
             {"pic_num", {0, 0, 1, 1}, 1, true, true, Look::Panel, true},
             {"pic_num1", {52, 62, 62, 28}},
             {"caption_have", {-81, -14, 48, 28}},
             {"pic_num2", {52, 32, 62, 28}},
             {"caption_need", {-81, -14, 48, 28}},
             {"word_max", {4, 32, 108, 58}, 1, true, true},
             {"caption_bonus", {2, 2, 48, 28}},
             {"word_num", {52, 2, 62, 28}}}};
}

}  // namespace

// Types 0, 1 and 5 have their own layouts. Every other value, including unknown ones, gets the war
// tree's.
std::string BuildingLayoutPath(int logicType)
{
    switch (logicType) {
        case 0:
            return "ui/ui_land_city.ExportJson";
        case 1:
            return "ui/ui_land_gold.ExportJson";
        case 5:
            return "ui/ui_land_moon.ExportJson";
        default:
            return "ui/ui_land_tree.ExportJson";
    }
}

// The town's four building slots are named layer_1, layer_2, layer_5 and layer_9. layer_1, layer_2
// and layer_5 use the same numbers as the cases in BuildingLayoutPath.
std::vector<LayoutManifest> TownManifests()
{
    return {
        // The town: the buildings' containers on the scrolling ground, which the town makes as
        // tall as both backgrounds; they show clear of the hub's bars.
        {"ui_land.ExportJson",
         {{"back", K::ImageView},
          {"ScrollView", K::ScrollView},
          {"back_2", K::ImageView, "ScrollView"},
          {"layer_1", K::Layout, "ScrollView"},
          {"layer_2", K::Layout, "ScrollView"},
          {"layer_5", K::Layout, "ScrollView"},
          {"layer_9", K::Layout, "ScrollView"}},
         {"boat", "pubu", "caihong", "yueliang"},
         640,
         960,
         {{"ui_land", {0, 0, 640, 960}, 1, false},
          {"back", {0, 0, 640, 960}, 1, true, true},
          {"ScrollView", {0, 0, 640, 960}, 1, false},
          {"back_2", {0, 0, 640, 120}, 1, true, true},
          {"layer_1", {40, 400, 200, 200}, 1, false},
          {"layer_9", {400, 400, 200, 200}, 1, false},
          {"layer_2", {40, 130, 200, 200}, 1, false},
          {"layer_5", {400, 130, 200, 200}, 1, false}}},
        Building("ui_land_city.ExportJson", "City hall"),
        Building("ui_land_gold.ExportJson", "Gold mine", "G"),
        Building("ui_land_moon.ExportJson", "Moon well", "M"),
        Building("ui_land_tree.ExportJson", "War tree"),
        BuildingScreen("ui_land_city_vs.ExportJson", false),
        BuildingScreen("ui_land_gold_vs.ExportJson", true),
        BuildingScreen("ui_land_moon_vs.ExportJson", true),
        WarTree(),
        LevelMark("ui_wartree_light.ExportJson", "pic_light_bright", "pic_light_dark"),
        LevelMark("ui_wartree_point.ExportJson", "pic_point_bright", "pic_point_dark"),
        Door(),
        Artifact(),
        ArtifactCell(),
    };
}

// In order: the state's name, its layouts, its effect plists, its pictures, its sounds and the
// armature file. The five material pictures are the ones AddArtifactRows names.
StateContent TownContent()
{
    return {
        "town",
        {"ui_land.ExportJson", "ui_land_city.ExportJson", "ui_land_gold.ExportJson",
         "ui_land_moon.ExportJson", "ui_land_tree.ExportJson", "ui_land_city_vs.ExportJson",
         "ui_land_gold_vs.ExportJson", "ui_land_moon_vs.ExportJson", "ui_wartree.ExportJson",
         "ui_wartree_light.ExportJson", "ui_wartree_point.ExportJson", "ui_wartree_door.ExportJson",
         "ui_worldtreasure.ExportJson", "ui_wartree_item.ExportJson", "ui_lock.ExportJson"},
        {"effects/land_tree_1.plist", "effects/land_moon_1.plist", "effects/land_moon_2.plist",
         "effects/ui_eff_treelight.plist", "effects/ui_eff_treelight_star.plist"},
        {"ui/other/ui_land_back.jpg", "ui/other/ui_wartree_back.jpg",
         "ui/other/ui_tree_skillback.jpg", "ui/other/artifact_1.png", "ui/other/artifact_2.png",
         "item/material_1.png", "item/material_2.png", "item/material_3.png", "item/material_4.png",
         "item/material_5.png"},
        {"sound/btnclick.wav", "sound/btnback.wav", "sound/shouhuo_gold.wav",
         "sound/shouhuo_moon.wav", "sound/jianzhushengji.wav", "sound/chaobishashengji.wav"},
        {"effects/eff_bd_up.ExportJson"}};
}

void AddArtifactRows(tablefixture::TableTree& tree, const std::vector<int>& doorLevels,
                     const std::vector<int>& superSkills)
{
    static const char* const kNames[] = {"青龙刀", "丈八矛", "白马枪", "宝雕弓", "狮子盔"};
    static const char* const kMaterialNames[] = {"赤铜", "寒铁", "白银", "紫金", "玄晶"};
    // Bags and cell levels are cleared, so only the rows below remain. The treasure table is not
    // cleared, so the materials are added to its existing rows.
    tablefixture::TableFile& bags = tree.Table(TABLE_SUPERITEMBAG).ClearRows();
    tablefixture::TableFile& cells = tree.Table(TABLE_SUPERITEMLEVELCFG).ClearRows();
    tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
    // Material i gets id kFirstMaterial + i and picture material_(i + 1), so material 0 uses
    // item/material_1.png.
    for (int i = 0; i < kCellsPerArtifact; ++i) {
        items.Row({{0, std::to_string(demoworld::kFirstMaterial + i)},
                   {1, kMaterialNames[i]},
                   {3, "item/material_" + std::to_string(i + 1) + ".png"}});
    }
    // Extra door levels beyond five are ignored. Fewer door levels give fewer artifacts, and an
    // empty list writes no bags or cells.
    const int count = std::min(static_cast<int>(doorLevels.size()), kArtifacts);
    for (int artifact = 0; artifact < count; ++artifact) {
        // Pictures alternate by parity: artifacts 0, 2 and 4 use artifact_1, and artifacts 1 and 3
        // use artifact_2.
        std::map<int, std::string> bag = {
            {0, std::to_string(artifact)},
            {1, std::to_string(doorLevels[artifact])},
            {3, kNames[artifact]},
            {4, "ui/other/artifact_" + std::to_string(artifact % 2 + 1) + ".png"},
            {5, "提升与格子属性相同的英雄的能力"}};
        // The skill is written only when superSkills reaches this artifact and its value is
        // positive. Otherwise column 2 is left out of the row.
        if (artifact < static_cast<int>(superSkills.size()) && superSkills[artifact] > 0) {
            bag[2] = std::to_string(superSkills[artifact]);
        }
        bags.Row(bag);
        for (int cell = 0; cell < kCellsPerArtifact; ++cell) {
            // Cell ids run on across artifacts, so artifact 2's cell 3 gets id 13. Every artifact
            // uses the same five materials, one per cell, and column 7 holds cell + 1.
            std::map<int, std::string> row = {
                {0, std::to_string(artifact * kCellsPerArtifact + cell)},
                {1, std::to_string(demoworld::kFirstMaterial + cell)},
                {7, std::to_string(cell + 1)}};
            // Columns 2 through 6 hold the values 1 to 5.
            for (int level = 0; level < 5; ++level) {
                row[2 + level] = std::to_string(level + 1);
            }
            // Six columns, 8 through 13, hold 0, 50, 100, 150, 200 and 250, one for each level
            // from 0 to 5.
            for (int level = 0; level <= 5; ++level) {
                row[8 + level] = std::to_string(level * 50);
            }
            cells.Row(row);
        }
    }
    // The first two texts are written as full rows with explicit ids 900 and 901. The two harvest
    // tips go in through Text and carry a %d placeholder for the amount.
    tree.Table(TABLE_DICT)
        .Row({{0, "900"}, {1, kTopLevelTipKey}, {2, "已达到最高等级"}})
        .Row({{0, "901"}, {1, "IDS_2013_0718_ENERGY1_NOT_ENERGY"}, {2, "月光不足"}})
        .Text(kCollectedGoldTipKey, "收获金币%d")
        .Text(kCollectedMoonlightTipKey, "收获月光%d");
}

}  // namespace contentkit
