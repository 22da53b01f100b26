#include "tests/support/content/Manifests.h"

#include <iterator>

#include "tests/support/content/BloodlineManifests.h"
#include "tests/support/content/CampaignManifests.h"
#include "tests/support/content/CampaignResultManifests.h"
#include "tests/support/content/DemoHeroSkills.h"
#include "tests/support/content/DestinyManifests.h"
#include "tests/support/content/FriendManifests.h"
#include "tests/support/content/HeroEnhanceManifests.h"
#include "tests/support/content/HeroEvolveManifests.h"
#include "tests/support/content/HeroObtainManifests.h"
#include "tests/support/content/HeroScreenManifests.h"
#include "tests/support/content/HeroSkillManifests.h"
#include "tests/support/content/HeroTeamManifests.h"
#include "tests/support/content/LotteryManifests.h"
#include "tests/support/content/MailManifests.h"
#include "tests/support/content/ResolveManifests.h"
#include "tests/support/content/RewardHubManifests.h"
#include "tests/support/content/RewardManifests.h"
#include "tests/support/content/ShopManifests.h"
#include "tests/support/content/TowerManifests.h"
#include "tests/support/content/TownManifests.h"

namespace contentkit {

namespace {

using K = Kind;

// Timelines of every screen that opens and closes with an animation.
#define ENTER_QUIT      \
    {                   \
        "enter", "quit" \
    }

std::vector<LayoutManifest> LoginFlow()
{
    return {
        // The animated background shared by the update, login and server-list screens.
        // A night sky behind everything, two clouds drifting high in it. It is the first layout
        // read, so it loads the shared sheet whose strip the tips of those screens stand on.
        {"ui_login_back.ExportJson",
         {{"bg_back", K::ImageView}, {"bg_yun_1", K::ImageView}, {"bg_yun_2", K::ImageView}},
         {"anim_yun_1", "anim_yun_2", "anim_bg"},
         640,
         960,
         {{"ui_login_back", {0, 0, 640, 960}, 1, false},
          {"bg_back", {0, 0, 640, 960}, 1, true, true, Look::Sky},
          {"bg_yun_1", {24, 820, 280, 110}, 1, true, true, Look::Cloud},
          {"bg_yun_2", {360, 700, 240, 96}, 1, true, true, Look::Cloud}},
         true},
        // The check over the shared background: its state in words in the middle, the progress
        // under it, the installed and the new version with their captions at the lower right,
        // clear of the logo that stands at the lower left for the first seconds. The black
        // ground is a touch area over the whole screen that lets the background show.
        {"ui_login_1.ExportJson",
         {{"pic_black", K::Layout},
          {"pic_jiancha", K::ImageView, "", 0, "CHECKING FOR UPDATES"},
          {"Panel_update", K::Layout},
          {"Label_shuju", K::Label, "Panel_update", 0, "0/0"},
          {"pic_num", K::LabelAtlas, "Panel_update", 0, "0"},
          {"LoadingBar_update", K::LoadingBar, "Panel_update"},
          {"pic_version_1", K::ImageView, "", 0, "VERSION"},
          {"pic_version_num1", K::LabelAtlas, "", 0, "1.0.0"},
          {"pic_version_2", K::ImageView, "", 0, "LATEST"},
          {"pic_version_num2", K::LabelAtlas, "", 0, "1.0.1"},
          {"pic_dianjigengxin", K::ImageView, "", 0, "TAP TO UPDATE"}},
         {},
         640,
         960,
         {{"ui_login_1", {0, 0, 640, 960}, 1, false},
          {"pic_black", {0, 0, 640, 960}, 1, false, true},
          {"pic_jiancha", {120, 420, 400, 64}},
          {"pic_dianjigengxin", {120, 420, 400, 64}, 1, true, true},
          {"Panel_update", {80, 280, 480, 100}, 1, false},
          {"Label_shuju", {16, 60, 200, 32}},
          {"pic_num", {360, 64, 100, 24}},
          {"LoadingBar_update", {16, 12, 448, 32}},
          {"pic_version_1", {320, 80, 170, 40}},
          {"pic_version_num1", {500, 88, 120, 24}},
          {"pic_version_2", {320, 24, 170, 40}},
          {"pic_version_num2", {500, 32, 120, 24}}}},
        {"ui_login_2.ExportJson",
         {{"logo", K::ImageView},
          {"Button_begin", K::Button, "", 0, "Begin"},
          {"Button_account", K::Button, "", 1, "Account"},
          {"Button_server", K::Button, "", 2, "Server"},
          {"Label_servername", K::Label, "", 0, "1 Server"},
          {"pic_version_num", K::LabelAtlas, "", 0, "1.0.0"}},
         {"pic_begin"},
         640,
         960,
         // Over the shared background: the logo high, the zone and its button, begin, the
         // account below, the version in the corner.
         {{"ui_login_2", {0, 0, 640, 960}, 1, false},
          {"logo", {170, 620, 300, 200}},
          {"Label_servername", {120, 440, 400, 40}},
          {"Button_server", {200, 370, 240, 56}},
          {"Button_begin", {180, 250, 280, 88}},
          {"Button_account", {200, 160, 240, 56}},
          {"pic_version_num", {440, 16, 184, 24}}}},
        // The list's rows are as wide as the list; the recent zone's row sits under its title
        // bar, the list under its own title.
        {"ui_login_3.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"layer_zuijin1", K::Layout},
          {"layer_zuijin2", K::Layout},
          {"word_recent", K::Label, "layer_zuijin2", 0, "最近登录"},
          {"word_all", K::Label, "", 0, "服务器列表"},
          {"ScrollView_server", K::ScrollView}},
         {},
         640,
         960,
         {{"ui_login_3", {0, 0, 640, 960}, 1, false},
          {"button_back", {16, 880, 120, 56}},
          {"layer_zuijin2", {40, 800, 560, 40}},
          {"word_recent", {16, 4, 300, 32}},
          {"layer_zuijin1", {40, 728, 560, 67}, 1, false},
          {"word_all", {56, 684, 300, 32}},
          {"ScrollView_server", {40, 80, 560, 600}}}},
        // A zone's row: its name from the left, the marks and the choice at the right.
        {"ui_server.ExportJson",
         {{"word_name", K::Label, "", 0, "1 Server"},
          {"pic_new", K::ImageView, "", 0, "NEW"},
          {"pic_baoman", K::ImageView, "", 0, "FULL"},
          {"pic_weihu", K::ImageView, "", 0, "SHUT"},
          {"pic_xuanzhong", K::ImageView, "", 0, ">"}},
         {},
         560,
         64,
         {{"word_name", {16, 16, 320, 32}},
          {"pic_new", {344, 16, 48, 32}},
          {"pic_baoman", {400, 16, 48, 32}},
          {"pic_weihu", {456, 16, 48, 32}},
          {"pic_xuanzhong", {516, 16, 32, 32}, 1, true, false, Look::Token}}},
        {"ui_chuangjianjuese_1.ExportJson",
         {{"back_shu", K::ImageView},
          {"entry", K::TextField, "", 0, "Name"},
          {"random", K::Button, "", 0, "Dice"},
          {"Button_ok", K::Button, "", 2, "OK"}},
         ENTER_QUIT},
        // Each welcome line is a label; the name label sits in the line that holds the name.
        {"ui_chuangjianjuese_2.ExportJson",
         {{"Label_1", K::Label, "", 1, "Welcome"},
          {"Label_2", K::Label, "", 2, "Lord"},
          {"Label_name", K::Label, "Label_2", 0, "Name"},
          {"Label_3", K::Label, "", 3, "Go"},
          {"Button_apple", K::Button, "", 0, "Go"}},
         ENTER_QUIT,
         640,
         960,
         // Under the middle of its line, which sets it out from there.
         {{"Label_name", {-100, -36, 200, 32}}}},
        {"ui_loadingall.ExportJson", {{"Label_60276", K::Label, "", 0, "Tip"}}, {"enter"}},
    };
}

// Message boxes: buttons carry tags 1 to 3, the prompt is the label tagged 4.
std::vector<LayoutManifest> MessageBoxes()
{
    // A box is a panel in the middle of the screen, which shows through around it.
    const Box panel = {120, 330, 400, 300};
    const Box prompt = {20, 110, 360, 170};
    const Box leftButton = {30, 24, 150, 64};
    const Box rightButton = {220, 24, 150, 64};
    return {
        // The box of a full hero bag: its three ways out.
        {"ui_tishijm_2.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Prompt"},
          {"Button_1", K::Button, "panel", 1, "Enhance"},
          {"Button_2", K::Button, "panel", 2, "Expand"},
          {"Button_3", K::Button, "panel", 3, "Decompose"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_2", {0, 0, 640, 960}, 1, false},
          {"panel", panel},
          Wrapped({"Label_prompt", prompt}),
          {"Button_1", {10, 24, 124, 64}},
          {"Button_2", {138, 24, 124, 64}},
          {"Button_3", {266, 24, 124, 64}}}},
        {"ui_tishijm_4.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Prompt"},
          {"Button_no", K::Button, "panel", 1, "No"},
          {"Button_yes", K::Button, "panel", 2, "Yes"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_4", {0, 0, 640, 960}, 1, false},
          {"panel", panel},
          Wrapped({"Label_prompt", prompt}),
          {"Button_no", leftButton},
          {"Button_yes", rightButton}}},
        {"ui_tishijm_5.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Prompt"},
          {"Button_yes", K::Button, "panel", 2, "OK"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_5", {0, 0, 640, 960}, 1, false},
          {"panel", panel},
          Wrapped({"Label_prompt", prompt}),
          {"Button_yes", {125, 24, 150, 64}}}},
        {"ui_tishijm_6.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Prompt"},
          {"Button_no", K::Button, "panel", 1, "No"},
          {"Button_yes", K::Button, "panel", 2, "VIP"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_6", {0, 0, 640, 960}, 1, false},
          {"panel", panel},
          Wrapped({"Label_prompt", prompt}),
          {"Button_no", leftButton},
          {"Button_yes", rightButton}}},
        // A quest's reward box: a panel in the middle of the screen with the two rewards.
        {"ui_tishijm_7.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Reward"},
          {"pic_2", K::ImageView, "panel"},
          {"Label_num_2", K::Label, "panel", 0, "0"},
          {"pic_1", K::ImageView, "panel"},
          {"Label_num_1", K::Label, "panel", 0, "0"},
          {"Button_yes", K::Button, "panel", 2, "OK"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_7", {0, 0, 640, 960}, 1, false},
          {"panel", {120, 300, 400, 320}},
          {"Label_prompt", {40, 250, 320, 40}},
          {"pic_2", {120, 180, 40, 40}},
          {"Label_num_2", {176, 184, 120, 32}},
          {"pic_1", {120, 120, 40, 40}},
          {"Label_num_1", {176, 124, 120, 32}},
          {"Button_yes", {120, 24, 160, 64}}}},
        // The gift-code, sign-in and open-server reward box: a panel in the middle of the screen,
        // the gift's name at its top, OK at its foot and between them the row of up to four
        // cards, which the box centres on the row's middle.
        {"ui_dhm_jl.ExportJson",
         {{"panel", K::Layout},
          {"Label_giftname", K::Label, "panel", 0, "Gift"},
          {"item", K::Layout, "panel"},
          {"Button_yes", K::Button, "panel", 2, "OK"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_dhm_jl", {0, 0, 640, 960}, 1, false},
          {"panel", {40, 280, 560, 400}},
          {"Label_giftname", {40, 344, 480, 40}},
          {"item", {280, 206, 0, 0}, 1, false},
          {"Button_yes", {200, 24, 160, 64}}}},
        {"ui_baozang_lx.ExportJson",
         {{"panel", K::Layout},
          {"Label_prompt", K::Label, "panel", 4, "Prompt"},
          {"Label_z", K::Label, "panel", 0, "0"},
          {"Label_j", K::Label, "panel", 0, "0"},
          {"Button_no", K::Button, "panel", 1, "No"},
          {"Button_yes", K::Button, "panel", 2, "Yes"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_baozang_lx", {0, 0, 640, 960}, 1, false},
          {"panel", {120, 300, 400, 360}},
          {"Label_prompt", {20, 220, 360, 120}},
          {"Label_z", {20, 164, 360, 40}},
          {"Label_j", {20, 108, 360, 40}},
          {"Button_no", leftButton},
          {"Button_yes", rightButton}}},
    };
}

