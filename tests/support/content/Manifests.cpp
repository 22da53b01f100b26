#include "tests/support/content/Manifests.h"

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
        {"ui_login_back.ExportJson",
         {{"bg_back", K::ImageView}, {"bg_yun_1", K::ImageView}, {"bg_yun_2", K::ImageView}},
         {"anim_yun_1", "anim_yun_2", "anim_bg"}},
        {"ui_login_1.ExportJson",
         {{"pic_black", K::Widget},
          {"pic_jiancha", K::ImageView},
          {"Panel_update", K::Layout},
          {"Label_shuju", K::Label, "Panel_update", 0, "0/0"},
          {"pic_num", K::LabelAtlas, "Panel_update", 0, "0"},
          {"LoadingBar_update", K::LoadingBar, "Panel_update"},
          {"pic_version_1", K::ImageView},
          {"pic_version_num1", K::LabelAtlas, "", 0, "1/0/0"},
          {"pic_version_2", K::ImageView},
          {"pic_version_num2", K::LabelAtlas, "", 0, "1/0/1"},
          {"pic_dianjigengxin", K::ImageView}}},
        {"ui_login_2.ExportJson",
         {{"logo", K::ImageView},
          {"Button_begin", K::Button, "", 0, "Begin"},
          {"Button_account", K::Button, "", 1, "Account"},
          {"Button_server", K::Button, "", 2, "Server"},
          {"Label_servername", K::Label, "", 0, "1 Server"},
          {"pic_version_num", K::LabelAtlas, "", 0, "1/0/0"}},
         {"pic_begin"}},
        {"ui_login_3.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"layer_zuijin1", K::Layout},
          {"layer_zuijin2", K::Layout},
          {"ScrollView_server", K::ScrollView}}},
        {"ui_server.ExportJson",
         {{"word_name", K::Label, "", 0, "1 Server"},
          {"pic_new", K::Widget},
          {"pic_baoman", K::Widget},
          {"pic_weihu", K::Widget},
          {"pic_xuanzhong", K::ImageView}},
         {},
         560,
         64},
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
         ENTER_QUIT},
        {"ui_loadingall.ExportJson", {{"Label_60276", K::Label, "", 0, "Tip"}}, {"enter"}},
    };
}

// Message boxes: buttons carry tags 1 to 3, the prompt is the label tagged 4.
std::vector<LayoutManifest> MessageBoxes()
{
    return {
        {"ui_tishijm_2.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Prompt"},
          {"Button_1", K::Button, "", 1, "One"},
          {"Button_2", K::Button, "", 2, "Two"},
          {"Button_3", K::Button, "", 3, "Three"}},
         ENTER_QUIT},
        {"ui_tishijm_4.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Prompt"},
          {"Button_no", K::Button, "", 1, "No"},
          {"Button_yes", K::Button, "", 2, "Yes"}},
         ENTER_QUIT},
        {"ui_tishijm_5.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Prompt"}, {"Button_yes", K::Button, "", 2, "OK"}},
         ENTER_QUIT},
        {"ui_tishijm_6.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Prompt"},
          {"Button_no", K::Button, "", 1, "No"},
          {"Button_yes", K::Button, "", 2, "VIP"}},
         ENTER_QUIT},
        {"ui_tishijm_7.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Reward"},
          {"pic_1", K::ImageView},
          {"Label_num_1", K::Label, "", 0, "0"},
          {"pic_2", K::ImageView},
          {"Label_num_2", K::Label, "", 0, "0"},
          {"Button_yes", K::Button, "", 2, "OK"}},
         ENTER_QUIT},
        {"ui_dhm_jl.ExportJson",
         {{"Label_giftname", K::Label, "", 0, "Gift"},
          {"item", K::Layout},
          {"Button_yes", K::Button, "", 2, "OK"}},
         ENTER_QUIT},
        {"ui_baozang_lx.ExportJson",
         {{"Label_prompt", K::Label, "", 4, "Prompt"},
          {"Label_z", K::Label, "", 0, "0"},
          {"Label_j", K::Label, "", 0, "0"},
          {"Button_no", K::Button, "", 1, "No"},
          {"Button_yes", K::Button, "", 2, "Yes"}},
         ENTER_QUIT},
    };
}

