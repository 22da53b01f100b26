#include "tests/support/content/HeroObtainManifests.h"

#include <cstdio>
#include <deque>
#include <string>
#include <utility>

#include "tests/support/content/DemoArt.h"

namespace contentkit {

namespace {

using K = Kind;

// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// The synthesis's two panels lie under its breadcrumbs.
const float kPanelHeight = 500;

// Names made from a pattern and a number, kept for the run.
const char* Named(const char* pattern, int k)
{
    // A deque keeps its strings where they are as it grows.
    static std::deque<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, pattern, k);
    for (const std::string& kept : names) {
        if (kept == name) {
            return kept.c_str();
        }
    }
    names.emplace_back(name);
    return names.back().c_str();
}

// Three stage slots inside the parent, each with its chapter and name on the left and its state
// on the right, the first at the top.
void AddStageSlots(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places,
                   const char* parent, float x, float top, float width)
{
    for (int k = 1; k <= 3; ++k) {
        const float y = top - 110.0f * k;
        widgets.push_back({Named("guanka_%d", k), K::Layout, parent});
        widgets.push_back({Named("guanka_%d_1", k), K::Label, Named("guanka_%d", k), 0, "Chapter"});
        widgets.push_back({Named("guanka_%d_2", k), K::Label, Named("guanka_%d", k), 0, "Stage"});
        // The screen sets the mark of a stage reached; the layout's own says it is not.
        widgets.push_back(
            {Named("zhuangtai%d", k), K::ImageView, Named("guanka_%d", k), 0, "Locked"});
        places.push_back({Named("guanka_%d", k), {x, y, width, 100}});
        places.push_back({Named("guanka_%d_1", k), {10, 54, 300, 36}});
        places.push_back({Named("guanka_%d_2", k), {10, 10, 300, 36}});
        places.push_back({Named("zhuangtai%d", k), {width - 100, 20, 80, 60}});
    }
}

// The reveal: the background over everything, the egg at the top, the figure with its name, the
// stars in a row about the screen's middle and the story beneath, and the prompt to go on.
LayoutManifest Reveal()
{
    std::vector<WidgetEntry> widgets = {{"back", K::ImageView},
                                        {"egg", K::ImageView},
                                        {"pic_word", K::ImageView},
                                        {"role", K::ImageView},
                                        {"Label_name", K::Label, "", 0, "Hero"},
                                        {"layer_star", K::Layout},
                                        {"Label_story", K::Label, "", 0, "Story"},
                                        {"layer_go", K::Layout},
                                        {"word_go", K::Label, "layer_go", 0, "Tap to go on"}};
    std::vector<Placement> places = {{"ui_zdjl_3", {0, 0, 640, 960}, 1, false},
                                     {"back", {0, 0, 640, 960}, 1, true, true},
                                     {"egg", {270, 800, 100, 120}},
                                     {"pic_word", {170, 744, 300, 40}},
                                     {"role", {200, 420, 240, 300}},
                                     {"Label_name", {120, 370, 400, 40}},
                                     // The screen sets the stars out about the row's x = 0.
                                     {"layer_star", {319, 316, 2, 44}, 1, false},
                                     {"Label_story", {60, 200, 520, 100}},
                                     {"layer_go", {0, 60, 640, 80}, 1, false},
                                     {"word_go", {170, 20, 300, 40}}};
    for (int k = 1; k <= 7; ++k) {
        const float x = -151 + 44.0f * (k - 1);
        widgets.push_back({Named("star%d", k), K::ImageView, "layer_star"});
        widgets.push_back({Named("star1_%d", k), K::ImageView, "layer_star"});
        places.push_back({Named("star%d", k), {x, 4, 36, 36}, 1, true, true, Look::Star});
        places.push_back({Named("star1_%d", k), {x, 4, 36, 36}, 1, true, true, Look::StarSlot});
    }
    return {"ui_zdjl_3.ExportJson",
            widgets,
            {"rolefirst", "rolefirst_1", "go"},
            640,
            960,
            places,
            true};
}

// Where to obtain a hero: a panel in the middle of the screen with the hero's card, name and
// text at the top and the three stages beneath.
LayoutManifest Approach()
{
    std::vector<WidgetEntry> widgets = {
        {"layer_panel", K::Layout},
        {"button_back", K::Button, "layer_panel", 0, "Close"},
        {"target_tujian", K::Layout, "layer_panel"},
        {"target_tujian_name", K::Label, "layer_panel", 0, "Hero"},
        {"hero_dource", K::Label, "layer_panel", 0, "Where to find"},
        {"cometext", K::Label, "layer_panel", 0, "No stage drops it yet"}};
    std::vector<Placement> places = {
        {"ui_tujian_drop", {0, 0, 640, 960}, 1, false},
        {"layer_panel", {40, 200, 560, 580}},
        {"button_back", {430, 510, 110, 56}},
        {"target_tujian", {20, 440, 120, 120}, 1, false},
        {"target_tujian_name", {160, 520, 250, 32}},
        {"hero_dource", {160, 450, 380, 50}},
        {"cometext", {20, 8, 520, 32}, 1, true, false, Look::Panel, true}};
    AddStageSlots(widgets, places, "layer_panel", 20, 440, 520);
    return {
        "ui_tujian_drop.ExportJson", widgets, {"enter", "back", "quit"}, 640, 960, places, true};
}

// The parts: the title row with back, the count of kinds, the points and the sort, the page's
// name and the figures' words over them; the grid of cards with its indicator and the
// decomposition button beneath.
LayoutManifest Parts()
{
    return {"ui_suipian_1.ExportJson",
            {{"layer_title", K::Layout},
             {"button_back", K::Button, "layer_title", 0, "Back"},
             {"pic_word_q", K::ImageView, "layer_title"},
             {"word_nom", K::Label, "layer_title", 0, "0"},
             {"Label_2", K::LabelAtlas, "layer_title", 0, "0"},
             // The title picture is the hero list's; these say what the page and its figures
             // are, and no screen touches them.
             {"caption_title", K::Label, "layer_title", 0, "武将碎片"},
             {"caption_kinds", K::Label, "layer_title", 0, "种类"},
             {"caption_points", K::Label, "layer_title", 0, "积分"},
             {"Button_show", K::Button, "layer_title", 0, "Sort"},
             {"sort_name", K::ImageView, "layer_title"},
             {"layer_hero", K::Layout},
             {"hero_list", K::ScrollView, "layer_hero"},
             {"Slider", K::Slider, "layer_hero"},
             {"Button_fenjie", K::Button, "layer_hero", 0, "Decompose"}},
            {"enter", "quit"},
            640,
            kHubPageHeight,
            {{"ui_suipian_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"layer_title", {0, 620, 640, 100}, 1, false},
             {"button_back", {8, 24, 110, 56}},
             {"pic_word_q", {126, 30, 150, 44}},
             {"word_nom", {284, 36, 50, 32}},
             {"Label_2", {340, 36, 110, 32}},
             {"caption_title", {161, 76, 80, 24}},
             {"caption_kinds", {287, 70, 44, 28}},
             {"caption_points", {373, 70, 44, 28}},
             {"Button_show", {456, 24, 90, 56}},
             {"sort_name", {552, 30, 84, 44}},
             {"layer_hero", {0, 0, 640, 620}, 1, false},
             {"hero_list", {0, 80, 620, 530}, 1, false},
             Upright({"Slider", {330, 300, 530, 20}, 1, true, true}),
             {"Button_fenjie", {450, 10, 170, 60}}},
            true};
}

// One part kind: its card and texts at the top, the points counter and the compound button,
// then the stages that drop it. The screen leaves the title picture as the layout has it.
LayoutManifest Compound()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"pic_word_q", K::ImageView, "", 0, "Compound"},
                                        {"chip", K::Layout},
                                        {"chip_name", K::Label, "", 0, "Part"},
                                        {"chip_text", K::Label, "", 0, "Text"},
                                        {"word_gold", K::LabelAtlas, "", 0, "0"},
                                        {"Label_4", K::LabelAtlas, "", 0, "0"},
                                        {"Button_zj", K::Button, "", 0, "-"},
                                        {"Label_2", K::Label, "", 0, "0"},
                                        {"Button_js", K::Button, "", 0, "+"},
                                        {"Button_material", K::Button, "", 0, "Compound"},
                                        // What the figures are; no screen touches these.
                                        {"caption_gold", K::Label, "", 0, "金币"},
                                        {"caption_points", K::Label, "", 0, "积分"},
                                        {"caption_use", K::Label, "", 0, "使用"}};
    std::vector<Placement> places = {{"ui_suipian_2", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"button_back", {8, 650, 110, 56}},
                                     {"pic_word_q", {240, 656, 160, 44}},
                                     // The screen stands the part's card above and right of
                                     // this point by half the card's size: clear of the back
                                     // button and of the words right of it.
                                     {"chip", {8, 380, 2, 2}, 1, false},
                                     {"chip_name", {210, 590, 400, 36}},
                                     {"chip_text", {210, 490, 400, 90}},
                                     {"caption_gold", {210, 447, 44, 28}},
                                     {"word_gold", {256, 446, 110, 30}},
                                     {"caption_points", {20, 381, 44, 28}},
                                     {"Label_4", {66, 380, 104, 30}},
                                     {"Button_zj", {180, 370, 60, 50}},
                                     {"caption_use", {258, 414, 44, 28}},
                                     {"Label_2", {250, 380, 60, 32}},
                                     {"Button_js", {320, 370, 60, 50}},
                                     {"Button_material", {430, 364, 180, 60}}};
    AddStageSlots(widgets, places, "", 20, 360, 600);
    return {
        "ui_suipian_2.ExportJson", widgets, {"enter", "quit"}, 640, kHubPageHeight, places, true};
}

