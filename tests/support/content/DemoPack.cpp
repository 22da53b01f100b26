#include "tests/support/content/DemoPack.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/shell/MyWebView.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "base/TableSystem.h"
#include "tests/peer/DemoCampaign.h"
#include "tests/peer/DemoDestiny.h"
#include "tests/peer/DemoHeroScreens.h"
#include "tests/peer/DemoHeroes.h"
#include "tests/peer/DemoObtain.h"
#include "tests/peer/DemoTower.h"
#include "tests/peer/DemoWorld.h"
#include "tests/support/content/BattleStage.h"
#include "tests/support/content/BloodlineManifests.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/DemoHeroStories.h"
#include "tests/support/content/DemoHeroSkills.h"
#include "tests/support/content/DemoRewards.h"
#include "tests/support/content/DemoTexts.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/content/FriendTables.h"
#include "tests/support/content/HeroEvolveManifests.h"
#include "tests/support/content/HeroScreenManifests.h"
#include "tests/support/content/LotteryManifests.h"
#include "tests/support/content/MailManifests.h"
#include "tests/support/content/ObtainTables.h"
#include "tests/support/content/ResolveTables.h"
#include "tests/support/content/RewardHubManifests.h"
#include "tests/support/content/Shapes.h"
#include "tests/support/content/ShopTables.h"
#include "tests/support/content/SpriteSheet.h"
#include "tests/support/content/TowerTables.h"
#include "tests/support/content/TownManifests.h"

namespace contentkit {

namespace {

// The hero table's column of a hero's handbook number.
const int kHandbookColumn = 98;
// Where a stage's enemies stand, in design points.
const int kEnemyRowLeft = 160;
const int kEnemySpacing = 160;
const char* const kEnemyRowHeight = "700";

// Pictures the game loads by their own names, outside the screens' lists: the letterbox masks
// of screens of another shape, the announcement panel and the waiting indicator.
const char* const kLoosePictures[] = {
    "ui/other/ui_mask_1.jpg",
    "ui/other/ui_mask_2.jpg",
    "ui/other/ui_bar_16.png",
    "lingsan/refresh.png",
};

// The music of the splash state and of home, silent, as MP3: the music decoder takes the kit's
// silent WAV sounds for a broken MP3.
const char* const kMusic = "sound/back_home.mp3";

// Loose pictures that say what they are: the game's name on the update and login screens, and
// the announcement's close button with its word.
struct WordPicture {
    const char* path;
    int width, height;
    Colour colour;
    const char* words;
};
const WordPicture kWordPictures[] = {
    {"ui/other/logo.png", 300, 200, {196, 140, 40, 255}, "RAVLIN"},
    {"ui/other/logo_2.png", 300, 200, {196, 140, 40, 255}, "RAVLIN"},
    {MyWebView::kCloseButtonImage, 150, 76, {56, 170, 180, 255}, ""},
    {MyWebView::kCloseWordImage, 96, 40, {40, 130, 140, 255}, "CLOSE"},
};

std::string HeroPicture(const demoworld::Hero& hero)
{
    return "h_" + std::to_string(hero.id) + ".png";
}

// The hero's face on its ball in battle, a frame of the fighting heads' sheet.
std::string BallPicture(const demoworld::Hero& hero)
{
    return "fh_" + std::to_string(hero.id) + ".png";
}

// The hero cards' head icon, a loose picture the hero table names.
std::string HeadIcon(const demoworld::Hero& hero)
{
    return "head/tx_" + std::to_string(hero.id) + ".png";
}

// The battle loads both head sheets; the demo's heads are its balls' faces.
const char* const kHeadSheets[] = {"hero_ios/herohead.plist", "hero_ios/herofighthead.plist"};
const int kBallPictureSize = 80;

// Backgrounds drawn over a whole screen or page: made at their size, so that their names stay
// small in a corner.
struct ScreenPicture {
    const char* path;
    int width, height;
};
const ScreenPicture kScreenPictures[] = {
    {"ui/other/ui_hero_first_back.jpg", 640, 960},
    {"ui/other/ui_zcj_1.jpg", 640, 740},
};

// An enemy stands on the field as the hero table's picture of its hero, a figure as wide as
// the table's width column says.
const int kEnemyFigureSize = 100;

// The face and the element of every hero the demo's tables hold, as their rows name them: the
// heroes of every screen's own set (destiny partners, bloodlines, spares to decompose...) go on
// balls and tower floors as the first heroes do.
std::vector<std::pair<std::string, int>> BallPicturesOfEveryHero()
{
    const int kBallColumn = 4, kNatureColumn = 13, kHeaderLines = 4;
    std::vector<std::pair<std::string, int>> balls;
    std::istringstream lines(DemoTables().Table(TABLE_HERO).Text());
    std::string line;
    for (int number = 0; std::getline(lines, line); ++number) {
        if (number < kHeaderLines) {
            continue;
        }
        std::vector<std::string> cells(1);
        for (char byte : line) {
            if (byte == '\t') {
                cells.emplace_back();
            } else if (byte != '\r') {
                cells.back() += byte;
            }
        }
        if (static_cast<int>(cells.size()) > kNatureColumn && !cells[kBallColumn].empty()) {
            balls.emplace_back(cells[kBallColumn], std::atoi(cells[kNatureColumn].c_str()));
        }
    }
    return balls;
}

// Each hero's ball with a face in its element's colour. The battle's sheets also hold the
// heroes' pictures as enemies: found by the same frame names as the hub's figures, they show
// on the field as larger balls; and the super skill's picture for its intro.
bool WriteHeadSheets(ContentFolder& folder)
{
    bool ok = true;
    const std::vector<std::pair<std::string, int>> everyBall = BallPicturesOfEveryHero();
    for (const char* path : kHeadSheets) {
        SpriteSheet sheet(path);
        sheet.Add(kSuperSkillPicture, SuperSkillPicture());
        for (const demoworld::Hero& hero : demoworld::kHeroes) {
            const Colour colour = ElementColour(hero.nature);
            sheet.Add(BallPicture(hero), FaceBall(kBallPictureSize, colour));
            sheet.Add(HeroPicture(hero), FaceBall(kEnemyFigureSize, Shade(colour, 0.8f)));
        }
        // The tower's enemies stand on its floors as balls too.
        for (const demoworld::Hero& hero : demotower::kEnemies) {
            sheet.Add(BallPicture(hero),
                      FaceBall(kBallPictureSize, Shade(ElementColour(hero.nature), 0.7f)));
        }
        for (const auto& [picture, nature] : everyBall) {
            if (!sheet.Has(picture)) {
                sheet.Add(picture, FaceBall(kBallPictureSize, ElementColour(nature)));
            }
        }
        ok = sheet.WriteTo(folder) && ok;
    }
    for (const demoworld::Hero& hero : demotower::kEnemies) {
        ok = WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero),
                            Shade(ElementColour(hero.nature), 0.7f)) &&
             ok;
    }
    return ok;
}

