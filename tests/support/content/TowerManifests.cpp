#include "tests/support/content/TowerManifests.h"

#include <cstdio>
#include <set>
#include <string>

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// A hero's or an enemy's place on the floor: a quarter of the screen's width.
const float kSlotWidth = 160, kSlotHeight = 200;
// The rewards popup's row and an item icon.
const float kRowWidth = 520, kRowHeight = 120;
const float kItemSize = 100;

// Numbered widget names ("layer_i_1"), kept for the run.
const char* Numbered(const char* format, int number)
{
    static std::set<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return names.insert(name).first->c_str();
}

// Holders of item icons in a row from (x, y), each a little wider than an icon.
void AddItemHolders(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places,
                    const char* format, int count, float x, float y, const char* parent = "")
{
    for (int i = 1; i <= count; ++i) {
        const char* name = Numbered(format, i);
        widgets.push_back({name, K::Layout, parent});
        places.push_back(
            {name, {x + (kItemSize + 10) * (i - 1), y, kItemSize, kItemSize}, 1, false});
    }
}

// The floor's map: its picture over the whole screen, and the walk's and the second battle's
// timelines.
LayoutManifest Map()
{
    return {"ui_ttt_map.ExportJson",
            {{"map", K::ImageView}},
            {"xingjin_men", "xingjin_dimian", "zhandou", "back_enter"},
            640,
            960,
            {{"ui_ttt_map", {0, 0, 640, 960}, 1, false}, {"map", {0, 0, 640, 960}, 1, true}}};
}

// The floor view leaves the screen while the show plays under it ("quit": what stands in the
// upper half goes up, the rest down) and comes back from there for the next floor ("enter").
// Back stays where it is: the player may leave in the middle of a show.
std::vector<TimelineSlide> FloorViewSlides(const std::vector<Placement>& places)
{
    const float kScreenHeight = 960;
    std::vector<TimelineSlide> slides;
    for (const Placement& place : places) {
        const std::string name = place.name;
        if (name == "ui_ttt_2" || name == "button_back") {
            continue;
        }
        const float middle = place.box.y + place.box.height / 2;
        const float dy = middle >= kScreenHeight / 2 ? kScreenHeight : -kScreenHeight;
        slides.push_back({"quit", place.name, 0, dy, true});
        slides.push_back({"enter", place.name, 0, dy, false});
    }
    return slides;
}

// The floor: the player's name and purse at the top, the floor's number, the enemies and their
// total score, the drop preview, the tower heroes and their total, and the buttons at the foot.
LayoutManifest Floor()
{
    std::vector<WidgetEntry> widgets = {{"player_name", K::Label, "", 0, "Player"},
                                        {"player_gold_number", K::Label, "", 0, "0"},
                                        {"player_gem_number", K::Label, "", 0, "0"},
                                        {"cengnum", K::LabelAtlas, "", 0, "1"},
                                        {"layer_enemy", K::Layout},
                                        {"fightpiont_num_e", K::LabelAtlas, "", 0, "0"},
                                        {"layer_heros", K::Layout},
                                        {"fightpiont_num_i", K::LabelAtlas, "", 0, "0"},
                                        {"button_back", K::Button, "", 0, "Back"},
                                        {"Button_cz", K::Button, "", 0, "Reset"},
                                        {"Button_f", K::Button, "", 0, "Gifts"},
                                        {"Button_sx", K::Button, "", 0, "Hints"},
                                        {"Button_fight", K::Button, "", 0, "Fight"},
                                        // What the figures are; no screen touches these.
                                        {"caption_gold", K::Label, "", 0, "金币"},
                                        {"caption_gem", K::Label, "", 0, "钻石"},
                                        {"caption_floor", K::Label, "", 0, "层数"},
                                        {"caption_enemy_score", K::Label, "", 0, "敌方战力"},
                                        {"caption_team_score", K::Label, "", 0, "我方战力"},
                                        {"caption_drops", K::Label, "", 0, "掉落"}};
    // The screen hides the hub's bars; back stands at the top left as on every page, and the
    // floor's buttons above the tab bar's place, where a finger used to the tabs hits nothing.
    std::vector<Placement> places = {{"ui_ttt_2", {0, 0, 640, 960}, 1, false},
                                     {"button_back", {10, 892, 110, 56}},
                                     {"player_name", {130, 904, 108, 36}},
                                     {"caption_gold", {244, 908, 44, 28}},
                                     {"player_gold_number", {292, 904, 110, 36}},
                                     {"caption_gem", {412, 908, 44, 28}},
                                     {"player_gem_number", {460, 904, 166, 36}},
                                     {"caption_floor", {244, 850, 44, 28}},
                                     {"cengnum", {292, 846, 56, 40}},
                                     {"layer_enemy", {0, 620, 640, kSlotHeight}, 1, false},
                                     {"caption_drops", {50, 578, 44, 28}},
                                     {"caption_enemy_score", {186, 582, 86, 28}},
                                     {"fightpiont_num_e", {276, 580, 88, 32}},
                                     {"layer_heros", {0, 240, 640, kSlotHeight}, 1, false},
                                     {"caption_team_score", {186, 206, 86, 28}},
                                     {"fightpiont_num_i", {276, 204, 88, 32}},
                                     {"Button_cz", {20, 140, 130, 56}},
                                     {"Button_f", {170, 140, 130, 56}},
                                     {"Button_sx", {320, 140, 130, 56}},
                                     {"Button_fight", {470, 140, 150, 56}}};
    AddItemHolders(widgets, places, "layer_i_%d", 5, 50, 470);
    return {
        "ui_ttt_2.ExportJson",  widgets, {"enter", "quit", "back_quit"}, 640, 960, places, true, {},
        FloorViewSlides(places)};
}