// The synthesis: back and title at the top, the breadcrumbs with their arrows beneath.
LayoutManifest Synthesis()
{
    return {"ui_jhjm_vs_1.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"pic_word_q", K::ImageView},
             {"item_list_1", K::Layout},
             {"arrow_1", K::ImageView},
             {"item_list_2", K::Layout},
             {"arrow_2", K::ImageView},
             {"item_list_3", K::Layout}},
            {"enter", "quit"},
            640,
            kHubPageHeight,
            {{"ui_jhjm_vs_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {8, 650, 110, 56}},
             {"pic_word_q", {240, 656, 160, 44}},
             {"item_list_1", {60, 520, 110, 110}, 1, false},
             {"arrow_1", {190, 555, 60, 40}},
             {"item_list_2", {265, 520, 110, 110}, 1, false},
             {"arrow_2", {395, 555, 60, 40}},
             {"item_list_3", {470, 520, 110, 110}, 1, false}},
            true};
}

// The item shown, at the top of either panel.
void AddShownItem(std::vector<WidgetEntry>& widgets, std::vector<Placement>& places,
                  const char* description)
{
    widgets.push_back({"target_item", K::Layout});
    widgets.push_back({"target_item_name", K::Label, "", 0, "Item"});
    widgets.push_back({description, K::Label, "", 0, "Text"});
    places.push_back({"target_item", {40, 370, 110, 110}, 1, false});
    places.push_back({"target_item_name", {170, 430, 300, 36}});
    places.push_back({description, {170, 370, 440, 50}});
}