// The aim arrow's batch picture and the sheet of its two frames: red for a common hit, blue
// for the heroes whose hit passes through.
bool WriteAimArrow(ContentFolder& folder)
{
    const Colour red = {236, 64, 48, 255}, blue = {64, 140, 240, 255};
    SpriteSheet sheet("ui/other/arrow.plist");
    sheet.Add("ui_shut_red.png", AimArrow(48, 160, red));
    sheet.Add("ui_shut_blue.png", AimArrow(48, 160, blue));
    return sheet.WriteTo(folder);
}

// Features the hub and home page ask about, opening at levels around the demo player's.
void AddUnlockRows(tablefixture::TableFile& unlocks)
{
    const char* const picture = "ui_all/ui_lock_2.png";
    unlocks
        .Row({{0, std::to_string(UNLOCK_HERO_EVOLUTION)},
              {1, "6"},
              {2, "进化"},
              {3, picture},
              {4, "0"}})
        .Row({{0, std::to_string(UNLOCK_SKILL_LVUP)},
              {1, "13"},
              {2, "技能升级"},
              {3, picture},
              {4, "0"}})
        .Row({{0, std::to_string(UNLOCK_ELITE_COPYSCENE)},
              {1, "5"},
              {2, "精英副本"},
              {3, picture},
              {4, "0"}})
        .Row({{0, std::to_string(UNLOCK_SAODANG)}, {1, "1"}, {2, "扫荡"}, {3, picture}, {4, "0"}})
        .Row(
            {{0, std::to_string(UNLOCK_BLOODLINE)}, {1, "5"}, {2, "血统"}, {3, picture}, {4, "0"}});
}

}  // namespace

