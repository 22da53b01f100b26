#include "tests/support/content/RewardHubManifests.h"
#include "tests/support/content/DemoPack.h"

#include <iterator>
#include <map>
#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoRewardsHub.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/DemoHeroStories.h"

namespace contentkit {

namespace {

using K = Kind;

const char* const kEnterQuit[] = {"enter", "quit"};
// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
// A calendar day and the calendar's grid of four of them a row.
const float kCellWidth = 136, kCellHeight = 156;
const float kGridWidth = 4 * kCellWidth, kGridHeight = 500;
// A row of the sign-in and open-server lists, and its four reward holders.
const float kRowWidth = 560, kRowHeight = 170;
const float kHolderSide = 100;
const char* const kTakenPicture = "ui_all/ui_batton_ylq.png";

// The hub: back at the top, the three rewards' buttons in the middle.
LayoutManifest Hub()
{
    return {"ui_rewards.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"Button_setup", K::Button, "", 0, "Login calendar"},
             {"Button_zcm", K::Button, "", 0, "Gift code"},
             {"Button_qdjl", K::Button, "", 0, "Sign-in rewards"}},
            {std::begin(kEnterQuit), std::end(kEnterQuit)},
            640,
            kHubPageHeight,
            {{"ui_rewards", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {16, 656, 110, 56}},
             {"Button_setup", {150, 460, 340, 96}},
             {"Button_zcm", {150, 320, 340, 96}},
             {"Button_qdjl", {150, 180, 340, 96}}},
            true};
}

// The calendar over the whole screen: the login day at the top, the grid beneath it, which the
// finger scrolls to the month's last day.
LayoutManifest Calendar()
{
    Placement grid = {"layer_item", {48, 240, kGridWidth, kGridHeight}};
    grid.touchable = true;
    return {"ui_qiandao.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"num", K::LabelAtlas, "", 0, "1"},
             {"layer_item", K::ScrollView}},
            {},
            640,
            960,
            {{"ui_qiandao", {0, 0, 640, 960}},
             {"button_back", {16, 880, 110, 56}},
             {"num", {270, 800, 100, 48}},
             grid},
            true};
}

// A day: its number at the top, the reward's card in the middle and its name at the foot; the
// marks of a day granted over the card's top corners, clear of its amount at the card's foot,
// and the login day's beside the number.
LayoutManifest Day()
{
    return {"ui_qiandao_ys.ExportJson",
            {{"layer_tou", K::Layout},
             {"word_day", K::Label, "", 0, "1"},
             {"word_shuoming", K::Label, "", 0, " "},
             {"pic_black", K::ImageView, "", 0, "got"},
             {"pic_gou", K::ImageView, "", 0, "OK"},
             {"pic_xuanzhong", K::ImageView, "", 0, "today"}},
            {},
            kCellWidth,
            kCellHeight,
            {{"ui_qiandao_ys", {0, 0, kCellWidth, kCellHeight}},
             {"layer_tou", {18, 28, kHolderSide, kHolderSide - 4}, 1, false},
             {"word_day", {4, 128, 50, 26}},
             {"word_shuoming", {4, 2, 128, 24}},
             {"pic_black", {20, 96, 44, 28}, 1, true, true, Look::Token},
             {"pic_gou", {96, 96, 36, 28}, 1, true, true, Look::Token},
             {"pic_xuanzhong", {60, 128, 72, 26}, 1, true, true, Look::Token}},
            true};
}

// The sign-in and open-server popup: each shows its own title over the list of days, which the
// finger scrolls to the last.
LayoutManifest Popup()
{
    Placement list = {"ListView", {40, 40, kRowWidth, 800}};
    list.touchable = true;
    return {"ui_lxdl.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"title_1", K::ImageView, "", 0, "Open-server rewards"},
             {"title_2", K::ImageView, "", 0, "Sign-in rewards"},
             {"ListView", K::ListView}},
            {},
            640,
            960,
            {{"ui_lxdl", {0, 0, 640, 960}},
             {"button_back", {16, 880, 110, 56}},
             {"title_1", {160, 870, 320, 64}, 1, true, true},
             {"title_2", {160, 870, 320, 64}, 1, true, true},
             list}};
}

// A day's row: its title and number at the top left (each popup hides the other's), the four
// rewards beneath, the claim button on the right. The first holder stands far enough in for a
// hero's card, wider than the holder, to show whole in the list.
LayoutManifest Row()
{
    std::vector<WidgetEntry> widgets = {{"title_11", K::Layout},
                                        {"word_11", K::Label, "title_11", 0, "Sign-in day"},
                                        {"Label_qddl", K::LabelAtlas, "title_11", 0, "1"},
                                        {"title_22", K::Layout},
                                        {"word_22", K::Label, "title_22", 0, "Server day"},
                                        {"Label_lxdl", K::LabelAtlas, "title_22", 0, "1"},
                                        {"Button_lq", K::Button},
                                        {"lq", K::ImageView, "Button_lq", 0, "Claim"}};
    // Pale: the open-server popup writes its cards' names dark, the sign-in popup white.
    std::vector<Placement> places = {
        {"ui_lxdl_ys", {0, 0, kRowWidth, kRowHeight}, 1, true, false, Look::Pale},
        {"title_11", {8, 134, 240, 32}, 1, false, true},
        {"word_11", {0, 0, 170, 32}},
        {"Label_qddl", {176, 0, 60, 32}},
        {"title_22", {8, 134, 240, 32}, 1, false, true},
        {"word_22", {0, 0, 170, 32}},
        {"Label_lxdl", {176, 0, 60, 32}},
        {"Button_lq", {436, 50, 110, 56}},
        {"lq", {-40, -14, 80, 28}}};
    static const char* const kHolders[] = {"layer_i_1", "layer_i_2", "layer_i_3", "layer_i_4"};
    for (int place = 0; place < 4; ++place) {
        widgets.push_back({kHolders[place], K::Layout});
        places.push_back(
            {kHolders[place], {18 + 106.0f * place, 24, kHolderSide, kHolderSide}, 1, false});
    }
    return {"ui_lxdl_ys.ExportJson", widgets, {}, kRowWidth, kRowHeight, places, true};
}