// The panel of an item made from a material: the material, the gold and the button.
LayoutManifest SynthesisItemPanel()
{
    std::vector<WidgetEntry> widgets = {{"material_item_1", K::Layout},
                                        {"material_name_1", K::Label, "", 0, "Material"},
                                        {"cost_num", K::Label, "", 0, "0"},
                                        {"Button_material", K::Button, "", 0, "Synthesise"},
                                        // What the cost is; no screen touches this.
                                        {"caption_gold", K::Label, "", 0, "金币"}};
    std::vector<Placement> places = {{"ui_jhjm_item", {0, 0, 640, kPanelHeight}, 1, false},
                                     {"material_item_1", {40, 200, 110, 110}, 1, false},
                                     {"material_name_1", {170, 260, 300, 36}},
                                     {"caption_gold", {170, 207, 44, 28}},
                                     {"cost_num", {216, 206, 110, 30}},
                                     {"Button_material", {420, 60, 190, 64}}};
    AddShownItem(widgets, places, "item_text_1");
    return {"ui_jhjm_item.ExportJson", widgets, {}, 640, kPanelHeight, places, true};
}

// The panel of a drop-only item: the stages that drop it.
LayoutManifest SynthesisDropPanel()
{
    std::vector<WidgetEntry> widgets;
    std::vector<Placement> places = {{"ui_jhjm_drop", {0, 0, 640, kPanelHeight}, 1, false}};
    AddShownItem(widgets, places, "item_text");
    AddStageSlots(widgets, places, "", 20, 360, 600);
    return {"ui_jhjm_drop.ExportJson", widgets, {}, 640, kPanelHeight, places, true};
}

}  // namespace

