#include "tests/support/content/CampaignResultManifests.h"

#include <deque>
#include <iterator>
#include <string>

namespace contentkit {

namespace {

using K = Kind;

const float kHubPageHeight = 740;
const float kMapHeight = 2940;
const float kNodeWidth = 200;
const float kNodeHeight = 150;
const int kMapPictures = 3;
// Each cloud in a gap between the chapter places of its side of the map, covering none, and
// below the back, title and switch buttons over the map's top while it rests at its start.
const Box kClouds[] = {{40, 300, 200, 80}, {400, 1240, 200, 80}, {360, 1900, 200, 80}};
const int kCloudLooks = 4;
const float kBoxSize = 108;
const float kPrizeBoxSize = 200;
const float kRowWidth = 560;

// Names built at run time live as long as the manifests.
const char* Kept(const std::string& name)
{
    static std::deque<std::string>* const names = new std::deque<std::string>();
    names->push_back(name);
    return names->back().c_str();
}

const char* Numbered(const char* stem, int number)
{
    return Kept(stem + std::to_string(number));
}

// The map: chapter places zig-zagging up its picture, clouds and the pictures themselves, in a
// scroll view under the title and the buttons.
LayoutManifest Map()
{
    LayoutManifest map{"ui_guanka_map.ExportJson",
                       {{"ScrollView", K::ScrollView},
                        {"button_back", K::Button, "", 0, "Back"},
                        {"pic_word_t", K::ImageView},
                        {"Button_e", K::Button, "", 0, " "},
                        // The screen gives the kind switch its picture; the other always leads
                        // to the events and keeps the layout's, with its word.
                        {"Button_f", K::Button, "", 0, "Events"}},
                       {"enter", "quit"},
                       640,
                       kHubPageHeight,
                       {{"ui_guanka_map", {0, 0, 640, kHubPageHeight}, 1, false},
                        {"ScrollView", {0, 0, 640, kHubPageHeight}, 1, false, true},
                        {"button_back", {16, 668, 110, 56}},
                        {"pic_word_t", {200, 664, 180, 60}},
                        {"Button_e", {446, 662, 84, 64}},
                        {"Button_f", {540, 662, 84, 64}}},
                       true};
    for (int k = 1; k <= kMapPictures; ++k) {
        const char* name = Numbered("pic_map_", k);
        map.widgets.push_back({name, K::ImageView, "ScrollView"});
        // The map's pictures are the ground its places and clouds lie on.
        map.placements.push_back(
            {name,
             {0, (k - 1) * kMapHeight / kMapPictures, 640, kMapHeight / kMapPictures},
             1,
             true,
             true});
    }
    for (int k = 1; k <= static_cast<int>(std::size(kClouds)); ++k) {
        const char* name = Numbered("layer_yun", k);
        map.widgets.push_back({name, K::Layout, "ScrollView"});
        map.placements.push_back({name, kClouds[k - 1], 1, false});
    }
    for (int n = 1; n <= kMapChapterPlaces; ++n) {
        const char* name = Numbered("layer_g", n);
        map.widgets.push_back({name, K::Layout, "ScrollView"});
        map.placements.push_back({name, MapChapterPlace(n), 1, false});
    }
    return map;
}

// A chapter on the map: its button, its name and three stars, lit or empty.
LayoutManifest ChapterNode(const char* file, const char* root)
{
    LayoutManifest node{
        file,
        {{"Button_1", K::Button, "", 0, "Go"}, {"Label_guanka_name", K::Label, "", 0, "Chapter"}},
        {"nomo"},
        kNodeWidth,
        kNodeHeight,
        {{root, {0, 0, kNodeWidth, kNodeHeight}, 1, false},
         {"Button_1", {50, 40, 100, 100}},
         {"Label_guanka_name", {10, 8, 180, 28}}},
        true};
    const char* const stars[] = {"star_1", "star_2", "star_3"};
    const char* const empty[] = {"star_1_1", "star_2_1", "star_3_1"};
    for (int i = 0; i < 3; ++i) {
        node.widgets.push_back({empty[i], K::ImageView});
        node.widgets.push_back({stars[i], K::ImageView});
        const Box box{156, 110.0f - 34 * i, 30, 30};
        node.placements.push_back({empty[i], box, 1, true, true, Look::StarSlot});
        node.placements.push_back({stars[i], box, 1, true, true, Look::Star});
    }
    return node;
}

// A gift box: what it holds on the picture of its rarity; "light" opens it. The screens set a
// box down by its middle.
LayoutManifest GiftBox()
{
    Placement root = {"ui_tou_gift", {-kBoxSize / 2, -kBoxSize / 2, kBoxSize, kBoxSize}, 1, false};
    root.placedByScreen = true;
    return {
        "ui_tou_gift.ExportJson",
        {{"head_b", K::ImageView}, {"head", K::ImageView}},
        {"light"},
        kBoxSize,
        kBoxSize,
        {root, {"head_b", root.box, 1, true, true}, {"head", {-50, -50, 100, 100}, 1, true, true}}};
}

// A prize box: what it holds in its middle. The screen adds it to its place without moving it,
// and an image view sets out what it holds from its own middle: the box stands half its size
// down and left of that point, to cover its place.
LayoutManifest PrizeBox()
{
    const Box box = {-kPrizeBoxSize / 2, -kPrizeBoxSize / 2, kPrizeBoxSize, kPrizeBoxSize};
    return {
        "ui_zdjl_box.ExportJson",
        {{"gift", K::ImageView}},
        {"box_gift"},
        kPrizeBoxSize,
        kPrizeBoxSize,
        {{"ui_zdjl_box", box},
         {"gift", {kPrizeBoxSize / 4, kPrizeBoxSize / 4, kPrizeBoxSize / 2, kPrizeBoxSize / 2}}}};
}

LayoutManifest Cloud(int look)
{
    const std::string stem = "ui_guanka_yun_" + std::to_string(look);
    return {Kept(stem + ".ExportJson"),
            {{"cloud", K::ImageView}},
            {Numbered("yun_", look)},
            200,
            80,
            {{Kept(stem), {0, 0, 200, 80}, 1, false},
             {"cloud", {0, 0, 200, 80}, 1, true, false, Look::Cloud}}};
}

}  // namespace

Box MapChapterPlace(int number)
{
    return {number % 2 == 1 ? 100.0f : 340.0f, 100.0f + 180 * (number - 1), kNodeWidth,
            kNodeHeight};
}

std::vector<LayoutManifest> CampaignResultScreens()
{
    std::vector<LayoutManifest> screens = {
        Map(),
        ChapterNode("ui_guanka_map_ys.ExportJson", "ui_guanka_map_ys"),
        ChapterNode("ui_guanka_map_jyys.ExportJson", "ui_guanka_map_jyys"),
        // The victory screen: the stage's name, three stars, gold and experience counting up
        // over the experience bar, the boxes' view and the go layer.
        {"ui_zdjl_2.ExportJson",
         {{"pic_word_r", K::ImageView, "", 0, "Victory"},
          {"Label_Checkpointname_b", K::Label, "", 0, "Chapter"},
          {"Label_Checkpointname_l", K::Label, "", 0, "Stage"},
          {"star1", K::ImageView},
          {"star2", K::ImageView},
          {"star3", K::ImageView},
          {"word_gold", K::Label, "", 0, "Gold"},
          {"lable_gold", K::LabelAtlas, "", 0, "0"},
          {"word_exp", K::Label, "", 0, "Exp"},
          {"lable_exp", K::LabelAtlas, "", 0, "0"},
          {"player_exp_line", K::LoadingBar},
          {"Label_exp", K::LabelAtlas, "", 0, "0"},
          // What the bar's figure is; no screen touches this.
          {"caption_exp", K::Label, "", 0, "经验"},
          {"ScrollView", K::ScrollView},
          {"layer_go", K::Layout},
          {"Label_go", K::Label, "layer_go", 0, "Touch to go on"}},
         {"enter", "enter2", "go"},
         640,
         960,
         {{"ui_zdjl_2", {0, 0, 640, 960}},
          {"pic_word_r", {170, 830, 300, 100}},
          {"Label_Checkpointname_b", {120, 790, 400, 30}},
          {"Label_Checkpointname_l", {120, 750, 400, 30}},
          {"star1", {200, 640, 70, 70}, 1, true, false, Look::StarSlot},
          {"star2", {285, 660, 70, 70}, 1, true, false, Look::StarSlot},
          {"star3", {370, 640, 70, 70}, 1, true, false, Look::StarSlot},
          {"word_gold", {120, 600, 80, 30}},
          {"lable_gold", {210, 600, 200, 30}},
          {"word_exp", {120, 560, 80, 30}},
          {"lable_exp", {210, 560, 200, 30}},
          {"player_exp_line", {120, 520, 300, 24}},
          {"Label_exp", {430, 520, 120, 24}},
          {"caption_exp", {468, 546, 44, 28}},
          // As wide as the screen: a row of five boxes leaves 30 points at either side.
          {"ScrollView", {0, 140, 640, 360}, 1, false},
          {"layer_go", {120, 30, 400, 80}, 1, false},
          {"Label_go", {40, 20, 320, 40}}},
         true},
        GiftBox(),
        // The prize boxes: two box places with the word for an empty one, the luck panel's
        // place, the list and the go layer.
        {"ui_zdjl_1.ExportJson",
         {{"box_1", K::ImageView},
          {"box_2", K::ImageView},
          {"word_no_1", K::Label, "", 0, "Empty"},
          {"word_no_2", K::Label, "", 0, "Empty"},
          {"layer_content_2", K::Layout},
          {"List", K::ListView},
          {"layer_go", K::Layout},
          {"Label_go", K::Label, "layer_go", 0, "Touch to go on"}},
         {"enter", "enter2", "go"},
         640,
         960,
         {{"ui_zdjl_1", {0, 0, 640, 960}},
          // A place a box opens in, empty until it does.
          {"box_1", {80, 600, 200, 200}, 1, true, false, Look::Socket},
          {"box_2", {360, 600, 200, 200}, 1, true, false, Look::Socket},
          {"word_no_1", {80, 560, 200, 30}},
          {"word_no_2", {360, 560, 200, 30}},
          {"layer_content_2", {20, 240, 600, 300}, 1, false},
          {"List", {20, 130, 600, 100}, 1, false},
          {"layer_go", {120, 30, 400, 80}, 1, false},
          {"Label_go", {40, 20, 320, 40}}}},
        PrizeBox(),
        // The luck panel: the player's name, the leader's place and luck, the lucky drop.
        {"ui_zdjl_luckgift.ExportJson",
         {{"player_name", K::Label, "", 0, "Player"},
          {"player_1", K::Layout},
          {"word_luck", K::LabelAtlas, "", 0, "0"},
          {"gift_1", K::ImageView},
          // What the figure is; no screen touches this.
          {"caption_luck", K::Label, "", 0, "幸运"}},
         {"luck"},
         600,
         90,
         {{"ui_zdjl_luckgift", {0, 0, 600, 90}},
          {"player_1", {10, 5, 100, 80}, 1, false},
          {"player_name", {120, 50, 200, 30}},
          {"caption_luck", {120, 12, 44, 28}},
          {"word_luck", {168, 10, 120, 30}},
          {"gift_1", {480, 5, 80, 80}}}},
        // The sweep results: the runs' view, the back button and the sweep-complete layer.
        {"ui_sdjg.ExportJson",
         {{"ScrollView", K::ScrollView},
          {"button_back", K::Button, "", 0, "Back"},
          {"layer_sdwc", K::Layout},
          {"Label_done", K::Label, "layer_sdwc", 0, "Sweep complete"}},
         {"enter", "light_1", "light_2"},
         640,
         960,
         // The view is tall enough for the blank band under the last run and the run itself,
         // so that the last run shows whole once the view has scrolled to its end; the
         // sweep-complete layer comes over the blank band.
         {{"ui_sdjg", {0, 0, 640, 960}},
          {"ScrollView", {40, 30, kRowWidth, 840}, 1, false},
          {"button_back", {40, 886, 110, 56}},
          {"layer_sdwc", {0, 0, 640, 100}, 1, false, true},
          {"Label_done", {200, 30, 240, 40}}},
         true},
        // A run's row, designed in a frame 960 high: its number, experience and gold, and the
        // headings the cards lie under.
        {"ui_sdjg_ys.ExportJson",
         {{"layer_sd", K::Layout},
          {"Label_c", K::Label, "layer_sd", 0, "Run"},
          {"player_jy_number", K::LabelAtlas, "layer_sd", 0, "0"},
          {"player_gold_number", K::LabelAtlas, "layer_sd", 0, "0"},
          {"Label_yl", K::Label, "layer_sd", 0, "Heroes"},
          {"Label_dj", K::Label, "layer_sd", 0, "Items"},
          // What the run's figures are; no screen touches these.
          {"caption_exp", K::Label, "layer_sd", 0, "经验"},
          {"caption_gold", K::Label, "layer_sd", 0, "金币"}},
         {},
         kRowWidth,
         960,
         {{"ui_sdjg_ys", {0, 0, kRowWidth, 960}, 1, false},
          {"layer_sd", {0, 0, kRowWidth, 960}, 1, false},
          {"Label_c", {10, 920, 170, 30}},
          {"caption_exp", {196, 921, 44, 28}},
          {"player_jy_number", {246, 920, 120, 30}},
          {"caption_gold", {380, 921, 44, 28}},
          {"player_gold_number", {430, 920, 120, 30}},
          {"Label_yl", {10, 880, 120, 30}},
          {"Label_dj", {10, 840, 120, 30}}}},
    };
    for (int look = 1; look <= kCloudLooks; ++look) {
        screens.push_back(Cloud(look));
    }
    return screens;
}

}  // namespace contentkit
