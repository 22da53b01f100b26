#include "tests/support/content/ResolveManifests.h"

#include <cstdio>
#include <set>
#include <string>

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// A decomposition slot: a card's holder with the plus sign over it.
const float kSlotWidth = 160, kSlotHeight = 170;
// A suggestion row of the guide.
const float kRowWidth = 600, kRowHeight = 90;

// Numbered widget names ("hero_1", "layer_3"), kept for the run.
const char* Numbered(const char* format, int number)
{
    static std::set<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return names.insert(name).first->c_str();
}

// The decomposition: back, the balance and the explanation at the top; six slots in two rows;
// clear, decompose and the timed shop at the foot.
LayoutManifest Decomposition()
{
    std::vector<WidgetEntry> widgets = {
        {"button_back", K::Button, "", 0, "Back"},    {"lhhy_number", K::LabelAtlas, "", 0, "0"},
        {"Button_fjsm", K::Button, "", 0, "Explain"}, {"Button_white", K::Button, "", 0, "Clear"},
        {"Button_fj", K::Button, "", 0, "Decompose"}, {"Button_sshop", K::Button, "", 0, "Shop"}};
    std::vector<Placement> places = {{"ui_fenjie", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"button_back", {16, 656, 110, 56}},
                                     {"caption_points", {192, 670, 44, 28}},
                                     {"lhhy_number", {240, 668, 140, 32}},
                                     {"Button_fjsm", {504, 656, 120, 56}},
                                     {"Button_white", {40, 80, 150, 60}},
                                     {"Button_fj", {245, 80, 150, 60}},
                                     {"Button_sshop", {450, 80, 150, 60}}};
    // What the balance is; no screen touches this.
    widgets.push_back({"caption_points", K::Label, "", 0, "积分"});
    for (int c = 1; c <= 6; ++c) {
        const float x = 40 + 205.0f * ((c - 1) % 3);
        const float y = c <= 3 ? 430 : 220;
        const char* slot = Numbered("hero_%d", c);
        widgets.push_back({slot, K::Layout});
        widgets.push_back({Numbered("layer_%d", c), K::Layout, slot});
        widgets.push_back({Numbered("jiahao_%d", c), K::ImageView, slot, 0, "+"});
        places.push_back({slot, {x, y, kSlotWidth, kSlotHeight}});
        places.push_back({Numbered("layer_%d", c), {10, 10, 140, 150}, 1, false});
        places.push_back({Numbered("jiahao_%d", c), {55, 60, 50, 50}, 1, true, true});
    }
    return {"ui_fenjie.ExportJson",
            widgets,
            {"enter", "quit", "light"},
            640,
            kHubPageHeight,
            places,
            true};
}

// The picker's tool bar: clear and confirm at the ends, the number chosen between them.
LayoutManifest PickerToolBar()
{
    return {"ui_god_5_ys.ExportJson",
            {{"Button_white", K::Button, "", 0, "Clear"},
             {"word_exp", K::Label, "", 0, "0/6"},
             {"Button_red", K::Button, "", 0, "OK"}},
            {},
            640,
            110,
            {{"ui_god_5_ys", {0, 0, 640, 110}, 1, true},
             {"Button_white", {16, 28, 120, 56}},
             {"word_exp", {260, 40, 120, 30}},
             {"Button_red", {500, 28, 124, 56}}}};
}