void AddNoEvolutionCells(std::map<int, std::string>& cells)
{
    for (int column = 83; column <= 86; ++column) {
        cells[column] = "-1";
    }
}

std::map<int, std::string> WithoutEvolutionTargets(std::map<int, std::string> cells)
{
    AddNoEvolutionCells(cells);
    return cells;
}

void AddSpeedCells(int stars, std::map<int, std::string>& cells)
{
    cells[27] = std::to_string(80 + 10 * stars) + ".5";
    cells[28] = "0.25";
}

// Stronger heroes for more stars: HP, attack and speed at level 0 and what each level adds. On
// the field each is a ball of 40 points' radius ringed by its star count, and as an enemy a
// figure 100 points wide. No evolution targets.
std::map<int, std::string> HeroCells(const demoworld::Hero& hero)
{
    const int stars = hero.stars;
    std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                        {1, hero.name},
                                        {3, HeroPicture(hero)},
                                        {4, BallPicture(hero)},
                                        {5, HeadIcon(hero)},
                                        {7, "100"},
                                        {11, std::to_string(stars)},
                                        {12, std::to_string(stars + 2)},
                                        {13, std::to_string(hero.nature)},
                                        {18, std::to_string(demoworld::kMaxHeroLevel)},
                                        {19, "1"},
                                        {21, "40"},
                                        {23, std::to_string(2000 * stars)},
                                        {24, std::to_string(10 * stars) + ".5"},
                                        {25, std::to_string(300 * stars)},
                                        {26, std::to_string(3 * stars) + ".5"},
                                        {100, demodestiny::FatesOf(hero.id)},
                                        {101, std::to_string(stars)}};
    AddSpeedCells(stars, cells);
    AddNoEvolutionCells(cells);
    return cells;
}

namespace {

// A hero of the player's own (kHeroes) at that place: its handbook number and skills too, and
// the strike it deals as a stage's enemy.
std::map<int, std::string> HeroCells(const demoworld::Hero& hero, int place)
{
    std::map<int, std::string> cells = contentkit::HeroCells(hero);
    cells[kHandbookColumn] = std::to_string(demoworld::HandbookNumber(place));
    AddSkillSlotCells(place, cells);
    AddEnemyStrikeCells(cells);
    return cells;
}

void AddHeroRows(tablefixture::TableFile& heroes)
{
    int place = 0;
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        heroes.Row(HeroCells(hero, place++));
    }
}

// The spare heroes the player feeds to others: weak, of quality 1, worth their experience.
void AddSpareHeroRows(tablefixture::TableFile& heroes)
{
    for (const demoworld::Hero& hero : demoworld::kSpareHeroes) {
        std::map<int, std::string> cells = {{0, std::to_string(hero.id)},
                                            {1, hero.name},
                                            {3, HeroPicture(hero)},
                                            {4, BallPicture(hero)},
                                            {5, HeadIcon(hero)},
                                            {7, "100"},
                                            {11, std::to_string(hero.stars)},
                                            {12, std::to_string(hero.stars + 1)},
                                            {13, std::to_string(hero.nature)},
                                            {18, std::to_string(demoworld::kMaxHeroLevel)},
                                            {19, "1"},
                                            {21, "40"},
                                            {23, "800"},
                                            {24, "8.5"},
                                            {25, "120"},
                                            {26, "1.5"},
                                            {27, "80.5"},
                                            {28, "0.25"},
                                            {79, std::to_string(demoworld::kSpareHeroWorth)},
                                            {100, "-1"},
                                            {101, std::to_string(demoworld::kSpareHeroQuality)}};
        AddNoEvolutionCells(cells);
        heroes.Row(cells);
    }
}

// What each hero level needs to reach the next, by the hero's stars (column = stars; column 1
// also counts the experience gathered from level 1), and what a skill's level-up costs there.
void AddHeroLevelRows(tablefixture::TableFile& levels)
{
    for (int level = 1; level <= demoworld::kMaxHeroLevel; ++level) {
        std::map<int, std::string> cells = {{0, std::to_string(level)}};
        for (int stars = 1; stars <= demoworld::kMaxHeroStars; ++stars) {
            cells[stars] = std::to_string(demoworld::HeroLevelNeed(level, stars));
        }
        AddSkillGoldCell(level, cells);
        levels.Row(cells);
    }
}

