#include "tests/support/content/HeroSkillManifests.h"

#include "Classes/UI/hero/UI_HeroSkillEvolution.h"

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;

// The skill screen: the hero's card, name, element and score at the top with the skill points,
// their countdown and the buy button; the rows of skills below.
LayoutManifest SkillScreen()
{
    return {"ui_skill.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"hero", K::Layout},
             {"Label_heroname", K::Label, "", 0, "Hero"},
             {"ImageView_162334", K::ImageView},
             {"zdl_nom", K::LabelAtlas, "", 0, "0"},
             {"Label_skillpoint_num", K::Label, "", 0, "0"},
             {"Label_skillpoint_no", K::Label, "", 0, "(00:00)"},
             {"Label_skillpoint_all", K::Label, "", 0, "Full"},
             {"Button_buy", K::Button, "", 0, "Buy"},
             {"ListView_skill", K::ListView},
             {"jt_1", K::ImageView},
             {"jt_2", K::ImageView},
             // What the figures are; no screen touches these.
             {"caption_score", K::Label, "", 0, "战力"},
             {"caption_points", K::Label, "", 0, "技能点"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_skill", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {8, 656, 110, 56}},
             {"hero", {16, 530, 120, 120}, 1, false},
             {"Label_heroname", {150, 610, 280, 32}},
             {"ImageView_162334", {440, 610, 32, 32}, 1, true, false, Look::Token},
             {"caption_score", {150, 570, 44, 32}},
             {"zdl_nom", {198, 570, 200, 32}},
             {"caption_points", {150, 530, 64, 32}},
             {"Label_skillpoint_num", {218, 530, 40, 32}},
             {"Label_skillpoint_no", {262, 530, 140, 32}, 1, true, true},
             {"Label_skillpoint_all", {262, 530, 140, 32}, 1, true, true},
             {"Button_buy", {500, 530, 124, 48}},
             {"ListView_skill", {0, 0, 640, 520}, 1, false},
             {"jt_1", {604, 490, 24, 24}, 1, true, true, Look::Panel, true},
             {"jt_2", {604, 6, 24, 24}, 1, true, true, Look::Panel, true}},
            true};
}

// A row of the skill screen: the icon with its kind and level, name, description and what
// evolving needs, the level-up button over its gold and the evolve button.
LayoutManifest SkillRowLayout()
{
    return {"ui_skill_ys.ExportJson",
            {{"pic_item", K::ImageView},
             {"pic_skill", K::ImageView},
             {"Label_nom", K::LabelAtlas, "", 0, "1"},
             {"Label_skillname", K::Label, "", 0, "Skill"},
             {"Label_title_Copy0", K::Label, "", 0, ""},
             {"Label_ts", K::Label, "", 0, ""},
             {"Label_title", K::Label, "", 0, ""},
             {"Button_s", K::Button, "", 0, "Level up"},
             {"Label_s", K::Label, "", 0, "0"},
             {"Button_j", K::Button, "", 0, "Evolve"},
             // What the figures are; no screen touches these.
             {"caption_level", K::Label, "", 0, "Lv"},
             {"caption_price", K::Label, "", 0, "金币"}},
            {},
            640,
            140,
            {{"ui_skill_ys", {0, 0, 640, 140}, 1, true},
             {"pic_item", {16, 40, 80, 80}},
             {"pic_skill", {16, 8, 80, 26}},
             {"caption_level", {100, 92, 26, 28}},
             {"Label_nom", {126, 92, 36, 28}},
             {"Label_skillname", {164, 104, 300, 28}},
             {"Label_title_Copy0", {164, 74, 320, 26}},
             {"Label_ts", {164, 44, 320, 26}},
             {"Label_title", {164, 14, 320, 26}},
             {"Button_s", {500, 82, 128, 48}},
             {"caption_price", {500, 54, 44, 26}},
             {"Label_s", {544, 54, 84, 26}},
             {"Button_j", {500, 6, 128, 44}}},
            true};
}

