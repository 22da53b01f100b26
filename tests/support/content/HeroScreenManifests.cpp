/*
 * Builds the test content for the hero screens: the menu, the bag with its grid, and the handbook
 * details popup with its panel. It also supplies the files their state loads, the table rows they
 * read and the heroes' face pictures. Each screen's widgets and placements are built as lists and
 * then packed into a LayoutManifest. The picture-name helpers are the single source for file
 * names, so the hero and item tables, the state's content lists and the written pictures all
 * agree. Names that manifests or content lists keep as raw pointers live in function-level statics
 * for the whole run.
 */
#include "tests/support/content/HeroScreenManifests.h"
#include "tests/support/content/DemoPack.h"

#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoHeroScreens.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"

namespace contentkit {

namespace {

using K = Kind;

// Shared by the menu and the bag, whose pages answer to the same two events.
const std::vector<const char*> kEnterQuit = {"enter", "quit"};
// The hub's content area, between its top bar and its tab bar.
const float kPageHeight = 740;
// Top-left of the page: y 672 plus height 56 ends at 728, inside the 740 page.
const Box kPageBackButton = {16, 672, 110, 56};

// The menu: three buttons a row, their feature written along their foot, under the middle
// where the padlock of a feature not yet open stands.
LayoutManifest HeroMenu()
{
    // Each row gives the button's name, the words shown on it and the name of its label. The
    // list's order fixes each button's grid cell.
    static const char* const kButtons[][3] = {
        {"Button_yl", "Palace", "words_yl"},      {"Button_bd", "Teams", "words_bd"},
        {"Button_qh", "Enhance", "words_qh"},     {"Button_hc", "Evolve", "words_hc"},
        {"Button_dj", "Bag", "words_dj"},         {"Button_mc", "Sell", "words_mc"},
        {"Button_tj", "Handbook", "words_tj"},    {"Button_sp", "Parts", "words_sp"},
        {"Button_jn", "Skills", "words_jn"},      {"Button_sh", "Bloodline", "words_sh"},
        {"Button_mysl", "Destiny", "words_mysl"},
    };
    std::vector<WidgetEntry> widgets;
    std::vector<Placement> places = {{"ui_yinglingjm", {0, 0, 640, kPageHeight}, 1, false}};
    // Index of the button in the list; it sets the button's column (place % 3) and row (place /
    // 3).
    int place = 0;
    for (const auto& [button, words, label] : kButtons) {
        widgets.push_back({button, K::Button, "", 0, " "});
        widgets.push_back({label, K::Label, button, 0, words});
        // For example, place 4 falls in column 1 and row 1, giving x = 24 + 204 = 228 and y = 580
        // - 130 = 450. The eleven buttons fill four rows, and the last row sits at y = 190. A
        // 184-wide button in the third column ends at x = 616, inside the 640-wide page.
        places.push_back(
            {button, {24 + 204.0f * (place % 3), 580 - 130.0f * (place / 3), 184, 100}});
        // The button sets out its words from its middle.
        places.push_back({label, {-80, -49, 160, 24}});
        ++place;
    }
    return {"ui_yinglingjm.ExportJson", widgets, kEnterQuit, 640, kPageHeight, places, true};
}

// The bag: back at the top, the grid's view below it with its indicator down its right edge.
LayoutManifest Bag()
{
    // If the box is x, y, width and height, the slider's centre is (610, 336). Turned upright, it
    // spans y 36 to 636 just right of the view's edge at x = 592.
    return {"ui_itembag.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"ScrollView", K::ScrollView},
             {"Slider", K::Slider}},
            kEnterQuit,
            640,
            kPageHeight,
            {{"ui_itembag", {0, 0, 640, kPageHeight}, 1, false},
             {"button_back", kPageBackButton},
             {"ScrollView", {16, 16, 576, 640}, 1, false},
             // Turned upright by the screen about its centre, it then runs down the view's
             // right edge.
             Upright({"Slider", {310, 326, 600, 20}, 1, true, true})}};
}

// The cells of the bag's grid, four a row, each tagged with the item it shows: the war tree's
// materials, the bag's own items, then the chain of items a player synthesises one from another.
std::vector<int> BagCellItems()
{
    // The order here is the grid's order: the five materials from the first material's id, then
    // the bag items, then the synthesis chain.
    std::vector<int> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(demoworld::kFirstMaterial + i);
    }
    for (const demoworld::BagItem& item : demoworld::kBagItems) {
        items.push_back(item.id);
    }
    for (const demoobtain::Item& item : demoobtain::kItems) {
        items.push_back(item.id);
    }
    return items;
}

