/*
 * Checks the demo layouts for captions, the word or icon that gives each listed figure its
 * meaning. For each entry of kFigures, the layout is found by FindManifest and built by LayoutFor.
 * The widget that should hold the caption is located either by name or as the figure's parent
 * through ParentOf. Among that widget's children there must be at least one node that IsCaption
 * accepts and Beside places next to the figure's box. Each caption must also keep inside a
 * container parent and clear of siblings that the manifest does not mark as overlays. IsCaption
 * rejects any name that appears quoted in the game's sources, which GameSources reads once and
 * caches. The other tests check that kMarks are not bare panels, compare the building screens'
 * requirement words, and check that a crop is drawn after its backing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Layout.h"
#include "tests/support/content/Manifests.h"

// A figure the screens set (a count, a price, a score) reads as nothing by itself: the demo's
// layouts give each one its word or icon beside it, as a widget the code never looks up, so that
// no screen hides or rewrites it.

using contentkit::Box;
using contentkit::Kind;
using contentkit::LayoutManifest;
using contentkit::WidgetNode;

namespace {

// Folders under RAVLIN_SOURCE_DIR that GameSources walks. A widget name written as a quoted
// literal anywhere in their .cpp or .h files counts as looked up by code, so IsCaption turns it
// down.
const std::vector<std::string> kGameFolders = {"Classes", "Public"};
// How far a caption may stand from its figure's box.
const float kNearby = 12;

// One figure to check, with its layout, its widget and where its caption must sit. The name is
// used only in SCOPED_TRACE so that a failure says which figure it was.
struct Figure {
    const char* name;
    // Layout file name as FindManifest looks it up; many entries share one layout.
    const char* layout;
    const char* widget;
    // The widget the caption must go with, holding it, where the screen hides that widget
    // (the figure itself, or the button the figure counts for); null: the figure's parent.
    const char* goesWith = nullptr;
};

// With goesWith null, captions are sought among the figure's siblings. When goesWith names another
// widget, such as a button, its children are searched and the figure keeps its own box. When
// goesWith equals the widget itself, the figure is its own parent: its children are searched, and
// the figure's box is taken as centred on the origin. Widget names repeat across layouts, for
// example fightpiont_num, and each entry is checked in its own layout.
const std::vector<Figure> kFigures = {
    {"hub level", "ui_zhujm_a.ExportJson", "player_lv_number"},
    {"hub experience", "ui_zhujm_a.ExportJson", "player_exp_line"},
    {"hub energy", "ui_zhujm_a.ExportJson", "player_stamina_line"},
    {"hub gold", "ui_zhujm_a.ExportJson", "player_gold_number"},
    {"hub gems", "ui_zhujm_a.ExportJson", "player_gem_number"},
    {"town gems", "ui_zhujm_a.ExportJson", "word_gem"},
    {"town gold", "ui_zhujm_a.ExportJson", "word_gold"},
    {"town moonlight", "ui_zhujm_a.ExportJson", "word_moon"},
    {"home hero level", "ui_zhujm_b.ExportJson", "hero_lv_num"},
    {"home hero score", "ui_zhujm_b.ExportJson", "fightpiont_num"},
    {"home hero luck", "ui_zhujm_b.ExportJson", "word_luck"},
    {"stage energy", "ui_guanka_pt_b.ExportJson", "Label_power_nom"},
    {"stage level", "ui_guanka_pt_b.ExportJson", "Label_num_Copy0"},
    {"elite stage energy", "ui_guanka_jy_b.ExportJson", "Label_power_nom"},
    {"elite stage level", "ui_guanka_jy_b.ExportJson", "Label_num_Copy0"},
    {"elite stage entries", "ui_guanka_jy_b.ExportJson", "Label_Surplus_nom"},
    {"activity stage energy", "ui_guanka_hd_b.ExportJson", "Label_power_nom"},
    {"activity stage level", "ui_guanka_hd_b.ExportJson", "Label_num_Copy0"},
    {"activity stage entries", "ui_guanka_hd_b.ExportJson", "Label_Surplus_nom"},
    {"team choice hit points", "ui_guanka_dy_c.ExportJson", "Label_add_hp"},
    {"team choice score", "ui_guanka_dy_c.ExportJson", "fightpiont_num"},
    {"team hit points", "ui_biandui_z.ExportJson", "Label_add_hp"},
    {"team score", "ui_biandui_z.ExportJson", "fightpiont_num"},
    {"gold buying count", "ui_baozang.ExportJson", "pic_times_num"},
    {"gold buying price", "ui_baozang.ExportJson", "nom_z"},
    {"gold buying gold", "ui_baozang.ExportJson", "nom_j"},
    {"gold buying batch", "ui_baozang.ExportJson", "LabelAtlas_x", "Button_x"},
    {"gold result price", "ui_baozang_ys.ExportJson", "Label_z"},
    {"gold result gold", "ui_baozang_ys.ExportJson", "Label_j"},
    {"player card level", "ui_haoyou_information.ExportJson", "lv_num"},
    {"player card hit points", "ui_haoyou_information.ExportJson", "Label_hp"},
    {"player card attack", "ui_haoyou_information.ExportJson", "Label_atk"},
    {"player card speed", "ui_haoyou_information.ExportJson", "Label_speed"},
    {"player card score", "ui_haoyou_information.ExportJson", "fightpiont_num"},
    {"companion card score", "ui_zdjl_4.ExportJson", "fightpiont_num"},
    {"friend row level", "ui_haoyou_list_vs.ExportJson", "num"},
    {"friend row score", "ui_haoyou_list_vs.ExportJson", "fightpiont_num"},
    {"request row level", "ui_haoyou_apply_vs.ExportJson", "lv_num"},
    {"request row score", "ui_haoyou_apply_vs.ExportJson", "fightpiont_num"},
    {"hero details luck", "ui_tujian_vs.ExportJson", "lucky_word"},
    {"hero details level", "ui_tujian_vs.ExportJson", "lvl_vs1"},
    {"hero details hit points", "ui_tujian_vs.ExportJson", "hp_vs"},
    {"hero details attack", "ui_tujian_vs.ExportJson", "atk_vs"},
    {"hero details speed", "ui_tujian_vs.ExportJson", "speed_vs"},
    {"hero details experience", "ui_tujian_vs.ExportJson", "needexp_vs"},
    {"hero details score", "ui_tujian_vs.ExportJson", "fightpiont_num"},
    {"city hall level", "ui_land_city_vs.ExportJson", "pic_building_num"},
    {"city hall level-up gold", "ui_land_city_vs.ExportJson", "word_gold"},
    {"city hall level-up moonlight", "ui_land_city_vs.ExportJson", "word_moon"},
    {"city hall level-up requirement", "ui_land_city_vs.ExportJson", "word_num"},
    {"gold mine level", "ui_land_gold_vs.ExportJson", "pic_building_num"},
    {"gold mine output", "ui_land_gold_vs.ExportJson", "word_speed_num"},
    {"gold mine store", "ui_land_gold_vs.ExportJson", "word_reserves_current"},
    {"gold mine level-up gold", "ui_land_gold_vs.ExportJson", "word_gold"},
    {"gold mine level-up moonlight", "ui_land_gold_vs.ExportJson", "word_moon"},
    {"gold mine level-up requirement", "ui_land_gold_vs.ExportJson", "word_num"},
    {"moon well level", "ui_land_moon_vs.ExportJson", "pic_building_num"},
    {"moon well output", "ui_land_moon_vs.ExportJson", "word_speed_num"},
    {"moon well store", "ui_land_moon_vs.ExportJson", "word_reserves_current"},
    {"moon well level-up gold", "ui_land_moon_vs.ExportJson", "word_gold"},
    {"moon well level-up moonlight", "ui_land_moon_vs.ExportJson", "word_moon"},
    {"moon well level-up requirement", "ui_land_moon_vs.ExportJson", "word_num"},
    {"sale picked", "ui_chushou.ExportJson", "word_exp"},
    {"sale hero places", "ui_chushou.ExportJson", "word_lv_b"},
    {"sale price", "ui_chushou.ExportJson", "word_money"},
    {"awakening result score before", "ui_god_4.ExportJson", "fightpiont_num"},
    {"awakening result score after", "ui_god_4.ExportJson", "fightpiont_num_2"},
    {"awakening result hit points before", "ui_god_4.ExportJson", "Label_hp_a"},
    {"awakening result hit points after", "ui_god_4.ExportJson", "Label_hp_a2"},
    {"awakening result attack before", "ui_god_4.ExportJson", "Label_aks_a"},
    {"awakening result attack after", "ui_god_4.ExportJson", "Label_aks_a2"},
    {"awakening result speed before", "ui_god_4.ExportJson", "Label_speed_a"},
    {"awakening result speed after", "ui_god_4.ExportJson", "Label_speed_a2"},
    {"bring-up score", "ui_god_3.ExportJson", "fightpiont_num"},
    {"bring-up hit points", "ui_god_3.ExportJson", "Label_hp_a_Copy0"},
    {"bring-up attack", "ui_god_3.ExportJson", "Label_aks_a_Copy0"},
    {"bring-up speed", "ui_god_3.ExportJson", "Label_speed_a_Copy0"},
    {"bring-up gold", "ui_god_3.ExportJson", "Label_s"},
    {"bring-up picker pieces", "ui_god_5.ExportJson", "word_nom"},
    {"war tree level", "ui_wartree.ExportJson", "tree_num"},
    {"war tree hit points", "ui_wartree.ExportJson", "hp_num"},
    {"war tree team score", "ui_wartree.ExportJson", "fightpiont_num"},
    {"war tree gold", "ui_wartree.ExportJson", "gold_num", "gold_num"},
    {"war tree moonlight", "ui_wartree.ExportJson", "moon_num", "moon_num"},
    {"war tree town hall level", "ui_wartree.ExportJson", "word_num", "word_num"},
    {"artifact team score", "ui_worldtreasure.ExportJson", "fightpiont_num"},
    {"artifact cell material held", "ui_wartree_item.ExportJson", "pic_num1", "pic_num1"},
    {"artifact cell material needed", "ui_wartree_item.ExportJson", "pic_num2", "pic_num2"},
    {"artifact cell bonus", "ui_wartree_item.ExportJson", "word_num"},
    {"artifact fire total", "ui_worldtreasure.ExportJson", "el_1_num"},
    {"artifact water total", "ui_worldtreasure.ExportJson", "el_2_num"},
    {"artifact earth total", "ui_worldtreasure.ExportJson", "el_3_num"},
    {"artifact light total", "ui_worldtreasure.ExportJson", "el_4_num"},
    {"artifact dark total", "ui_worldtreasure.ExportJson", "el_5_num"},
    {"tower gold", "ui_ttt_2.ExportJson", "player_gold_number"},
    {"tower gems", "ui_ttt_2.ExportJson", "player_gem_number"},
    {"tower floor", "ui_ttt_2.ExportJson", "cengnum"},
    {"tower enemy score", "ui_ttt_2.ExportJson", "fightpiont_num_e"},
    {"tower team score", "ui_ttt_2.ExportJson", "fightpiont_num_i"},
    {"tower slot score", "ui_ttt_2_ys.ExportJson", "fightpiont_num"},
    {"tower gift floor", "ui_ttt_3.ExportJson", "cengnum"},
    {"destiny team score", "ui_mysl_1.ExportJson", "fightpiont_num"},
    {"destiny details score", "ui_mysl_3.ExportJson", "fightpiont_num"},
    {"destiny details hit points", "ui_mysl_3.ExportJson", "Label_hp_a1"},
    {"destiny details attack", "ui_mysl_3.ExportJson", "Label_aks_a1"},
    {"destiny details speed", "ui_mysl_3.ExportJson", "Label_speed_a1"},
    {"evolution result score", "ui_jhjm_3.ExportJson", "ui_fight_w_2"},
    {"grow stronger team score", "ui_wybq_1.ExportJson", "fightpiont_num_i"},
    {"decomposition points", "ui_fenjie.ExportJson", "lhhy_number"},
    {"timed shop points", "ui_sshop_1.ExportJson", "number"},
    {"own rank", "ui_phb_1.ExportJson", "fightpiont_num"},
    {"own VIP level", "ui_vip.ExportJson", "num_vip"},
    {"VIP page level", "ui_vip.ExportJson", "pic_num"},
    {"team card level", "ui_biandui_ys.ExportJson", "hero_lv_num"},
    {"team card score", "ui_biandui_ys.ExportJson", "fightpiont_num"},
    {"hero card level", "ui_tou.ExportJson", "word_lv_1"},
    {"hero list count", "ui_jueseliebiao.ExportJson", "word_nom"},
    {"bloodline list count", "ui_god_1.ExportJson", "word_nom"},
    {"hero parts title", "ui_suipian_1.ExportJson", "pic_word_q"},
    {"hero part kinds", "ui_suipian_1.ExportJson", "word_nom"},
    {"hero part points", "ui_suipian_1.ExportJson", "Label_2"},
    {"compound gold", "ui_suipian_2.ExportJson", "word_gold"},
    {"compound points", "ui_suipian_2.ExportJson", "Label_4"},
    {"compound points to use", "ui_suipian_2.ExportJson", "Label_2"},
    {"synthesis gold", "ui_jhjm_item.ExportJson", "cost_num"},
    {"battle result experience", "ui_zdjl_2.ExportJson", "Label_exp"},
    {"decomposition result points", "ui_fenjie_jg.ExportJson", "player_jy_number"},
    {"decomposition result gold", "ui_fenjie_jg.ExportJson", "player_gold_number"},
    {"sweep run experience", "ui_sdjg_ys.ExportJson", "player_jy_number"},
    {"sweep run gold", "ui_sdjg_ys.ExportJson", "player_gold_number"},
    {"hero details handbook number", "ui_tujian.ExportJson", "num"},
    {"hero details active skill countdown", "ui_tujian_vs.ExportJson", "skill_num_a"},
    {"hero details friend skill power", "ui_tujian_vs.ExportJson", "skill_value_f"},
    {"evolution luck", "ui_jhjm_1.ExportJson", "word_luck_num"},
    {"evolution score", "ui_jhjm_1.ExportJson", "fightpiont_num"},
    {"evolution target luck", "ui_jhjm_ys.ExportJson", "word_luck"},
    {"evolution target score", "ui_jhjm_ys.ExportJson", "fightpiont_num"},
    {"evolution target hit points", "ui_jhjm_ys.ExportJson", "word_hp"},
    {"evolution target attack", "ui_jhjm_ys.ExportJson", "word_attack"},
    {"evolution target speed", "ui_jhjm_ys.ExportJson", "word_speed"},
    {"evolution gold", "ui_jhjm_ys.ExportJson", "word_money"},
    {"awakening level", "ui_god_2.ExportJson", "word_nom"},
    {"awakening score now", "ui_god_2.ExportJson", "fightpiont_num"},
    {"awakening hit points now", "ui_god_2.ExportJson", "Label_hp_a"},
    {"awakening attack now", "ui_god_2.ExportJson", "Label_aks_a"},
    {"awakening speed now", "ui_god_2.ExportJson", "Label_speed_a"},
    {"awakening score next", "ui_god_2.ExportJson", "fightpiont_num_1"},
    {"awakening hit points next", "ui_god_2.ExportJson", "Label_hp_a2"},
    {"awakening attack next", "ui_god_2.ExportJson", "Label_aks_a2"},
    {"awakening speed next", "ui_god_2.ExportJson", "Label_speed_a2"},
    {"awakening gold", "ui_god_2.ExportJson", "Label_gold"},
    {"skill screen score", "ui_skill.ExportJson", "zdl_nom"},
    {"skill points", "ui_skill.ExportJson", "Label_skillpoint_num"},
    {"skill row level", "ui_skill_ys.ExportJson", "Label_nom"},
    {"skill row level-up gold", "ui_skill_ys.ExportJson", "Label_s"},
    {"skill evolution level", "ui_skill_1.ExportJson", "Label_nom"},
    {"skill evolution next level", "ui_skill_1.ExportJson", "Label_lvnum"},
    {"skill evolution gold", "ui_skill_1.ExportJson", "Label_s"},
    {"enhance score", "ui_qhjm_1.ExportJson", "fightpiont_num"},
    {"enhance luck", "ui_qhjm_1.ExportJson", "word_luck"},
    {"enhance result level filling", "ui_qhjm_2.ExportJson", "Label_lvup_num"},
    {"enhance result level", "ui_qhjm_2.ExportJson", "Label_lv"},
    {"enhance result level reached", "ui_qhjm_2.ExportJson", "label_lvup_1"},
    {"enhance result top level", "ui_qhjm_2.ExportJson", "Label_lvup_2"},
    {"team management number", "ui_biandui_z.ExportJson", "word_nom_r"},
    {"destiny team number", "ui_mysl_1_ys.ExportJson", "word_nom"},
    {"stage sweep count", "ui_sdgk.ExportJson", "nom_time"},
    {"stage sweep tickets", "ui_sdgk.ExportJson", "nom_cdq"},
    {"level-up new level", "ui_shengjijiangli.ExportJson", "num_lv"},
    {"level-up next reward level", "ui_shengjijiangli.ExportJson", "word_num"},
    {"battle prize luck", "ui_zdjl_luckgift.ExportJson", "word_luck"},
    {"decomposition explanation points", "ui_fenjie_sm.ExportJson", "money"},
};

// Marks a screen shows or hides over a card or a row (a store's crop, full, tap here, a stage
// reached or not, the leader, a boss, stars, the page shown), and pictures that stand for words
// (the attack rows', the handbook number's).
struct Mark {
    // Readable name, used only in the trace of a failure.
    const char* name;
    const char* layout;
    const char* widget;
};

// Each mark is checked only by EveryMarkIsAShapeOrAWordNotABareBox, which needs the widget to
// carry text or to have a look other than Panel.
const std::vector<Mark> kMarks = {
    {"gold mine crop", "ui_land_gold.ExportJson", "pic_item"},
    {"gold mine crop's backing", "ui_land_gold.ExportJson", "pic_box"},
    {"gold mine full", "ui_land_gold.ExportJson", "pic_max"},
    {"gold mine tap", "ui_land_gold.ExportJson", "pic_click"},
    {"moon well crop", "ui_land_moon.ExportJson", "pic_item"},
    {"moon well crop's backing", "ui_land_moon.ExportJson", "pic_box"},
    {"moon well full", "ui_land_moon.ExportJson", "pic_max"},
    {"moon well tap", "ui_land_moon.ExportJson", "pic_click"},
    {"city hall tap", "ui_land_city.ExportJson", "pic_click"},
    {"war tree tap", "ui_land_tree.ExportJson", "pic_click"},
    {"war tree ready to grow", "ui_wartree.ExportJson", "up"},
    {"hero card handbook number", "ui_tou.ExportJson", "w_no"},
    {"team card leader", "ui_biandui_ys.ExportJson", "captain"},
    {"team card star", "ui_biandui_ys.ExportJson", "hero_star1"},
    {"where-to-obtain stage", "ui_tujian_drop.ExportJson", "zhuangtai1"},
    {"compound stage", "ui_suipian_2.ExportJson", "zhuangtai1"},
    {"team choice leader", "ui_guanka_dy_cys.ExportJson", "leader"},
    {"destiny leader", "ui_mysl_1_ys.ExportJson", "leader"},
    {"team choice attack word", "ui_guanka_dy_c.ExportJson", "word_atk1"},
    {"team attack word", "ui_biandui_z.ExportJson", "word_atk1"},
    {"team choice page dot", "ui_guanka_dy_c.ExportJson", "select_point1"},
    {"team choice current page", "ui_guanka_dy_c.ExportJson", "select_point_w"},
    {"stage boss", "ui_guanka_pt_b.ExportJson", "pic_boss"},
    {"stage star", "ui_guanka_pt_b.ExportJson", "star_1"},
    {"elite stage star", "ui_guanka_jy_b.ExportJson", "star_1"},
    {"hero card star", "ui_tou.ExportJson", "star1"},
    {"enhance result spark", "ui_qhjm_2.ExportJson", "anim_lvup_1"},
    {"mail sender", "ui_mail_vs.ExportJson", "pic_item"},
    {"mail read", "ui_mail_vs.ExportJson", "pic_batton_weidu_yidu"},
    {"mail unread", "ui_mail_vs.ExportJson", "pic_batton_weidu"},
    {"enhance material slot", "ui_qhjm_1.ExportJson", "pic_head1"},
    {"evolution material slot", "ui_jhjm_ys.ExportJson", "pic_head5"},
    {"war tree level lamp", "ui_wartree_point.ExportJson", "pic_point_dark"},
    {"war tree level lamp lit", "ui_wartree_point.ExportJson", "pic_point_bright"},
    {"battle prize box place", "ui_zdjl_1.ExportJson", "box_2"},
    {"home hero speed's bonus mark", "ui_zhujm_b.ExportJson", "pic_speed"},
    {"grow stronger chosen tab", "ui_wybq_1.ExportJson", "jiantou"},
};

// The node whose children include the named widget; null when absent.
const WidgetNode* ParentOf(const WidgetNode& node, const std::string& name)
{
    // Depth first in preorder: each child is tested and then its own subtree is searched before
    // the next sibling. With a name used twice, the first in that order wins. The root itself is
    // never matched, only its descendants, so the result is never the node whose name was asked
    // for unless it contains a child of the same name.
    for (const WidgetNode& child : node.children) {
        if (child.name == name) {
            return &node;
        }
        if (const WidgetNode* found = ParentOf(child, name)) {
            return found;
        }
    }
    return nullptr;
}

bool Overlap(const Box& a, const Box& b)
{
    // Strict comparisons, so boxes that only touch along an edge do not overlap. For example, a at
    // x 0 with width 10 and b at x 10 give 10 < 10, which is false, so no overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every source file of the game, for the names its code writes out.
const std::string& GameSources()
{
    // A function-local static, so the folders are read on the first call only and the joined text
    // is reused by every later IsCaption call. The language makes that first initialisation run
    // once.
    static const std::string sources = [] {
        std::string all;
        for (const std::string& folder : kGameFolders) {
            const std::filesystem::path root = std::filesystem::path(RAVLIN_SOURCE_DIR) / folder;
            // recursive_directory_iterator throws filesystem_error when a folder does not exist,
            // which fails the calling test.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                const std::string extension = entry.path().extension().string();
                // Only regular files ending in .cpp or .h are read. Sources with other extensions
                // are not searched, so a name used only there still counts as unused.
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                    std::ifstream in(entry.path());
                    // Appends the whole file unformatted, files back to back with nothing between
                    // them.
                    all.append(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
                }
            }
        }
        // The lambda runs immediately and its result initialises the static string.
        return all;
    }();
    return sources;
}

// Words or an icon for a person, not a figure or a control: a label or a picture with text and
// no digit in it, shown from the start, taking no touch, and never named or tagged for the code,
// which could hide or rewrite it (a skill's name, found by its tag, is no caption).
bool IsCaption(const WidgetNode& node)
{
    // Only Label and ImageView nodes can be captions; any other kind returns false whatever its
    // text.
    const bool kind = node.kind == Kind::Label || node.kind == Kind::ImageView;
    // Each byte is passed as unsigned char because isdigit on a negative char value is undefined.
    // Multi-byte text therefore passes as long as it holds no ASCII digit, and a single digit such
    // as "x2" rules the node out.
    const bool hasDigit = std::any_of(node.text.begin(), node.text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
    // Empty text fails, so an ImageView needs text to be a caption. The node must be visible with
    // a scale above zero, must not take touches, and must have tag 0. Its name is searched with
    // double quotes around it, as a string literal would write it. A name occurring only inside a
    // longer literal, such as word inside "word_gold", is therefore not found.
    return kind && !node.text.empty() && !hasDigit && node.visible && node.scale > 0 &&
           !node.touchable && node.tag == 0 &&
           GameSources().find('"' + node.name + '"') == std::string::npos;
}

// Just left of the figure in its row, or just above it over its middle.
bool Beside(const Box& caption, const Box& figure)
{
    // Positive when the caption ends left of the figure's left edge; for example, a caption at x
    // 60 with width 30 and a figure at x 100 give a gap of 10.
    const float gapLeft = figure.x - (caption.x + caption.width);
    // The two vertical spans overlap strictly, so a caption merely touching the figure's row at an
    // edge is not in the same row.
    const bool sameRow =
        caption.y < figure.y + figure.height && figure.y < caption.y + caption.height;
    // Positive when the caption's bottom lies above the figure's top, with y growing upward: a
    // figure at y 20 with height 20 and a caption at y 45 give a gap of 5.
    const float gapAbove = caption.y - (figure.y + figure.height);
    // The figure's horizontal middle, which the caption above must span.
    const float middle = figure.x + figure.width / 2;
    // Inclusive on both edges, so a caption ending exactly at the middle still counts.
    const bool overMiddle = caption.x <= middle && middle <= caption.x + caption.width;
    // For example, take a figure at x 100, y 20, size 40 by 20, whose middle is 120. A caption at
    // x 110, width 30, y 45 spans 110 to 140 and sits 5 above, so it passes. Moved to y 55, it
    // sits 15 above, which is over kNearby, so it fails.
    return (sameRow && gapLeft >= 0 && gapLeft <= kNearby) ||
           (overMiddle && gapAbove >= 0 && gapAbove <= kNearby);
}

bool Overlays(const LayoutManifest& manifest, const std::string& name)
{
    // Linear search; the first placement with the name decides.
    for (const contentkit::Placement& placement : manifest.placements) {
        if (name == placement.name) {
            return placement.overlays;
        }
    }
    // A sibling with no placement counts as not overlaying, so captions must keep clear of it.
    return false;
}

}  // namespace

TEST(KitCaptions, EveryFigureHasItsWordOrIconBesideItThatNoCodeLooksUp)
{
    // An empty source text would let every name pass the code-lookup check in IsCaption, so the
    // walk must have read something.
    ASSERT_FALSE(GameSources().empty());
    for (const Figure& figure : kFigures) {
        SCOPED_TRACE(figure.name);
        // ASSERT ends the whole test at the first figure whose layout or widget is missing; the
        // figures after it are not checked.
        const LayoutManifest* manifest = contentkit::FindManifest(figure.layout);
        ASSERT_NE(manifest, nullptr);
        const contentkit::LayoutFile file = contentkit::LayoutFor(*manifest);
        // With goesWith set, that widget is found from the root by name; otherwise the figure's
        // parent is used.
        const WidgetNode* parent = figure.goesWith != nullptr
                                       ? file.Root().Find(figure.goesWith)
                                       : ParentOf(file.Root(), figure.widget);
        ASSERT_NE(parent, nullptr);
        const WidgetNode* shown = file.Root().Find(figure.widget);
        ASSERT_NE(shown, nullptr);
        // A widget that is no container sets out what it holds from its middle, where the figure
        // holding its caption then stands.
        const Box figureBox = shown == parent ? Box{-shown->box.width / 2, -shown->box.height / 2,
                                                    shown->box.width, shown->box.height}
                                              : shown->box;
        // Every child that passes both checks is kept, so a figure may have several captions and
        // each is held to the checks below. When the figure is its own parent, a child caption 40
        // wide centred on the origin uses its own box, while the figure's box spans -20 to 20, for
        // a figure 40 wide.
        std::vector<const WidgetNode*> captions;
        for (const WidgetNode& sibling : parent->children) {
            if (IsCaption(sibling) && Beside(sibling.box, figureBox)) {
                captions.push_back(&sibling);
            }
        }
        // EXPECT rather than ASSERT, so a figure without a caption is reported and the loop goes
        // on to the rest.
        EXPECT_FALSE(captions.empty())
            << "no caption beside " << figure.widget << " in " << parent->name;
        for (const WidgetNode* caption : captions) {
            // A container's children stay within it; a widget's own, under or beside it, stay
            // on the screen by the layout check.
            if (contentkit::IsContainer(parent->kind)) {
                // The children's boxes are read as relative to the container's lower left corner
                // at 0,0. Each edge must therefore fall between 0 and the parent's width or
                // height: a caption at x 90 with width 20 in a parent 100 wide fails.
                EXPECT_GE(caption->box.x, 0) << caption->name;
                EXPECT_GE(caption->box.y, 0) << caption->name;
                EXPECT_LE(caption->box.x + caption->box.width, parent->box.width) << caption->name;
                EXPECT_LE(caption->box.y + caption->box.height, parent->box.height)
                    << caption->name;
            }
            // Every other child is tested, including the figure and other captions, unless the
            // manifest marks that child as an overlay.
            for (const WidgetNode& sibling : parent->children) {
                // Compared by address, so the caption skips only itself even when a sibling shares
                // its name.
                if (&sibling != caption && !Overlays(*manifest, sibling.name)) {
                    EXPECT_FALSE(Overlap(caption->box, sibling.box))
                        << caption->name << " over " << sibling.name;
                }
            }
        }
    }
}

// A mark means nothing to a player as a box of colour: it is a shape or says its word.
TEST(KitCaptions, EveryMarkIsAShapeOrAWordNotABareBox)
{
    for (const Mark& mark : kMarks) {
        SCOPED_TRACE(mark.name);
        const LayoutManifest* manifest = contentkit::FindManifest(mark.layout);
        ASSERT_NE(manifest, nullptr);
        const contentkit::LayoutFile file = contentkit::LayoutFor(*manifest);
        // The mark is located through its parent, and the parent's Find then returns the node
        // whose text and look are checked.
        const WidgetNode* parent = ParentOf(file.Root(), mark.widget);
        ASSERT_NE(parent, nullptr);
        const WidgetNode* shown = parent->Find(mark.widget);
        // Passes with any text or with any look but Panel; only a Panel without text fails.
        EXPECT_TRUE(!shown->text.empty() || shown->look != contentkit::Look::Panel);
    }
}

// The city hall rises with the player's level, the gold mine and the moon well with the city
// hall's: the word beside each building screen's requirement says which.
TEST(KitCaptions, EachBuildingScreenNamesTheLevelItsLevelUpAsksFor)
{
    // Reads the caption_town_hall entry straight from the manifest's widget list, not the built
    // layout. A missing manifest is reported and yields an empty string, as does a manifest
    // without that entry.
    const auto requirementWords = [](const char* layout) {
        const LayoutManifest* manifest = contentkit::FindManifest(layout);
        EXPECT_NE(manifest, nullptr) << layout;
        if (manifest == nullptr) {
            return std::string();
        }
        for (const contentkit::WidgetEntry& widget : manifest->widgets) {
            // The manifest's name is converted to std::string so that the comparison is by
            // content, not by pointer.
            if (std::string(widget.name) == "caption_town_hall") {
                return std::string(widget.text);
            }
        }
        return std::string();
    };
    const std::string cityHall = requirementWords("ui_land_city_vs.ExportJson");
    const std::string mine = requirementWords("ui_land_gold_vs.ExportJson");
    // Only the city hall's words must be non-empty. They must differ from the mine's, while the
    // moon well's must equal the mine's, which gives the two rules of the comment above.
    EXPECT_FALSE(cityHall.empty());
    EXPECT_NE(cityHall, mine);
    EXPECT_EQ(requirementWords("ui_land_moon_vs.ExportJson"), mine);
}

// Siblings are drawn in their order: the crop after its backing, which would hide it.
TEST(KitCaptions, ABuildingsCropStandsOverItsBacking)
{
    for (const char* layout : {"ui_land_gold.ExportJson", "ui_land_moon.ExportJson"}) {
        SCOPED_TRACE(layout);
        const LayoutManifest* manifest = contentkit::FindManifest(layout);
        ASSERT_NE(manifest, nullptr);
        const contentkit::LayoutFile file = contentkit::LayoutFor(*manifest);
        // Only the first pic_item in preorder is checked, and pic_box is looked up among that same
        // parent's children.
        const WidgetNode* parent = ParentOf(file.Root(), "pic_item");
        ASSERT_NE(parent, nullptr);
        // Position of the first child with the name, or end() when there is none.
        const auto at = [parent](const char* name) {
            return std::find_if(parent->children.begin(), parent->children.end(),
                                [name](const WidgetNode& child) { return child.name == name; });
        };
        // Iterators into one vector compare by position. A missing pic_box gives end(), which is
        // never before pic_item, so the check fails.
        EXPECT_LT(at("pic_box"), at("pic_item"));
    }
}