// The result: the points and gold gained at the top of a panel, the cards hanging below the
// anchor label in rows of five, back at the foot. The label stands near the panel's left edge,
// so that a row of five from its middle stays inside the panel.
LayoutManifest Result()
{
    return {"ui_fenjie_jg.ExportJson",
            {{"layer_result", K::Layout},
             {"player_jy_number", K::LabelAtlas, "layer_result", 0, "0"},
             {"player_gold_number", K::LabelAtlas, "layer_result", 0, "0"},
             {"Label_yl", K::Label, "layer_result", 0, "Gained"},
             // What the gains are; no screen touches these.
             {"caption_points", K::Label, "layer_result", 0, "积分"},
             {"caption_gold", K::Label, "layer_result", 0, "金币"},
             {"button_back", K::Button, "layer_result", 0, "Close"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            960,
            {{"ui_fenjie_jg", {0, 0, 640, 960}, 1, false},
             // Between the hub's tab bar and the decomposition's back button and balance.
             {"layer_result", {20, 140, 600, 620}},
             {"caption_points", {40, 576, 44, 28}},
             {"player_jy_number", {88, 570, 150, 40}},
             {"caption_gold", {340, 576, 44, 28}},
             {"player_gold_number", {388, 570, 150, 40}},
             {"Label_yl", {10, 500, 120, 32}},
             {"button_back", {240, 20, 120, 56}}}};
}

// The explanation: its words, the balance and back.
LayoutManifest Explanation()
{
    return {"ui_fenjie_sm.ExportJson",
            {{"layer_explain", K::Layout},
             {"Label_sm", K::Label, "layer_explain", 0, "Decompose heroes for points"},
             {"money", K::Label, "layer_explain", 0, "0"},
             {"button_back", K::Button, "layer_explain", 0, "Close"},
             // What the balance is; no screen touches this.
             {"caption_points", K::Label, "layer_explain", 0, "积分"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            960,
            {{"ui_fenjie_sm", {0, 0, 640, 960}, 1, false},
             {"layer_explain", {40, 240, 560, 480}},
             {"Label_sm", {20, 360, 520, 40}},
             {"caption_points", {150, 266, 44, 28}},
             {"money", {200, 260, 160, 40}},
             {"button_back", {220, 30, 120, 56}}}};
}

// The guide: back and the score at the top, the three tabs with the marker under the chosen
// one, the holder of the tabs' panels below.
LayoutManifest Guide()
{
    return {"ui_wybq_1.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"fightpiont_num_i", K::LabelAtlas, "", 0, "0"},
             {"Button_1", K::Button, "", 0, "Grow"},
             {"Button_2", K::Button, "", 0, "Gather"},
             {"Button_3", K::Button, "", 0, "Spend"},
             {"jiantou", K::ImageView},
             {"Panel_238553", K::Layout},
             // What the figure is; no screen touches this.
             {"caption_score", K::Label, "", 0, "战力"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_wybq_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {16, 656, 110, 56}},
             {"caption_score", {292, 670, 44, 28}},
             {"fightpiont_num_i", {340, 668, 120, 32}},
             {"Button_1", {40, 580, 160, 56}},
             {"Button_2", {240, 580, 160, 56}},
             {"Button_3", {440, 580, 160, 56}},
             {"jiantou", {110, 560, 20, 16}, 1, true, false, Look::Marker},
             {"Panel_238553", {20, 20, 600, 530}, 1, false}}};
}

// A tab of one list, and the tab of two lists side by side over each other.
LayoutManifest OneListTab()
{
    return {
        "ui_wybq_3.ExportJson",
        {{"ListView_2", K::ListView}},
        {},
        600,
        530,
        {{"ui_wybq_3", {0, 0, 600, 530}, 1, false}, {"ListView_2", {0, 0, 600, 530}, 1, false}}};
}

LayoutManifest TwoListTab()
{
    return {"ui_wybq_2.ExportJson",
            {{"ListView", K::ListView}, {"ListView_2", K::ListView}},
            {},
            600,
            530,
            {{"ui_wybq_2", {0, 0, 600, 530}, 1, false},
             {"ListView", {0, 275, 600, 255}, 1, false},
             {"ListView_2", {0, 0, 600, 255}, 1, false}}};
}

// A suggestion: its icon, its words, its stars below them.
LayoutManifest Suggestion()
{
    return {"ui_wybq_1_ys.ExportJson",
            {{"icon", K::ImageView}, {"Label_ms", K::Label, "", 0, " "}, {"layer_star", K::Layout}},
            {},
            kRowWidth,
            kRowHeight,
            {{"ui_wybq_1_ys", {0, 0, kRowWidth, kRowHeight}},
             {"icon", {8, 9, 72, 72}},
             {"Label_ms", {96, 50, 490, 32}},
             {"layer_star", {96, 10, 200, 30}, 1, false}},
            true};
}

}  // namespace

std::vector<LayoutManifest> ResolveManifests()
{
    return {Decomposition(), PickerToolBar(), Result(),     Explanation(),
            Guide(),         OneListTab(),    TwoListTab(), Suggestion()};
}

}  // namespace contentkit
