#include "tests/support/content/HeroTeamManifests.h"

#include <cstdio>

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;

// The team summary's four attack rows, their names kept for the run.
struct AttackRowNames {
    char caption[16], icon[16], value[24], bonus[24];
};

const AttackRowNames& AttackRow(int row)
{
    static AttackRowNames rows[4];
    static bool named = false;
    if (!named) {
        for (int r = 0; r < 4; ++r) {
            std::snprintf(rows[r].caption, sizeof rows[r].caption, "word_atk%d", r + 1);
            std::snprintf(rows[r].icon, sizeof rows[r].icon, "pic_element%d", r + 1);
            std::snprintf(rows[r].value, sizeof rows[r].value, "Label_add_atk%d", r + 1);
            std::snprintf(rows[r].bonus, sizeof rows[r].bonus, "Label_add_atk%dewai", r + 1);
        }
        named = true;
    }
    return rows[row];
}

// A team card: the empty position's button under everything; the figure with the name over it
// and the leader's box and element in its upper corners; level and score below it with their
// words over them, and the skills beneath.
LayoutManifest TeamCard()
{
    return {"ui_biandui_ys.ExportJson",
            {{"Button_role", K::Button, "", 0, "+"},
             {"layer_hero", K::Layout},
             {"layer_role", K::Layout, "layer_hero"},
             {"Label_rolename", K::Label, "layer_hero", 0, "Hero"},
             // The leader's badge: its letter on grey, on green for the leader.
             {"captain", K::CheckBox, "layer_hero", 0, "C"},
             {"pic_element", K::ImageView, "layer_hero"},
             {"hero_star1", K::ImageView, "layer_hero"},
             {"layer_number", K::Layout},
             {"hero_lv_num", K::LabelAtlas, "layer_number", 0, "1"},
             {"fightpiont_num", K::LabelAtlas, "layer_number", 0, "0"},
             // What the figures are; no screen touches these.
             {"caption_level", K::Label, "layer_number", 0, "等级"},
             {"caption_score", K::Label, "layer_number", 0, "战力"},
             {"skill_b_icon", K::ImageView, "layer_number"},
             {"skill_f_icon", K::ImageView, "layer_number"},
             {"skill_reflex", K::ImageView, "layer_number"}},
            {},
            150,
            300,
            {{"ui_biandui_ys", {0, 0, 150, 300}, 1, false},
             {"Button_role", {0, 0, 150, 300}, 1, true, true},
             {"layer_hero", {0, 64, 150, 236}, 1, false, true},
             {"layer_role", {0, 24, 150, 180}, 1, false, true},
             {"Label_rolename", {0, 208, 150, 28}},
             {"captain", {4, 172, 32, 32}, 1, true, true},
             {"pic_element", {116, 172, 30, 30}, 1, true, true},
             // Clear of the words over the level and score below.
             {"hero_star1", {4, 30, 20, 20}, 1, true, false, Look::Star},
             {"layer_number", {0, 0, 150, 92}, 1, false, true},
             {"hero_lv_num", {4, 36, 56, 24}},
             {"fightpiont_num", {66, 36, 80, 24}},
             {"caption_level", {10, 62, 44, 28}},
             {"caption_score", {84, 62, 44, 28}},
             {"skill_b_icon", {4, 2, 30, 30}},
             {"skill_f_icon", {40, 2, 30, 30}},
             {"skill_reflex", {76, 2, 30, 30}}}};
}

// A hero-part card, as square as a hero's card: the head over its frame with the name over its
// top, the stars along its foot and the counts above them. The parts list shows a card only as
// far up as the frame's top, and the rewards lay cards a line apart as a hero's card measures.
LayoutManifest PartCard()
{
    return {"ui_suipian_3.ExportJson",
            {{"head_jamb", K::ImageView},
             {"layer_head", K::Layout},
             {"star", K::Layout},
             {"star1", K::ImageView, "star"},
             {"word_1", K::LabelAtlas, "", 0, "0"},
             {"word_2", K::LabelAtlas, "", 0, "/0"},
             {"heroname", K::Label, "", 0, "Part"}},
            {},
            120,
            120,
            {{"ui_suipian_3", {0, 0, 120, 120}, 1, false},
             {"star", {0, 2, 120, 20}, 1, false, true},
             {"star1", {2, 0, 18, 20}},
             {"layer_head", {0, 0, 120, 120}, 1, false, true},
             {"head_jamb", {0, 0, 120, 120}, 1, true, true},
             {"word_1", {6, 24, 50, 24}, 1, true, true},
             {"word_2", {58, 24, 56, 24}, 1, true, true},
             {"heroname", {0, 94, 120, 26}, 1, true, true}}};
}