// Every hero of the table so far can come to the player (from the start, a stage, a draw, a
// compound, a prize...), so each has a handbook number: those not given one by hand follow the
// highest given, in row order.
void NumberTheHandbook(tablefixture::TableFile& heroes)
{
    int next = demoworld::HandbookNumber(static_cast<int>(std::size(demoworld::kHeroes)));
    for (const demoworld::HandbookHero& hero : demoworld::kHandbookHeroes) {
        next = std::max(next, hero.number + 1);
    }
    heroes.FillEmptyCells(kHandbookColumn, [&next](const std::vector<std::string>&) {
        return std::to_string(next++);
    });
}

// What the first chapter's stages drop: the hero (looking as the last of the player's heroes,
// with a story of his own for where to obtain him), a part of him and an item the tables hold
// already; and the sweep results' title of a run.
void AddStageDropRows(tablefixture::TableTree& tree)
{
    tree.Table(TABLE_DICT).Text("IDS_20141115_1", "第%d次扫荡");
    const demoworld::Hero& look = demoworld::kHeroes[std::size(demoworld::kHeroes) - 1];
    std::map<int, std::string> cells = HeroCells(look, 0);
    cells[0] = std::to_string(demoworld::kStageDropHero.id);
    cells[1] = demoworld::kStageDropHero.name;
    cells[2] = "江东二乔之长，国色无双。";
    cells[13] = std::to_string(demoworld::kStageDropHero.nature);
    cells.erase(kHandbookColumn);  // a number of its own
    tree.Table(TABLE_HERO).Row(cells);
    tree.Table(TABLE_HEROPART)
        .Row({{0, std::to_string(demoworld::kStageDropPart)},
              {1, std::string(demoworld::kStageDropHero.name) + "碎片"},
              {4, std::to_string(demoworld::kStageDropHero.id)},
              {5, "10"}});
}

// Any hero a player holds may go into a battle team or the tower's: the heroes of the screens'
// own sets are given the face on a ball the first heroes have.
void GiveEveryHeroABallFace(tablefixture::TableFile& heroes)
{
    const int kBallColumn = 4;
    heroes.FillEmptyCells(kBallColumn, [](const std::vector<std::string>& cells) {
        return "fh_" + cells[0] + ".png";
    });
}

// ---- Destiny chains: the partners' rows, the fates, the cells and the screens' texts.

void AddDestinyRows(tablefixture::TableTree& tree)
{
    for (const demoworld::Hero& hero : demodestiny::kHeroes) {
        tree.Table(TABLE_HERO).Row(contentkit::HeroCells(hero));
    }
    tablefixture::TableFile& fates = tree.Table(TABLE_FATE).ClearRows();
    for (const demodestiny::Fate& fate : demodestiny::kFates) {
        fates.Row({{0, std::to_string(fate.id)},
                   {1, fate.name},
                   {2, fate.heroes},
                   {3, fate.hpRate},
                   {4, fate.attackRate},
                   {5, fate.speedRate}});
    }
    tablefixture::TableFile& cells = tree.Table(TABLE_DESTINYCELL).ClearRows();
    for (int cell = 0; cell < static_cast<int>(std::size(demodestiny::kCells)); ++cell) {
        const demodestiny::Cell& row = demodestiny::kCells[cell];
        cells.Row({{0, std::to_string(cell)},
                   {1, std::to_string(row.level)},
                   {2, std::to_string(row.gold)},
                   {3, std::to_string(row.vip)}});
    }
    for (const demodestiny::Text& text : demodestiny::kTexts) {
        tree.Table(TABLE_DICT).Text(text.key, text.text);
    }
}

// The partners' faces on the cards.
bool WriteDestinyHeads(ContentFolder& folder)
{
    bool ok = true;
    for (const demoworld::Hero& hero : demodestiny::kHeroes) {
        ok =
            WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero), ElementColour(hero.nature)) &&
            ok;
    }
    return ok;
}