LayoutManifest BagGrid()
{
    // Both this list and the static names below come from BagCellItems in the same order, so
    // names[i] labels the cell of items[i].
    const std::vector<int> items = BagCellItems();
    // The names live as long as the manifests that point at them.
    static const std::vector<std::string> names = [&items] {
        std::vector<std::string> made;
        for (int item : items) {
            made.push_back("cell_" + std::to_string(item));
        }
        return made;
    }();
    // Rounds up to whole rows of four. For example, 10 items give (10 + 3) / 4 = 3 rows and a
    // height of 450.
    const int rows = (static_cast<int>(items.size()) + 3) / 4;
    const float height = 150.0f * rows;
    std::vector<WidgetEntry> widgets;
    std::vector<Placement> places = {{"ui_itembag_ys", {0, 0, 576, height}, 1, false}};
    for (size_t i = 0; i < items.size(); ++i) {
        // The fourth field tags each cell with the item id that the cell shows.
        widgets.push_back({names[i].c_str(), K::Layout, "", items[i]});
        // y grows upward, so the first row goes at height - 140. With three rows, cell 5 is in
        // column 1 and row 1, at x = 12 + 141 = 153 and y = 450 - 140 - 150 = 160.
        places.push_back({names[i].c_str(),
                          {12 + 141.0f * static_cast<float>(i % 4),
                           height - 140 - 150.0f * static_cast<float>(i / 4), 120, 120}});
    }
    return {"ui_itembag_ys.ExportJson", widgets, {}, 576, height, places};
}

// The details popup: the way back and to where the hero is obtained at the top, the number and
// name, the portrait with its stars, element and kind of attack, and the panel of the rest below.
LayoutManifest Details()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"huoqu", K::Button, "", 0, "Obtain"},
                                        {"num", K::LabelAtlas, "", 0, "0"},
                                        {"name", K::Label, "", 0, "Hero"},
                                        {"hero", K::ImageView},
                                        {"pic_element", K::ImageView, "", 15156},
                                        {"atk_type", K::ImageView},
                                        {"ScrollView", K::ScrollView},
                                        // What the number is; no screen touches this.
                                        {"caption_number", K::Label, "", 0, "编号"}};
    std::vector<Placement> places = {{"ui_tujian", {0, 0, 640, 960}},
                                     {"button_back", {16, 888, 110, 56}},
                                     {"huoqu", {514, 888, 110, 56}},
                                     {"caption_number", {128, 902, 44, 28}},
                                     {"num", {176, 900, 50, 32}},
                                     {"name", {230, 900, 270, 32}},
                                     {"hero", {220, 560, 200, 300}, 1, true, true},
                                     {"pic_element", {500, 520, 40, 40}},
                                     {"atk_type", {560, 520, 40, 40}},
                                     {"ScrollView", {20, 20, 600, 480}, 1, false}};
    // Kept static because the widget entries hold these names as raw pointers, which must outlive
    // the returned manifest. Entry 2i is "star" plus i + 1, and entry 2i + 1 is "star1_" plus the
    // same number.
    static const std::vector<std::string> starNames = [] {
        std::vector<std::string> made;
        for (int i = 1; i <= 7; ++i) {
            made.push_back("star" + std::to_string(i));
            made.push_back("star1_" + std::to_string(i));
        }
        return made;
    }();
    for (int i = 0; i < 7; ++i) {
        // The seven stars run left to right from x = 100 in steps of 30, so the last one starts at
        // x = 280.
        const Box box = {100 + 30.0f * i, 524, 26, 26};
        widgets.push_back({starNames[2 * i].c_str(), K::ImageView});
        widgets.push_back({starNames[2 * i + 1].c_str(), K::ImageView});
        places.push_back({starNames[2 * i].c_str(), box, 1, true, false, Look::Star});
        // An empty star's frame lies where a full star would.
        places.push_back({starNames[2 * i + 1].c_str(), box, 1, true, true, Look::StarSlot});
    }
    // Unlike the other pages, this one also answers to "back" and "magicarray".
    return {"ui_tujian.ExportJson",
            widgets,
            {"enter", "back", "quit", "magicarray"},
            640,
            960,
            places,
            true};
}