// The evolution: the skill on the left, its successor (or the chain's end) on the right, the
// materials in the middle under them, the cost and the evolve button at the foot.
LayoutManifest SkillEvolution()
{
    return {"ui_skill_1.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"type_1", K::ImageView, "", UI_HeroSkillEvolution::kSkillTypeTag1},
             {"pic_skillicon", K::ImageView},
             {"Label_nom", K::LabelAtlas, "", 0, "1"},
             {"Label_skillname", K::Label, "", 0, "Skill"},
             {"Label_title", K::Label, "", 0, ""},
             {"layer_shengjiehou", K::Layout},
             {"type_2", K::ImageView, "layer_shengjiehou", UI_HeroSkillEvolution::kSkillTypeTag2},
             {"pic_skill_icon", K::ImageView, "layer_shengjiehou"},
             {"Label_lvnum", K::LabelAtlas, "layer_shengjiehou", 0, "1"},
             {"Label_skillname1", K::Label, "layer_shengjiehou", 0, "Next"},
             {"Label_title1", K::Label, "layer_shengjiehou", 0, ""},
             {"Label_title_Copy0", K::Label, "", 0, "Last of its chain"},
             {"layer_item_1", K::Layout},
             {"layer_item_3", K::Layout},
             {"layer_item_2", K::Layout},
             {"Label_s", K::Label, "", 0, "0"},
             {"Button_s", K::Button, "", 0, "Evolve"},
             // What the figures are; no screen touches these.
             {"caption_level", K::Label, "", 0, "Lv"},
             {"caption_next_level", K::Label, "layer_shengjiehou", 0, "Lv"},
             {"caption_cost", K::Label, "", 0, "金币"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_skill_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {8, 656, 110, 56}},
             {"type_1", {40, 590, 90, 28}},
             {"pic_skillicon", {40, 480, 96, 96}},
             {"caption_level", {150, 500, 26, 28}},
             {"Label_nom", {176, 500, 60, 28}},
             {"Label_skillname", {20, 430, 280, 30}},
             {"Label_title", {20, 390, 280, 30}},
             {"layer_shengjiehou", {330, 380, 300, 240}, 1, false},
             {"type_2", {10, 210, 90, 28}},
             {"pic_skill_icon", {10, 100, 96, 96}},
             {"caption_next_level", {120, 120, 26, 28}},
             {"Label_lvnum", {146, 120, 60, 28}},
             {"Label_skillname1", {0, 50, 300, 30}},
             {"Label_title1", {0, 10, 300, 30}},
             {"Label_title_Copy0", {340, 480, 280, 30}, 1, true, true},
             {"layer_item_1", {120, 180, 120, 120}, 1, false},
             {"layer_item_3", {260, 180, 120, 120}, 1, false},
             {"layer_item_2", {400, 180, 120, 120}, 1, false},
             {"caption_cost", {240, 120, 44, 32}},
             {"Label_s", {286, 120, 114, 32}},
             {"Button_s", {240, 40, 160, 56}}},
            true};
}

// The sell screen's tool bar: clear and sell at the ends, the picked count, the places and the
// price between them.
LayoutManifest SellToolBar()
{
    return {"ui_chushou.ExportJson",
            {{"Button_white", K::Button, "", 0, "Clear"},
             {"word_exp", K::Label, "", 0, "0/10"},
             {"word_lv_b", K::Label, "", 0, "0/0"},
             {"word_money", K::Label, "", 0, "0"},
             {"Button_red", K::Button, "", 0, "Sell"},
             // What the figures are; no screen touches these.
             {"caption_picked", K::Label, "", 0, "已选"},
             {"caption_places", K::Label, "", 0, "英雄"},
             {"caption_price", K::Label, "", 0, "售价"}},
            {},
            640,
            110,
            {{"ui_chushou", {0, 0, 640, 110}, 1, true},
             {"Button_white", {10, 28, 110, 56}},
             {"caption_picked", {126, 58, 60, 30}},
             {"word_exp", {190, 58, 90, 30}},
             {"caption_places", {126, 20, 60, 30}},
             {"word_lv_b", {190, 20, 90, 30}},
             {"caption_price", {290, 38, 64, 34}},
             {"word_money", {358, 38, 130, 34}},
             {"Button_red", {500, 28, 124, 56}}}};
}

}  // namespace

std::vector<LayoutManifest> HeroSkillManifests()
{
    return {SkillScreen(), SkillRowLayout(), SkillEvolution(), SellToolBar()};
}

StateContent HeroSkillContent()
{
    return {"hero_skill",
            {"ui_skill.ExportJson", "ui_skill_ys.ExportJson", "ui_skill_1.ExportJson",
             "ui_chushou.ExportJson"},
            {},
            {},
            {"sound/quxiao.wav", "sound/sell.wav"},
            {"effects/eff_sk_up.ExportJson", "effects/eff_light_ty.ExportJson"}};
}

}  // namespace contentkit