std::string Text(const demoworld::Reward& reward, int part)
{
    const int values[] = {reward.kind, reward.value, reward.count};
    return std::to_string(values[part]);
}

void AddDays(tablefixture::TableFile& table, const demorewards::Day (&days)[7])
{
    table.ClearRows();
    for (const demorewards::Day& day : days) {
        std::map<int, std::string> cells = {{0, std::to_string(day.day)}};
        for (int place = 0; place < 4; ++place) {
            for (int part = 0; part < 3; ++part) {
                cells[1 + 3 * place + part] = Text(day.rewards[place], part);
            }
        }
        table.Row(cells);
    }
}

void AddCalendar(tablefixture::TableTree& tree)
{
    // The game's minimum leaves out the reward's name.
    const int columns = 5;
    tree.SetTable(
        TABLE_LOGINREWARD,
        tablefixture::TableFile(tree.Table(TABLE_LOGINREWARD).Path(),
                                tablefixture::StandardColumns(TABLE_LOGINREWARD, columns).Words()));
    tablefixture::TableFile& calendar = tree.Table(TABLE_LOGINREWARD);
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= demorewards::DaysOfMonth(month); ++day) {
            const demorewards::CalendarReward& reward = demorewards::CalendarDay(day);
            calendar.Row({{0, std::to_string(month * 100 + day)},
                          {1, Text(reward.reward, 0)},
                          {2, Text(reward.reward, 1)},
                          {3, Text(reward.reward, 2)},
                          {4, reward.name}});
        }
    }
}

std::string PrizeHead()
{
    return "head/tx_" + std::to_string(demorewards::kPrizeHero.id) + ".png";
}

std::string PrizeFigure()
{
    return "h_" + std::to_string(demorewards::kPrizeHero.id) + ".png";
}

void AddPrizeHero(tablefixture::TableFile& heroes)
{
    const demorewards::PrizeHero& hero = demorewards::kPrizeHero;
    heroes.Row(WithoutEvolutionTargets({{0, std::to_string(hero.id)},
                                        {1, hero.name},
                                        {2, HeroStory(hero.id)},
                                        {3, PrizeFigure()},
                                        {5, PrizeHead()},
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
                                        {100, "-1"},
                                        {101, std::to_string(hero.stars)}}));
}

}  // namespace

std::vector<LayoutManifest> RewardHubManifests()
{
    return {Hub(), Calendar(), Day(), Popup(), Row()};
}

StateContent RewardHubContent()
{
    // The names live as long as the state lists that point at them.
    static const std::string head = PrizeHead();
    static const std::string figure = PrizeFigure();
    return {
        "reward_hub",
        {"ui_rewards.ExportJson", "ui_qiandao.ExportJson", "ui_qiandao_ys.ExportJson",
         "ui_lxdl.ExportJson", "ui_lxdl_ys.ExportJson", "ui_item.ExportJson", "ui_tou.ExportJson",
         "ui_suipian_3.ExportJson", "ui_dhm.ExportJson", "ui_dhm_jl.ExportJson"},
        {},
        {head.c_str(), "item/item_gold_01.png", "item/item_tili.png", "item/item_diamond.png",
         "item/item_moon.png", "item/ui_hj.png", "item/item_exp.png"},
        {"sound/btnclick.wav", "sound/btnback.wav"},
        {"effects/anim_qiandao.ExportJson"},
        {figure.c_str()}};
}

void AddRewardHubSheetPictures(SpriteSheet& sheet)
{
    sheet.Add(kTakenPicture, Captioned(110, 56, {90, 90, 100, 255}, "Taken"));
}

void AddRewardHubRows(tablefixture::TableTree& tree)
{
    AddDays(tree.Table(TABLE_SIGNINREWARD), demorewards::kSignIn);
    AddDays(tree.Table(TABLE_OPENREWARD), demorewards::kOpenServer);
    AddCalendar(tree);
    AddPrizeHero(tree.Table(TABLE_HERO));
    for (const demorewards::Text& text : demorewards::kTexts) {
        tree.Table(TABLE_DICT).Text(text.key, text.text);
    }
}

bool WritePrizeHeroFaces(ContentFolder& folder)
{
    return WriteHeroFaces(folder, PrizeHead(), PrizeFigure(),
                          ElementColour(demorewards::kPrizeHero.nature));
}

}  // namespace contentkit