// A hero's or an enemy's place: the plus of an empty slot, the picture the token replaces, the
// health bar and the score.
LayoutManifest Slot()
{
    return {"ui_ttt_2_ys.ExportJson",
            {{"hero_add", K::ImageView, "", 0, "+"},
             {"hero", K::ImageView},
             {"hpbar", K::ImageView},
             {"hp", K::LoadingBar},
             // Scores run to five figures, which the layout check measures.
             {"fightpiont_num", K::LabelAtlas, "", 0, "99999"},
             // What the figures are; no screen touches these.
             {"caption_score", K::Label, "", 0, "战力"}},
            {},
            kSlotWidth,
            kSlotHeight,
            {{"ui_ttt_2_ys", {0, 0, kSlotWidth, kSlotHeight}, 1, false},
             {"hero_add", {50, 84, 60, 60}},
             {"hero", {40, 76, 80, 80}, 1, true, true, Look::Panel, true},
             {"hpbar", {14, 53, 132, 14}, 1, true, true},
             {"hp", {20, 54, 120, 12}, 1, true, true},
             // The score under its caption, both in the middle, so that the heroes shown with
             // the result, 130 points apart, keep their scores well apart.
             {"caption_score", {58, 26, 44, 26}},
             {"fightpiont_num", {40, 1, 80, 24}}}};
}

// The rewards: the title, the daily reward's items and button, the floors' list and back.
LayoutManifest Rewards()
{
    // The daily reward's holders come before the list, whose rows hold the same names.
    std::vector<WidgetEntry> widgets;
    // A page of its own: it takes the touches meant for the floor under it.
    std::vector<Placement> places = {
        {"ui_ttt_gift", {0, 0, 640, 960}, 1, true, false, Look::Panel, false, false, true}};
    AddItemHolders(widgets, places, "layer_i_%d", 4, 40, 690);
    widgets.insert(widgets.end(), {{"Label_title", K::Label, "", 0, "Floor"},
                                   {"Button_lq", K::Button, "", 0, "Take"},
                                   {"lq", K::ImageView, "Button_lq"},
                                   {"ListView", K::ListView},
                                   {"Button_fh", K::Button, "", 0, "Back"}});
    places.insert(
        places.end(),
        {{"Label_title", {60, 840, 520, 40}},
         {"Button_lq", {480, 714, 120, 56}},
         {"lq", {-60, -28, 120, 56}, 1, true, true, Look::Panel, true},
         {"ListView", {60, 130, kRowWidth, 520}, 1, true, false, Look::Panel, false, true},
         {"Button_fh", {260, 40, 120, 60}}});
    return {"ui_ttt_gift.ExportJson",
            widgets,
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            960,
            places,
            true};
}