// Each building type with its layout and a level row for every level: costs and output grow
// with the level; the war tree's artifacts behind its doors.
void AddBuildingRows(tablefixture::TableTree& tree)
{
    tablefixture::TableFile& types = tree.Table(TABLE_BASEBUILDINGS).ClearRows();
    tablefixture::TableFile& levels = tree.Table(TABLE_BUILDINGLEVELCFG).ClearRows();
    int row = 1;
    for (const demoworld::Building& building : demoworld::kBuildings) {
        types.Row(
            {{0, std::to_string(building.type)}, {2, BuildingLayoutPath(building.logicType)}});
        for (int level = 1; level <= demoworld::LevelsOf(building); ++level) {
            levels.Row({{0, std::to_string(row++)},
                        {1, std::to_string(building.type)},
                        {2, std::to_string(level)},
                        {5, std::to_string(level)},
                        {6, std::to_string(level * 2)},
                        {7, std::to_string(demoworld::UpgradeCooldown(level))},
                        {8, std::to_string(demoworld::UpgradeGold(level))},
                        {9, std::to_string(demoworld::UpgradeMoonlight(level))},
                        {13, std::to_string(demoworld::Capacity(level))},
                        {14, std::to_string(demoworld::HourlyOutput(level))}});
        }
    }
    std::vector<int> superSkills(std::size(demoworld::kDoorLevels), 0);
    superSkills[demoworld::kSuperSkillArtifact] = demoworld::kSuperSkill.id;
    AddArtifactRows(
        tree,
        std::vector<int>(std::begin(demoworld::kDoorLevels), std::end(demoworld::kDoorLevels)),
        superSkills);
}

// An enemy row's hero, item or part it drops: 0 for none, as every id of them is above 0 (the
// stage details take any other number for a drop).
int DropCell(int id)
{
    return id > 0 ? id : 0;
}

// One stage of the demo and its enemies, the last of them its boss, each with what it drops:
// one step, the enemies in a row across the top of the field at the stage's number as their
// level. A chapter's first stage is open without a stage before it.
void AddStageRows(tablefixture::TableFile& stages, tablefixture::TableFile& enemies,
                  const demoworld::Stage& stage, int dailyLimit, int& enemyRow)
{
    const std::string id = std::to_string(stage.id);
    const int index = stage.id % 100;
    Cells row = StageLook();
    row.insert(
        {{0, id},
         {1, std::to_string(stage.id / 100)},
         {2, stage.name},
         {3, stage.name},
         {8, "1"},
         {9, std::to_string(dailyLimit)},
         {10, std::to_string(stage.energy)},
         {17, "1"},
         {18, std::to_string(demoworld::kHeroes[index % std::size(demoworld::kHeroes)].nature)},
         {20, index == 0 || index == 50 ? "1" : "0"},
         {22, "1"}});
    stages.Row(row);
    const int count = static_cast<int>(std::size(stage.enemies));
    for (int i = 0; i < count; ++i) {
        const bool boss = i + 1 == count;
        const demoobtain::EnemyDrop drop = demoobtain::DropOf(stage.id, i);
        enemies.Row({{0, std::to_string(enemyRow++)},
                     {1, id},
                     {2, "0"},
                     {3, std::to_string(stage.enemies[i])},
                     {4, std::to_string(index + 1)},
                     {5, boss ? "2" : "1"},
                     {6, std::to_string(kEnemyRowLeft + kEnemySpacing * i)},
                     {7, kEnemyRowHeight},
                     {8, "1"},
                     {9, kEnemyShapePath},
                     {10, drop.hero > 0 ? "1" : "0"},
                     {11, std::to_string(DropCell(drop.hero))},
                     {16, std::to_string(DropCell(drop.item))},
                     {18, std::to_string(DropCell(drop.part))}});
    }
}

