/*
 * Declares the layouts of the friend screens: the hub, the friend and request lists with their
 * rows, the search screen, two player cards and the companions' picker. Full-height screens go
 * through Page, which puts a placement named after the file's stem at the front and adds the enter
 * and quit names. Rows and cards share builders that take only their differing buttons and append
 * them after the common widgets. Names built at run time are kept in function-local static sets,
 * so the const char* pointers handed to manifests stay valid for the rest of the run.
 */
#include "tests/support/content/FriendManifests.h"

#include <cstdio>
#include <set>
#include <string>

namespace contentkit {

namespace {

using K = Kind;

// The two names every full-height screen lists; rows pass an empty list instead.
const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// A row of the friend list and of the requests.
const float kRowWidth = 600, kRowHeight = 130;
// The tag by which the hub finds its badge of unread requests.
const int kBadgeTag = 66639;

// Formats a widget name and keeps it in a static set. Set nodes never move, so the returned
// pointer lives for the whole run, and equal names share one pointer. snprintf cuts names longer
// than 31 characters.
const char* Numbered(const char* format, int number)
{
    static std::set<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return names.insert(name).first->c_str();
}

LayoutManifest Page(const char* file, std::vector<WidgetEntry> widgets,
                    std::vector<Placement> places)
{
    // The stem is everything before the first dot: ui_haoyou.ExportJson gives ui_haoyou.
    const std::string stem = std::string(file).substr(0, std::string(file).find('.'));
    static std::set<std::string> stems;
    // The stem's placement goes before the caller's placements and spans the whole 640 by 720
    // page.
    places.insert(places.begin(),
                  {stems.insert(stem).first->c_str(), {0, 0, 640, kHubPageHeight}, 1, false});
    // Every page shares a width of 640, the hub page height and the enter and quit names.
    return {file, std::move(widgets), {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,  kHubPageHeight,     std::move(places),
            true};
}

// The hub: back at the top, the three ways on below it, the badge on the requests' button.
LayoutManifest Hub()
{
    // The three choices stand 120 apart, at y 470, 350 and 230. The badge count's rectangle runs
    // from -16 to 16 across and -12 to 12 up, centred on the badge.
    return Page("ui_haoyou.ExportJson",
                {{"button_back", K::Button, "", 0, "Back"},
                 {"Button_yl", K::Button, "", 0, "Friends"},
                 {"Button_bd", K::Button, "", 0, "Search"},
                 {"Button_qh", K::Button, "", 0, "Requests"},
                 {"pic_badge", K::ImageView, "", kBadgeTag},
                 {"point_num", K::LabelAtlas, "pic_badge", 0, "0"}},
                {{"button_back", {16, 656, 110, 56}},
                 {"Button_yl", {170, 470, 300, 80}},
                 {"Button_bd", {170, 350, 300, 80}},
                 {"Button_qh", {170, 230, 300, 80}},
                 {"pic_badge", {440, 296, 40, 28}, 1, true, true, Look::Token},
                 // The badge sets out its count from its centre.
                 {"point_num", {-16, -12, 32, 24}}});
}

// A list screen: back (and a second button) at the top, the rows below.
LayoutManifest ListScreen(const char* file, bool clearButton)
{
    // Every list screen starts with back and the list. The list runs from y 20 to 640, just below
    // the back button.
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"layer_list", K::ListView}};
    std::vector<Placement> places = {{"button_back", {16, 656, 110, 56}},
                                     {"layer_list", {20, 20, kRowWidth, 620}, 1, false}};
    // Only the requests list passes true, which puts a Clear button at the top right, opposite
    // back.
    if (clearButton) {
        widgets.push_back({"Button_white", K::Button, "", 0, "Clear"});
        places.push_back({"Button_white", {504, 656, 120, 56}});
    }
    return Page(file, widgets, places);
}

// A row: the hero's card at the left, the player's name, level and score beside it, the row's
// buttons at the right.
LayoutManifest Row(const char* file, const char* levelName, std::vector<WidgetEntry> buttons,
                   std::vector<Placement> buttonPlaces)
{
    // Rows keep their own stem set, separate from Page's, to name the row's first placement.
    const std::string stem = std::string(file).substr(0, std::string(file).find('.'));
    static std::set<std::string> stems;
    std::vector<WidgetEntry> widgets = {{"hero", K::Layout},
                                        {"name", K::Label, "", 0, "Name"},
                                        {levelName, K::Label, "", 0, "1"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        // What the figures are; no screen touches these.
                                        {"caption_level", K::Label, "", 0, "Lv"},
                                        {"caption_score", K::Label, "", 0, "战力"}};
    // The first placement spans the whole 600 by 130 row; hero gets only a 2 by 2 rectangle at
    // (60, 65).
    std::vector<Placement> places = {
        {stems.insert(stem).first->c_str(), {0, 0, kRowWidth, kRowHeight}, 1, true},
        {"hero", {60, 65, 2, 2}, 1, false, true},
        {"name", {130, 86, 200, 32}},
        {"caption_level", {130, 50, 32, 28}},
        {levelName, {164, 48, 46, 30}},
        {"caption_score", {214, 50, 44, 28}},
        {"fightpiont_num", {262, 48, 100, 30}}};
    // Caller buttons follow the shared widgets, and their placements follow the shared placements.
    widgets.insert(widgets.end(), buttons.begin(), buttons.end());
    places.insert(places.end(), buttonPlaces.begin(), buttonPlaces.end());
    // Rows pass an empty list where pages pass enter and quit.
    return {file, widgets, {}, kRowWidth, kRowHeight, places, true};
}

LayoutManifest FriendRow()
{
    // Friend rows name their level label num. The yes image lies inside Button_yes_lt's rectangle,
    // 494 to 564 across within 484 to 584.
    return Row("ui_haoyou_list_vs.ExportJson", "num",
               {{"time", K::Label, "", 0, " "},
                {"Button_st", K::Button, "", 0, "Send"},
                {"Button_yes_lt", K::Button, "", 0, ""},
                {"yes", K::ImageView}},
               {{"time", {130, 10, 200, 30}},
                {"Button_st", {370, 40, 100, 50}},
                {"Button_yes_lt", {484, 40, 100, 50}},
                {"yes", {494, 48, 70, 34}, 1, true, true}});
}

LayoutManifest RequestRow()
{
    // Request rows name their level label lv_num and put Accept and Refuse where friend rows put
    // Send and the yes button.
    return Row(
        "ui_haoyou_apply_vs.ExportJson", "lv_num",
        {{"Button_yes", K::Button, "", 0, "Accept"}, {"Button_no", K::Button, "", 0, "Refuse"}},
        {{"Button_yes", {370, 40, 100, 50}}, {"Button_no", {484, 40, 100, 50}}});
}

LayoutManifest Search()
{
    // The field box frames the text field by 8 pixels on each side: 112 to 528 across around 120
    // to 520.
    return Page("ui_haoyou_search.ExportJson",
                {{"button_back", K::Button, "", 0, "Back"},
                 {"LabelAtlas_id", K::LabelAtlas, "", 0, "0"},
                 // The box the id is typed in; no screen touches it.
                 {"field_box", K::Layout},
                 {"TextField_import", K::TextField, "", 0, "Player id"},
                 {"Button_search", K::Button, "", 0, "Search"}},
                {{"button_back", {16, 656, 110, 56}},
                 {"LabelAtlas_id", {200, 560, 240, 40}},
                 {"field_box", {112, 412, 416, 76}, 1, true, true},
                 {"TextField_import", {120, 420, 400, 60}},
                 {"Button_search", {220, 300, 200, 70}}});
}

// A player's card: his name and level, the hero's card with its stars, element, name, stats and
// score, and the buttons given at the foot.
LayoutManifest PlayerCard(const char* file, std::vector<WidgetEntry> buttons,
                          std::vector<Placement> buttonPlaces)
{
    // Widgets shared by both cards; the seven stars and then the caller's buttons follow them.
    std::vector<WidgetEntry> widgets = {{"player_name", K::Label, "", 0, "Player"},
                                        {"lv_num", K::LabelAtlas, "", 0, "0"},
                                        {"role_b", K::ImageView},
                                        {"pic_element", K::ImageView},
                                        {"role_name", K::Label, "", 0, "Hero"},
                                        {"Label_hp", K::LabelAtlas, "", 0, "0"},
                                        {"Label_atk", K::LabelAtlas, "", 0, "0"},
                                        {"Label_speed", K::LabelAtlas, "", 0, "0"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        // What the figures are; no screen touches these.
                                        {"caption_level", K::Label, "", 0, "等级"},
                                        {"caption_hp", K::Label, "", 0, "生命"},
                                        {"caption_attack", K::Label, "", 0, "攻击"},
                                        {"caption_speed", K::Label, "", 0, "速度"},
                                        {"caption_score", K::Label, "", 0, "战力"}};
    std::vector<Placement> places = {
        {"player_name", {170, 600, 256, 36}},        {"lv_num", {480, 600, 100, 36}},
        {"role_b", {120, 400, 2, 2}, 1, true, true}, {"pic_element", {200, 450, 32, 32}},
        {"role_name", {250, 450, 300, 36}},          {"Label_hp", {250, 400, 200, 32}},
        {"Label_atk", {250, 360, 200, 32}},          {"Label_speed", {250, 320, 200, 32}},
        {"fightpiont_num", {250, 280, 200, 32}},     {"caption_level", {432, 604, 44, 28}},
        {"caption_hp", {202, 402, 44, 28}},          {"caption_attack", {202, 362, 44, 28}},
        {"caption_speed", {202, 322, 44, 28}},       {"caption_score", {202, 282, 44, 28}}};
    // Stars step 40 apart from x 60: star 1 at 60, star 7 at 300, leaving 8 pixels between 32-wide
    // stars.
    for (int star = 1; star <= 7; ++star) {
        widgets.push_back({Numbered("star%d", star), K::ImageView});
        places.push_back({Numbered("star%d", star),
                          {60 + 40.0f * (star - 1), 520, 32, 32},
                          1,
                          true,
                          false,
                          Look::Star});
    }
    widgets.insert(widgets.end(), buttons.begin(), buttons.end());
    places.insert(places.end(), buttonPlaces.begin(), buttonPlaces.end());
    // Page then puts the stem's full-page placement in front of all of these.
    return Page(file, widgets, places);
}

LayoutManifest FriendInfo()
{
    // Delete and Add friend share one rectangle, so they overlap at one spot under the card.
    return PlayerCard("ui_haoyou_information.ExportJson",
                      {{"button_back_Copy0", K::Button, "", 0, "Back"},
                       {"Button_delete", K::Button, "", 0, "Delete"},
                       {"Button_apple", K::Button, "", 0, "Add friend"}},
                      {{"button_back_Copy0", {16, 656, 110, 56}},
                       {"Button_delete", {220, 140, 200, 70}, 1, true, true},
                       {"Button_apple", {220, 140, 200, 70}, 1, true, true}});
}

LayoutManifest CompanionCard()
{
    // Later and Add friend stand side by side, 240 apart; this card has no back button.
    return PlayerCard(
        "ui_zdjl_4.ExportJson",
        {{"Button_cancel", K::Button, "", 0, "Later"},
         {"Button_apple", K::Button, "", 0, "Add friend"}},
        {{"Button_cancel", {100, 140, 200, 70}}, {"Button_apple", {340, 140, 200, 70}}});
}

// The companions' picker: title, back, the sort and the list switch at the top, the grid with
// its scroll indicator.
LayoutManifest Picker()
{
    // Widgets naming layer_title or layer_hero carry coordinates that fit inside those layers:
    // back's y of 24 lies within the 100-high title band.
    return Page("ui_guanka_dy_a.ExportJson",
                {{"layer_title", K::Layout},
                 {"button_back", K::Button, "layer_title", 0, "Back"},
                 {"Button_xz", K::Button, "layer_title", 0, "Mine"},
                 {"Button_show", K::Button, "layer_title", 0, "Sort"},
                 {"sort_name", K::ImageView, "layer_title"},
                 {"layer_hero", K::Layout},
                 {"ScrollView", K::ScrollView, "layer_hero"},
                 {"Slider", K::Slider, "layer_hero"}},
                {{"layer_title", {0, 620, 640, 100}, 1, false},
                 {"button_back", {8, 24, 110, 56}},
                 {"Button_xz", {180, 24, 110, 56}},
                 {"Button_show", {420, 24, 110, 56}},
                 {"sort_name", {540, 30, 92, 44}},
                 {"layer_hero", {0, 100, 640, 520}, 1, false},
                 {"ScrollView", {0, 10, 620, 500}, 1, false},
                 Upright({"Slider", {370, 250, 500, 20}, 1, true, true})});
}

}  // namespace

std::vector<LayoutManifest> FriendManifests()
{
    // Nine manifests in order. The two list screens differ only in their file and the Clear
    // button.
    return {Hub(),        ListScreen("ui_haoyou_list.ExportJson", false),
            FriendRow(),  ListScreen("ui_haoyou_apply.ExportJson", true),
            RequestRow(), Search(),
            FriendInfo(), CompanionCard(),
            Picker()};
}

std::vector<std::pair<const char*, const char*>> FriendSheetFrames()
{
    // A single sheet frame: its image path paired with the text Take.
    return {{"ui_all/ui_batton_w_flq.png", "Take"}};
}

}  // namespace contentkit
