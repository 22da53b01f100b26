#include "tests/support/content/HeroEvolveManifests.h"

#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoEvolve.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/DemoPack.h"

namespace contentkit {

namespace {

using K = Kind;

// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
const int kSlots = 5;
const int kResultStars = 7;
const char* const kEnterQuit[] = {"enter", "quit"};
const char* const kSlotNames[kSlots] = {"pic_head1", "pic_head2", "pic_head3", "pic_head4",
                                        "pic_head5"};
const char* const kSlotCountNames[kSlots] = {"word_num_1", "word_num_2", "word_num_3", "word_num_4",
                                             "word_num_5"};
const char* const kStarSlotNames[kResultStars] = {"star1_1", "star1_2", "star1_3", "star1_4",
                                                  "star1_5", "star1_6", "star1_7"};
const char* const kStarNames[kResultStars] = {"star2_1", "star2_2", "star2_3", "star2_4",
                                              "star2_5", "star2_6", "star2_7"};

// The evolution screen: the source hero on the left of the top half with its stars, name, luck,
// battle score and skills beside it; the target panels in the scroll view beneath, with the
// scroll indicator down its right edge.
LayoutManifest EvolutionScreen()
{
    return {"ui_jhjm_1.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"title", K::Label, "", 0, "Evolve"},
             {"layer_head", K::Layout},
             {"star1_2", K::ImageView},
             {"hero_star1", K::ImageView},
             {"Label_name1", K::Label, "", 0, "Hero"},
             {"cap_luck", K::Label, "", 0, "幸运"},
             // What the score is; no screen touches this.
             {"caption_score", K::Label, "", 0, "战力"},
             {"word_luck_num", K::LabelAtlas, "", 0, "0"},
             {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
             {"Label_skill_a", K::Label, "", 0, ""},
             {"Label_skill_f", K::Label, "", 0, ""},
             {"ScrollView", K::ScrollView},
             {"Slider", K::Slider}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_jhjm_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {8, 656, 110, 56}},
             {"title", {260, 666, 120, 36}},
             {"layer_head", {20, 488, 150, 150}, 1, false},
             {"star1_2", {190, 608, 24, 24}, 1, true, true, Look::StarSlot},
             {"hero_star1", {190, 608, 24, 24}, 1, true, true, Look::Star},
             {"Label_name1", {190, 568, 300, 32}},
             {"cap_luck", {190, 528, 60, 30}},
             {"word_luck_num", {256, 528, 80, 30}},
             {"caption_score", {340, 530, 44, 28}},
             {"fightpiont_num", {390, 528, 160, 30}},
             {"Label_skill_a", {190, 488, 200, 30}},
             {"Label_skill_f", {400, 488, 220, 30}},
             {"ScrollView", {20, 10, 580, 460}, 1, false},
             // Along the top of the view: the slider's ball is as large as the bar is high.
             {"Slider", {20, 472, 580, 12}}}};
}

// One target: its card, stars, name, evolution kind and luck at the top; the stats before with
// the bonuses and the gains beside them, and its skills on the right; the requirement slots
// along the foot with the cost and the evolve button after them.
LayoutManifest TargetPanel()
{
    std::vector<WidgetEntry> widgets = {{"layer_head_a1", K::Layout},
                                        {"star1_2_Copy0", K::ImageView},
                                        {"hero_star1", K::ImageView},
                                        {"word_evo_name", K::ImageView, "", 0, "Normal"},
                                        {"word_evo_name_s", K::ImageView, "", 0, "Special"},
                                        {"word_luck", K::LabelAtlas, "", 0, "0"},
                                        {"Label_name2", K::Label, "", 0, "Target"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"word_hp", K::Label, "", 0, "0"},
                                        {"word_hp_y", K::Label, "", 0, "+0"},
                                        {"word_hp_y_Copy0", K::Label, "", 0, "+0"},
                                        {"word_attack", K::Label, "", 0, "0"},
                                        {"word_attack_y", K::Label, "", 0, "+0"},
                                        {"word_attack_y_Copy0", K::Label, "", 0, "+0"},
                                        {"word_speed", K::Label, "", 0, "0"},
                                        {"word_speed_y", K::Label, "", 0, "+0"},
                                        {"word_speed_y_Copy0", K::Label, "", 0, "+0"},
                                        {"Label_skill_a1_num", K::Label, "", 0, "1"},
                                        {"Label_skill_a1", K::Label, "", 0, "Skill"},
                                        {"Label_skill_a2", K::Label, "", 0, "Skill"},
                                        {"cap_needs", K::Label, "", 4, "需要"},
                                        {"word_money", K::Label, "", 0, "0"},
                                        {"Button_evolution", K::Button, "", 0, "Evolve"},
                                        // What the figures are; no screen touches these.
                                        {"caption_luck", K::Label, "", 0, "幸运"},
                                        {"caption_score", K::Label, "", 0, "战力"},
                                        {"caption_hp", K::Label, "", 0, "生命"},
                                        {"caption_attack", K::Label, "", 0, "攻击"},
                                        {"caption_speed", K::Label, "", 0, "速度"},
                                        {"caption_gold", K::Label, "", 0, "金币"}};
    std::vector<Placement> places = {
        {"ui_jhjm_ys", {0, 0, 580, 300}, 1, true},
        {"layer_head_a1", {10, 150, 130, 130}, 1, false},
        {"star1_2_Copy0", {150, 258, 22, 22}, 1, true, true, Look::StarSlot},
        {"hero_star1", {150, 258, 22, 22}, 1, true, true, Look::Star},
        // Right of the widest row of stars, seven.
        {"word_evo_name", {322, 254, 100, 30}, 1, true, true},
        {"word_evo_name_s", {322, 254, 100, 30}, 1, true, true},
        {"caption_luck", {426, 256, 44, 28}},
        {"word_luck", {476, 254, 94, 30}},
        {"Label_name2", {150, 218, 160, 30}},
        {"caption_score", {314, 219, 44, 28}},
        {"fightpiont_num", {362, 218, 208, 30}},
        {"caption_hp", {146, 183, 44, 28}},
        {"word_hp", {194, 182, 70, 28}},
        {"word_hp_y", {268, 182, 70, 28}},
        {"word_hp_y_Copy0", {342, 182, 74, 28}},
        {"caption_attack", {146, 151, 44, 28}},
        {"word_attack", {194, 150, 70, 28}},
        {"word_attack_y", {268, 150, 70, 28}},
        {"word_attack_y_Copy0", {342, 150, 74, 28}},
        {"caption_speed", {146, 119, 44, 28}},
        {"word_speed", {194, 118, 70, 28}},
        {"word_speed_y", {268, 118, 70, 28}},
        {"word_speed_y_Copy0", {342, 118, 74, 28}},
        {"Label_skill_a1_num", {420, 182, 40, 28}},
        {"Label_skill_a1", {465, 182, 110, 28}},
        {"Label_skill_a2", {420, 150, 155, 28}},
        {"cap_needs", {420, 118, 155, 28}},
        {"caption_gold", {432, 63, 44, 28}},
        {"word_money", {480, 62, 90, 30}},
        {"Button_evolution", {440, 12, 130, 46}}};
    for (int slot = 0; slot < kSlots; ++slot) {
        widgets.push_back({kSlotNames[slot], K::ImageView});
        // The screen never writes these: each says what its slot takes.
        widgets.push_back({kSlotCountNames[slot], K::Label, "", 0, "材料"});
        // A slot the target asks nothing for stays an empty socket.
        places.push_back(
            {kSlotNames[slot], {10.0f + 84 * slot, 12, 80, 80}, 1, true, false, Look::Socket});
        places.push_back({kSlotCountNames[slot], {10.0f + 84 * slot, 93, 80, 24}});
    }
    return {"ui_jhjm_ys.ExportJson", widgets, {}, 580, 300, places, true};
}

// The result: the old and the new picture in the light ring, the battle score under them, the
// star row and the OK button.
LayoutManifest EvolutionResult()
{
    std::vector<WidgetEntry> widgets = {{"guangq", K::ImageView},
                                        {"hero_0", K::ImageView},
                                        {"hero", K::ImageView},
                                        {"ui_fight_w_2", K::LabelAtlas, "", 0, "0"},
                                        {"layer_star", K::Layout},
                                        {"Button_queding", K::Button, "", 0, "OK"},
                                        // What the figure is; no screen touches this.
                                        {"caption_score", K::Label, "", 0, "战力"}};
    // The star row starts with its first place in the middle of the screen; the screen moves it
    // left by half of the places in use.
    std::vector<Placement> places = {{"ui_jhjm_3", {0, 0, 640, kHubPageHeight}, 1, false},
                                     {"guangq", {140, 300, 360, 360}, 1, true, true},
                                     {"hero_0", {150, 380, 150, 200}},
                                     {"hero", {340, 380, 150, 200}},
                                     {"caption_score", {150, 244, 66, 32}},
                                     {"ui_fight_w_2", {220, 240, 200, 40}},
                                     {"layer_star", {299, 170, 300, 50}, 1, false},
                                     {"Button_queding", {240, 40, 160, 60}}};
    for (int star = 0; star < kResultStars; ++star) {
        const Box box = {3.0f + 42 * star, 7, 36, 36};
        widgets.push_back({kStarSlotNames[star], K::ImageView, "layer_star"});
        widgets.push_back({kStarNames[star], K::ImageView, "layer_star"});
        places.push_back({kStarSlotNames[star], box, 1, true, true, Look::StarSlot});
        places.push_back({kStarNames[star], box, 1, true, true, Look::Star});
    }
    return {"ui_jhjm_3.ExportJson",
            widgets,
            {"enter", "quit", "guangq_12_1", "guangq_12_2", "zhanli", "star", "hero_0", "hero_1",
             "hero_2"},
            640,
            kHubPageHeight,
            places};
}

// The demo's hero rows of this block: the source with its two targets, the targets with what
// they take, and the kind the special target uses up.
std::map<int, std::string> EvolveCells(const demoworld::Hero& hero)
{
    std::map<int, std::string> cells = HeroCells(hero);
    if (hero.id == demoevolve::kSource.id) {
        cells[83 + demoevolve::kOrdinaryIndex] = std::to_string(demoevolve::kOrdinary.id);
        cells[83 + demoevolve::kSpecialIndex] = std::to_string(demoevolve::kSpecial.id);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        cells[88 + 2 * slot] = "-1";
    }
    if (hero.id == demoevolve::kOrdinary.id) {
        cells[87] = std::to_string(demoevolve::kOrdinaryGold);
        int slot = 0;
        for (const demoevolve::Item& item : demoevolve::kItems) {
            cells[88 + 2 * slot] = std::to_string(item.id);
            cells[89 + 2 * slot++] = std::to_string(item.need);
        }
    }
    if (hero.id == demoevolve::kSpecial.id) {
        cells[87] = std::to_string(demoevolve::kSpecialGold);
        cells[88] = std::to_string(demoevolve::kMaterial.id);
        cells[89] = std::to_string(demoevolve::kMaterialLeastLuck);
    }
    return cells;
}

const demoworld::Hero* const kEvolveHeroes[] = {&demoevolve::kSource, &demoevolve::kOrdinary,
                                                &demoevolve::kSpecial, &demoevolve::kMaterial};

std::string ItemIcon(const demoevolve::Item& item)
{
    return "item/item_" + std::to_string(item.id) + ".png";
}

const int kItemIconSize = 80;

}  // namespace