// The details' panel: story, race and character, luck and level, the stats with their bonuses,
// what only an owned hero shows (experience and battle score), and the two skills.
LayoutManifest DetailsPanel()
{
    // The panel is 600 by 640, the same size as the details' ScrollView it fills, and it answers
    // only to "hero".
    return {"ui_tujian_vs.ExportJson",
            {{"hero_text1", K::Label, "", 0, "Story"},
             {"race_vs", K::Label, "", 0, "Race"},
             {"type_vs", K::Label, "", 0, "Kind"},
             {"lucky_word", K::LabelAtlas, "", 0, "0"},
             {"lvl_vs1", K::Label, "", 0, "1"},
             {"hp_vs", K::Label, "", 0, "0"},
             {"hp_extra", K::Label, "", 0, "+0"},
             {"atk_vs", K::Label, "", 0, "0"},
             {"atk_extra", K::Label, "", 0, "+0"},
             {"speed_vs", K::Label, "", 0, "0"},
             {"speed_extra", K::Label, "", 0, "+0"},
             {"ui_hidden", K::Layout},
             {"exp", K::LoadingBar, "ui_hidden"},
             {"needexp_vs", K::Label, "ui_hidden", 0, "0"},
             {"fightpiont_num", K::LabelAtlas, "ui_hidden", 0, "0"},
             {"skill_type_pic_a", K::ImageView},
             {"skill_name_a", K::Label, "", 15275, "Skill"},
             {"skill_num_a", K::Label, "", 15289, "0"},
             {"skill_text_a", K::Label, "", 15277, ""},
             {"skill_type_pic", K::ImageView},
             {"skill_name_f", K::Label, "", 15292, "Skill"},
             {"skill_value_f", K::Label, "", 15296, "0"},
             {"skill_text_f", K::Label, "", 15294, ""},
             // What the figures are; no screen touches these.
             {"caption_luck", K::Label, "", 0, "幸运"},
             {"caption_level", K::Label, "", 0, "等级"},
             {"caption_hp", K::Label, "", 0, "生命"},
             {"caption_attack", K::Label, "", 0, "攻击"},
             {"caption_speed", K::Label, "", 0, "速度"},
             {"caption_exp", K::Label, "ui_hidden", 0, "经验"},
             {"caption_score", K::Label, "ui_hidden", 0, "战力"},
             {"caption_countdown", K::Label, "", 0, "冷却"},
             {"caption_power", K::Label, "", 0, "威力"}},
            {"hero"},
            600,
            640,
            {{"ui_tujian_vs", {0, 0, 600, 640}, 1, false},
             {"hero_text1", {10, 580, 580, 50}},
             {"race_vs", {10, 536, 280, 32}},
             {"type_vs", {300, 536, 280, 32}},
             {"caption_luck", {10, 498, 44, 28}},
             {"lucky_word", {58, 496, 72, 32}},
             {"caption_level", {300, 498, 44, 28}},
             {"lvl_vs1", {348, 496, 152, 32}},
             {"caption_hp", {10, 458, 44, 28}},
             {"hp_vs", {58, 456, 102, 32}},
             {"hp_extra", {170, 456, 110, 32}},
             {"caption_attack", {10, 418, 44, 28}},
             {"atk_vs", {58, 416, 102, 32}},
             {"atk_extra", {170, 416, 110, 32}},
             {"caption_speed", {10, 378, 44, 28}},
             {"speed_vs", {58, 376, 102, 32}},
             {"speed_extra", {170, 376, 110, 32}},
             {"ui_hidden", {300, 370, 290, 116}, 1, false},
             {"exp", {0, 80, 290, 30}},
             {"caption_exp", {0, 44, 44, 28}},
             {"needexp_vs", {48, 42, 242, 32}},
             {"caption_score", {0, 6, 44, 28}},
             {"fightpiont_num", {48, 4, 242, 32}},
             {"skill_type_pic_a", {10, 280, 60, 60}},
             {"skill_name_a", {80, 310, 200, 30}},
             {"caption_countdown", {290, 311, 44, 28}},
             {"skill_num_a", {340, 310, 100, 30}},
             {"skill_text_a", {80, 270, 500, 32}},
             {"skill_type_pic", {10, 170, 60, 60}},
             {"skill_name_f", {80, 200, 200, 30}},
             {"caption_power", {290, 201, 44, 28}},
             {"skill_value_f", {340, 200, 100, 30}},
             {"skill_text_f", {80, 160, 500, 32}}}};
}