// A floor's reward: its number, its items and its button.
LayoutManifest RewardRow()
{
    std::vector<WidgetEntry> widgets = {{"Label_ceng", K::Label, "", 0, "1"},
                                        {"Button_lq", K::Button, "", 0, "Take"},
                                        {"lq", K::ImageView, "Button_lq"}};
    std::vector<Placement> places = {{"ui_ttt_gift_ys1", {0, 0, kRowWidth, kRowHeight}, 1, true},
                                     {"Label_ceng", {4, 44, 50, 32}},
                                     {"Button_lq", {424, 32, 92, 56}},
                                     {"lq", {-46, -28, 92, 56}, 1, true, true, Look::Panel, true}};
    for (int i = 1; i <= 4; ++i) {
        const char* name = Numbered("layer_i_%d", i);
        widgets.push_back({name, K::Layout});
        places.push_back({name, {60 + 90.0f * (i - 1), 10, 86, kItemSize}, 1, false});
    }
    return {"ui_ttt_gift_ys1.ExportJson", widgets, {}, kRowWidth, kRowHeight, places, true};
}

// The restraint hints: what they are, five heroes and back, on a page of their own that hides the
// floor and takes its touches.
LayoutManifest Restraint()
{
    std::vector<WidgetEntry> widgets = {{"caption_hint", K::Label, "", 0, "克制本层敌人的英雄"},
                                        {"button_back", K::Button, "", 0, "Back"}};
    std::vector<Placement> places = {
        {"ui_ttt_e", {0, 0, 640, 960}, 1, true, false, Look::Panel, false, false, true},
        {"caption_hint", {60, 620, 520, 40}},
        {"button_back", {260, 300, 120, 60}}};
    AddItemHolders(widgets, places, "layer_i_%d", 5, 50, 460);
    return {"ui_ttt_e.ExportJson", widgets, {"enter"}, 640, 960, places};
}

// The floor's gift over the result: the floor's number where the floor view showed it, what it
// dropped above the victory banner, and the button that walks on below the tower heroes, who
// stand with the result from 200 to 400 points up.
LayoutManifest Gift()
{
    std::vector<WidgetEntry> widgets = {{"cengnum", K::LabelAtlas, "", 0, "1"},
                                        {"Button_cz", K::Button, "", 0, "Go on"},
                                        // What the figure is; no screen touches this.
                                        {"caption_floor", K::Label, "", 0, "层数"}};
    std::vector<Placement> places = {{"ui_ttt_3", {0, 0, 640, 960}, 1, false},
                                     {"caption_floor", {244, 850, 44, 28}},
                                     {"cengnum", {292, 846, 56, 40}},
                                     {"Button_cz", {250, 100, 140, 60}}};
    AddItemHolders(widgets, places, "layer_item_%d", 5, 50, 680);
    return {"ui_ttt_3.ExportJson", widgets, {"enter"}, 640, 960, places};
}

// The second battle's bars: the tower side's below, the enemies' above, each with its trail and
// the word for whose it is.
LayoutManifest SecondBattleBars()
{
    return {"ui_ttt_fight.ExportJson",
            {{"hp_i", K::LoadingBar},
             {"hp_i_j", K::LoadingBar},
             {"hp_e", K::LoadingBar},
             {"hp_e_j", K::LoadingBar},
             // What the bars are; no screen touches these.
             {"caption_team", K::Label, "", 0, "我方"},
             {"caption_enemies", K::Label, "", 0, "敌方"}},
            {},
            640,
            960,
            {{"ui_ttt_fight", {0, 0, 640, 960}, 1, false},
             {"caption_team", {40, 236, 64, 28}},
             {"caption_enemies", {40, 816, 64, 28}},
             {"hp_i_j", {120, 240, 400, 20}, 1, true, true},
             {"hp_i", {120, 240, 400, 20}, 1, true, true},
             {"hp_e_j", {120, 820, 400, 20}, 1, true, true},
             {"hp_e", {120, 820, 400, 20}, 1, true, true}}};
}

// One item: its frame, picture, name and count.
LayoutManifest Item()
{
    return {"ui_item_1.ExportJson",
            {{"item_b", K::ImageView},
             {"item_icon", K::ImageView},
             {"itme_name", K::Label, "", 0, " "},
             {"word_num_3", K::LabelAtlas, "", 0, "0"}},
            {},
            kItemSize,
            kItemSize,
            {{"ui_item_1", {0, 0, kItemSize, kItemSize}, 1, false},
             {"item_b", {10, 26, 80, 74}, 1, true, true},
             {"item_icon", {14, 28, 72, 70}, 1, true, true},
             {"itme_name", {0, 0, kItemSize, 24}},
             {"word_num_3", {50, 25, 46, 24}, 1, true, true}},
            true};
}