std::vector<LayoutManifest> HeroEvolveManifests()
{
    return {EvolutionScreen(), TargetPanel(), EvolutionResult()};
}

StateContent HeroEvolveContent()
{
    return {"hero_evolve",
            {"ui_jhjm_1.ExportJson", "ui_jhjm_ys.ExportJson", "ui_jhjm_3.ExportJson",
             "ui_jueseliebiao.ExportJson"},
            {"ui/ui_threestar.plist"},
            {},
            {"sound/btnclick.wav", "sound/btnback.wav"},
            {"anim/anim_starlx.ExportJson"}};
}

void AddEvolveRows(tablefixture::TableTree& tree)
{
    for (const demoworld::Hero* hero : kEvolveHeroes) {
        tree.Table(TABLE_HERO).Row(EvolveCells(*hero));
    }
    for (const demoevolve::Item& item : demoevolve::kItems) {
        // Column 8 below 0: a stage drops the item, so a lack of it opens its synthesis.
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(item.id)},
                  {1, item.name},
                  {2, "2"},
                  {3, ItemIcon(item)},
                  {4, item.name},
                  {8, item.id == demoevolve::kItems[1].id ? "-1" : "0"}});
    }
    const std::pair<const char*, const char*> texts[] = {
        {"IDS_2013_0606_evolve_LevelNotFull", "等级未满，无法进化"},
        {"IDS_2013_0606_GoldNotEnoughForEvolve", "金币不足，无法进化"},
        {"IDS_2013_0606_ItemNotEnoughForEvolve", "材料不足，无法进化"},
        {"IDS_2013_0723_EVOLVEERROR", "进化失败"},
        {"IDS_2013_0723_EVOLVEOK", "进化成功"},
    };
    tree.Table(TABLE_DICT).Texts(texts);
}

bool WriteEvolvePictures(ContentFolder& folder)
{
    bool ok = true;
    for (const demoworld::Hero* hero : kEvolveHeroes) {
        const std::map<int, std::string> cells = HeroCells(*hero);
        ok = WriteHeroFaces(folder, cells.at(5), cells.at(3), ElementColour(hero->nature)) && ok;
    }
    for (const demoevolve::Item& item : demoevolve::kItems) {
        ok = folder.Write(ItemIcon(item),
                          Token(kItemIconSize, kItemIconSize, ColourFor(item.name), "").Png()) &&
             ok;
    }
    return ok;
}

}  // namespace contentkit