std::vector<LayoutManifest> SmallParts()
{
    return {
        // A padlock stands on the middle of the button it locks, where the button puts it, and
        // stays within the button.
        {"ui_lock.ExportJson",
         {{"lock_0", K::Layout},
          {"lock_1", K::ImageView, "lock_0"},
          {"light", K::Layout},
          {"chip", K::Layout}},
         {"anim"},
         48,
         48,
         {{"ui_lock", {-24, -24, 48, 48}, 1, false},
          {"lock_0", {0, 0, 48, 48}, 1, false},
          {"lock_1", {8, 8, 32, 32}, 1, true, false, Look::Padlock},
          // The unlocking's light and chips play over the padlock.
          {"light", {0, 0, 48, 48}, 1, true, true},
          {"chip", {12, 12, 24, 24}, 1, true, true}}},
        {"ui_tishi_lv.ExportJson",
         {{"say_1", K::Label, "", 0, "Level up"},
          {"say_2", K::Label, "", 0, "Feature"},
          {"pic_1", K::ImageView},
          {"say_33", K::Label, "", 0, "Next at"},
          {"say_3", K::Label, "", 0, "Feature"},
          {"pic_2", K::ImageView}},
         ENTER_QUIT},
        {"ui_vip_sign.ExportJson", {{"pic_num", K::LabelAtlas, "", 0, "1"}}, {"xing"}, 64, 32},
        {"ui_guangbo.ExportJson",
         {{"layer_guangbo", K::Layout},
          {"pic", K::ImageView, "layer_guangbo"},
          {"word", K::Label, "layer_guangbo", 0, "Notice"}},
         {},
         640,
         960,
         // Over the whole screen, the strip under the hub's top bar; nothing shows between
         // notices.
         {{"ui_guangbo", {0, 0, 640, 960}, 1, false},
          {"layer_guangbo", {0, 812, 640, 44}},
          {"pic", {8, 6, 32, 32}},
          {"word", {48, 6, 560, 32}}}},
        {"ui_item.ExportJson",
         {{"item_b", K::ImageView},
          {"item_icon", K::ImageView},
          {"itme_name", K::Label, "", 0, "Item"},
          {"word_num_3", K::LabelAtlas, "", 0, "1"},
          {"word_num", K::LabelAtlas, "", 0, "1"},
          {"word_num_2", K::LabelAtlas, "", 0, "/1"}},
         {},
         100,
         100,
         // The icon over its quality frame, the counts at the frame's foot and the name
         // beneath. The plain count sets out from the card's middle, the card's width to grow
         // in: an amount of five figures stays on the card.
         {{"ui_item", {0, 0, 100, 100}, 1, false},
          {"item_b", {14, 26, 72, 72}},
          {"item_icon", {20, 32, 60, 60}, 1, true, true},
          {"word_num_3", {0, 24, 100, 24}, 1, true, true},
          {"word_num", {18, 24, 30, 24}, 1, true, true},
          {"word_num_2", {48, 24, 38, 24}, 1, true, true},
          {"itme_name", {0, 0, 100, 24}}}},
        // The account and sound panels: a column of buttons in the middle of the screen, clear
        // of the hub's bars, with the way back at its foot; the sound switches say whether
        // they are on.
        {"ui_xinxi.ExportJson",
         {{"Button_setup", K::Button, "", 0, "Setup"},
          {"button_back", K::Button, "", 1, "Back"},
          {"Button_tc", K::Button, "", 2, "Start"},
          {"Button_91", K::Button, "", 3, "Center"},
          {"Button_zx", K::Button, "", 4, "Logout"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_xinxi", {0, 0, 640, 960}},
          {"Button_setup", {170, 640, 300, 72}},
          {"Button_tc", {170, 550, 300, 72}},
          {"Button_91", {170, 460, 300, 72}},
          {"Button_zx", {170, 370, 300, 72}},
          {"button_back", {170, 240, 300, 72}}}},
        {"ui_xinxi_setup.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"Button_m", K::Button, "", 1, "Music"},
          {"Button_s", K::Button, "", 2, "Sound"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_xinxi_setup", {0, 0, 640, 960}},
          {"Button_m", {170, 600, 300, 72}, 1, true, false, Look::Switch},
          {"Button_s", {170, 510, 300, 72}, 1, true, false, Look::Switch},
          {"button_back", {170, 380, 300, 72}}}},
    };
}

std::vector<LayoutManifest> BeginnerGuide()
{
    return {
        {"ui_xinshou_arrow.ExportJson", {{"arrow", K::ImageView}}, {"enter"}, 64, 96},
        {"ui_xinshou_anim_1.ExportJson", {{"finger", K::ImageView}}, {"anim"}, 128, 128},
        // The timelines pulse the parts before "layer_hero", whose x scale turns the character.
        {"ui_xinshou_npc_1.ExportJson",
         {{"npc_shadow", K::ImageView},
          {"npc_glow", K::ImageView},
          {"npc_bubble", K::ImageView},
          {"layer_hero", K::Layout},
          {"npc", K::ImageView, "layer_hero"}},
         {"hero", "enter1", "enter2"},
         240,
         320},
        {"ui_xinshou_tiaoguo.ExportJson",
         {{"Button_113667", K::Button, "", 0, "Skip"}},
         {"button"},
         160,
         64},
        // A guide mask as the guide table names one: every optional part present.
        {"ui_xinshou_mask_1.ExportJson",
         {{"hole", K::Widget},
          {"arrow", K::Layout},
          {"anim", K::Layout},
          {"hero", K::Layout},
          {"Button_1", K::Button, "", 0, "Next"}}},
        // A mask that lets the control beneath be touched through its hole.
        {"ui_xinshou_mask_2.ExportJson",
         {{"hole", K::Layout}, {"arrow", K::Layout}, {"hero", K::Layout}}},
        // A mask that waits for its next button.
        {"ui_xinshou_mask_3.ExportJson",
         {{"hero", K::Layout}, {"Button_1", K::Button, "", 0, "Next"}}},
    };
}

// ---- Where the hub and its home page put things (design points, y upwards)

// The hub: the top bar over the content area over the tab bar.
const float kTabBarHeight = 120;
const float kTopBarHeight = 100;
const float kHubContentHeight = 960 - kTabBarHeight - kTopBarHeight;
const Box kTopBar = {0, 960 - kTopBarHeight, 640, kTopBarHeight};
// A button of the home page's side columns; a sub-menu opens in a row to its right.
const Box kCornerButton = {0, 0, 96, 56};
const float kColumnStep = 70;
const float kLeftColumn = 8;
const float kRightColumn = 640 - 8 - 96;
const Box kQuickStart = {0, 0, 200, 112};

Box At(float x, float y, const Box& size)
{
    return {x, y, size.width, size.height};
}

std::vector<Placement> HubPlaces()
{
    std::vector<Placement> places = {
        {"pic_back", {0, 0, 640, 960}, 1, true, true},
        // The top bar in three rows: level, name and the energy's countdown; experience and
        // energy, each a bar and its figures beside it; gold and gems.
        {"layer_player", kTopBar},
        {"caption_level", {8, 64, 32, 28}},
        {"player_lv_number", {40, 66, 40, 24}},
        {"player_name", {84, 62, 204, 32}},
        {"word_time", {300, 62, 120, 28}},
        {"Button_tili", {560, 52, 64, 44}},
        {"caption_exp", {8, 34, 44, 28}},
        {"player_exp_line", {56, 42, 100, 12}},
        {"word_player_exp", {160, 36, 128, 24}},
        {"caption_energy", {320, 34, 44, 28}},
        {"player_stamina_line", {368, 42, 76, 12}},
        {"word_player_stamina", {448, 36, 112, 24}},
        {"caption_gold", {8, 4, 44, 28}},
        {"player_gold_number", {52, 6, 104, 24}},
        {"Button_gold", {160, 2, 56, 30}},
        {"caption_gem", {320, 4, 44, 28}},
        {"player_gem_number", {364, 6, 120, 24}},
        // The town's own title takes the top bar's place on the town tab.
        {"layer_title2", kTopBar, 1, true, true},
        {"word_gem", {20, 38, 160, 24}},
        {"word_gold", {240, 38, 160, 24}},
        {"word_moon", {460, 38, 160, 24}},
        {"caption_town_gem", {20, 66, 160, 28}},
        {"caption_town_gold", {240, 66, 160, 28}},
        {"caption_town_moon", {460, 66, 160, 28}},
        {"hidden_66641", {0, 0, 8, 8}, 1, true, true},
        // The pages bring their own background.
        {"layer_m", {0, kTabBarHeight, 640, kHubContentHeight}, 1, false},
        {"layer_batton", {0, 0, 640, kTabBarHeight}},
    };
    const char* const tabs[] = {"batton_main", "Button_hero", "Button_town",
                                "Button_shop", "Button_roll", "Button_friend"};
    for (size_t i = 0; i < std::size(tabs); ++i) {
        places.push_back({tabs[i], {6 + 106.0f * i, 20, 100, 80}});
    }
    return places;
}

// The hero panel: name, level, element and captain, score and luck, the stars, and a row for
// each attribute: its value and bonus at the left, its bar at the right. The page slides a
// bar's parts left from their full length (the picture's width less 20) and back; the holder
// clips them, and only the coloured part shows, the pictures kept out of sight at scale 0.
void AddHeroPanelPlaces(std::vector<Placement>& places)
{
    places.insert(places.end(), {
                                    {"layer_massage", {0, 150, 640, 150}, 1, false},
                                    {"word_heroname", {16, 116, 156, 32}},
                                    {"caption_hero_level", {180, 118, 40, 28}},
                                    {"hero_lv_num", {224, 120, 60, 24}},
                                    {"hero_element", {300, 112, 36, 36}},
                                    {"captain", {344, 112, 36, 36}, 1, true, false, Look::Token},
                                    {"caption_score", {386, 118, 44, 28}},
                                    {"fightpiont_num", {432, 120, 96, 24}},
                                    {"caption_luck", {540, 118, 44, 28}},
                                    {"word_luck", {586, 120, 40, 24}},
                                    // The mark between the speed and its bonus, which the page
                                    // moves after the speed's figure.
                                    {"pic_speed", {240, 4, 24, 24}, 1, true, false, Look::Token},
                                });
    static const char* const kStars[][2] = {
        {"star1", "star1_1"}, {"star2", "star1_2"}, {"star3", "star1_3"}, {"star4", "star1_4"},
        {"star5", "star1_5"}, {"star6", "star1_6"}, {"star7", "star1_7"}};
    for (size_t i = 0; i < std::size(kStars); ++i) {
        const Box star = {16 + 28.0f * i, 88, 24, 24};
        places.push_back({kStars[i][0], star, 1, true, false, Look::Star});
        // The empty slot in the same place, shown where the hero lacks that star.
        places.push_back({kStars[i][1], star, 1, true, true, Look::StarSlot});
    }
    struct Row {
        const char *title, *value, *bonus, *holder, *clip, *total, *base;
        float y;
    };
    static const Row kRows[] = {
        {"title_hp", "word_hp", "Label_g_1", "layer_bar_hp", "layer_pb_hp", "progress_hp_0",
         "progress_hp_1", 56},
        {"title_attack", "word_attack", "Label_g_2", "layer_bar_gj", "layer_pb_gj", "progress_gj_0",
         "progress_gj_1", 30},
        {"title_speed", "word_speed", "Label_g_3", "layer_bar_sp", "layer_pb_sp", "progress_sp_0",
         "progress_sp_1", 4},
    };
    for (const Row& row : kRows) {
        places.insert(places.end(), {{row.title, {16, row.y, 52, 24}},
                                     {row.value, {72, row.y, 90, 24}},
                                     {row.bonus, {166, row.y, 70, 24}},
                                     {row.holder, {340, row.y, 240, 20}, 1, false},
                                     {row.clip, {0, 2, 240, 16}},
                                     {row.total, {0, 2, 260, 16}, 0},
                                     {row.base, {0, 2, 260, 16}, 0}});
    }
}

// The home page fills the hub's content area: the team's carousel at the top between two
// columns of buttons (the sub-menus open from the lower two of the left column), the hero
// panel below it, then the campaign strip with its page dots beside the quick start.
std::vector<Placement> HomePagePlaces()
{
    std::vector<Placement> places = {
        {"pic_back", {0, 0, 640, kHubContentHeight}, 1, true, true},
        // The carousel sets its cells' lower-left corners on an ellipse around its middle: a
        // holder whose middle lies 64 points left of the page's centres the cells on the page,
        // behind the side columns.
        {"layer1", {0, 310, 512, 420}, 1, false, true},
        // The strip cuts its cells at its box, as the page has it do.
        {"layer2", {16, 40, 400, 96}, 1, true, false, Look::Panel, false, true},
        {"Panel_394340", At(424, 24, kQuickStart), 1, false},
    };
    const char* const left[] = {"Button_add", "Button_phb", "Button_yc", "Button_r"};
    const char* const right[] = {"Button_mrrw", "Button_emil", "Button_acc", "Button_kfjl"};
    for (size_t i = 0; i < std::size(left); ++i) {
        const float y = kHubContentHeight - 70 - kColumnStep * i;
        places.push_back({left[i], At(kLeftColumn, y, kCornerButton)});
        places.push_back({right[i], At(kRightColumn, y, kCornerButton)});
    }
    // The strip's current cell rests in its middle and the next one a strip's width to the
    // right, where the strip clips it until a swipe brings it in; the dots sit under the middle.
    places.insert(places.end(),
                  {{"Button_campaign", {108, 12, 184, 72}}, {"Button_arena", {508, 12, 184, 72}}});
    const char* const points[] = {"select_point1", "select_point2", "select_point3",
                                  "select_point4"};
    for (size_t i = 0; i < std::size(points); ++i) {
        const Look look = i + 1 < std::size(points) ? Look::Dot : Look::Marker;
        places.push_back({points[i], {196 + 24.0f * i, 16, 16, 16}, 1, true, false, look});
    }
    AddHeroPanelPlaces(places);
    return places;
}

// A sub-menu's root stands on the centre of the button it replaces: its toggle covers that
// button, and its other buttons, folded until "open", line up to the right. The root's box is
// the opened menu around that centre.
const int kSubMenuItems = 4;
const Box kSubMenu = {-kCornerButton.width / 2, -kCornerButton.height / 2,
                      104.0f * (kSubMenuItems + 1), kCornerButton.height};

std::vector<Placement> SubMenuPlaces(const char* root, std::vector<const char*> items)
{
    Placement menu = {root, kSubMenu, 1, false};
    menu.placedByScreen = true;  // the page opens the menu at its corner button
    std::vector<Placement> places = {
        menu,
        {"layer_all", kSubMenu, 1, false, true},
        {"Button_r", kCornerButton},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        places.push_back({items[i], At(104.0f * (i + 1), 0, kCornerButton), 0});
    }
    return places;
}

std::vector<LayoutManifest> Hub()
{
    return {
        {"ui_zhujm_a.ExportJson",
         {{"pic_back", K::ImageView},
          {"layer_player", K::Layout},
          {"player_name", K::Label, "layer_player", 0, "Player"},
          {"player_lv_number", K::LabelAtlas, "layer_player", 0, "1"},
          {"word_player_exp", K::LabelAtlas, "layer_player", 0, "120/200"},
          {"player_exp_line", K::LoadingBar, "layer_player"},
          {"word_player_stamina", K::LabelAtlas, "layer_player", 0, "60/66"},
          {"player_stamina_line", K::LoadingBar, "layer_player"},
          {"word_time", K::Label, "layer_player", 0, "00:00"},
          {"player_gem_number", K::LabelAtlas, "layer_player", 0, "0"},
          {"player_gold_number", K::LabelAtlas, "layer_player", 0, "0"},
          {"Button_gold", K::Button, "layer_player", 0, "+"},
          {"Button_tili", K::Button, "layer_player", 0, "+"},
          // What each figure of the bars is; no screen touches these.
          {"caption_level", K::Label, "layer_player", 0, "Lv"},
          {"caption_exp", K::Label, "layer_player", 0, "经验"},
          {"caption_energy", K::Label, "layer_player", 0, "体力"},
          {"caption_gold", K::Label, "layer_player", 0, "金币"},
          {"caption_gem", K::Label, "layer_player", 0, "钻石"},
          {"layer_title2", K::Layout},
          {"word_gem", K::LabelAtlas, "layer_title2", 0, "0"},
          {"word_gold", K::LabelAtlas, "layer_title2", 0, "0"},
          {"word_moon", K::LabelAtlas, "layer_title2", 0, "0"},
          {"caption_town_gem", K::Label, "layer_title2", 0, "钻石"},
          {"caption_town_gold", K::Label, "layer_title2", 0, "金币"},
          {"caption_town_moon", K::Label, "layer_title2", 0, "月光"},
          {"hidden_66641", K::Widget, "", 66641},
          {"layer_m", K::Layout},
          {"layer_batton", K::Layout},
          {"batton_main", K::Button, "layer_batton", 0, "Home"},
          {"Button_hero", K::Button, "layer_batton", 0, "Hero"},
          {"Button_town", K::Button, "layer_batton", 0, "Town"},
          {"Button_shop", K::Button, "layer_batton", 0, "Shop"},
          {"Button_roll", K::Button, "layer_batton", 0, "Roll"},
          {"Button_friend", K::Button, "layer_batton", 0, "Arena"}},
         {},
         640,
         960,
         HubPlaces(),
         true},
        {"ui_zhujm_b.ExportJson",
         {{"pic_back", K::ImageView},
          {"layer1", K::Layout},
          {"layer_massage", K::Layout},
          // What each attribute row shows.
          {"title_hp", K::ImageView, "layer_massage", 0, "HP"},
          {"title_attack", K::ImageView, "layer_massage", 0, "ATK"},
          {"title_speed", K::ImageView, "layer_massage", 0, "SPD"},
          {"word_hp", K::Label, "layer_massage", 0, "0"},
          {"Label_g_1", K::Label, "layer_massage", 0, "+0"},
          {"layer_bar_hp", K::ScrollView, "layer_massage"},
          {"layer_pb_hp", K::Layout, "layer_bar_hp"},
          {"progress_hp_0", K::ImageView, "layer_bar_hp"},
          {"progress_hp_1", K::ImageView, "layer_bar_hp"},
          {"word_attack", K::Label, "layer_massage", 0, "0"},
          {"Label_g_2", K::Label, "layer_massage", 0, "+0"},
          {"layer_bar_gj", K::ScrollView, "layer_massage"},
          {"layer_pb_gj", K::Layout, "layer_bar_gj"},
          {"progress_gj_0", K::ImageView, "layer_bar_gj"},
          {"progress_gj_1", K::ImageView, "layer_bar_gj"},
          {"word_speed", K::Label, "layer_massage", 0, "0"},
          {"pic_speed", K::ImageView, "layer_massage"},
          {"Label_g_3", K::Label, "layer_massage", 0, "+0"},
          {"layer_bar_sp", K::ScrollView, "layer_massage"},
          {"layer_pb_sp", K::Layout, "layer_bar_sp"},
          {"progress_sp_0", K::ImageView, "layer_bar_sp"},
          {"progress_sp_1", K::ImageView, "layer_bar_sp"},
          {"star1", K::ImageView, "layer_massage"},
          {"star2", K::ImageView, "layer_massage"},
          {"star3", K::ImageView, "layer_massage"},
          {"star4", K::ImageView, "layer_massage"},
          {"star5", K::ImageView, "layer_massage"},
          {"star6", K::ImageView, "layer_massage"},
          {"star7", K::ImageView, "layer_massage"},
          {"star1_1", K::ImageView, "layer_massage"},
          {"star1_2", K::ImageView, "layer_massage"},
          {"star1_3", K::ImageView, "layer_massage"},
          {"star1_4", K::ImageView, "layer_massage"},
          {"star1_5", K::ImageView, "layer_massage"},
          {"star1_6", K::ImageView, "layer_massage"},
          {"star1_7", K::ImageView, "layer_massage"},
          {"hero_element", K::ImageView, "layer_massage"},
          {"captain", K::ImageView, "layer_massage", 0, "C"},
          {"word_heroname", K::Label, "layer_massage", 0, "Hero"},
          {"fightpiont_num", K::LabelAtlas, "layer_massage", 0, "0"},
          {"word_luck", K::LabelAtlas, "layer_massage", 0, "0"},
          {"hero_lv_num", K::LabelAtlas, "layer_massage", 0, "1"},
          // What the hero's figures are; no screen touches these.
          {"caption_hero_level", K::Label, "layer_massage", 0, "Lv"},
          {"caption_score", K::Label, "layer_massage", 0, "战力"},
          {"caption_luck", K::Label, "layer_massage", 0, "幸运"},
          {"layer2", K::Layout},
          {"Button_campaign", K::Button, "layer2", 0, "Campaign"},
          {"Button_arena", K::Button, "layer2", 0, "Events"},
          {"select_point1", K::ImageView},
          {"select_point2", K::ImageView},
          {"select_point3", K::ImageView},
          {"select_point4", K::ImageView},
          {"Panel_394340", K::Layout},
          {"Button_r", K::Button, "", 0, "More"},
          {"Button_yc", K::Button, "", 0, "Hero"},
          {"Button_emil", K::Button, "", 0, "Gift"},
          {"Button_acc", K::Button, "", 0, "Bind"},
          {"Button_mrrw", K::Button, "", 0, "Quest"},
          {"Button_phb", K::Button, "", 0, "Rank"},
          {"Button_add", K::Button, "", 0, "Strong"},
          {"Button_kfjl", K::Button, "", 0, "Open"}},
         {"enter", "quit", "enter_num"},
         640,
         kHubContentHeight,
         HomePagePlaces(),
         true},
        {"ui_zhujm_b_1.ExportJson",
         {{"layer_all", K::Layout},
          {"Button_r", K::Button, "layer_all", 0, "More"},
          {"Button_help", K::Button, "layer_all", 0, "Info"},
          {"Button_mail", K::Button, "layer_all", 0, "Mail"},
          {"Button_friend", K::Button, "layer_all", 0, "Friend"},
          {"Button_emil", K::Button, "layer_all", 0, "Set"}},
         {"open", "close"},
         kSubMenu.width,
         kSubMenu.height,
         SubMenuPlaces("ui_zhujm_b_1",
                       {"Button_help", "Button_mail", "Button_friend", "Button_emil"})},
        {"ui_zhujm_b_2.ExportJson",
         {{"layer_all", K::Layout},
          {"Button_r", K::Button, "layer_all", 0, "Hero"},
          {"Button_qh", K::Button, "layer_all", 0, "Enhance"},
          {"Button_jn", K::Button, "layer_all", 0, "Evolve"},
          {"Button_sh", K::Button, "layer_all", 0, "Skill"},
          {"Button_sl", K::Button, "layer_all", 0, "Parts"}},
         {"open", "close"},
         kSubMenu.width,
         kSubMenu.height,
         SubMenuPlaces("ui_zhujm_b_2", {"Button_qh", "Button_jn", "Button_sh", "Button_sl"})},
        // The quick start is one touch area, the size of its place on the home page.
        {"ui_kszd.ExportJson",
         {{"buttenevent", K::Layout}, {"word_go", K::Label, "buttenevent", 0, "Quick start"}},
         {"anim"},
         kQuickStart.width,
         kQuickStart.height,
         {{"buttenevent", kQuickStart}, {"word_go", {24, 40, 152, 32}}}},
        // A carousel card is the hero's figure alone.
        {"ui_hero.ExportJson",
         {{"hero", K::ImageView}},
         {"anim"},
         160,
         240,
         {{"ui_hero", {0, 0, 160, 240}, 1, false}, {"hero", {0, 0, 160, 240}}}},
    };
}

// The battle's display lies over the field and lets it show: a strip along the top (the
// automatic switch, the drops, the step, the menu) and one along the bottom (the team's hit
// points, the heroes' heads, the anger gauge with its button). The bars of one gauge stack.
std::vector<Placement> BattleDisplayPlaces()
{
    return {
        {"ui_zhandou", {0, 0, 640, 960}, 1, false},
        {"auto_1", {8, 900, 72, 56}},
        {"layer_drop", {84, 904, 292, 48}, 1, false},
        {"pic_drop_gold", {0, 12, 24, 24}, 1, true, false, Look::Token},
        {"Label_gold", {26, 12, 44, 24}},
        {"pic_drop_item", {73, 12, 24, 24}, 1, true, false, Look::Token},
        {"Label_gem", {99, 12, 44, 24}},
        {"pic_drop_hero", {146, 12, 24, 24}, 1, true, false, Look::Token},
        {"Label_hero_g", {172, 12, 44, 24}},
        {"pic_drop_rare", {219, 12, 24, 24}, 1, true, false, Look::Token},
        {"Label_hero_n", {245, 12, 44, 24}},
        {"lable_checkpoint", {392, 916, 48, 24}},
        // The mark of a boss that fled, shown when it flees.
        {"flee", {448, 904, 88, 48}, 1, true, false, Look::Panel, true},
        {"Button_menu", {544, 904, 88, 48}},
        {"layer_fightnum", {0, 852, 560, 44}, 1, false},
        {"lable_num", {272, 10, 80, 24}},
        {"star_2_Copy0", {364, 6, 32, 32}, 1, true, false, Look::Star},
        {"star_3_Copy0", {404, 6, 32, 32}, 1, true, false, Look::Star},
        {"layer_role_r", {600, 856, 32, 32}, 1, false},
        {"layer_hp", {16, 124, 608, 28}, 1, false},
        {"LoadingBar_hp", {0, 4, 424, 20}},
        {"LoadingBar_hp1_red", {0, 4, 424, 20}, 1, true, true},
        {"LoadingBar_hp1_add", {0, 4, 424, 20}, 1, true, true},
        {"Label_hp", {432, 2, 176, 24}},
        {"layer_heads", {0, 0, 484, 120}, 1, false},
        {"hero_1", {16, 8, 104, 104}},
        {"hero_2", {136, 8, 104, 104}},
        {"hero_3", {256, 8, 104, 104}},
        {"hero_friend", {376, 8, 104, 104}},
        // Right of the heads, as wide as the gauge's percent (up to 110%) beside a super skill's
        // name of four characters.
        {"anger_back", {484, 4, 152, 112}, 1, false},
        {"LoadingBar_anger", {16, 8, 120, 16}},
        {"LoadingBar_anger_add", {16, 8, 120, 16}, 1, true, true},
        {"light_loadingbar", {16, 8, 120, 16}, 1, true, true},
        {"Button_anger", {16, 32, 120, 44}},
        {"layer_batton", {16, 32, 120, 44}, 1, false, true},
        // The mark of a gauge filled past its top, at the bar's end.
        {"110", {128, 8, 8, 16}, 1, true, true},
        {"Label_100", {2, 84, 64, 24}},
        {"Label_word", {68, 82, 82, 24}},
    };
}

// Five places in a column above the anger gauge, the first lowest; a button sets out its mark
// and its level from its centre.
std::vector<Placement> SuperSkillPickerPlaces()
{
    static const char* const kNames[5][3] = {{"Button_1", "sele_1", "num_1"},
                                             {"Button_2", "sele_2", "num_2"},
                                             {"Button_3", "sele_3", "num_3"},
                                             {"Button_4", "sele_4", "num_4"},
                                             {"Button_5", "sele_5", "num_5"}};
    std::vector<Placement> places = {{"ui_zhandou_sskill", {0, 0, 640, 960}, 1, false}};
    for (int i = 0; i < 5; ++i) {
        places.push_back({kNames[i][0], {516, 160 + 112.0f * i, 104, 104}});
        places.push_back({kNames[i][1], {-56, -56, 112, 112}, 1, true, true});
        places.push_back({kNames[i][2], {16, -52, 36, 24}, 1, true, true});
    }
    return places;
}

std::vector<LayoutManifest> Battle()
{
    return {
        {"ui_zhandou.ExportJson",
         {{"layer_hp", K::Layout},
          {"LoadingBar_hp1_red", K::LoadingBar, "layer_hp"},
          {"LoadingBar_hp1_add", K::LoadingBar, "layer_hp"},
          {"LoadingBar_hp", K::LoadingBar, "layer_hp"},
          {"Label_hp", K::LabelAtlas, "layer_hp", 0, "100/100"},
          {"anger_back", K::Layout},
          {"LoadingBar_anger_add", K::LoadingBar, "anger_back"},
          {"LoadingBar_anger", K::LoadingBar, "anger_back"},
          {"Button_anger", K::Button, "anger_back", 47, "Anger"},
          // The longest each shows, which the layout check measures; the battle sets both.
          {"Label_100", K::LabelAtlas, "anger_back", 0, "110%"},
          {"Label_word", K::Label, "anger_back", 0, "技能名称"},
          {"light_loadingbar", K::ImageView, "anger_back"},
          {"layer_batton", K::Layout, "anger_back"},
          {"110", K::Widget, "anger_back"},
          {"layer_fightnum", K::Layout},
          {"lable_num", K::LabelAtlas, "layer_fightnum", 0, "10"},
          {"star_2_Copy0", K::ImageView, "layer_fightnum"},
          {"star_3_Copy0", K::ImageView, "layer_fightnum"},
          {"layer_drop", K::Layout},
          // What each count is: gold, items, heroes and rare heroes dropped so far.
          {"pic_drop_gold", K::ImageView, "layer_drop", 0, "G"},
          {"Label_gold", K::LabelAtlas, "layer_drop", 0, "0"},
          {"pic_drop_item", K::ImageView, "layer_drop", 0, "I"},
          {"Label_gem", K::LabelAtlas, "layer_drop", 0, "0"},
          {"pic_drop_hero", K::ImageView, "layer_drop", 0, "H"},
          {"Label_hero_g", K::LabelAtlas, "layer_drop", 0, "0"},
          {"pic_drop_rare", K::ImageView, "layer_drop", 0, "R"},
          {"Label_hero_n", K::LabelAtlas, "layer_drop", 0, "0"},
          {"auto_1", K::CheckBox, "", 0, "Auto"},
          {"Button_menu", K::Button, "", 46, "Menu"},
          {"lable_checkpoint", K::LabelAtlas, "", 0, "1"},
          {"flee", K::ImageView, "", 0, "Fled"},
          {"layer_role_r", K::Layout},
          {"layer_heads", K::Layout},
          {"hero_1", K::ImageView, "layer_heads"},
          {"hero_2", K::ImageView, "layer_heads"},
          {"hero_3", K::ImageView, "layer_heads"},
          {"hero_friend", K::ImageView, "layer_heads"}},
         {"enter", "hp", "flee", "boss", "vibrate", "anger_100", "anger_110"},
         640,
         960,
         BattleDisplayPlaces(),
         true},
        // One hero head; the battle renames its parts per slot after loading it.
        {"ui_tou_zhandou.ExportJson",
         {{"Button_head", K::Button},
          {"head_jamb", K::ImageView},
          {"pic_ys", K::ImageView},
          {"skill_num", K::LabelAtlas, "", 0, "3"},
          {"layer_go", K::Layout},
          {"layer_oknum", K::Layout},
          {"select", K::Widget},
          {"layer_light", K::Layout},
          {"layer_ok", K::Layout}},
         {"skill_time", "light", "go", "ok"},
         118,
         118,
         // The head fills the slot; its frame, element, skill count and the turn's marks lie
         // over it.
         {{"Button_head", {9, 9, 100, 100}},
          {"head_jamb", {0, 110, 118, 8}, 1, true, true},
          {"pic_ys", {4, 86, 28, 28}, 1, true, true},
          {"skill_num", {78, 4, 36, 24}, 1, true, true},
          {"layer_go", {0, 0, 118, 118}, 1, false, true},
          {"layer_oknum", {0, 0, 118, 118}, 1, false, true},
          {"select", {0, 0, 118, 8}, 1, true, true},
          {"layer_light", {0, 0, 118, 118}, 1, false, true},
          {"layer_ok", {0, 0, 118, 118}, 1, false, true}},
         true},
        {"ui_zhandou_hits.ExportJson",
         {{"chendi", K::ImageView},
          {"damage_num_1", K::LabelAtlas, "", 0, "0"},
          {"num", K::LabelAtlas, "", 0, "0"}},
         {"hits", "hit_1", "dcsh"},
         240,
         160},
        // The pause menu covers the field: its two choices one above the other in the middle.
        {"ui_tishijm_3.ExportJson",
         {{"Button_apple", K::Button, "", 6, "Continue"},
          {"Button_cancel", K::Button, "", 7, "Give up"}},
         ENTER_QUIT,
         640,
         960,
         {{"ui_tishijm_3", {0, 0, 640, 960}},
          {"Button_apple", {170, 520, 300, 88}},
          {"Button_cancel", {170, 392, 300, 88}}}},
        // The super skills' picker: a column of the skills above the anger gauge, each with the
        // mark of the chosen one around it and its level at its foot, which hide with it. The
        // buttons have no titles: the screen gives each its skill's icon, words and all.
        {"ui_zhandou_sskill.ExportJson",
         {{"Button_1", K::Button},
          {"sele_1", K::ImageView, "Button_1"},
          {"num_1", K::Label, "Button_1", 0, "1"},
          {"Button_2", K::Button},
          {"sele_2", K::ImageView, "Button_2"},
          {"num_2", K::Label, "Button_2", 0, "1"},
          {"Button_3", K::Button},
          {"sele_3", K::ImageView, "Button_3"},
          {"num_3", K::Label, "Button_3", 0, "1"},
          {"Button_4", K::Button},
          {"sele_4", K::ImageView, "Button_4"},
          {"num_4", K::Label, "Button_4", 0, "1"},
          {"Button_5", K::Button},
          {"sele_5", K::ImageView, "Button_5"},
          {"num_5", K::Label, "Button_5", 0, "1"}},
         ENTER_QUIT,
         640,
         960,
         SuperSkillPickerPlaces()},
        // An enemy's skill countdown, at its figure's corner: the turns before it strikes.
        {"ui_zhandou_skilltime.ExportJson",
         {{"lable_skilltime", K::Label, "", 0, "1"}},
         {"3", "2", "1_1", "1_2", "0"},
         36,
         36,
         {{"ui_zhandou_skilltime", {0, 0, 36, 36}}, {"lable_skilltime", {6, 4, 24, 28}}}},
        {"ui_zhandou_hp.ExportJson",
         {{"pic_element", K::ImageView},
          {"LoadingBar_hp_1", K::LoadingBar},
          {"LoadingBar_hp_2", K::LoadingBar},
          {"LoadingBar_hp_3", K::LoadingBar},
          {"LoadingBar_hp_4", K::LoadingBar},
          {"LoadingBar_hp_red", K::LoadingBar},
          {"LoadingBar_hp_add", K::LoadingBar},
          {"word_boss", K::ImageView},
          {"word_elite", K::ImageView}},
         {"enter"},
         640,
         120},
        {"ui_zhandou_boss.ExportJson", {{"boss", K::ImageView}}, {"enter", "bossapp"}, 640, 240},
        // The arrow over a hero the beginner guide points at.
        {"ui_arrow.ExportJson", {{"arrow", K::ImageView}}, {"anim"}, 64, 96},
        {"ui_zhandou_fightitemword.ExportJson", {{"word", K::ImageView}}, {"enter"}, 160, 120},
        {"effect_zhandou_num.ExportJson",
         {{"damage_num", K::LabelAtlas, "", 0, "123"}},
         {"damage_num"},
         120,
         40},
        {"ui_zhandou_skill.ExportJson",
         {{"skill_tip", K::Label, "", 0, "Skill"},
          {"layer_tou", K::Layout},
          {"hero_tou", K::ImageView, "layer_tou"},
          {"kuang", K::ImageView, "layer_tou"},
          {"element", K::ImageView, "layer_tou"},
          {"layer_star", K::Layout},
          {"star_1", K::ImageView, "layer_star"},
          {"skill_b_icon", K::ImageView},
          {"role_name", K::Label, "", 0, "Name"},
          {"role_tezheg", K::Label, "", 0, "Character"},
          {"w_kill_name", K::Label, "", 0, "Active"},
          {"w_kill_s", K::Label, "", 0, "Active text"},
          {"num_h", K::LabelAtlas, "", 0, "0"},
          {"skill_f_icon_2", K::ImageView},
          {"w_f_name", K::Label, "", 0, "Friend"},
          {"w_f_s", K::Label, "", 0, "Friend text"},
          {"num_skill", K::LabelAtlas, "", 0, "0"},
          {"skill_f_icon_3", K::ImageView}},
         {"enter_skill"},
         320,
         400,
         // The head in its grade frame with the element on its corner, the name, stars and
         // character beside it; below, the active skill's and the friend skill's rows: icon,
         // name and figure, the text under the name.
         {{"ui_zhandou_skill", {0, 0, 320, 400}},
          {"skill_tip", {12, 360, 200, 28}},
          {"skill_b_icon", {268, 352, 40, 40}},
          {"layer_tou", {12, 232, 104, 104}, 1, false},
          {"hero_tou", {4, 4, 96, 96}},
          // The frame is drawn round the head and the element's token on its corner.
          {"kuang", {0, 0, 104, 104}, 1, true, true},
          {"element", {76, 76, 28, 28}, 1, true, true},
          {"role_name", {128, 308, 180, 28}},
          {"layer_star", {128, 276, 180, 28}, 1, false},
          {"star_1", {0, 2, 24, 24}, 1, true, false, Look::Star},
          {"role_tezheg", {128, 244, 180, 28}},
          {"skill_f_icon_2", {12, 148, 60, 60}},
          {"w_kill_name", {80, 180, 156, 28}},
          {"num_h", {244, 182, 64, 24}},
          {"w_kill_s", {80, 148, 228, 28}},
          {"skill_f_icon_3", {12, 60, 60, 60}},
          {"w_f_name", {80, 92, 156, 28}},
          {"num_skill", {244, 94, 64, 24}},
          {"w_f_s", {80, 60, 228, 28}}}},
        // The super skill's intro: a band across the field with the skill's picture over the
        // four heroes it launches.
        {"ui_sskill_1.ExportJson",
         {{"pic_skill", K::ImageView},
          {"sskill_s_01", K::ImageView},
          {"hero_1", K::ImageView},
          {"hero_2", K::ImageView},
          {"hero_3", K::ImageView},
          {"hero_4", K::ImageView}},
         {"anim"},
         640,
         960,
         {{"ui_sskill_1", {0, 0, 640, 960}, 1, false},
          {"pic_skill", {0, 300, 640, 380}},
          {"sskill_s_01", {160, 540, 320, 120}, 1, true, true},
          {"hero_1", {40, 340, 120, 160}, 1, true, true},
          {"hero_2", {180, 340, 120, 160}, 1, true, true},
          {"hero_3", {320, 340, 120, 160}, 1, true, true},
          {"hero_4", {460, 340, 120, 160}, 1, true, true}}},
        // An active skill's close-up: a band of light across the field, then the hero large in
        // the middle, a shadow of the same picture behind it, and the skill's name over it.
        {kSkillShowBandLayout,
         {{"pic_band", K::ImageView}},
         {"skill"},
         640,
         960,
         {{"ui_skill_show_1", {0, 0, 640, 960}, 1, false}, {"pic_band", {0, 360, 640, 240}}}},
        {kSkillShowHeroLayout,
         {{"hero_1", K::ImageView},
          {"hero", K::ImageView},
          {"Label_name", K::Label, "", 0, "Skill"}},
         {"skill"},
         640,
         960,
         {{"ui_skill_show_2", {0, 0, 640, 960}, 1, false},
          {"hero_1", {180, 380, 280, 280}, 1, true, true},
          {"hero", {220, 420, 200, 200}, 1, true, true},
          {"Label_name", {160, 610, 320, 40}}}},
        // The victory banner over the field the battle was won on.
        {"ui_win.ExportJson",
         {{"pic_win", K::ImageView, "", 0, "VICTORY"}},
         {"win_1", "win_2"},
         640,
         960,
         {{"ui_win", {0, 0, 640, 960}, 1, false}, {"pic_win", {100, 520, 440, 120}}}},
        {"ui_zhandou_die.ExportJson",
         {{"Button_qh_1", K::Button, "", 12, "Enhance"},
          {"Button_jh_2", K::Button, "", 13, "Evolve"},
          {"Button_gs_3", K::Button, "", 14, "Tree"}},
         {"enter"}},
        {"ui_zjdh.ExportJson",
         {{"hero_1", K::ImageView},
          {"hero_2", K::ImageView},
          {"hero_3", K::ImageView},
          {"wenzi_xzj", K::Label, "", 0, "Chapter"},
          {"lizi", K::Layout}},
         {"anim"}},
        {"ui_juqing_1.ExportJson",
         {{"hero_l", K::Layout},
          {"hero_r", K::Layout},
          {"s_l", K::Layout},
          {"s_r", K::Layout},
          {"name", K::Label, "", 0, "Name"},
          {"say", K::Label, "", 0, "Line"},
          {"skip", K::Layout}},
         ENTER_QUIT},
    };
}

// The team choice fills the hub's page between its bars; a team's page holds its four positions.
const float kTeamChoiceHeight = 740;
const float kTeamPageHeight = 320;

// The hero cards and the team choice before a stage battle.
std::vector<LayoutManifest> HeroScreens()
{
    std::vector<WidgetEntry> summary = {{"button_back", K::Button, "", 0, "Back"},
                                        {"Label_Checkpointname_b", K::Label, "", 0, "Chapter"},
                                        {"Label_Checkpointname_l", K::Label, "", 0, "Stage"},
                                        {"Page", K::PageView},
                                        {"biandui_z", K::Layout},
                                        {"Button_page_l", K::Button, "", 0, "<"},
                                        {"Button_page_r", K::Button, "", 0, ">"},
                                        {"Label_add_hp", K::LabelAtlas, "", 0, "0"},
                                        {"Label_add_hpewai", K::LabelAtlas, "", 0, ""},
                                        {"Label_112250", K::Label, "", 0, "Bonus"},
                                        {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
                                        {"Button_fight", K::Button, "", 0, "Fight"},
                                        // What the team's figures are; no screen touches these.
                                        {"caption_hp", K::Label, "", 0, "生命"},
                                        {"caption_score", K::Label, "", 0, "战力"}};
    // The hub's page between its top bar and its tabs: the back button and the stage's names
    // stay in sight.
    std::vector<Placement> places = {{"ui_guanka_dy_c", {0, 0, 640, kTeamChoiceHeight}, 1, false},
                                     {"button_back", {16, 668, 110, 56}},
                                     {"Label_Checkpointname_b", {140, 694, 480, 32}},
                                     {"Label_Checkpointname_l", {140, 658, 480, 32}},
                                     {"Page", {0, 330, 640, kTeamPageHeight}, 1, false},
                                     {"biandui_z", {0, 330, 640, kTeamPageHeight}, 1, false, true},
                                     {"Button_page_l", {0, 450, 48, 80}, 1, true, true},
                                     {"Button_page_r", {592, 450, 48, 80}, 1, true, true},
                                     {"caption_hp", {40, 260, 44, 28}},
                                     {"Label_add_hp", {88, 258, 112, 32}},
                                     {"Label_add_hpewai", {210, 258, 120, 32}, 1, true, true},
                                     {"Label_112250", {400, 258, 200, 32}},
                                     {"caption_score", {40, 32, 44, 28}},
                                     {"fightpiont_num", {88, 30, 152, 32}},
                                     {"Button_fight", {440, 16, 180, 80}}};
    static const char* const kRowNames[4][4] = {
        {"word_atk1", "pic_element1", "Label_add_atk1", "Label_add_atk1ewai"},
        {"word_atk2", "pic_element2", "Label_add_atk2", "Label_add_atk2ewai"},
        {"word_atk3", "pic_element3", "Label_add_atk3", "Label_add_atk3ewai"},
        {"word_atk4", "pic_element4", "Label_add_atk4", "Label_add_atk4ewai"}};
    for (int row = 0; row < 4; ++row) {
        const float y = 214 - 38.0f * row;
        summary.push_back({kRowNames[row][0], K::ImageView, "", 0, "ATK"});
        summary.push_back({kRowNames[row][1], K::ImageView});
        summary.push_back({kRowNames[row][2], K::LabelAtlas, "", 0, "0"});
        summary.push_back({kRowNames[row][3], K::LabelAtlas, "", 0, ""});
        places.push_back({kRowNames[row][0], {40, y, 60, 32}});
        places.push_back({kRowNames[row][1], {110, y, 32, 32}});
        places.push_back({kRowNames[row][2], {150, y, 160, 32}});
        places.push_back({kRowNames[row][3], {320, y, 120, 32}, 1, true, true});
    }
    static const char* const kDots[5] = {"select_point1", "select_point2", "select_point3",
                                         "select_point4", "select_point5"};
    for (int dot = 0; dot < 5; ++dot) {
        summary.push_back({kDots[dot], K::ImageView});
        places.push_back({kDots[dot], {236 + 36.0f * dot, 298, 24, 24}, 1, true, false, Look::Dot});
    }
    summary.push_back({"select_point_w", K::ImageView});
    places.push_back({"select_point_w", {236, 298, 24, 24}, 1, true, true, Look::Marker});

    return {
        // A hero card: the head in its grade frame fills it; the stars and the level or a value
        // lie over its foot, the name and the element over its top, the marks over its sides.
        // Lists set cards out 113 points apart at 0.8, so a card is no taller than its head.
        {"ui_tou.ExportJson",
         {{"head_jamb", K::ImageView},
          {"layer_head", K::Layout},
          {"gaoliang", K::ImageView},
          {"star", K::Layout},
          {"star1", K::ImageView, "star"},
          {"pic_element", K::ImageView},
          {"pic_b", K::ImageView},
          {"lock", K::ImageView},
          {"pic_z", K::ImageView},
          {"lucky", K::ImageView},
          {"word_luck", K::LabelAtlas, "", 0, "0"},
          {"favor_icon", K::ImageView},
          {"pic_f", K::ImageView},
          {"word_f", K::Label, "", 0, "1"},
          {"w_no", K::ImageView, "", 0, "No."},
          {"num", K::LabelAtlas, "", 0, "0"},
          {"word_lv", K::Layout},
          {"word_lv_1", K::LabelAtlas, "word_lv", 0, "1"},
          // What the level is, shown and hidden with it; no screen touches this.
          {"caption_level", K::Label, "word_lv", 0, "Lv"},
          {"word", K::LabelAtlas, "", 0, "0"},
          {"zhanli", K::LabelAtlas, "", 0, "0"},
          {"lvmax", K::ImageView},
          {"heroname", K::Label, "", 0, "Hero"}},
         {},
         120,
         120,
         {{"ui_tou", {0, 0, 120, 120}, 1, false},
          {"head_jamb", {0, 0, 120, 120}, 1, true, true},
          {"layer_head", {0, 0, 120, 120}, 1, false, true},
          // The highlight shows only when a screen asks for it, a frame the head shows through.
          {"gaoliang", {0, 0, 120, 120}, 1, true, true, Look::Frame, true},
          {"star", {0, 2, 120, 20}, 1, false, true},
          {"star1", {2, 0, 18, 20}, 1, true, false, Look::Star},
          {"pic_element", {94, 94, 24, 24}, 1, true, true},
          {"pic_b", {2, 70, 44, 22}, 1, true, true},
          {"lock", {50, 70, 22, 22}, 1, true, true},
          {"pic_z", {94, 66, 24, 24}, 1, true, true},
          {"lucky", {4, 46, 22, 22}, 1, true, true},
          {"word_luck", {28, 44, 40, 24}, 1, true, true},
          {"favor_icon", {94, 40, 24, 24}, 1, true, true},
          {"pic_f", {4, 40, 28, 28}, 1, true, true},
          {"word_f", {4, 40, 28, 28}, 1, true, true},
          {"w_no", {4, 46, 30, 20}, 1, true, true},
          {"num", {36, 44, 40, 24}, 1, true, true},
          {"word_lv", {0, 22, 60, 24}, 1, false, true},
          {"caption_level", {0, 0, 24, 24}},
          {"word_lv_1", {26, 0, 34, 24}},
          {"word", {0, 21, 80, 24}, 1, true, true},
          {"zhanli", {0, 21, 80, 24}, 1, true, true},
          {"lvmax", {0, 22, 60, 22}, 1, true, true},
          {"heroname", {2, 95, 90, 24}, 1, true, true}}},
        // The handbook's card of a hero never owned: a head and its number.
        {"ui_tujian_head.ExportJson",
         {{"head", K::ImageView}, {"num", K::LabelAtlas, "", 0, "0"}},
         {},
         120,
         150},
        {"ui_guanka_dy_c.ExportJson", summary, ENTER_QUIT, 640, kTeamChoiceHeight, places},
        // One team's page: its number, the leader's badge and the four positions.
        {"ui_guanka_dy_cys.ExportJson",
         {{"word_nom", K::Label, "", 0, "1/5"},
          {"leader", K::ImageView, "", 0, "Leader"},
          {"role1", K::ImageView},
          {"role2", K::ImageView},
          {"role3", K::ImageView},
          {"role4", K::ImageView}},
         {},
         640,
         kTeamPageHeight,
         {{"ui_guanka_dy_cys", {0, 0, 640, kTeamPageHeight}, 1, false},
          {"word_nom", {280, 284, 80, 32}},
          {"leader", {15, 252, 48, 28}, 1, true, true},
          // Between the team choice's page arrows, which lie over the page's sides.
          {"role1", {56, 56, 130, 190}},
          {"role2", {190, 56, 130, 190}},
          {"role3", {324, 56, 130, 190}},
          {"role4", {458, 56, 130, 190}}}},
    };
}

std::vector<LayoutManifest> All()
{
    std::vector<LayoutManifest> all;
    for (auto group : {LoginFlow(),
                       MessageBoxes(),
                       SmallParts(),
                       BeginnerGuide(),
                       Hub(),
                       Battle(),
                       HeroScreens(),
                       HeroTeamManifests(),
                       CampaignScreens(),
                       TownManifests(),
                       RewardScreens(),
                       ShopManifests(),
                       HeroSkillManifests(),
                       HeroScreenManifests(),
                       HeroEnhanceManifests(),
                       CampaignResultScreens(),
                       HeroObtainManifests(),
                       DestinyManifests(),
                       FriendManifests(),
                       LotteryManifests(),
                       MailManifests(),
                       BloodlineManifests(),
                       RewardHubManifests(),
                       ResolveManifests(),
                       HeroEvolveManifests(),
                       TowerManifests()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace

Placement Upright(Placement placement)
{
    placement.rotation = 90;
    return placement;
}

Placement Wrapped(Placement placement)
{
    placement.wraps = true;
    return placement;
}

const std::vector<LayoutManifest>& Manifests()
{
    static const std::vector<LayoutManifest> manifests = All();
    return manifests;
}

const LayoutManifest* FindManifest(const std::string& file)
{
    const std::string name = file.rfind("ui/", 0) == 0 ? file.substr(3) : file;
    for (const LayoutManifest& manifest : Manifests()) {
        if (name == manifest.file) {
            return &manifest;
        }
    }
    return nullptr;
}

const std::vector<StateContent>& States()
{
    static const std::vector<StateContent> states = {
        {"update",
         {"ui_login_back.ExportJson", "ui_login_1.ExportJson", "ui_tishijm_4.ExportJson",
          "ui_tishijm_5.ExportJson"},
         {},
         {"ui/other/logo.png"},
         {"sound/btnclick.wav", "sound/btnback.wav"}},
        {"login",
         {"ui_login_back.ExportJson", "ui_login_2.ExportJson", "ui_login_3.ExportJson",
          "ui_server.ExportJson", "ui_chuangjianjuese_1.ExportJson",
          "ui_chuangjianjuese_2.ExportJson"},
         {"effects/ui_lizi_zuping.plist"},
         {"ui/other/logo_2.png"},
         {"sound/btnclick.wav", "sound/btnback.wav"}},
        {"loading", {"ui_loadingall.ExportJson"}},
        {"home",
         {"ui_zhujm_a.ExportJson",
          "ui_zhujm_b.ExportJson",
          "ui_zhujm_b_1.ExportJson",
          "ui_zhujm_b_2.ExportJson",
          "ui_kszd.ExportJson",
          "ui_hero.ExportJson",
          "ui_guangbo.ExportJson",
          "ui_lock.ExportJson",
          "ui_tishi_lv.ExportJson",
          "ui_vip_sign.ExportJson",
          "ui_item.ExportJson",
          "ui_tou.ExportJson",
          "ui_tujian_head.ExportJson",
          "ui_guanka_dy_c.ExportJson",
          "ui_guanka_dy_cys.ExportJson",
          "ui_biandui_ys.ExportJson",
          "ui_suipian_3.ExportJson",
          "ui_biandui_z.ExportJson",
          "ui_jueseliebiao.ExportJson",
          "ui_guanka_pt_c.ExportJson",
          "ui_guanka_pt_d.ExportJson",
          "ui_guanka_jy_d.ExportJson",
          "ui_guanka_hd_d.ExportJson",
          "ui_guanka_ys_1.ExportJson",
          "ui_guanka_pt_b.ExportJson",
          "ui_guanka_jy_b.ExportJson",
          "ui_guanka_hd_b.ExportJson",
          "ui_sdgk.ExportJson",
          "ui_xinxi.ExportJson",
          "ui_xinxi_setup.ExportJson",
          "ui_tishijm_2.ExportJson",
          "ui_tishijm_4.ExportJson",
          "ui_tishijm_5.ExportJson",
          "ui_tishijm_6.ExportJson",
          "ui_tishijm_7.ExportJson",
          "ui_dhm_jl.ExportJson",
          "ui_baozang_lx.ExportJson",
          "ui_xinshou_arrow.ExportJson",
          "ui_xinshou_anim_1.ExportJson",
          "ui_xinshou_npc_1.ExportJson",
          "ui_xinshou_tiaoguo.ExportJson",
          "ui_xinshou_mask_1.ExportJson",
          "ui_xinshou_mask_2.ExportJson",
          "ui_xinshou_mask_3.ExportJson",
          "ui_chuangjianjuese_1.ExportJson",
          "ui_chuangjianjuese_2.ExportJson",
          "ui_wupin.ExportJson",
          "ui_mrrw.ExportJson",
          "ui_mrrw_ys.ExportJson",
          "ui_shengjijiangli.ExportJson",
          "ui_shop.ExportJson",
          "ui_sshop_1.ExportJson",
          "ui_sshop_ys.ExportJson",
          "ui_sshop_2.ExportJson",
          "ui_baozang.ExportJson",
          "ui_baozang_ys.ExportJson",
          "ui_vip.ExportJson",
          "ui_vip_vs0.ExportJson",
          "ui_vip_vs1.ExportJson",
          "ui_vip_vs2.ExportJson",
          "ui_vip_vs3.ExportJson",
          "ui_dhm.ExportJson",
          "ui_qhjm_1.ExportJson",
          "ui_qhjm_js.ExportJson",
          "ui_qhjm_2.ExportJson",
          "ui_guanka_map.ExportJson",
          "ui_guanka_map_ys.ExportJson",
          "ui_guanka_map_jyys.ExportJson",
          "ui_guanka_yun_1.ExportJson",
          "ui_guanka_yun_2.ExportJson",
          "ui_guanka_yun_3.ExportJson",
          "ui_guanka_yun_4.ExportJson",
          "ui_zdjl_1.ExportJson",
          "ui_zdjl_2.ExportJson",
          "ui_zdjl_box.ExportJson",
          "ui_zdjl_luckgift.ExportJson",
          "ui_tou_gift.ExportJson",
          "ui_sdjg.ExportJson",
          "ui_sdjg_ys.ExportJson",
          "ui_mysl_1.ExportJson",
          "ui_mysl_1_ys.ExportJson",
          "ui_mysl_2.ExportJson",
          "ui_mysl_2_ys.ExportJson",
          "ui_mysl_3_ys.ExportJson",
          "ui_mysl_3.ExportJson",
          "ui_haoyou.ExportJson",
          "ui_haoyou_list.ExportJson",
          "ui_haoyou_list_vs.ExportJson",
          "ui_haoyou_apply.ExportJson",
          "ui_haoyou_apply_vs.ExportJson",
          "ui_haoyou_search.ExportJson",
          "ui_haoyou_information.ExportJson",
          "ui_zdjl_4.ExportJson",
          "ui_guanka_dy_a.ExportJson",
          "ui_fenjie.ExportJson",
          "ui_god_5_ys.ExportJson",
          "ui_fenjie_jg.ExportJson",
          "ui_fenjie_sm.ExportJson",
          "ui_wybq_1.ExportJson",
          "ui_wybq_2.ExportJson",
          "ui_wybq_3.ExportJson",
          "ui_wybq_1_ys.ExportJson"},
         {"effects/effect_touch.plist", "ui/ui_threestar.plist"},
         {"ui/other/ui_hero_first_back.jpg", "ui/other/ui_zcj_1.jpg", "item/item_gold_01.png",
          "item/item_tili.png", "item/item_diamond.png",
          // The battle's prize boxes show gems from this file.
          "ui_all/item_diamond.png", "item/item_moon.png", "item/ui_hj.png", "item/item_exp.png",
          "item/ui_gold.png", "item/ui_moon.png", "item/ui_head_chip.png",
          "ui/other/ui_baozang_back.jpg", kHeroEnhancePictures[0], "ui/other/ui_map_1.jpg",
          "ui/other/ui_map_2.jpg", "ui/other/ui_map_3.jpg", "item/item_egg.png",
          "item/item_egg_s.png", "item/item_egg_g.png", "item/item_egg_gift.png",
          "item/ui_itemchip_1.png", "item/ui_itemchip_2.png", "item/ui_itemchip_3.png",
          "ui_all/item_diamond.png"},
         {"sound/btnclick.wav", "sound/btnback.wav", "sound/btnover.wav", "sound/lvup.wav",
          "sound/buy.wav", kHeroEnhanceSounds[0], kHeroEnhanceSounds[1], "sound/shuzi.wav",
          "sound/jianglidakai.wav", "sound/baoxiang.wav", "sound/lucky.wav"},
         {"ui/lvmax.ExportJson", "anim/anim_starlx.ExportJson", "effects/eff_bd_up.ExportJson",
          "ui/anim_goldeff_01.ExportJson"},
         {"role_0.png", "h_1001", "h_1002.png", "h_1003.png"}},
        BloodlineState(),
        {"battle",
         {"ui_zhandou.ExportJson", "ui_tou_zhandou.ExportJson", "ui_zhandou_hits.ExportJson",
          "ui_tishijm_3.ExportJson", "ui_zhandou_sskill.ExportJson", "ui_zhandou_hp.ExportJson",
          "ui_zhandou_skilltime.ExportJson", "ui_zhandou_boss.ExportJson", "ui_arrow.ExportJson",
          "ui_zhandou_fightitemword.ExportJson", "effect_zhandou_num.ExportJson",
          "ui_zhandou_skill.ExportJson", "ui_sskill_1.ExportJson", "ui_win.ExportJson",
          "ui_zhandou_die.ExportJson", "ui_zjdh.ExportJson", "ui_juqing_1.ExportJson",
          kSkillShowBandLayout, kSkillShowHeroLayout},
         {"effects/ui_eff_angerfire.plist", "effects/effect_stage_clear.plist",
          "effects/eff_zjdh.plist", "effects/skill_reflex_bhit02.plist",
          "effects/effect_smoke_01.plist", "effects/effect_ring_01.plist",
          "effects/effect_star01.plist", "effects/effect_die_01.plist", "effects/npc_hit_key.plist",
          "effects/effect_hpadd.plist", "effects/effect_act_add.plist",
          "effects/effect_itemstar_01.plist", "effects/effect_touch.plist",
          "effects/ui_eff_role_sele_1.plist", "effects/sskill_die_fire.plist",
          "effects/sskill_song_01.plist", "effects/sskill_song_02.plist",
          "effects/sskill_ssong_02.plist", "effects/effect_skill_hit_f01_1.plist"},
         {},
         {"sound/btnclick.wav",      "sound/win.wav",         "sound/lose.wav",
          "sound/guaiwuchuxian.wav", "sound/bossjinggao.wav", "sound/jiaobu.wav",
          "sound/pengzhuang.wav",    "sound/piantou1.wav",    "sound/fanu.wav",
          "sound/yaohai.wav",        "sound/guanchuan.wav",   "sound/baozha.wav",
          "sound/eatitem.wav",       "sound/guotuhuixue.wav", "sound/zhuangqiang.wav",
          "sound/jiantou.wav",       "sound/nuqiman.wav",     "sound/chaobisha.wav",
          "sound/newitem.wav",       "sound/diaoluo.wav",     "sound/daojufeiru.wav"},
         {"anim/anim_npc_story.ExportJson",
          "ui/anim_lose.ExportJson",
          "anim/anim_npc_hero.ExportJson",
          "ui/anim_effect_selectnpc.ExportJson",
          "ui/anim_eff_blv_1.ExportJson",
          "ui/anim_eff_blv_2.ExportJson",
          "ui/anim_eff_blv_3.ExportJson",
          "ui/anim_eff_blv_4.ExportJson",
          "ui/anim_eff_blv_5.ExportJson",
          "anim/anim_npc_enemy.ExportJson",
          "anim/anim_npc_hitkey.ExportJson",
          "effects/eff_vs_kz_s.ExportJson",
          "effects/eff_vs_bkz_s.ExportJson",
          "effects/skill_reflex_bhit01.ExportJson",
          "effects/skill_through_bhit01.ExportJson",
          "effects/anim_sill_hit_wall.ExportJson",
          "ui/anim_fight_interlude.ExportJson",
          "ui/anim_win.ExportJson",
          "ui/anim_itemdrop_item.ExportJson",
          "ui/anim_itemdrop.ExportJson",
          "effects/keyhit_bhit01.ExportJson",
          "effects/skill_impact_1_bhit01.ExportJson",
          "anim/anim_npc_mood.ExportJson",
          "ui/anim_sskill_speedline.ExportJson",
          kEnemyStrikeEffect,
          "anim/anim_wingeff_01.ExportJson",
          "anim/anim_wingeff_02.ExportJson",
          "anim/anim_wingeff_03.ExportJson",
          "anim/anim_wingeff_04.ExportJson",
          "anim/anim_wingeff_05.ExportJson",
          "anim/anim_wingeff_06.ExportJson"}},
        TownContent(),
        HeroSkillContent(),
        HeroScreenContent(),
        HeroObtainContent(),
        LotteryContent(),
        MailContent(),
        RewardHubContent(),
        HeroEvolveContent(),
        TowerContent(),
    };
    return states;
}

const StateContent* FindState(const std::string& name)
{
    for (const StateContent& state : States()) {
        if (name == state.name) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace contentkit
