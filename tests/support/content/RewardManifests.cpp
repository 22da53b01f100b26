#include "tests/support/content/RewardManifests.h"

namespace contentkit {

namespace {

using K = Kind;

// The quest row's size; the quest list is as wide and shows five of them.
const float kQuestRowWidth = 560;
const float kQuestRowHeight = 120;
// The reward icon's size.
const float kRewardIconSide = 100;

}  // namespace

std::vector<LayoutManifest> RewardScreens()
{
    return {
        // A frame filling the icon, the picture inside it, the part mark at the top right, the
        // stars along the top and the count at the foot, all drawn over one another.
        {"ui_wupin.ExportJson",
         {{"layer_bg", K::ImageView},
          {"head_jamb", K::ImageView},
          {"layer_head", K::ImageView},
          {"chip_icon", K::ImageView},
          {"num", K::LabelAtlas, "", 0, "1"},
          {"star", K::Layout},
          {"star1", K::ImageView, "star"}},
         {},
         kRewardIconSide,
         kRewardIconSide,
         {{"ui_wupin", {0, 0, kRewardIconSide, kRewardIconSide}, 1, false},
          {"layer_bg", {0, 0, 100, 100}, 1, true, true},
          {"head_jamb", {0, 0, 100, 100}, 1, true, true},
          {"layer_head", {14, 14, 72, 72}, 1, true, true},
          {"chip_icon", {74, 74, 24, 24}, 1, true, true},
          {"num", {36, 4, 60, 24}, 1, true, true},
          {"star", {4, 80, 70, 18}, 1, false, true},
          {"star1", {0, 0, 16, 16}}}},
        // The quest screen inside the hub's content area: the way back and the two tabs above
        // the list.
        {"ui_mrrw.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"Button_rw", K::Button, "", 0, "Growth"},
          {"Button_mrhd", K::Button, "", 0, "Daily"},
          {"ScrollView", K::ScrollView}},
         {"enter", "quit"},
         640,
         960,
         {{"ui_mrrw", {0, 0, 640, 960}, 1, false},
          {"button_back", {40, 664, 120, 56}},
          {"Button_rw", {200, 664, 180, 56}},
          {"Button_mrhd", {400, 664, 180, 56}},
          {"ScrollView", {40, 24, kQuestRowWidth, 5 * kQuestRowHeight}}}},
        // One quest: icon (the gift mark at its corner), title over description, the progress or
        // the note beneath, the two rewards, and on the right the claim or waiting button over
        // the go button.
        {"ui_mrrw_ys.ExportJson",
         {{"pic_item", K::ImageView},
          {"Label_title", K::Label, "", 0, "Title"},
          {"Label_s", K::Label, "", 0, "About"},
          {"pic_times_num_Copy0", K::LabelAtlas, "", 0, "0/1"},
          {"Label_time", K::Label},
          {"pic_2", K::ImageView},
          {"Label_num_2", K::Label, "", 0, "0"},
          {"pic_1", K::ImageView},
          {"Label_num_1", K::Label, "", 0, "0"},
          {"Button_back_Copy0", K::Button, "", 0, "Go"},
          {"pic_batton_yidu", K::Button, "", 0, "Claim"},
          {"pic_batton_weidu", K::Button, "", 0, "..."},
          {"pic_gift", K::ImageView}},
         {},
         kQuestRowWidth,
         kQuestRowHeight,
         {{"ui_mrrw_ys", {0, 0, kQuestRowWidth, kQuestRowHeight}},
          {"pic_item", {8, 20, 80, 80}},
          {"Label_title", {100, 80, 230, 30}},
          {"Label_s", {100, 46, 230, 28}},
          {"pic_times_num_Copy0", {100, 10, 110, 28}},
          {"Label_time", {100, 10, 230, 28}, 1, true, true},
          {"pic_2", {340, 66, 40, 40}},
          {"Label_num_2", {384, 70, 64, 30}},
          {"pic_1", {340, 16, 40, 40}},
          {"Label_num_1", {384, 20, 64, 30}},
          {"Button_back_Copy0", {456, 10, 96, 46}},
          {"pic_batton_yidu", {456, 64, 96, 46}, 1, true, true},
          {"pic_batton_weidu", {456, 64, 96, 46}, 1, true, true},
          {"pic_gift", {6, 86, 28, 28}, 1, true, true}}},
        // The level-up popup: the level and four lines, this level's rewards and the next
        // reward level's. The icons stand around the origin of the placeholders' parents, which
        // sit in the middle (less half a scaled icon, as the icons grow rightwards).
        {"ui_shengjijiangli.ExportJson",
         {{"num_lv", K::LabelAtlas, "", 0, "1"},
          {"Label_lvup_1", K::Label, "", 0, "Level"},
          {"Label_lvup_3", K::Label, "", 0, "Energy"},
          {"Label_lvup_4", K::Label, "", 0, "Granted"},
          {"Label_lvup_2", K::Label, "", 0, "Friends"},
          {"layer_gift", K::Layout},
          {"gift_row", K::Layout, "layer_gift"},
          {"item1", K::ImageView, "gift_row"},
          {"Panel_next", K::Layout},
          {"word_num", K::LabelAtlas, "Panel_next", 0, "1"},
          {"next_row", K::Layout, "Panel_next"},
          {"item6", K::ImageView, "next_row"},
          // What the levels are; no screen touches these.
          {"caption_level", K::Label, "", 0, "Lv"},
          {"caption_next_level", K::Label, "Panel_next", 0, "下次奖励等级"}},
         {"enter", "quit", "go", "lvlup_1", "lvlup_2", "lvlup_3"},
         640,
         960,
         {{"ui_shengjijiangli", {0, 0, 640, 960}},
          {"caption_level", {222, 786, 44, 28}},
          {"num_lv", {270, 780, 100, 40}},
          {"Label_lvup_1", {60, 724, 520, 32}},
          {"Label_lvup_3", {60, 684, 520, 32}},
          {"Label_lvup_4", {60, 644, 520, 32}},
          {"Label_lvup_2", {60, 604, 520, 32}},
          {"layer_gift", {20, 420, 600, 140}},
          {"gift_row", {260, 20, 10, 10}, 1, false},
          {"item1", {0, 0, 90, 90}, 0},
          {"Panel_next", {20, 220, 600, 150}},
          {"caption_next_level", {20, 110, 124, 32}},
          {"word_num", {148, 110, 80, 32}},
          {"next_row", {270, 20, 10, 10}, 1, false},
          {"item6", {0, 0, 90, 90}, 0}}},
    };
}

}  // namespace contentkit
