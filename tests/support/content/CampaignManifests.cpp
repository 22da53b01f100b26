#include "tests/support/content/CampaignManifests.h"

namespace contentkit {

namespace {

using K = Kind;

// The hub's page between its top bar and its tabs.
const float kHubPageHeight = 740;
const float kChapterRowWidth = 580;
const float kChapterRowHeight = 120;
const float kStageRowWidth = 540;
const float kStageRowHeight = 100;
// A stage row and its details fit the stage list's height.
const float kDetailsHeight = 320;

// A chapter row: element, names and the new mark; the activity's row adds its picture, its
// explanation, the countdown and the background it greys.
LayoutManifest ChapterRow(const char* file, const char* root, bool activity)
{
    LayoutManifest row{file,
                       {{"pic_element", K::ImageView},
                        {"Label_name", K::Label, "", 0, "Chapter"},
                        {"state", K::ImageView}},
                       {},
                       kChapterRowWidth,
                       kChapterRowHeight};
    row.placements = {{root, {0, 0, kChapterRowWidth, kChapterRowHeight}, 1, false},
                      {"pic_element", {16, 70, 32, 32}},
                      {"Label_name", {60, 72, 380, 30}},
                      {"state", {500, 70, 60, 40}}};
    if (activity) {
        row.widgets.insert(row.widgets.begin(),
                           {{"layer_blue", K::Layout}, {"Button_level_b", K::Button, "", 0, " "}});
        for (WidgetEntry entry :
             std::vector<WidgetEntry>{{"pic_hero", K::ImageView},
                                      {"pic_item", K::ImageView},
                                      {"Label_explain", K::Label, "", 0, "Explain"},
                                      {"Label_time_begin", K::Label, "", 0, "00:00:00"},
                                      {"Label_time_end", K::Label, "", 0, "00:00:00"}}) {
            row.widgets.push_back(entry);
        }
        for (const Placement& place : std::vector<Placement>{
                 {"layer_blue", {0, 0, kChapterRowWidth, kChapterRowHeight}, 1, true, true},
                 {"Button_level_b", {0, 0, kChapterRowWidth, kChapterRowHeight}, 1, true, true},
                 {"pic_hero", {440, 10, 50, 60}},
                 {"pic_item", {440, 10, 50, 60}, 1, true, true},
                 {"Label_explain", {60, 40, 360, 28}},
                 {"Label_time_begin", {60, 8, 360, 28}},
                 {"Label_time_end", {60, 8, 360, 28}, 1, true, true}}) {
            row.placements.push_back(place);
        }
    }
    return row;
}

// A stage row: name, energy, level, element, stars or entries left, the chapter's number of the
// stage and the new or cleared mark.
LayoutManifest StageRow(const char* file, const char* root, int kind)
{
    LayoutManifest row{file,
                       {{"Button_level_b", K::Button, "", 0, " "},
                        {"pic_element", K::ImageView},
                        {"Label_name", K::Label, "", 0, "Stage"},
                        {"label_stage", K::Label, "", 0, "1"},
                        {"Label_power_nom", K::Label, "", 0, "0"},
                        {"Label_num_Copy0", K::Label, "", 0, "1"},
                        {"state", K::ImageView},
                        // What the figures are; no screen touches these.
                        {"caption_energy", K::Label, "", 0, "体力"},
                        {"caption_level", K::Label, "", 0, "等级"}},
                       {},
                       kStageRowWidth,
                       kStageRowHeight};
    row.placements = {{root, {0, 0, kStageRowWidth, kStageRowHeight}, 1, false},
                      {"Button_level_b", {0, 0, kStageRowWidth, kStageRowHeight}, 1, true, true},
                      {"pic_element", {12, 56, 32, 32}},
                      {"Label_name", {52, 58, 220, 30}},
                      {"label_stage", {52, 16, 80, 28}},
                      {"caption_energy", {136, 16, 44, 28}},
                      {"Label_power_nom", {180, 16, 40, 28}},
                      {"caption_level", {224, 16, 44, 28}},
                      {"Label_num_Copy0", {268, 16, 40, 28}},
                      {"state", {470, 30, 60, 40}}};
    if (kind != 2) {
        for (int star = 1; star <= 3; ++star) {
            static const char* const kStars[3] = {"star_1", "star_2", "star_3"};
            row.widgets.push_back({kStars[star - 1], K::ImageView});
            row.placements.push_back(
                {kStars[star - 1], {280.0f + 34 * star, 58, 30, 30}, 1, true, false, Look::Star});
        }
    }
    if (kind == 0) {
        row.widgets.push_back({"Label_story", K::Label, "", 0, "Story"});
        row.widgets.push_back({"pic_boss", K::ImageView, "", 0, "Boss"});
        row.placements.push_back({"Label_story", {312, 16, 150, 28}});
        row.placements.push_back({"pic_boss", {420, 56, 36, 36}});
    } else {
        row.widgets.push_back({"Label_Surplus_nom", K::Label, "", 0, "0"});
        row.widgets.push_back({"caption_entries", K::Label, "", 0, "次数"});
        row.placements.push_back({"caption_entries", {312, 16, 44, 28}});
        row.placements.push_back({"Label_Surplus_nom", {356, 16, 40, 28}});
    }
    if (kind == 2) {
        row.widgets.insert(row.widgets.begin(), {"layer_blue", K::Layout});
        row.widgets.push_back({"Label_activity", K::Label, "", 0, "0"});
        row.placements.push_back(
            {"layer_blue", {0, 0, kStageRowWidth, kStageRowHeight}, 1, true, true});
        row.placements.push_back({"Label_activity", {400, 16, 60, 28}});
    }
    return row;
}

}  // namespace

std::vector<LayoutManifest> CampaignScreens()
{
    std::vector<LayoutManifest> screens = {
        // The chapter list: the title and the back and switch buttons over the list of rows.
        {"ui_guanka_pt_c.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"layer_title_1", K::Layout},
          {"pic_word_t", K::ImageView, "layer_title_1"},
          {"Button_e", K::Button, "", 0, " "},
          {"Button_f", K::Button, "", 0, " "},
          {"List", K::ListView},
          {"Slider", K::Slider}},
         {"enter", "quit"},
         640,
         kHubPageHeight,
         // Cut at the page's box: the title lifts out of it while a chapter is open, and the
         // hub's top bar lies above the page.
         {{"ui_guanka_pt_c",
           {0, 0, 640, kHubPageHeight},
           1,
           false,
           false,
           Look::Panel,
           false,
           true},
          {"button_back", {16, 668, 110, 56}},
          {"layer_title_1", {150, 654, 280, 80}, 1, false},
          {"pic_word_t", {50, 10, 180, 60}},
          {"Button_e", {446, 662, 84, 64}},
          {"Button_f", {540, 662, 84, 64}},
          // A stage's details slide the list up by a chapter's row: it stops under the back
          // and switch buttons.
          {"List", {20, 40, 600, 600 - kChapterRowHeight}, 1, false},
          // Beside the rows, along the list whose scrolling it follows.
          Upright({"Slider", {372, 272, 600 - kChapterRowHeight, 16}, 1, true, true})}},
        // The stage list under a chapter row.
        {"ui_guanka_ys_1.ExportJson",
         {{"List", K::ListView}, {"Slider", K::Slider}},
         {},
         kChapterRowWidth,
         440,
         {{"ui_guanka_ys_1", {0, 0, kChapterRowWidth, 440}, 1, false},
          {"List", {20, 20, kStageRowWidth, 420}, 1, false},
          Upright({"Slider", {360, 222, 420, 16}})}},
        // A stage's details: the boss and its skills, the costs and counts, the drops, the
        // sweep area and the fight button.
        {"ui_sdgk.ExportJson",
         {{"boss", K::ImageView},
          {"layer_skill", K::Layout},
          {"Label_power", K::Label, "", 0, "Energy"},
          {"Label_power_nom", K::Label, "", 0, "0"},
          {"Label_Surplus", K::Label, "", 0, "Left"},
          {"Label_Surplus_nom", K::Label, "", 0, "0"},
          {"Button_buy", K::Button, "", 0, "Buy"},
          {"ScrollView_gift", K::ScrollView},
          {"layer_saodang", K::Layout},
          {"Button_cao_1", K::Button, "layer_saodang", 0, "Sweep"},
          {"Button_cao_2", K::Button, "layer_saodang", 0, "Sweep xN"},
          {"nom_time", K::LabelAtlas, "layer_saodang", 0, "0"},
          {"nom_cdq", K::LabelAtlas, "layer_saodang", 0, "0"},
          // What the sweep's figures are; no screen touches these.
          {"caption_sweeps", K::Label, "layer_saodang", 0, "次数"},
          {"caption_tickets", K::Label, "layer_saodang", 0, "扫荡券"},
          {"Label_name_cdq_1", K::Label, "", 0, "No sweep"},
          {"Label_name_cdq_2", K::Label, "", 0, "Sweep opens later"},
          {"Button_fight", K::Button, "", 0, "Fight"}},
         {},
         kStageRowWidth,
         kDetailsHeight,
         {{"ui_sdgk", {0, 0, kStageRowWidth, kDetailsHeight}, 1, false},
          {"boss", {10, 160, 130, 150}},
          {"layer_skill", {150, 190, 180, 120}, 1, false},
          {"Label_power", {370, 282, 80, 28}},
          {"Label_power_nom", {456, 282, 70, 28}},
          {"Label_Surplus", {370, 246, 80, 28}},
          {"Label_Surplus_nom", {456, 246, 70, 28}},
          {"Button_buy", {370, 196, 150, 44}},
          {"ScrollView_gift", {150, 60, 380, 130}, 1, false},
          {"layer_saodang", {10, 0, 360, 58}, 1, false},
          {"Button_cao_1", {0, 4, 90, 50}},
          {"Button_cao_2", {96, 4, 112, 50}},
          {"caption_sweeps", {212, 30, 64, 24}},
          {"nom_time", {278, 30, 60, 24}},
          {"caption_tickets", {212, 4, 64, 24}},
          {"nom_cdq", {278, 4, 60, 24}},
          {"Label_name_cdq_1", {10, 30, 350, 26}, 1, true, true},
          {"Label_name_cdq_2", {10, 4, 350, 26}, 1, true, true},
          {"Button_fight", {390, 2, 140, 54}}}},
    };
    for (LayoutManifest row : {ChapterRow("ui_guanka_pt_d.ExportJson", "ui_guanka_pt_d", false),
                               ChapterRow("ui_guanka_jy_d.ExportJson", "ui_guanka_jy_d", false),
                               ChapterRow("ui_guanka_hd_d.ExportJson", "ui_guanka_hd_d", true),
                               StageRow("ui_guanka_pt_b.ExportJson", "ui_guanka_pt_b", 0),
                               StageRow("ui_guanka_jy_b.ExportJson", "ui_guanka_jy_b", 1),
                               StageRow("ui_guanka_hd_b.ExportJson", "ui_guanka_hd_b", 2)}) {
        screens.push_back(row);
    }
    return screens;
}

}  // namespace contentkit