// Team management: back and the team's number at the top, the page of four cards between the
// arrows, remove-all beside the number, the summary below.
LayoutManifest TeamManagement()
{
    std::vector<WidgetEntry> widgets = {{"biandui_z", K::Layout},
                                        {"button_back", K::Button, "", 0, "Back"},
                                        {"word_nom_r", K::LabelAtlas, "", 0, "1/5"},
                                        {"Button_del", K::Button, "", 0, "Clear"},
                                        {"Page", K::PageView},
                                        {"Button_page_l", K::Button, "", 0, "<"},
                                        {"Button_page_r", K::Button, "", 0, ">"},
                                        {"layer_Content", K::Layout},
                                        {"Label_add_hp", K::LabelAtlas, "", 0, "0"},
                                        {"Label_add_hpewai", K::LabelAtlas, "", 0, ""},
                                        {"Label_1", K::Label, "", 0, "Bonus"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        // What the team's figures are; no screen touches these.
                                        {"caption_hp", K::Label, "", 0, "生命"},
                                        {"caption_score", K::Label, "", 0, "战力"},
                                        {"caption_team", K::Label, "", 0, "队伍"}};
    std::vector<Placement> places = {{"ui_biandui_z", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"biandui_z", {0, 0, 640, kHubPageHeight}, 1, false, true},
                                     {"button_back", {16, 656, 110, 56}},
                                     {"caption_team", {232, 670, 44, 28}},
                                     {"word_nom_r", {280, 668, 80, 32}},
                                     {"Button_del", {504, 656, 120, 56}},
                                     {"Page", {0, 344, 640, 300}, 1, false},
                                     {"Button_page_l", {0, 292, 72, 44}, 1, true},
                                     {"Button_page_r", {568, 292, 72, 44}, 1, true},
                                     {"layer_Content", {0, 0, 4, 4}, 1, false, true},
                                     {"caption_hp", {40, 246, 44, 28}},
                                     {"Label_add_hp", {88, 244, 112, 32}},
                                     {"Label_add_hpewai", {210, 244, 120, 32}, 1, true, true},
                                     {"Label_1", {400, 244, 200, 32}},
                                     {"caption_score", {40, 18, 44, 28}},
                                     {"fightpiont_num", {88, 16, 152, 32}}};
    for (int row = 0; row < 4; ++row) {
        const AttackRowNames& names = AttackRow(row);
        const float y = 200 - 44.0f * row;
        widgets.push_back({names.caption, K::ImageView, "", 0, "ATK"});
        widgets.push_back({names.icon, K::ImageView});
        widgets.push_back({names.value, K::LabelAtlas, "", 0, "0"});
        widgets.push_back({names.bonus, K::LabelAtlas, "", 0, ""});
        places.push_back({names.caption, {40, y, 60, 32}});
        places.push_back({names.icon, {110, y, 32, 32}});
        places.push_back({names.value, {150, y, 160, 32}});
        places.push_back({names.bonus, {320, y, 120, 32}, 1, true, true});
    }
    return {"ui_biandui_z.ExportJson",
            widgets,
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            places};
}

// The hero list: title, back, count and sort at the top, the grid with its scroll indicator.
LayoutManifest HeroList()
{
    return {"ui_jueseliebiao.ExportJson",
            {{"layer_title", K::Layout},
             {"pic_word_q", K::ImageView, "layer_title"},
             {"button_back", K::Button, "layer_title", 0, "Back"},
             {"word_nom", K::LabelAtlas, "layer_title", 0, "0/0"},
             // What the count is; no screen touches this.
             {"caption_count", K::Label, "layer_title", 0, "武将"},
             {"Button_show", K::Button, "layer_title", 0, "Sort"},
             {"sort_name", K::ImageView, "layer_title"},
             {"Button_one_", K::Button, "layer_title", 0, "Auto"},
             {"layer_hero", K::Layout},
             {"hero_list", K::ScrollView, "layer_hero"},
             {"Slider", K::Slider, "layer_hero"},
             {"Button_one", K::Button, "", 0, "One-key"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_jueseliebiao", {0, 0, 640, kHubPageHeight}, 1, false},
             {"layer_title", {0, 620, 640, 100}, 1, false},
             {"button_back", {8, 24, 110, 56}},
             {"pic_word_q", {130, 30, 160, 44}},
             {"caption_count", {292, 38, 40, 28}},
             {"word_nom", {334, 36, 84, 32}},
             {"Button_show", {420, 24, 110, 56}},
             {"sort_name", {540, 30, 92, 44}},
             // The sell screen's one-key pick, shown by that screen only.
             {"Button_one_", {300, 72, 110, 26}, 1, true, false, Look::Panel, true},
             // Above a strip for the buttons of lists that have them: the enhance list's bar
             // of cost and experience stands on that strip, and takes as much of the grid.
             {"layer_hero", {0, 100, 640, 520}, 1, false},
             {"hero_list", {0, 10, 620, 500}, 1, false},
             // Turned upright by the screen about its centre, it then runs down the grid's
             // right edge.
             Upright({"Slider", {370, 250, 500, 20}, 1, true, true}),
             {"Button_one", {500, 24, 130, 52}}}};
}

}  // namespace

std::vector<LayoutManifest> HeroTeamManifests()
{
    return {TeamCard(), PartCard(), TeamManagement(), HeroList()};
}

}  // namespace contentkit