std::vector<LayoutManifest> SmallParts()
{
    return {
        {"ui_lock.ExportJson",
         {{"lock_0", K::Layout},
          {"lock_1", K::ImageView, "lock_0"},
          {"light", K::Layout},
          {"chip", K::Layout}},
         {"anim"},
         96,
         96},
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
         48},
        {"ui_item.ExportJson",
         {{"item_b", K::ImageView},
          {"item_icon", K::ImageView},
          {"itme_name", K::Label, "", 0, "Item"},
          {"word_num_3", K::LabelAtlas, "", 0, "1"},
          {"word_num", K::LabelAtlas, "", 0, "1"},
          {"word_num_2", K::LabelAtlas, "", 0, "/1"}},
         {},
         100,
         100},
        {"ui_xinxi.ExportJson",
         {{"Button_setup", K::Button, "", 0, "Setup"},
          {"button_back", K::Button, "", 1, "Back"},
          {"Button_tc", K::Button, "", 2, "Start"},
          {"Button_91", K::Button, "", 3, "Center"},
          {"Button_zx", K::Button, "", 4, "Logout"}},
         ENTER_QUIT},
        {"ui_xinxi_setup.ExportJson",
         {{"button_back", K::Button, "", 0, "Back"},
          {"Button_m", K::Button, "", 1, "Music"},
          {"Button_s", K::Button, "", 2, "Sound"}},
         ENTER_QUIT},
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

std::vector<LayoutManifest> Hub()
{
    return {
        {"ui_zhujm_a.ExportJson",
         {{"pic_back", K::ImageView},
          {"layer_player", K::Layout},
          {"player_name", K::Label, "layer_player", 0, "Player"},
          {"player_lv_number", K::LabelAtlas, "layer_player", 0, "1"},
          {"word_player_exp", K::LabelAtlas, "layer_player", 0, "0/10"},
          {"player_exp_line", K::LoadingBar, "layer_player"},
          {"word_player_stamina", K::LabelAtlas, "layer_player", 0, "0/10"},
          {"player_stamina_line", K::LoadingBar, "layer_player"},
          {"word_time", K::Label, "layer_player", 0, "00:00"},
          {"player_gem_number", K::LabelAtlas, "layer_player", 0, "0"},
          {"player_gold_number", K::LabelAtlas, "layer_player", 0, "0"},
          {"Button_gold", K::Button, "layer_player", 0, "+"},
          {"Button_tili", K::Button, "layer_player", 0, "+"},
          {"layer_title2", K::Layout},
          {"word_gem", K::LabelAtlas, "layer_title2", 0, "0"},
          {"word_gold", K::LabelAtlas, "layer_title2", 0, "0"},
          {"word_moon", K::LabelAtlas, "layer_title2", 0, "0"},
          {"hidden_66641", K::Widget, "", 66641},
          {"layer_m", K::Layout},
          {"layer_batton", K::Layout},
          {"batton_main", K::Button, "layer_batton", 0, "Home"},
          {"Button_hero", K::Button, "layer_batton", 0, "Hero"},
          {"Button_town", K::Button, "layer_batton", 0, "Town"},
          {"Button_shop", K::Button, "layer_batton", 0, "Shop"},
          {"Button_roll", K::Button, "layer_batton", 0, "Roll"},
          {"Button_friend", K::Button, "layer_batton", 0, "Arena"}}},
        {"ui_zhujm_b.ExportJson",
         {{"pic_back", K::ImageView},
          {"layer1", K::Layout},
          {"layer_massage", K::Layout},
          {"hero_element", K::ImageView, "layer_massage"},
          {"captain", K::ImageView, "layer_massage"},
          {"word_heroname", K::Label, "layer_massage", 0, "Hero"},
          {"fightpiont_num", K::LabelAtlas, "layer_massage", 0, "0"},
          {"word_luck", K::LabelAtlas, "layer_massage", 0, "0"},
          {"hero_lv_num", K::LabelAtlas, "layer_massage", 0, "1"},
          {"layer2", K::Layout},
          {"Button_campaign", K::Button, "layer2", 0, "Campaign"},
          {"Button_arena", K::Button, "layer2", 0, "Arena"},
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
         ENTER_QUIT},
        {"ui_zhujm_b_1.ExportJson",
         {{"layer_all", K::Layout},
          {"Button_r", K::Button, "layer_all", 0, "More"},
          {"Button_help", K::Button, "layer_all", 0, "Info"},
          {"Button_mail", K::Button, "layer_all", 0, "Mail"},
          {"Button_friend", K::Button, "layer_all", 0, "Friend"},
          {"Button_emil", K::Button, "layer_all", 0, "Set"}},
         {"open", "close"},
         200,
         400},
        {"ui_zhujm_b_2.ExportJson",
         {{"layer_all", K::Layout},
          {"Button_r", K::Button, "layer_all", 0, "Hero"},
          {"Button_qh", K::Button, "layer_all", 0, "Enhance"},
          {"Button_jn", K::Button, "layer_all", 0, "Evolve"},
          {"Button_sh", K::Button, "layer_all", 0, "Skill"},
          {"Button_sl", K::Button, "layer_all", 0, "Parts"}},
         {"open", "close"},
         200,
         400},
        {"ui_kszd.ExportJson", {{"buttenevent", K::Layout}}, {"anim"}, 200, 120},
        {"ui_hero.ExportJson", {{"hero", K::ImageView}}, {"anim"}, 160, 240},
    };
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
          {"Label_100", K::LabelAtlas, "anger_back", 0, "0"},
          {"Label_word", K::Label, "anger_back", 0, "Skill"},
          {"light_loadingbar", K::ImageView, "anger_back"},
          {"layer_batton", K::Layout, "anger_back"},
          {"110", K::Widget, "anger_back"},
          {"layer_fightnum", K::Layout},
          {"lable_num", K::LabelAtlas, "layer_fightnum", 0, "10"},
          {"star_2_Copy0", K::ImageView, "layer_fightnum"},
          {"star_3_Copy0", K::ImageView, "layer_fightnum"},
          {"layer_drop", K::Layout},
          {"Label_gold", K::LabelAtlas, "layer_drop", 0, "0"},
          {"Label_gem", K::LabelAtlas, "layer_drop", 0, "0"},
          {"Label_hero_g", K::LabelAtlas, "layer_drop", 0, "0"},
          {"Label_hero_n", K::LabelAtlas, "layer_drop", 0, "0"},
          {"auto_1", K::CheckBox},
          {"Button_menu", K::Button, "", 46, "Menu"},
          {"lable_checkpoint", K::LabelAtlas, "", 0, "1"},
          {"flee", K::ImageView},
          {"layer_role_r", K::Layout},
          {"layer_heads", K::Layout},
          {"hero_1", K::ImageView, "layer_heads"},
          {"hero_2", K::ImageView, "layer_heads"},
          {"hero_3", K::ImageView, "layer_heads"},
          {"hero_friend", K::ImageView, "layer_heads"}},
         {"hp", "flee", "boss", "anger_100", "anger_110"}},
        // One hero head; the battle renames its parts per slot after loading it.
        {"ui_tou_zhandou.ExportJson",
         {{"Button_head", K::Button, "", 0, "Hero"},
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
         118},
        {"ui_zhandou_hits.ExportJson",
         {{"chendi", K::ImageView},
          {"damage_num_1", K::LabelAtlas, "", 0, "0"},
          {"num", K::LabelAtlas, "", 0, "0"}},
         {"hits", "hit_1", "dcsh"},
         240,
         160},
        {"ui_tishijm_3.ExportJson",
         {{"Button_apple", K::Button, "", 6, "Continue"},
          {"Button_cancel", K::Button, "", 7, "Give up"}},
         ENTER_QUIT},
        {"ui_zhandou_sskill.ExportJson",
         {{"Button_1", K::Button, "", 0, "1"},
          {"sele_1", K::ImageView},
          {"num_1", K::Label, "", 0, "1"},
          {"Button_2", K::Button, "", 0, "2"},
          {"sele_2", K::ImageView},
          {"num_2", K::Label, "", 0, "1"},
          {"Button_3", K::Button, "", 0, "3"},
          {"sele_3", K::ImageView},
          {"num_3", K::Label, "", 0, "1"},
          {"Button_4", K::Button, "", 0, "4"},
          {"sele_4", K::ImageView},
          {"num_4", K::Label, "", 0, "1"},
          {"Button_5", K::Button, "", 0, "5"},
          {"sele_5", K::ImageView},
          {"num_5", K::Label, "", 0, "1"}},
         ENTER_QUIT},
        {"ui_zhandou_hp.ExportJson",
         {{"pic_element", K::ImageView},
          {"LoadingBar_hp_1", K::LoadingBar},
          {"LoadingBar_hp_2", K::LoadingBar},
          {"LoadingBar_hp_3", K::LoadingBar},
          {"LoadingBar_hp_4", K::LoadingBar},
          {"LoadingBar_hp_red", K::LoadingBar},
          {"LoadingBar_hp_add", K::LoadingBar}},
         {"enter"},
         640,
         120},
        {"ui_zhandou_fightitemword.ExportJson", {{"word", K::ImageView}}, {"enter"}, 160, 120},
        {"effect_zhandou_num.ExportJson",
         {{"damage_num", K::LabelAtlas, "", 0, "123"}},
         {"damage_num"},
         120,
         40},
        {"ui_zhandou_skill.ExportJson",
         {{"skill_tip", K::Label, "", 0, "Skill"}},
         {"enter_skill"},
         320,
         200},
        {"ui_sskill_1.ExportJson", {{"pic_skill", K::ImageView}}, {"anim"}},
        {"ui_win.ExportJson", {{"pic_win", K::ImageView}}, {"win_1", "win_2"}},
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

std::vector<LayoutManifest> All()
{
    std::vector<LayoutManifest> all;
    for (auto group :
         {LoginFlow(), MessageBoxes(), SmallParts(), BeginnerGuide(), Hub(), Battle()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace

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
         {"ui_login_back.ExportJson", "ui_login_1.ExportJson", "ui_tishijm_4.ExportJson"},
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
         {"ui_zhujm_a.ExportJson",        "ui_zhujm_b.ExportJson",
          "ui_zhujm_b_1.ExportJson",      "ui_zhujm_b_2.ExportJson",
          "ui_kszd.ExportJson",           "ui_hero.ExportJson",
          "ui_guangbo.ExportJson",        "ui_lock.ExportJson",
          "ui_tishi_lv.ExportJson",       "ui_vip_sign.ExportJson",
          "ui_item.ExportJson",           "ui_xinxi.ExportJson",
          "ui_xinxi_setup.ExportJson",    "ui_tishijm_2.ExportJson",
          "ui_tishijm_4.ExportJson",      "ui_tishijm_5.ExportJson",
          "ui_tishijm_6.ExportJson",      "ui_tishijm_7.ExportJson",
          "ui_dhm_jl.ExportJson",         "ui_baozang_lx.ExportJson",
          "ui_xinshou_arrow.ExportJson",  "ui_xinshou_anim_1.ExportJson",
          "ui_xinshou_npc_1.ExportJson",  "ui_xinshou_tiaoguo.ExportJson",
          "ui_xinshou_mask_1.ExportJson", "ui_xinshou_mask_2.ExportJson",
          "ui_xinshou_mask_3.ExportJson"},
         {"effects/effect_touch.plist"},
         {"ui/other/ui_hero_first_back.jpg", "ui/other/ui_zcj_1.jpg", "item/item_gold_01.png",
          "item/item_tili.png", "item/item_diamond.png", "item/item_moon.png", "item/ui_hj.png",
          "item/item_exp.png"},
         {"sound/btnclick.wav", "sound/btnback.wav", "sound/btnover.wav"},
         {"anim/lvmax.ExportJson"}},
        {"battle",
         {"ui_zhandou.ExportJson", "ui_tou_zhandou.ExportJson", "ui_zhandou_hits.ExportJson",
          "ui_tishijm_3.ExportJson", "ui_zhandou_sskill.ExportJson", "ui_zhandou_hp.ExportJson",
          "ui_zhandou_fightitemword.ExportJson", "effect_zhandou_num.ExportJson",
          "ui_zhandou_skill.ExportJson", "ui_sskill_1.ExportJson", "ui_win.ExportJson",
          "ui_zhandou_die.ExportJson", "ui_zjdh.ExportJson", "ui_juqing_1.ExportJson"},
         {"effects/ui_eff_angerfire.plist", "effects/effect_stage_clear.plist",
          "effects/eff_zjdh.plist"},
         {},
         {"sound/btnclick.wav", "sound/win.wav", "sound/lose.wav", "sound/guaiwuchuxian.wav"},
         {"anim/anim_npc_story.ExportJson", "anim/anim_lose.ExportJson"}},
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