std::vector<LayoutManifest> HeroObtainManifests()
{
    return {Reveal(),
            Approach(),
            Parts(),
            Compound(),
            Synthesis(),
            SynthesisItemPanel(),
            SynthesisDropPanel()};
}

StateContent HeroObtainContent()
{
    return {"hero_obtain",
            {"ui_zdjl_3.ExportJson", "ui_tujian_drop.ExportJson", "ui_suipian_1.ExportJson",
             "ui_suipian_2.ExportJson", "ui_suipian_3.ExportJson", "ui_jhjm_vs_1.ExportJson",
             "ui_jhjm_item.ExportJson", "ui_jhjm_drop.ExportJson", "ui_item.ExportJson",
             "ui_tou.ExportJson"},
            {},
            {"ui/other/ui_hero_first_back.jpg"},
            {"sound/btnclick.wav", "sound/btnback.wav", "sound/chuci1.wav", "sound/chuci2.wav",
             "sound/hecheng.wav"}};
}

void AddPartSortPictures(SpriteSheet& sheet)
{
    // The parts' third order, by element, shows the picture the hero lists sort by element with.
    const std::pair<const char*, const char*> orders[] = {{"ui_all/ui_order_2.png", "Stars"},
                                                          {"ui_all/ui_order_1.png", "Ready"}};
    for (const auto& [name, words] : orders) {
        sheet.Add(name, Captioned(92, 44, ColourFor(name), words));
    }
}

void AddRevealPictures(SpriteSheet& sheet)
{
    // The egg a hero comes out of, by his grade: a ball of its colour.
    const std::pair<const char*, Colour> eggs[] = {
        {"ui_all/ui_Ernie_egg_a.png", {236, 236, 230, 255}},
        {"ui_all/ui_Ernie_egg_b.png", {250, 200, 40, 255}},
        {"ui_all/ui_Ernie_egg_c.png", {70, 150, 230, 255}},
        {"ui_all/ui_Ernie_egg_d.png", {160, 80, 210, 255}}};
    for (const auto& [name, colour] : eggs) {
        sheet.Add(name, Token(96, 96, colour));
    }
    // The caption over a hero of grade 2 and above.
    const char* const grades[] = {"Rare", "Elite", "Epic", "Legend"};
    for (int grade = 0; grade < 4; ++grade) {
        const std::string name = "ui_all/ui_hero_story_" + std::to_string(grade) + ".png";
        sheet.Add(name, Captioned(240, 48, {150, 60, 140, 255}, grades[grade]));
    }
}

void AddStageMarkPictures(SpriteSheet& sheet)
{
    sheet.Add("ui_all/ui_icon_pass.png", Captioned(96, 48, {60, 150, 70, 255}, "Open"));
    sheet.Add("ui_all/ui_icon_unpass.png", Captioned(96, 48, {110, 110, 120, 255}, "Locked"));
}

}  // namespace contentkit
