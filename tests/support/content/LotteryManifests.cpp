/*
 * Builds the test content for the lottery screens: four layout manifests (the tab page, the draw
 * screen, the eggs and the result slots), the list of files the lottery state loads, the colours
 * of its sheet frames, its table rows and config values, and its generated hero and item pictures.
 * Each manifest is two parallel lists, widget entries (name, kind, parent, tag, text) and
 * placements (name, box and further settings), that the kit turns into a layout file. AddColumn
 * fills both lists for one currency, so the gold and gem columns share one shape. The table rows
 * and the written pictures take their paths from the same helpers, so each path a table names is a
 * file WriteLotteryPictures writes.
 */
#include "tests/support/content/LotteryManifests.h"
#include "tests/support/content/DemoPack.h"

#include <cstdio>
#include <set>
#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoLottery.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/DemoHeroStories.h"

namespace contentkit {

namespace {

using K = Kind;

// The tab page is shorter than the 960-point design height of the other screens.
const float kTabPageHeight = 740;
const float kColumnWidth = 260;
// With columns 260 wide, gold spans x 40 to 300 and gems span 340 to 600, leaving 40 points on
// each side.
const float kGoldColumn = 40;
const float kGemColumn = 340;
// Slots of 100 at a step of 120 leave 20-point gaps: a row of five spans x 30 to 30 + 4 × 120 +
// 100 = 610.
const float kSlotStep = 120;
// The gift box (108 points at 0.8) stands by its middle 50 points into its slot.
const float kSlotSize = 100;
const int kItemIconSize = 64;

// Numbered widget names ("egg_3", "icon_10"), kept for the run.
const char* Numbered(const char* format, int number)
{
    // The set owns the strings, so each returned pointer stays valid for the run. Set nodes never
    // move and nothing is erased. A repeated name returns the node already held, so
    // Numbered("egg_%d", 3) gives the same "egg_3" pointer each time. Names longer than 31
    // characters are cut by snprintf.
    static std::set<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return names.insert(name).first->c_str();
}

// One currency's column: the single draw with its free and price layers (one over the other),
// the offer's words, the ten draw and its price.
struct Column {
    // The left edge shared by every widget of the column.
    float x;
    const char* one;
    const char* ten;
    const char* freeLayer;
    // Each tag is passed through to its widget entry as given.
    int freeTag;
    const char* freeWords;
    const char* costLayer;
    int costLayerTag;
    const char* cost;
    int costTag;
    const char* tips;
    int tipsTag;
    const char* tenCost;
    int tenCostTag;
    const char* oneCaption;
    const char* tenCaption;
};

// Adds the column's widgets as children of the root, except the two words labels, which are
// children of their layers. It then places them down the column by y: single button at 500 to 596,
// both layers at 450 to 490, tips at 400 to 440, ten button at 240 to 336, ten price at 190 to
// 230.
void AddColumn(const Column& c, std::vector<WidgetEntry>& widgets, std::vector<Placement>& places)
{
    widgets.push_back({c.one, K::Button, "", 0, c.oneCaption});
    widgets.push_back({c.freeLayer, K::Layout, "", c.freeTag});
    widgets.push_back({c.freeWords, K::Label, c.freeLayer, 0, "Free"});
    widgets.push_back({c.costLayer, K::Layout, "", c.costLayerTag});
    widgets.push_back({c.cost, K::Label, c.costLayer, c.costTag, "0"});
    widgets.push_back({c.tips, K::Label, "", c.tipsTag, " "});
    widgets.push_back({c.ten, K::Button, "", 0, c.tenCaption});
    widgets.push_back({c.tenCost, K::Label, "", c.tenCostTag, "0"});
    places.push_back({c.one, {c.x, 500, kColumnWidth, 96}});
    // The free and cost layers get the same box, so they lie one over the other.
    places.push_back({c.freeLayer, {c.x, 450, kColumnWidth, 40}, 1, false, true});
    // Children are placed at 0, 0 of their layer and are as big as it, so the words fill the
    // layer.
    places.push_back({c.freeWords, {0, 0, kColumnWidth, 40}});
    places.push_back({c.costLayer, {c.x, 450, kColumnWidth, 40}, 1, false, true});
    places.push_back({c.cost, {0, 0, kColumnWidth, 40}});
    places.push_back({c.tips, {c.x, 400, kColumnWidth, 40}});
    places.push_back({c.ten, {c.x, 240, kColumnWidth, 96}});
    places.push_back({c.tenCost, {c.x, 190, kColumnWidth, 40}});
}

// The tab's page: the gold draws on the left, the gem draws on the right, the shop's button
// below.
LayoutManifest LotteryPage()
{
    std::vector<WidgetEntry> widgets = {{"Button_buy", K::Button, "", 0, "Shop"},
                                        {"Label_title", K::Label, "", 0, "Lottery"}};
    // The root placement takes the file's name and the tab page's full size.
    std::vector<Placement> places = {{"ui_choujiang", {0, 0, 640, kTabPageHeight}, 1, false},
                                     {"Label_title", {220, 660, 200, 48}},
                                     {"Button_buy", {230, 60, 180, 64}}};
    // The widget names and tags are passed through as they stand; only x and the captions say
    // which currency the column is.
    AddColumn({kGoldColumn, "button_silver_one", "button_silver_ten", "layer_silver_free", 26136,
               "Label_silver_free", "layer_silver_cost", 26135, "Label_silver_cost_1", 26130,
               "Label_silver_tips", 17291, "Label_silver_cost_10", 26140, "Gold x1", "Gold x10"},
              widgets, places);
    AddColumn({kGemColumn, "button_glod_one", "button_glod_ten", "layer_glod_free", 26149,
               "Label_glod_free", "layer_glod_cost", 26146, "Label_glod_cost_1", 26147,
               "Label_glod_tips", 17293, "Label_glod_cost_10", 26154, "Gems x1", "Gems x10"},
              widgets, places);
    // The mark over the gem draw while it costs gems.
    widgets.push_back({"pic_glod_price", K::ImageView, "", 26378, "Gems"});
    // At x 340 + 180 = 520 and y 560, the 72 × 32 mark covers the top-right corner of the gem
    // single button, whose box spans x 340 to 600 and y 500 to 596.
    places.push_back(
        {"pic_glod_price", {kGemColumn + 180, 560, 72, 32}, 1, true, true, Look::Token});
    // Besides the widgets and placements, the manifest names one timeline, "enter", and has the
    // tab page's 640 × 740 size.
    return {"ui_choujiang.ExportJson", widgets, {"enter"}, 640, kTabPageHeight, places, true};
}

// The draw: its background and the egg stand above it.
LayoutManifest DrawScreen()
{
    // One full-screen image view under the root, with two timelines, go_1 and go_2.
    return {"ui_choujiang_1.ExportJson",
            {{"back", K::ImageView}},
            {"go_1", "go_2"},
            640,
            960,
            {{"ui_choujiang_1", {0, 0, 640, 960}}, {"back", {0, 0, 640, 960}, 1, true, true}}};
}

// Ten eggs in two rows of five; a single draw shows the first alone.
LayoutManifest Eggs()
{
    std::vector<WidgetEntry> widgets;
    std::vector<Placement> places = {{"ui_choujiang_11", {0, 0, 640, 960}, 1, false}};
    std::vector<TimelineFade> fades;
    // Egg 1 gets no fades. Eggs 2 to 10 fade to 0 in egg_one and to 255 in egg_ten, so the single
    // draw's timeline leaves only the first egg showing. For egg 7, (7 − 1) % 5 = 1 gives x 150
    // and (7 − 1) / 5 = 1 gives y 560 − 180 = 380.
    for (int egg = 1; egg <= 10; ++egg) {
        if (egg > 1) {
            fades.push_back({"egg_one", Numbered("egg_%d", egg), 0});
            fades.push_back({"egg_ten", Numbered("egg_%d", egg), 255});
        }
        widgets.push_back({Numbered("egg_%d", egg), K::ImageView});
        places.push_back({Numbered("egg_%d", egg),
                          {30 + 120.0f * ((egg - 1) % 5), 560 - 180.0f * ((egg - 1) / 5), 100, 140},
                          1,
                          true,
                          false,
                          Look::Token});
    }
    return {"ui_choujiang_11.ExportJson",
            widgets,
            {"egg_one", "egg_ten"},
            640,
            960,
            places,
            true,
            fades};
}

// The result: ten slots in two rows of five, each holding its box where the screen puts it, and
// the words that say a touch goes back.
LayoutManifest ResultScreen()
{
    std::vector<WidgetEntry> widgets = {{"Label_title", K::Label, "", 0, "Your draw"},
                                        {"layer_go", K::Layout},
                                        {"Label_go", K::Label, "layer_go", 0, "Touch to go on"}};
    std::vector<Placement> places = {
        {"ui_choujiang_2", {0, 0, 640, 960}},
        {"Label_title", {200, 820, 240, 48}},
        {"layer_go", {120, 60, 400, 80}, 1, false, false, Look::Panel, true},
        {"Label_go", {40, 20, 320, 40}}};
    // Slot 7 lands at x 30 + 120 = 150 and y 560 − 200 = 360; its layout is an empty container
    // that the screen fills.
    for (int slot = 1; slot <= 10; ++slot) {
        widgets.push_back({Numbered("icon_%d", slot), K::Layout});
        places.push_back({Numbered("icon_%d", slot),
                          {30 + kSlotStep * ((slot - 1) % 5), 560 - 200.0f * ((slot - 1) / 5),
                           kSlotSize, kSlotSize},
                          1,
                          false});
    }
    return {"ui_choujiang_2.ExportJson", widgets, {"enter", "go"}, 640, 960, places, true};
}

// HeroPicture, HeadIcon and ItemIcon build each path from the id alone, so the tables and the
// written files agree on the same name.
std::string HeroPicture(const demolottery::Hero& hero)
{
    return "h_" + std::to_string(hero.id) + ".png";
}

std::string HeadIcon(const demolottery::Hero& hero)
{
    return "head/tx_" + std::to_string(hero.id) + ".png";
}

std::string ItemIcon(const demolottery::Item& item)
{
    return "item/item_" + std::to_string(item.id) + ".png";
}

}  // namespace

// Builds the four manifests in the same order as the first four layouts in LotteryContent.
std::vector<LayoutManifest> LotteryManifests()
{
    return {LotteryPage(), DrawScreen(), Eggs(), ResultScreen()};
}

StateContent LotteryContent()
{
    // The state's layouts include ones not built in this file, followed by two background images
    // and four sounds.
    return {"lottery",
            {"ui_choujiang.ExportJson", "ui_choujiang_1.ExportJson", "ui_choujiang_11.ExportJson",
             "ui_choujiang_2.ExportJson", "ui_tou_gift.ExportJson", "ui_tishijm_2.ExportJson",
             "ui_item.ExportJson", "ui_tou.ExportJson", "ui_suipian_3.ExportJson",
             "ui_zdjl_3.ExportJson"},
            {},
            {"ui/other/ui_Ernie_back_b.jpg", "ui/other/ui_hero_first_back.jpg"},
            {"sound/btnclick.wav", "sound/btnback.wav", "sound/chuci1.wav", "sound/chuci2.wav"}};
}

// Each sheet frame is paired with the colour its picture is drawn in.
std::vector<std::pair<const char*, Colour>> LotterySheetFrames()
{
    return {{"ui_all/ui_cj_1.png", {184, 120, 70, 255}},
            {"ui_all/ui_cj_2.png", {170, 190, 220, 255}},
            {"ui_all/ui_cj_3.png", {236, 190, 40, 255}}};
}

void AddLotteryRows(tablefixture::TableTree& tree)
{
    // Cells are keyed by column index. Columns 23 and 25 scale with stars, so a 3-star hero gets
    // 6000 and 900. The speed cells are added from the stars before WithoutEvolutionTargets
    // filters the map into the row.
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
    for (const demolottery::Hero& hero : demolottery::kHeroes) {
        std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {2, HeroStory(hero.id)},
                                            {3, HeroPicture(hero)},
                                            {5, HeadIcon(hero)},
                                            {7, "100"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.quality)},
                                            {13, std::to_string(hero.nature)},
                                            {18, "60"},
                                            {21, "40"},
                                            {23, std::to_string(2000 * hero.stars)},
                                            {25, std::to_string(300 * hero.stars)},
                                            {100, "-1"},
                                            {101, std::to_string(hero.quality)}};
        AddSpeedCells(hero.stars, cells);
        heroes.Row(WithoutEvolutionTargets(cells));
    }
    tablefixture::TableFile& parts = tree.Table(TABLE_HEROPART);
    // Column 4 links each part to its hero's id.
    for (const demolottery::Part& part : demolottery::kParts) {
        parts.Row({{0, std::to_string(part.id)},
                   {1, part.name},
                   {3, "集齐碎片即可合成英雄。"},
                   {4, std::to_string(part.hero)},
                   {5, "20"}});
    }
    tablefixture::TableFile& items = tree.Table(TABLE_TREASURE);
    for (const demolottery::Item& item : demolottery::kItems) {
        items.Row({{0, std::to_string(item.id)},
                   {1, item.name},
                   {2, std::to_string(item.quality)},
                   {3, ItemIcon(item)}});
    }
    // Copies the demo's costs, free draw limit and cooldowns into the lottery section as decimal
    // text, so the config matches the constants the peer uses.
    tree.Config()
        .Set("lottery", "lottery1timeCostGold", std::to_string(demolottery::kGoldOne))
        .Set("lottery", "lottery10timesCostGold", std::to_string(demolottery::kGoldTen))
        .Set("lottery", "lottery1timeCostGem", std::to_string(demolottery::kGemOne))
        .Set("lottery", "lottery10timesCostGem", std::to_string(demolottery::kGemTen))
        .Set("lottery", "maxfreegoldlotteryoneday", std::to_string(demolottery::kFreeGoldDraws))
        .Set("lottery", "freegoldlotterycdtime", std::to_string(demolottery::kFreeGoldCooldown))
        .Set("lottery", "freegemlotterycdtime", std::to_string(demolottery::kFreeGemCooldown));
    tree.Table(TABLE_DICT).Texts(demolottery::kTexts);
}

bool WriteLotteryPictures(ContentFolder& folder)
{
    // The write comes before "&& ok" so that one failure does not short-circuit the rest: every
    // picture is still written, and ok ends false if any write failed.
    bool ok = true;
    for (const demolottery::Hero& hero : demolottery::kHeroes) {
        ok =
            WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero), ElementColour(hero.nature)) &&
            ok;
    }
    for (const demolottery::Item& item : demolottery::kItems) {
        // Each item icon is a 64-point token coloured from the item's name, with no words on it.
        ok = folder.Write(ItemIcon(item),
                          Token(kItemIconSize, kItemIconSize, ColourFor(item.name), "").Png()) &&
             ok;
    }
    return ok;
}

}  // namespace contentkit
