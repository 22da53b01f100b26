#include "tests/support/content/DestinyManifests.h"

#include <cstdio>
#include <set>
#include <string>

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// A hero-team page, a chain page of five cells, one cell and one fate line.
const float kTeamPageWidth = 520, kTeamPageHeight = 220;
const float kChainWidth = 520, kChainHeight = 150;
const float kCellWidth = 96, kCellHeight = 130;
const float kLineWidth = 600, kLineHeight = 40;

// Numbered widget names ("role1", "name_3"), kept for the run.
const char* Numbered(const char* format, int number)
{
    static std::set<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return names.insert(name).first->c_str();
}

// The chain's two pages at the foot of a screen, between their arrows.
void AddChainPages(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places)
{
    widgets.push_back({"Page_2", K::PageView});
    widgets.push_back({"Button_page_l_1", K::Button, "", 0, "<"});
    widgets.push_back({"Button_page_r_1", K::Button, "", 0, ">"});
    places.push_back({"Page_2", {60, 20, kChainWidth, kChainHeight}, 1, false});
    places.push_back({"Button_page_l_1", {2, 70, 54, 44}});
    places.push_back({"Button_page_r_1", {584, 70, 54, 44}});
}

// The chain screen: back, the score, the details and the button that empties the chain at the
// top; the hero-team pages between their arrows; the fate lines hanging below their holder; the
// chain's pages at the foot.
LayoutManifest DestinyScreen()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"Button_white", K::Button, "", 0, "Clear"},
                                        {"Page_1", K::PageView},
                                        {"Button_page_l", K::Button, "", 0, "<"},
                                        {"Button_page_r", K::Button, "", 0, ">"},
                                        {"layer_xinxi", K::Layout},
                                        {"say", K::Label, "", 0, "No fate"},
                                        {"Button_hero", K::Button, "", 0, "Details"},
                                        // What the figure is; no screen touches this.
                                        {"caption_score", K::Label, "", 0, "战力"}};
    std::vector<Placement> places = {
        {"ui_mysl_1", {0, 0, 640, kHubPageHeight}, 1, false},
        {"button_back", {16, 656, 110, 56}},
        {"caption_score", {192, 670, 44, 28}},
        {"fightpiont_num", {240, 668, 140, 32}},
        {"Button_white", {504, 656, 120, 56}},
        {"Page_1", {60, 420, kTeamPageWidth, kTeamPageHeight}, 1, false},
        {"Button_page_l", {2, 508, 54, 44}},
        {"Button_page_r", {584, 508, 54, 44}},
        {"layer_xinxi", {20, 400, kLineWidth, 4}, 1, false},
        {"say", {20, 300, kLineWidth, 40}},
        {"Button_hero", {394, 656, 106, 56}}};
    AddChainPages(widgets, places);
    return {"ui_mysl_1.ExportJson",
            widgets,
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            places,
            true};
}

// One hero team: its number and leader mark above four member holders, each with a selection
// bar and the member's name below it.
LayoutManifest TeamPage()
{
    std::vector<WidgetEntry> widgets = {{"word_nom", K::Label, "", 0, "1/5"},
                                        {"leader", K::ImageView, "", 0, "Leader"},
                                        // What the number is; no screen touches this.
                                        {"caption_team", K::Label, "", 0, "队伍"}};
    std::vector<Placement> places = {
        {"ui_mysl_1_ys", {0, 0, kTeamPageWidth, kTeamPageHeight}, 1, false},
        {"caption_team", {152, 188, 44, 28}},
        {"word_nom", {200, 188, 120, 28}},
        {"leader", {8, 188, 60, 24}, 1, true, true}};
    for (int p = 1; p <= 4; ++p) {
        const float x = 8 + 128.0f * (p - 1);
        widgets.push_back({Numbered("role%d", p), K::ImageView});
        widgets.push_back({Numbered("Button_page_%d", p), K::Button});
        widgets.push_back({Numbered("name_%d", p), K::Label});
        places.push_back({Numbered("role%d", p), {x, 60, 120, 120}});
        places.push_back({Numbered("Button_page_%d", p), {x, 30, 120, 28}});
        places.push_back({Numbered("name_%d", p), {x, 0, 120, 28}});
    }
    return {"ui_mysl_1_ys.ExportJson", widgets, {}, kTeamPageWidth, kTeamPageHeight, places, true};
}