// For example, hero 1001 gives "h_1001.png". The same name goes into the hero table, the state's
// hero list and the written picture.
std::string HeroPictureOf(int heroId)
{
    return "h_" + std::to_string(heroId) + ".png";
}

// For example, hero 1001 gives "head/tx_1001.png", used by the table's column 5, the state's
// pictures and the written face.
std::string HeadIconOf(int heroId)
{
    return "head/tx_" + std::to_string(heroId) + ".png";
}

}  // namespace

std::vector<LayoutManifest> HeroScreenManifests()
{
    // These five manifests are the same five layouts that HeroScreenContent lists for the state.
    return {HeroMenu(), Bag(), BagGrid(), Details(), DetailsPanel()};
}

std::string BagItemPicture(int itemId)
{
    // Shared by the item table's column 3 and the state's picture list, so each bag item's icon
    // resolves to the same file.
    return "item/item_" + std::to_string(itemId) + ".png";
}

StateContent HeroScreenContent()
{
    // The names live as long as the state lists that point at them.
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> made;
        for (const demoworld::BagItem& item : demoworld::kBagItems) {
            made.push_back(BagItemPicture(item.id));
        }
        for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
            made.push_back(HeadIconOf(hero.id));
        }
        return made;
    }();
    static const std::vector<std::string> figures = [] {
        std::vector<std::string> made;
        for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
            made.push_back(HeroPictureOf(hero.id));
        }
        return made;
    }();
    // The picture and hero lists start empty here and are filled from the static names below.
    StateContent content = {
        "hero_screens",
        {"ui_yinglingjm.ExportJson", "ui_itembag.ExportJson", "ui_itembag_ys.ExportJson",
         "ui_tujian.ExportJson", "ui_tujian_vs.ExportJson"},
        {},
        {},
        {"sound/btnclick.wav", "sound/btnback.wav"},
        {"ui/lvmax.ExportJson"}};
    for (const std::string& picture : pictures) {
        content.pictures.push_back(picture.c_str());
    }
    for (const std::string& figure : figures) {
        content.heroes.push_back(figure.c_str());
    }
    return content;
}

void AddHeroScreenRows(tablefixture::TableTree& tree)
{
    // Each handbook hero gets one row, and most columns scale with its stars. For example, a
    // 3-star hero gets column 12 = "5", 23 = "6000", 24 = "30.5", 25 = "900", 26 = "9.5" and 27 =
    // "110.5".
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
    for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
        // The row passes through WithoutEvolutionTargets before it is added to the table.
        heroes.Row(WithoutEvolutionTargets({{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {2, "久经沙场的勇将，等待明主召唤。"},
                                            {3, HeroPictureOf(hero.id)},
                                            {5, HeadIconOf(hero.id)},
                                            {10, "1"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.stars + 2)},
                                            {13, std::to_string(hero.nature)},
                                            {18, "60"},
                                            {23, std::to_string(2000 * hero.stars)},
                                            {24, std::to_string(10 * hero.stars) + ".5"},
                                            {25, std::to_string(300 * hero.stars)},
                                            {26, std::to_string(3 * hero.stars) + ".5"},
                                            {27, std::to_string(80 + 10 * hero.stars) + ".5"},
                                            {28, "0.25"},
                                            {98, std::to_string(hero.number)},
                                            {100, "-1"},
                                            {101, std::to_string(hero.stars)}}));
    }
    // One treasure row per bag item, with its id, name and icon.
    tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
    for (const demoworld::BagItem& item : demoworld::kBagItems) {
        // Column 8 below 0: a stage drops the item.
        items.Row({{0, std::to_string(item.id)},
                   {1, item.name},
                   {3, BagItemPicture(item.id)},
                   {8, item.obtainable ? "-1" : "0"}});
    }
    const std::pair<const char*, const char*> texts[] = {
        {"IDS_2014_0626_race_0", "人族"},
        {"IDS_2014_0626_character_0", "勇猛"},
    };
    // Puts these id and text pairs into the dictionary table.
    tree.Table(TABLE_DICT).Texts(texts);
}

bool WriteHandbookHeroFaces(ContentFolder& folder)
{
    bool ok = true;
    // The write comes before "&& ok", so it runs for every hero even after a failure. The result
    // is false if any hero's faces failed to write.
    for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
        ok = WriteHeroFaces(folder, HeadIconOf(hero.id), HeroPictureOf(hero.id),
                            ElementColour(hero.nature)) &&
             ok;
    }
    return ok;
}

}  // namespace contentkit
