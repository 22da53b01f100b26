/*
 * Describes the bloodline feature's six layout files (list, row, awakening, result, bring-up and
 * item picker) as LayoutManifest values. It also gives the state content that loads them, fills
 * the feature's table rows and draws the pictures those rows name. Each layout lists widgets
 * (name, kind, parent and optional fields) beside placements, the rectangle each named widget
 * occupies. AddSide, AddCaption and AddStarTemplates append to both lists at once, so every widget
 * they add also gets a placement. Names built at run time go through Named, which stores them for
 * the whole run so the char pointers in the entries stay valid after the builders return.
 */
#include "tests/support/content/BloodlineManifests.h"
#include "tests/support/content/DemoPack.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoBloodline.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"

namespace contentkit {

namespace {

using K = Kind;

// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
const float kRowWidth = 620, kRowHeight = 130;
const float kSideWidth = 300, kSideHeight = 440;
const float kSlotSize = 120;

const char* const kEnterQuit[] = {"enter", "quit"};
const char* const kStats[] = {"hp", "aks", "speed"};
// What each stat is, in the player's words.
const char* const kStatWords[] = {"生命", "攻击", "速度"};

// Widget names made from a pattern, kept for the run.
const char* Named(const std::string& name)
{
    // A static set: insert hands back the existing entry for a duplicate, so the same name always
    // yields the same pointer, and set nodes never move.
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

const char* Numbered(const char* format, int number)
{
    // snprintf truncates a result longer than 47 characters.
    char name[48];
    std::snprintf(name, sizeof name, format, number);
    return Named(name);
}

// The list: title, back, count and sort at the top; the rows with their scroll indicator.
LayoutManifest List()
{
    // The first placement, named after the file's stem, is the whole 640×720 page; the title strip
    // takes its top 100 points.
    return {"ui_god_1.ExportJson",
            {{"layer_title", K::Layout},
             {"pic_word_q", K::ImageView, "layer_title"},
             {"button_back", K::Button, "layer_title", 0, "Back"},
             {"word_nom", K::LabelAtlas, "layer_title", 0, "0"},
             // What the count is; no screen touches this.
             {"caption_count", K::Label, "layer_title", 0, "武将"},
             {"Button_show", K::Button, "layer_title", 0, "Sort"},
             {"sort_name", K::ImageView, "layer_title"},
             {"layer_hero", K::Layout},
             {"hero_list", K::ScrollView, "layer_hero"},
             {"Slider", K::Slider, "layer_hero"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_god_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"layer_title", {0, 620, 640, 100}, 1, false},
             {"button_back", {8, 24, 110, 56}},
             {"pic_word_q", {130, 30, 160, 44}},
             {"caption_count", {292, 38, 40, 28}},
             {"word_nom", {334, 36, 84, 32}},
             {"Button_show", {420, 24, 110, 56}},
             {"sort_name", {540, 30, 92, 44}},
             {"layer_hero", {0, 20, 640, 600}, 1, false},
             {"hero_list", {0, 10, kRowWidth, 580}, 1, false},
             // Turned upright by the screen about its centre, it runs down the rows' right edge.
             Upright({"Slider", {340, 290, 580, 20}, 1, true, true})}};
}

// A row: the hero's card in its holder, his name, the awaken and bring-up buttons.
LayoutManifest Row()
{
    // A row is 620×130, the card holder 120 square at its left and the two buttons at its right.
    return {"ui_god_1_ys.ExportJson",
            {{"head", K::Layout},
             {"Label_rolename", K::Label, "", 0, "Hero"},
             {"Button_sh", K::Button, "", 0, "Awaken"},
             {"Button_sh_Copy0", K::Button, "", 0, "Train"}},
            {},
            kRowWidth,
            kRowHeight,
            {{"ui_god_1_ys", {0, 0, kRowWidth, kRowHeight}, 1, true},
             {"head", {10, 5, 120, 120}, 1, false},
             {"Label_rolename", {140, 74, 220, 36}},
             {"Button_sh", {370, 37, 110, 56}},
             {"Button_sh_Copy0", {496, 37, 110, 56}}},
            true};
}

// What the figure of a side's row at the height is, at the row's start; no screen touches it.
void AddCaption(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places, const char* side,
                const std::string& figure, const char* words, float y)
{
    // The caption is named "caption_" plus the figure's name, for example
    // "caption_fightpiont_num". It is placed at x 10, one point above the figure's y.
    const char* caption = Named("caption_" + figure);
    widgets.push_back({caption, K::Label, side, 0, words});
    places.push_back({caption, {10, y + 1, 44, 28}});
}

// One side of a comparison: the picture with its wing over it, the stars, the name, the score
// and the three stats, from the top down.
void AddSide(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places, const char* side,
             const char* picture, const char* wing, const char* stars, const char* name,
             const char* score, const char* statFormat)
{
    widgets.push_back({picture, K::ImageView, side});
    widgets.push_back({wing, K::Layout, side});
    widgets.push_back({stars, K::Layout, side});
    widgets.push_back({name, K::Label, side, 0, "Hero"});
    widgets.push_back({score, K::LabelAtlas, side, 0, "0"});
    // Positions are inside the side's own 300×440 layer: the picture near its top, the stars, the
    // name and the score below it.
    places.push_back({picture, {90, 280, 120, 120}});
    // The wing stands where the picture does: its holder covers the side.
    places.push_back({wing, {0, 0, kSideWidth, kSideHeight}, 1, false, true});
    places.push_back({stars, {20, 240, 260, 30}, 1, false});
    places.push_back({name, {10, 200, 280, 32}});
    places.push_back({score, {58, 160, 200, 32}});
    AddCaption(widgets, places, side, score, "战力", 160);
    for (int i = 0; i < 3; ++i) {
        char stat[48];
        // The stat name is filled from the format, for example "Label_%s_a" with "hp" gives
        // "Label_hp_a". Rows fall 36 points apiece, at y 120, 84 and 48, each with a caption at
        // the same height.
        std::snprintf(stat, sizeof stat, statFormat, kStats[i]);
        widgets.push_back({Named(stat), K::Label, side, 0, "+0(0)"});
        places.push_back({Named(stat), {58, 120 - 36.0f * i, 232, 30}});
        AddCaption(widgets, places, side, stat, kStatWords[i], 120 - 36.0f * i);
    }
}

// Star templates: the unlit under the lit one, in the first place.
void AddStarTemplates(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places,
                      const char* layer)
{
    // Both templates share one rectangle; the unlit one is added first so the lit one comes after
    // it.
    widgets.push_back({"star1_1", K::ImageView, layer});
    widgets.push_back({"star1", K::ImageView, layer});
    places.push_back({"star1_1", {0, 3, 24, 24}, 1, true, true, Look::StarSlot});
    places.push_back({"star1", {0, 3, 24, 24}, 1, true, true, Look::Star});
}

// Awakening: back and the awakening level at the top; the hero now on the left, after the next
// level on the right with its gold; the material between them over the awaken button.
LayoutManifest Awakening()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"word_nom", K::LabelAtlas, "", 0, "0/0"},
                                        {"layer_1", K::Layout},
                                        {"layer_2", K::Layout},
                                        {"Label_s", K::Label, "", 0, "Fully awakened"},
                                        {"layer_item_1", K::Layout},
                                        {"Button_sh", K::Button, "", 0, "Awaken"}};
    std::vector<Placement> places = {{"ui_god_2", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"button_back", {16, 656, 110, 56}},
                                     {"word_nom", {265, 668, 110, 32}},
                                     {"layer_1", {10, 200, kSideWidth, kSideHeight}, 1, true},
                                     {"layer_2", {330, 200, kSideWidth, kSideHeight}, 1, true},
                                     {"Label_s", {330, 400, 300, 40}, 1, true, true},
                                     // Cards stand on their middle: the holder's corner.
                                     {"layer_item_1", {318, 130, 4, 4}, 1, false},
                                     {"Button_sh", {265, 20, 110, 56}}};
    // The current hero's side uses the names ending in "_a", and the next level's side those
    // ending in "_a2".
    AddSide(widgets, places, "layer_1", "beff", "layer_beff", "layer_star_1", "Label_rolename",
            "fightpiont_num", "Label_%s_a");
    AddSide(widgets, places, "layer_2", "later", "layer_later", "layer_star_2", "Label_rolename_2",
            "fightpiont_num_1", "Label_%s_a2");
    // Only the left side's star layer holds the templates.
    AddStarTemplates(widgets, places, "layer_star_1");
    widgets.push_back({"Label_gold", K::Label, "layer_2", 0, "0"});
    places.push_back({"Label_gold", {58, 8, 232, 30}});
    // Gold goes on the right side's bottom row at y 8, below its three stats.
    AddCaption(widgets, places, "layer_2", "Label_gold", "金币", 8);
    // What the awakening level is; no screen touches this.
    widgets.push_back({"caption_level", K::Label, "", 0, "觉醒"});
    places.push_back({"caption_level", {217, 670, 44, 28}});
    // Besides enter and quit, this layout has a third timeline, "num".
    return {"ui_god_2.ExportJson",
            widgets,
            {"enter", "quit", "num"},
            640,
            kHubPageHeight,
            places,
            true};
}