// A chain page: five cell holders in a row.
LayoutManifest ChainPage()
{
    std::vector<WidgetEntry> widgets;
    std::vector<Placement> places = {{"ui_mysl_2", {0, 0, kChainWidth, kChainHeight}, 1, false}};
    for (int slot = 1; slot <= 5; ++slot) {
        widgets.push_back({Numbered("layer_%d", slot), K::Layout});
        places.push_back({Numbered("layer_%d", slot),
                          {4 + 104.0f * (slot - 1), 10, kCellWidth, kCellHeight},
                          1,
                          false});
    }
    return {"ui_mysl_2.ExportJson", widgets, {}, kChainWidth, kChainHeight, places};
}

// A cell: the card's holder with the plus sign and padlock over it, the requirement below.
LayoutManifest Cell()
{
    return {"ui_mysl_2_ys.ExportJson",
            {{"tou", K::Layout},
             {"jiahao_1", K::ImageView, "", 0, "+"},
             {"lock", K::ImageView},
             {"lab_1", K::Label, "", 0, " "}},
            {},
            kCellWidth,
            kCellHeight,
            {{"ui_mysl_2_ys", {0, 0, kCellWidth, kCellHeight}, 1, true},
             {"tou", {0, 30, kCellWidth, 100}, 1, false},
             {"jiahao_1", {28, 60, 40, 40}, 1, true, true},
             {"lock", {64, 98, 28, 28}, 1, true, true},
             {"lab_1", {0, 2, kCellWidth, 26}}},
            true};
}

// A fate line: its star, name and partners with the bonus.
LayoutManifest FateLine()
{
    return {"ui_mysl_3_ys.ExportJson",
            {{"pic_light_1", K::ImageView}, {"t_name_1", K::Label}, {"t_maoshu_1", K::Label}},
            {},
            kLineWidth,
            kLineHeight,
            {{"ui_mysl_3_ys", {0, 0, kLineWidth, kLineHeight}, 1, false},
             {"pic_light_1", {4, 6, 28, 28}, 1, true, false, Look::Star},
             {"t_name_1", {36, 4, 120, 32}},
             {"t_maoshu_1", {160, 4, 436, 32}}}};
}

// The details: back at the top; the hero's card beside his name, score and stats; his fate
// lines; the partners' cells at the foot.
LayoutManifest Details()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"layer_hero_1", K::Layout},
                                        {"Label_rolename", K::Label, "", 0, "Hero"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"layer_xinxi", K::Layout},
                                        {"say", K::Label, "", 0, "No fate"},
                                        // What the figures are; no screen touches these.
                                        {"caption_score", K::Label, "", 0, "战力"}};
    std::vector<Placement> places = {{"ui_mysl_3", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"button_back", {16, 656, 110, 56}},
                                     {"layer_hero_1", {20, 470, 130, 150}, 1, false},
                                     {"Label_rolename", {170, 600, 300, 36}},
                                     {"caption_score", {170, 560, 60, 32}},
                                     {"fightpiont_num", {236, 560, 200, 32}},
                                     {"layer_xinxi", {20, 400, kLineWidth, 4}, 1, false},
                                     {"say", {20, 300, kLineWidth, 40}}};
    const char* const stats[] = {"hp", "aks", "speed"};
    const char* const captions[] = {"caption_hp", "caption_attack", "caption_speed"};
    const char* const words[] = {"生命", "攻击", "速度"};
    for (int i = 0; i < 3; ++i) {
        const float y = 524 - 34.0f * i;
        const char* own = Numbered(("Label_" + std::string(stats[i]) + "_a%d").c_str(), 1);
        const char* added = Numbered(("Label_" + std::string(stats[i]) + "_a%d").c_str(), 2);
        widgets.push_back({captions[i], K::Label, "", 0, words[i]});
        widgets.push_back({own, K::Label, "", 0, "0"});
        widgets.push_back({added, K::Label, "", 0, "+0"});
        places.push_back({captions[i], {170, y, 56, 28}});
        places.push_back({own, {230, y, 120, 28}});
        places.push_back({added, {356, y, 120, 28}});
    }
    AddChainPages(widgets, places);
    return {"ui_mysl_3.ExportJson",
            widgets,
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            places,
            true};
}

}  // namespace

std::vector<LayoutManifest> DestinyManifests()
{
    return {DestinyScreen(), TeamPage(), ChainPage(), Cell(), FateLine(), Details()};
}

}  // namespace contentkit
