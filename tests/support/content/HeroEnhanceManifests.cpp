/*
 * Builds the layout manifests of the hero enhance screens for the test content: the enhance
 * screen, its cost bar and the result screen, each a list of widgets plus a box for each name.
 * HeroEnhanceManifests assembles the three from file-local builders that share the page height and
 * the slot and spark name tables. Each manifest's size equals the box of its root placement, which
 * is named after the layout file without its extension. Widgets that name a parent layout get
 * small boxes that fit inside that layout's box; for example, title's 14 to 44 sits inside
 * layer_title's height of 60. The enhance screen and the result add their five slots and five
 * sparks in loops, so each count must agree with its name table.
 */
#include "tests/support/content/HeroEnhanceManifests.h"

namespace contentkit {

// These are sized to match the extern declarations in the header, where each array's length is
// part of its type, so adding a path means changing both places.
const char* const kHeroEnhancePictures[1] = {"ui/other/ui_ani_evo_d.jpg"};
const char* const kHeroEnhanceSounds[2] = {"sound/qianghua.wav", "sound/quxiao.wav"};

namespace {

using K = Kind;

// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// This is the number of material slots in ui_head. The loop spaces them 127 apart, so five slots
// 120 wide starting at x 6 end at 634, inside the 640-wide layer.
const int kSlots = 5;
// This is the number of level-up sparks on the result screen, laid out in one row 50 apart.
const int kLevelUpSparks = 5;
// The enhance screen's mark between the levels before and after.
const int kNewLevelMarkTag = 6519;

// EnhanceScreen's loop indexes this by slot. Its length is kSlots, so raising the count without
// adding names leaves the extra entries null.
const char* const kSlotNames[kSlots] = {"pic_head1", "pic_head2", "pic_head3", "pic_head4",
                                        "pic_head5"};
// The spark names run left to right. Like kSlotNames, the array's length follows its count
// constant.
const char* const kSparkNames[kLevelUpSparks] = {"anim_lvup_1", "anim_lvup_2", "anim_lvup_3",
                                                 "anim_lvup_4", "anim_lvup_5"};

// The enhance screen, top down: the title row, the main hero on its backdrop with the battle
// score and the change and one-key buttons, the stats before and after with the levels, the five
// material slots, and beneath them the bottom bar the screen adds at 110.
LayoutManifest EnhanceScreen()
{
    // Each stat row has a caption, the value before (word_x), a _y figure and an _add figure,
    // starting at 0, +0 and +0. Widgets with no parent given sit at the top level of the page.
    std::vector<WidgetEntry> widgets = {
        {"layer_title", K::Layout},
        {"button_back", K::Button, "layer_title", 0, "Back"},
        {"title", K::Label, "layer_title", 0, "Enhance"},
        {"b_1", K::ImageView},
        {"hero_b", K::ImageView},
        {"layer_hero", K::Layout},
        {"caption_score", K::Label, "layer_hero", 0, "战力"},
        {"fightpiont_num", K::LabelAtlas, "layer_hero", 0, "0"},
        {"Button_change", K::Button, "layer_hero", 0, "Change"},
        {"Button_one", K::Button, "layer_hero", 0, "One-key"},
        {"layer_num", K::Layout},
        {"cap_hp", K::Label, "layer_num", 0, "生命"},
        {"word_hp", K::Label, "layer_num", 0, "0"},
        {"word_hp_y", K::Label, "layer_num", 0, "+0"},
        {"word_hp_add", K::Label, "layer_num", 0, "+0"},
        {"cap_attack", K::Label, "layer_num", 0, "攻击"},
        {"word_attack", K::Label, "layer_num", 0, "0"},
        {"word_attack_y", K::Label, "layer_num", 0, "+0"},
        {"word_attack_add", K::Label, "layer_num", 0, "+0"},
        {"cap_speed", K::Label, "layer_num", 0, "速度"},
        {"word_speed", K::Label, "layer_num", 0, "0"},
        {"word_speed_y", K::Label, "layer_num", 0, "+0"},
        {"word_speed_add", K::Label, "layer_num", 0, "+0"},
        {"cap_lv", K::Label, "layer_num", 0, "等级"},
        {"hero_lv_num_2", K::LabelAtlas, "layer_num", 0, "1"},
        {"pic_lv_arrow", K::Label, "layer_num", kNewLevelMarkTag, ">"},
        {"hero_lv_num", K::LabelAtlas, "layer_num", 0, "1"},
        {"word_luck", K::LabelAtlas, "layer_num", 0, ""},
        {"word_luck_add", K::LabelAtlas, "layer_num", 0, ""},
        {"ui_head", K::Layout},
        // What the figures are; no screen touches these.
        {"caption_luck", K::Label, "layer_num", 0, "幸运"}};
    // The page stacks top down: layer_title from 660 to 720, layer_hero from 420 to 656, layer_num
    // from 340 to 420 and ui_head from 212 to 338. The bar added at 110 is 100 high, so it ends at
    // 210, just under the slots. In layer_num the stat rows sit 26 apart (54, 28, 2), with columns
    // at 70, 150 and 230.
    std::vector<Placement> places = {{"ui_qhjm_1", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"layer_title", {0, 660, 640, 60}, 1, false},
                                     {"button_back", {8, 4, 110, 52}},
                                     {"title", {260, 14, 120, 30}},
                                     {"b_1", {180, 420, 280, 236}, 1, true, true},
                                     {"hero_b", {260, 440, 120, 180}, 1, true, true},
                                     {"layer_hero", {0, 420, 640, 236}, 1, false, true},
                                     {"caption_score", {16, 192, 44, 28}},
                                     {"fightpiont_num", {64, 190, 110, 32}},
                                     {"Button_change", {504, 180, 124, 52}},
                                     {"Button_one", {504, 116, 124, 52}},
                                     {"layer_num", {0, 340, 640, 80}, 1, false},
                                     {"cap_hp", {16, 54, 50, 24}},
                                     {"word_hp", {70, 54, 80, 24}},
                                     {"word_hp_y", {150, 54, 80, 24}},
                                     {"word_hp_add", {230, 54, 80, 24}},
                                     {"cap_attack", {16, 28, 50, 24}},
                                     {"word_attack", {70, 28, 80, 24}},
                                     {"word_attack_y", {150, 28, 80, 24}},
                                     {"word_attack_add", {230, 28, 80, 24}},
                                     {"cap_speed", {16, 2, 50, 24}},
                                     {"word_speed", {70, 2, 80, 24}},
                                     {"word_speed_y", {150, 2, 80, 24}},
                                     {"word_speed_add", {230, 2, 80, 24}},
                                     {"cap_lv", {340, 50, 40, 28}},
                                     {"hero_lv_num_2", {384, 50, 70, 28}},
                                     {"pic_lv_arrow", {456, 50, 30, 28}},
                                     {"hero_lv_num", {490, 50, 70, 28}},
                                     {"caption_luck", {336, 10, 44, 28}},
                                     {"word_luck", {384, 10, 70, 28}},
                                     {"word_luck_add", {490, 10, 70, 28}},
                                     {"ui_head", {0, 212, 640, 126}, 1, true}};
    // The slots go to the end of both lists, and each is a child of ui_head.
    for (int slot = 0; slot < kSlots; ++slot) {
        // An empty slot shows where a material goes.
        widgets.push_back({kSlotNames[slot], K::ImageView, "ui_head", 0, "+"});
        // Slot x is 6 + 127 × slot, giving 6, 133, 260, 387 and 514. A y of 3 and a height of 120
        // keep each slot inside ui_head's 126.
        places.push_back({kSlotNames[slot], {6.0f + 127 * slot, 3, 120, 120}});
    }
    // The manifest covers the full hub page, 640 by kHubPageHeight, which is the same box as the
    // root ui_qhjm_1 placement.
    return {"ui_qhjm_1.ExportJson", widgets, {"enter", "quit", "nomal", "intensify"}, 640,
            kHubPageHeight,         places};
}

// The bar of cost, experience and levels with the clear and confirm buttons.
LayoutManifest EnhanceBar()
{
    // Every widget here is top level, with an empty parent. The manifest and its root box
    // ui_qhjm_js are both 640 by 100. The level figures read left to right as word_lv_a, the >
    // caption and word_lv_b, and the list after the widgets is empty.
    return {"ui_qhjm_js.ExportJson",
            {{"Button_white", K::Button, "", 0, "Clear"},
             {"Button_red", K::Button, "", 0, "Enhance"},
             {"cap_money", K::Label, "", 0, "金币"},
             {"word_money", K::Label, "", 0, "0"},
             {"cap_exp", K::Label, "", 0, "经验"},
             {"word_exp", K::Label, "", 0, "0"},
             {"cap_lv", K::Label, "", 0, "等级"},
             {"word_lv_a", K::Label, "", 0, "1"},
             {"cap_lv_to", K::Label, "", 0, ">"},
             {"word_lv_b", K::Label, "", 0, "1"}},
            {},
            640,
            100,
            {{"ui_qhjm_js", {0, 0, 640, 100}, 1, true},
             {"Button_white", {8, 24, 110, 52}},
             {"Button_red", {512, 24, 120, 52}},
             {"cap_money", {130, 56, 60, 28}},
             {"word_money", {190, 56, 110, 28}},
             {"cap_exp", {310, 56, 50, 28}},
             {"word_exp", {360, 56, 110, 28}},
             {"cap_lv", {130, 14, 40, 28}},
             {"word_lv_a", {170, 14, 80, 28}},
             {"cap_lv_to", {260, 14, 30, 28}},
             {"word_lv_b", {300, 14, 80, 28}}}};
}

// The result: back and skip at the top, the hero with its name and element, the level being
// filled over the experience bar, luck and the stats' gains, the levels at the foot.
LayoutManifest EnhanceResult()
{
    // Unlike on the enhance screen, every widget here is top level, so the boxes are measured on
    // the whole page. For example, the back and skip buttons at y 656 reach 712, just under the
    // page top at 720.
    std::vector<WidgetEntry> widgets = {{"Button_back", K::Button, "", 0, "Back"},
                                        {"Button_add", K::Button, "", 0, "Skip"},
                                        {"Label_rolename", K::Label, "", 0, "Hero"},
                                        {"element", K::ImageView},
                                        {"hero", K::ImageView},
                                        {"Label_lvup_num", K::LabelAtlas, "", 0, "1"},
                                        {"player_exp_line", K::LoadingBar},
                                        {"cap_luck", K::Label, "", 0, "幸运"},
                                        {"word_luck", K::LabelAtlas, "", 0, "0"},
                                        {"word_luck_add", K::LabelAtlas, "", 0, "0"},
                                        {"cap_hp", K::Label, "", 0, "生命"},
                                        {"word_hp", K::Label, "", 0, "0"},
                                        {"word_hp_y", K::Label, "", 0, "+0"},
                                        {"word_hp_add", K::Label, "", 0, "+0"},
                                        {"cap_attack", K::Label, "", 0, "攻击"},
                                        {"word_attack", K::Label, "", 0, "0"},
                                        {"word_attack_y", K::Label, "", 0, "+0"},
                                        {"word_attack_add", K::Label, "", 0, "+0"},
                                        {"cap_speed", K::Label, "", 0, "速度"},
                                        {"word_speed", K::Label, "", 0, "0"},
                                        {"word_speed_y", K::Label, "", 0, "+0"},
                                        {"word_speed_add", K::Label, "", 0, "+0"},
                                        {"Label_lv", K::Label, "", 0, "1/1"},
                                        {"label_lvup_1", K::Label, "", 0, "1"},
                                        {"Label_lvup_2", K::Label, "", 0, "1"},
                                        // What the levels are; no screen touches these.
                                        {"caption_level_up", K::Label, "", 0, "等级"},
                                        {"caption_level", K::Label, "", 0, "等级"},
                                        {"caption_reached", K::Label, "", 0, "升至"},
                                        {"caption_top", K::Label, "", 0, "上限"}};
    // The stat rows step 36 down from 230 (230, 194, 158), with columns at 130, 230 and 330. The
    // level line at y 100 is the lowest row.
    std::vector<Placement> places = {{"ui_qhjm_2", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"Button_back", {8, 656, 110, 56}},
                                     {"Button_add", {520, 656, 110, 56}},
                                     {"Label_rolename", {200, 620, 240, 30}},
                                     {"element", {450, 620, 30, 30}},
                                     {"hero", {260, 430, 120, 180}},
                                     {"caption_level_up", {200, 382, 44, 28}},
                                     {"Label_lvup_num", {250, 372, 140, 48}},
                                     {"player_exp_line", {70, 330, 500, 26}},
                                     {"cap_luck", {40, 270, 80, 28}},
                                     {"word_luck", {130, 270, 90, 28}},
                                     {"word_luck_add", {230, 270, 90, 28}},
                                     {"cap_hp", {40, 230, 80, 28}},
                                     {"word_hp", {130, 230, 90, 28}},
                                     {"word_hp_y", {230, 230, 90, 28}},
                                     {"word_hp_add", {330, 230, 120, 28}},
                                     {"cap_attack", {40, 194, 80, 28}},
                                     {"word_attack", {130, 194, 90, 28}},
                                     {"word_attack_y", {230, 194, 90, 28}},
                                     {"word_attack_add", {330, 194, 120, 28}},
                                     {"cap_speed", {40, 158, 80, 28}},
                                     {"word_speed", {130, 158, 90, 28}},
                                     {"word_speed_y", {230, 158, 90, 28}},
                                     {"word_speed_add", {330, 158, 120, 28}},
                                     {"caption_level", {40, 101, 44, 28}},
                                     {"Label_lv", {88, 100, 100, 28}},
                                     {"caption_reached", {196, 101, 44, 28}},
                                     {"label_lvup_1", {244, 100, 60, 28}},
                                     {"caption_top", {312, 101, 44, 28}},
                                     {"Label_lvup_2", {360, 100, 80, 28}}};
    // The sparks are appended after the fixed widgets as top-level image views.
    for (int spark = 0; spark < kLevelUpSparks; ++spark) {
        widgets.push_back({kSparkNames[spark], K::ImageView});
        // Spark x is 200 + 50 × spark, so the five boxes start at 200, 250, 300, 350 and 400, and
        // the 24-wide row spans 200 to 424 at y 600.
        places.push_back(
            {kSparkNames[spark], {200.0f + 50 * spark, 600, 24, 24}, 1, true, true, Look::Star});
    }
    // The size is again 640 by kHubPageHeight, matching the root ui_qhjm_2 box placed first in the
    // list.
    return {"ui_qhjm_2.ExportJson", widgets, {"enter", "quit", "lvup"}, 640,
            kHubPageHeight,         places};
}

}  // namespace

// Each call builds new manifests from the file-local builders and returns them in this order:
// screen, bar, result.
std::vector<LayoutManifest> HeroEnhanceManifests()
{
    return {EnhanceScreen(), EnhanceBar(), EnhanceResult()};
}

}  // namespace contentkit