// The result over the screen: the hero's picture with his new wing and stars at the top, the
// level before on the left and the level reached on the right.
LayoutManifest AwakeningResult()
{
    // The panel is 600×480 at (20, 240) on a full 640×960 screen, not on a 720-high hub page.
    std::vector<WidgetEntry> widgets = {{"panel", K::Layout},
                                        {"layer_b", K::Layout, "panel"},
                                        {"hero_b", K::ImageView, "panel"},
                                        {"layer_star_2", K::Layout, "panel"},
                                        {"Label_rolename", K::Label, "panel", 0, "Hero"},
                                        {"fightpiont_num", K::LabelAtlas, "panel", 0, "0"},
                                        {"Label_rolename_2", K::Label, "panel", 0, "Hero"},
                                        {"fightpiont_num_2", K::LabelAtlas, "panel", 0, "0"}};
    std::vector<Placement> places = {
        {"ui_god_4", {0, 0, 640, 960}, 1, false},        {"panel", {20, 240, 600, 480}, 1, true},
        {"layer_b", {0, 0, 600, 480}, 1, false, true},   {"hero_b", {240, 300, 120, 120}},
        {"layer_star_2", {180, 262, 240, 30}, 1, false}, {"Label_rolename", {20, 210, 270, 32}},
        {"fightpiont_num", {84, 170, 200, 32}},          {"Label_rolename_2", {310, 210, 270, 32}},
        {"fightpiont_num_2", {374, 170, 200, 32}}};
    AddStarTemplates(widgets, places, "layer_star_2");
    // What the figures are, before and after; no screen touches these.
    for (const char* side : {"", "_2"}) {
        // The before column starts at x 20, the after column at 310. The second pass gives names
        // ending in "_2", such as "caption_hp_2". Rows sit at y 130, 94 and 58.
        const float x = side[0] == 0 ? 20 : 310;
        const char* score = Named(std::string("caption_score") + side);
        widgets.push_back({score, K::Label, "panel", 0, "战力"});
        places.push_back({score, {x, 170, 60, 32}});
        for (int i = 0; i < 3; ++i) {
            const char* caption = Named(std::string("caption_") + kStats[i] + side);
            widgets.push_back({caption, K::Label, "panel", 0, kStatWords[i]});
            places.push_back({caption, {x, 130 - 36.0f * i, 56, 30}});
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Each stat gets a before label "Label_hp_a" at x 80 and an after label "Label_hp_a2" at x
        // 370, on the caption rows.
        const std::string stat = std::string("Label_") + kStats[i] + "_a";
        widgets.push_back({Named(stat), K::Label, "panel", 0, "+0(0)"});
        widgets.push_back({Named(stat + "2"), K::Label, "panel", 0, "+0(0)"});
        places.push_back({Named(stat), {80, 130 - 36.0f * i, 210, 30}});
        places.push_back({Named(stat + "2"), {370, 130 - 36.0f * i, 210, 30}});
    }
    return {"ui_god_4.ExportJson", widgets, {"enter", "quit", "enter_2"}, 640, 960, places, true};
}

// Bring-up: back, score and clear at the top; the hero's figure beside his stats, bonuses and
// what the chosen items add, and their gold; six slots in two rows; the fill buttons and the
// bring-up button at the foot.
LayoutManifest BringUp()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"Button_white", K::Button, "", 0, "Clear"},
                                        {"later", K::ImageView},
                                        {"layer_tx", K::Layout},
                                        {"Label_s", K::Label, "", 0, "0"},
                                        {"Button_s_Copy1", K::Button, "", 0, "Train"},
                                        // What the figures are; no screen touches these.
                                        {"caption_score", K::Label, "", 0, "战力"},
                                        {"caption_gold", K::Label, "", 0, "金币"}};
    std::vector<Placement> places = {{"ui_god_3", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"button_back", {16, 656, 110, 56}},
                                     {"caption_score", {170, 668, 66, 32}},
                                     {"fightpiont_num", {240, 668, 160, 32}},
                                     {"Button_white", {504, 656, 120, 56}},
                                     {"later", {20, 430, 200, 200}},
                                     {"layer_tx", {20, 430, 200, 200}, 1, false, true},
                                     {"caption_gold", {240, 460, 60, 32}},
                                     {"Label_s", {304, 460, 136, 32}},
                                     {"Button_s_Copy1", {245, 16, 150, 56}}};
    for (int i = 0; i < 3; ++i) {
        // Rows at y 590, 550 and 510. Each stat has four labels across the row: its caption, then
        // the names ending "_Copy0", "1" and "2", filled with "0", "+0(0)" and "+0".
        const std::string stat = std::string("Label_") + kStats[i] + "_a";
        const float y = 590 - 40.0f * i;
        const char* caption = Named(std::string("caption_") + kStats[i]);
        widgets.push_back({caption, K::Label, "", 0, kStatWords[i]});
        widgets.push_back({Named(stat + "_Copy0"), K::Label, "", 0, "0"});
        widgets.push_back({Named(stat + "1"), K::Label, "", 0, "+0(0)"});
        widgets.push_back({Named(stat + "2"), K::Label, "", 0, "+0"});
        places.push_back({caption, {228, y, 52, 30}});
        places.push_back({Named(stat + "_Copy0"), {284, y, 96, 30}});
        places.push_back({Named(stat + "1"), {384, y, 140, 30}});
        places.push_back({Named(stat + "2"), {528, y, 104, 30}});
    }
    // Slots 1–3 form the upper row at y 300 and slots 4–6 the lower row at 165, at x 60, 260 and
    // 460. Slot 5, for example, is at (260, 165). Each holder carries its slot number in its
    // fourth field.
    for (int slot = 1; slot <= 6; ++slot) {
        const char* holder = Numbered("hero_%d", slot);
        const float x = 60 + 200.0f * ((slot - 1) % 3);
        const float y = (slot <= 3 ? 300 : 165);
        widgets.push_back({holder, K::Layout, "", slot});
        // The picture and the "+" sit at coordinates inside the holder: the picture at 10 points
        // in, the "+" at its centre.
        widgets.push_back({Numbered("hero_%d_Copy0", slot), K::ImageView, holder});
        widgets.push_back({Numbered("jiahao_%d", slot), K::ImageView, holder, 0, "+"});
        places.push_back({holder, {x, y, kSlotSize, kSlotSize}, 1, true});
        places.push_back({Numbered("hero_%d_Copy0", slot), {10, 10, 100, 100}});
        places.push_back({Numbered("jiahao_%d", slot), {40, 40, 40, 40}, 1, true, true});
    }
    for (int fill = 1; fill <= 3; ++fill) {
        // The buttons sit at x 45, 245 and 445 on y 90, with the texts "Fill 1" to "Fill 3", kept
        // by Numbered.
        const char* button = Numbered("Button_one_%d", fill);
        widgets.push_back({button, K::Button, "", 0, Numbered("Fill %d", fill)});
        places.push_back({button, {45 + 200.0f * (fill - 1), 90, 150, 52}});
    }
    return {"ui_god_3.ExportJson", widgets, {"enter", "quit", "light"}, 640,
            kHubPageHeight,        places};
}