// The first chapter with its normal stages and its elite stage, and the activity chapter, open
// every day, with its stage.
void AddChapterRows(tablefixture::TableTree& tree)
{
    const int normalStages = static_cast<int>(std::size(demoworld::kFirstChapterStages));
    tree.Table(TABLE_COPYSCENE)
        .ClearRows()
        .Row({{0, std::to_string(demoworld::kFirstChapter)},
              {1, demoworld::kFirstChapterNames[0]},
              {2, demoworld::kFirstChapterNames[1]},
              {3, "1"},
              {4, std::to_string(normalStages)},
              {5, "1"}})
        .Row({{0, std::to_string(demoworld::kActivityChapter)},
              {1, demoworld::kActivityChapterNames[0]},
              {2, demoworld::kActivityChapterNames[1]},
              {3, "4"},
              {4, "1"},
              {5, "0"}});
    tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM).ClearRows();
    tablefixture::TableFile& enemies = tree.Table(TABLE_COPYSCENEENEMY).ClearRows();
    int enemyRow = 1;
    for (const demoworld::Stage& stage : demoworld::kFirstChapterStages) {
        AddStageRows(stages, enemies, stage, 0, enemyRow);
    }
    AddStageRows(stages, enemies, demoworld::kEliteStage, demoworld::kDailyEntries, enemyRow);
    AddStageRows(stages, enemies, demoworld::kActivityStage, demoworld::kDailyEntries, enemyRow);
    tree.Table(TABLE_ACTIVITY)
        .ClearRows()
        .Row({{0, std::to_string(demoworld::kActivityChapter)},
              {6, demoworld::kActivityStart},
              {7, std::to_string(demoworld::kActivityMinutes)},
              {8, "60"},
              {9, "每日金币"}});
    tree.Config()
        .Set("mopup", "viplevel_for_multi", "0")
        .Set("mopup", "viplevel_for_gem", "0")
        .Set("mopup", "cost_gem", std::to_string(demoworld::kSweepGems))
        .Set("mopup", "max_repeat_count", "5");
}

// What each of the player's levels needs to reach the next, the energy it holds, the friends it
// keeps and the energy reaching it grants, the rows the hub's bars, the stand-in's levelling and
// the level-up popup read.
void AddPlayerLevelRows(tablefixture::TableFile& levels)
{
    const int kFriendLimit = 20;
    for (int level = 1; level <= demoworld::kTopLevel; ++level) {
        levels.Row({{0, std::to_string(level)},
                    {1, std::to_string(demoworld::NextLevelExp(level))},
                    {4, std::to_string(kFriendLimit)},
                    {7, std::to_string(demoworld::MaxEnergy(level))},
                    {11, std::to_string(demoworld::kEnergyPerLevel)}});
    }
}

// The texts of the tips and boxes a player sees when a server fails or refuses; without them the
// tips would show nothing.
void AddServerTipRows(tablefixture::TableTree& tree)
{
    const std::pair<const char*, const char*> tips[] = {
        {"IDS_20140812_NETWORK_DISCONNECT", "网络连接已断开"},
        {"IDS_2013_0723_LOGINSERVERERROR", "无法连接服务器"},
        {"IDS_2013_0723_LOGINLOADING", "正在登录"},
        {"IDS_2013_0723_LOGINPLAYERONLINE", "该帐号已在线"},
        {"IDS_2013_0723_LOGINPLAYERBEBATTLING", "该帐号正在战斗中"},
        {"IDS_20140926_WAITING_BATTLE_RESULT_TIMEOUT", "等待战斗结果超时"},
        {"IDS_RESOURCE_UPDATE_FAILED",
         "有%d个文件未能更新,是否重试?选择否将使用现有资源进入游戏。"},
        {"IDS_RESOURCE_UPDATE_REFUSED", "更新服务器的回应无法使用,请稍后再试"},
        {"IDS_RESOURCE_UPDATE_NO_ADDRESS", "未配置更新地址,请重新安装游戏"},
        {"IDS_RESOURCE_UPDATE_SIZE_UNKNOWN", "本次更新文件数量为%d,总大小未知,是否现在更新?"},
        {"IDS_SERVER_LIST_UNREAD", "无法读取服务器列表"},
    };
    tree.Table(TABLE_DICT).Texts(tips);
}

}  // namespace

tablefixture::TableTree DemoTables()
{
    tablefixture::TableTree tree = ContentTables();
    AddHeroRows(tree.Table(TABLE_HERO).ClearRows());
    AddSpareHeroRows(tree.Table(TABLE_HERO));
    AddHeroLevelRows(tree.Table(TABLE_HEROLEVELCONFIG).ClearRows());
    AddUnlockRows(tree.Table(TABLE_UNLOCKLEVEL));
    AddPlayerLevelRows(tree.Table(TABLE_PLAYERLEVELCONFIG).ClearRows());
    AddBuildingRows(tree);
    AddChapterRows(tree);
    AddServerTipRows(tree);
    AddGameTextRows(tree);
    AddDemoSkillRows(tree);
    AddDemoRewardRows(tree);
    AddShopRows(tree);
    AddHeroScreenRows(tree);
    AddStageDropRows(tree);
    AddObtainRows(tree);
    AddDestinyRows(tree);
    AddFriendRows(tree);
    AddLotteryRows(tree);
    AddMailRows(tree);
    AddBloodlineRows(tree);
    AddRewardHubRows(tree);
    AddResolveRows(tree);
    AddEvolveRows(tree);
    NumberTheHandbook(tree.Table(TABLE_HERO));
    GiveEveryHeroABallFace(tree.Table(TABLE_HERO));
    AddSellPrices(tree.Table(TABLE_HERO));
    // Met only as the tower's enemies: never held, so neither in the handbook nor sold.
    for (const demoworld::Hero& hero : demotower::kEnemies) {
        tree.Table(TABLE_HERO).Row(HeroCells(hero));
    }
    AddTowerRows(tree);
    TellHeroStories(tree.Table(TABLE_HERO));
    return tree;
}