// The competitive tab: the list of modes (the tower's entry) and the button to the activity
// stages.
LayoutManifest CompetitiveEntry()
{
    return {"ui_ttt_1.ExportJson",
            {{"ListView_237974", K::ListView}, {"Button_f", K::Button, "", 0, "Events"}},
            {"enter", "quit"},
            640,
            720,
            {{"ui_ttt_1", {0, 0, 640, 720}, 1, false},
             {"ListView_237974", {40, 200, 560, 480}, 1, false},
             {"Button_f", {220, 60, 200, 80}}},
            true};
}

// The tower's entry: its picture-button, as large as the entry, whose top-right corner its red
// point takes, and, while the tower is closed, its padlock.
LayoutManifest TowerEntry()
{
    return {"ui_ttt_1_ys.ExportJson",
            {{"Button_back", K::Button, "", 0, "Tower"}, {"lock", K::ImageView}},
            {},
            560,
            160,
            {{"ui_ttt_1_ys", {0, 0, 560, 160}, 1, false},
             {"Button_back", {0, 0, 560, 160}},
             {"lock", {480, 100, 48, 48}, 1, true, true, Look::Panel, true}}};
}

}  // namespace

std::vector<LayoutManifest> TowerManifests()
{
    return {Map(),     RewardRow(),        Floor(),     Slot(),
            Rewards(), Restraint(),        Gift(),      SecondBattleBars(),
            Item(),    CompetitiveEntry(), TowerEntry()};
}

StateContent TowerContent()
{
    return {"tower",
            {"ui_ttt_map.ExportJson", "ui_ttt_2.ExportJson", "ui_ttt_2_ys.ExportJson",
             "ui_ttt_gift.ExportJson", "ui_ttt_gift_ys1.ExportJson", "ui_ttt_e.ExportJson",
             "ui_ttt_3.ExportJson", "ui_ttt_fight.ExportJson", "ui_item_1.ExportJson",
             "ui_win.ExportJson", "ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson",
             "ui_ttt_1.ExportJson", "ui_ttt_1_ys.ExportJson"},
            {},
            {"ui/other/ui_bar_monster_a.png", "ui/other/ui_bar_monster_b.png",
             "ui/other/ui_ttt_map_1.jpg", "ui/other/ui_ttt_map_2.jpg", "item/ui_gold.png",
             "item/item_diamond.png", "item/ui_head_chip.png"},
            {"sound/btnclick.wav", "sound/btnback.wav", "sound/win.wav", "sound/lose.wav"},
            {"anim/anim_npc_hero.ExportJson",   "anim/anim_npc_enemy.ExportJson",
             "effects/anim_gh_lan.ExportJson",  "anim/anim_wingeff_01.ExportJson",
             "anim/anim_wingeff_02.ExportJson", "anim/anim_wingeff_03.ExportJson",
             "anim/anim_wingeff_04.ExportJson", "anim/anim_wingeff_05.ExportJson",
             "anim/anim_wingeff_06.ExportJson", "ui/anim_eff_blv_0.ExportJson",
             "ui/anim_eff_blv_1.ExportJson",    "ui/anim_eff_blv_2.ExportJson",
             "ui/anim_eff_blv_3.ExportJson",    "ui/anim_eff_blv_4.ExportJson",
             "ui/anim_eff_blv_5.ExportJson",    "effects/eff_vs_start.ExportJson",
             "effects/eff_vs_kz_b.ExportJson",  "effects/eff_vs_kz_s.ExportJson",
             "effects/eff_vs_bkz_b.ExportJson", "effects/eff_vs_bkz_s.ExportJson",
             "effects/eff_vs_s.ExportJson",     "effects/eff_vs_b.ExportJson",
             "anim/anim_round_1.ExportJson",    "anim/anim_round_2.ExportJson",
             "ui/anim_lose.ExportJson"}};
}

std::vector<std::pair<const char*, const char*>> TowerSheetFrames()
{
    // A floor's reward not reached yet, on a button that takes no touch.
    return {{"ui_all/ui_mail_lingqu.png", "Take"}};
}

}  // namespace contentkit