// The item picker: back and the count of pieces at the top, the grid of items below.
LayoutManifest Picker()
{
    // A single grid fills the page below the top strip, 620 square.
    return {"ui_god_5.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"word_nom", K::LabelAtlas, "", 0, "0"},
             {"hero_list", K::ScrollView},
             // What the count is; no screen touches this.
             {"caption_pieces", K::Label, "", 0, "材料"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_god_5", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {16, 656, 110, 56}},
             {"caption_pieces", {190, 668, 72, 32}},
             {"word_nom", {265, 668, 110, 32}},
             {"hero_list", {10, 20, 620, 620}, 1, false}}};
}

const int kItemIconSize = 64;

std::string HeroPicture(int id)
{
    // For example, id 7 gives "h_7.png"; HeadIcon gives "head/tx_7.png" and ItemIcon
    // "item/item_7.png".
    return "h_" + std::to_string(id) + ".png";
}

std::string HeadIcon(int id)
{
    return "head/tx_" + std::to_string(id) + ".png";
}

std::string ItemIcon(int id)
{
    return "item/item_" + std::to_string(id) + ".png";
}

std::string Decimal(float value)
{
    // Always two decimals: 0.5 is written as "0.50".
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

std::vector<LayoutManifest> BloodlineManifests()
{
    // The same order in every call: list, row, awakening, result, bring-up, picker.
    return {List(), Row(), Awakening(), AwakeningResult(), BringUp(), Picker()};
}

StateContent BloodlineState()
{
    // Lists the six layouts built here plus one further layout, one effect sheet, two button
    // sounds and four armatures.
    return {"bloodline",
            {"ui_god_1.ExportJson", "ui_god_1_ys.ExportJson", "ui_god_2.ExportJson",
             "ui_god_3.ExportJson", "ui_god_4.ExportJson", "ui_god_5.ExportJson",
             "ui_tishijm_4.ExportJson"},
            {"ui/eff_shenxue_1.plist"},
            {},
            {"sound/btnclick.wav", "sound/btnback.wav"},
            {"ui/eff_shenxue_light.ExportJson", "anim/anim_wingeff_01.ExportJson",
             "anim/anim_wingeff_02.ExportJson", "anim/anim_wingeff_03.ExportJson"}};
}

void AddBloodlineRows(tablefixture::TableTree& tree)
{
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
    for (const demobloodline::Hero& hero : demobloodline::kHeroes) {
        // In the columns BattleHero uses, a hero has 2000 hit points and 300 attack per star, with
        // fixed per-level gains and speed. For example, 3 stars give 6000 and 900. Column 12 is
        // stars + 2, and column 32 is the bloodline flag.
        std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {3, HeroPicture(hero.id)},
                                            {4, HeroPicture(hero.id)},
                                            {5, HeadIcon(hero.id)},
                                            {7, "100"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.stars + 2)},
                                            {13, std::to_string(hero.nature)},
                                            {18, "60"},
                                            {21, "40"},
                                            {23, std::to_string(2000 * hero.stars)},
                                            {24, "12.5"},
                                            {25, std::to_string(300 * hero.stars)},
                                            {26, "3.5"},
                                            {27, "100.5"},
                                            {28, "0.25"},
                                            {32, hero.bloodline ? "1" : "0"},
                                            {100, "-1"},
                                            {101, std::to_string(hero.stars)}};
        // The material counts for levels 0 to 2 go in columns 33 to 35.
        for (int level = 0; level < 3; ++level) {
            cells[33 + level] = std::to_string(hero.materials[level]);
        }
        heroes.Row(WithoutEvolutionTargets(cells));
    }
    tablefixture::TableFile& awake = tree.Table(TABLE_AWAKE);
    for (const demobloodline::AwakeLevel& row : demobloodline::kAwakeLevels) {
        // The key is the quality times 10 plus the level, so each level of the quality gets its
        // own key as long as levels stay below 10.
        awake.Row({{0, std::to_string(demobloodline::kQuality * 10 + row.level)},
                   {1, std::to_string(row.hp)},
                   {2, std::to_string(row.attack)},
                   {3, Decimal(row.speed)},
                   {4, std::to_string(row.hpCap)},
                   {5, std::to_string(row.attackCap)},
                   {6, Decimal(row.speedCap)},
                   {7, std::to_string(row.gold)}});
    }
    tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
    for (const demobloodline::Item& item : demobloodline::kItems) {
        // Every item has the same kind in column 15, the bring-up kind, and its bonuses in columns
        // 11 to 13.
        items.Row({{0, std::to_string(item.id)},
                   {1, item.name},
                   {2, "3"},
                   {3, ItemIcon(item.id)},
                   {4, "血统养成的材料。"},
                   {11, std::to_string(item.hp)},
                   {12, std::to_string(item.attack)},
                   {13, Decimal(item.speed)},
                   {14, std::to_string(item.gold)},
                   {15, std::to_string(demobloodline::kBringUpKind)}});
    }
    for (const demobloodline::Text& text : demobloodline::kTexts) {
        // Every listed text becomes a dictionary entry under its key.
        tree.Table(TABLE_DICT).Text(text.key, text.text);
    }
}

bool WriteBloodlinePictures(ContentFolder& folder)
{
    bool ok = true;
    for (const demobloodline::Hero& hero : demobloodline::kHeroes) {
        // ok is combined after the call, so every hero's faces are attempted, each drawn in the
        // colour of his nature.
        ok = WriteHeroFaces(folder, HeadIcon(hero.id), HeroPicture(hero.id),
                            ElementColour(hero.nature)) &&
             ok;
    }
    for (const demobloodline::Item& item : demobloodline::kItems) {
        // A 64×64 token without a label, in the colour that ColourFor gives the item's name.
        ok = folder.Write(ItemIcon(item.id),
                          Token(kItemIconSize, kItemIconSize, ColourFor(item.name), "").Png()) &&
             ok;
    }
    return ok;
}

}  // namespace contentkit