bool LoadDemoHeroRuleTables()
{
    tablefixture::TableTree tables = DemoTables();
    CTableSystem& registry = *CTableSystem::GetInstancePtr();
    registry.Initial(TABLE_NUM, 0);
    bool ok = true;
    for (const int id :
         {TABLE_HERO, TABLE_HEROLEVELCONFIG, TABLE_AWAKE, TABLE_SKILLDATA, TABLE_ACTIVESKILLDATA}) {
        const tablefixture::TableFile& file = tables.Tables().at(id);
        const std::string text = file.Text();
        ok = registry.LoadTableFromMemory(id, file.Path().c_str(), text.data(),
                                          static_cast<int>(text.size())) == 1 &&
             ok;
    }
    gInitHeroLvExp();
    // The battle score's rates, which the tower's settlement plays floors by.
    ok = GameConfig::GetInstancePtr()->InitFromText(tables.Config().Text()) == 1 && ok;
    return ok;
}

// The window's icon: a shield in the demo's colours with the game's initial.
bool WriteIcon(ContentFolder& folder)
{
    Canvas icon = Canvas::Flat(64, 64, ColourFor("icon"), 4);
    icon.Text(20, 16, "R", 4, kWhite);
    return folder.Write(AppDelegate::kWindowIconFile, icon.Png());
}

bool WriteDemoPack(ContentFolder& folder, const std::string& clientIni)
{
    bool ok = WriteEverything(folder);
    ok = WriteIcon(folder) && ok;
    for (const char* picture : kLoosePictures) {
        ok = WritePicture(folder, picture) && ok;
    }
    ok = folder.Write(kMusic, SilentMp3()) && ok;
    for (const WordPicture& picture : kWordPictures) {
        ok = folder.Write(
                 picture.path,
                 Captioned(picture.width, picture.height, picture.colour, picture.words).Png()) &&
             ok;
    }
    for (const ScreenPicture& picture : kScreenPictures) {
        ok = WritePicture(folder, picture.path, picture.width, picture.height) && ok;
    }
    ok = WriteHeadSheets(folder) && ok;
    ok = WriteStageLook(folder) && ok;
    ok = WriteAimArrow(folder) && ok;
    ok = WriteDemoSkillIcons(folder) && ok;
    ok = WriteBattleEffects(folder) && ok;
    ok = WriteObtainPictures(folder) && ok;
    ok = WriteDestinyHeads(folder) && ok;
    ok = WriteLotteryPictures(folder) && ok;
    ok = WriteBloodlinePictures(folder) && ok;
    ok = WriteResolvePictures(folder) && ok;
    ok = WriteEvolvePictures(folder) && ok;
    // The sheets the hero table names, over the kit's own sheets of the same heroes; the spare
    // heroes darker, as the fodder they are.
    for (const demoworld::Hero& hero : demoworld::kHeroes) {
        ok =
            WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero), ElementColour(hero.nature)) &&
            ok;
    }
    for (const demoworld::Hero& hero : demoworld::kSpareHeroes) {
        ok = WriteHeroFaces(folder, HeadIcon(hero), HeroPicture(hero),
                            Shade(ElementColour(hero.nature), 0.6f)) &&
             ok;
    }
    ok = WriteHandbookHeroFaces(folder) && WritePrizeHeroFaces(folder) && ok;
    tablefixture::TableTree tables = DemoTables();
    tables.SetFile(kEnemyShapePath, ShapeFile::EnemyBody().Description());
    tables.SetFile("client.ini", clientIni);
    tables.WriteTo(folder.Root());
    return ok;
}

}  // namespace contentkit
