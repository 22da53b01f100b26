/*
 * Tests build on this fixture in a fixed order. Customise replaces the table tree: columns 83 to
 * 86 of a hero row name its targets, column 87 the gold, and pairs from column 88 the
 * requirements. SetUp then loads the sprite sheet, an armature file and the four layouts, and
 * clears the screens' statics. A test hands the player a PersonalBaseInfo through holds, opens a
 * screen with evolutionOf, and reads back what the screen produced through step-driven helpers:
 * events, tips and decoded CSHeroOperation requests.
 */
#pragma once

// The fixture of the evolution screens' tests: the home state's layouts and the evolution's,
// heroes whose rows name evolution targets with items or heroes to take, the skills a target
// shows in turn, and the dictionary texts of the screens' tips.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/UI/UIUtil.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/UI/hero/UI_HeroListForEvolution.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/GuideStepSupport.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentKit.h"

namespace evolvetest {

using engine::ui::Widget;

using guidetest::GuideAt;

// Written to column 18 of every hero row and used as Hero's default level; tests use kMaxLevel - 1
// for a hero a level short.
const int kMaxLevel = 30;

// Sources and the targets their rows name (-1: none), by target index 0 to 3.
struct Source {
    int id;
    // Customise writes targets[i] to column 83 + i of the source's row, so index i is also the
    // column offset.
    int targets[4];
};
// Targets in columns 84 and 86 only.
const Source kTwoSpecial = {4100, {-1, 4201, -1, 4203}};
// The ordinary target, taking items.
const Source kByItems = {4110, {4211, -1, -1, -1}};
// A special target (index 2) taking heroes.
const Source kByHeroes = {4120, {-1, -1, 4221, -1}};
// No target at all.
const Source kNoTarget = {4130, {-1, -1, -1, -1}};
// Evolves from four stars to five, of six; and from five to five.
const Source kFourStars = {4140, {4241, -1, -1, -1}};
// Shares target 4241 with kFourStars, so the two differ only in their own star columns.
const Source kFiveStars = {4150, {4241, -1, -1, -1}};
// Each entry gets one hero row in Customise; the target rows are added after the loop.
const Source kSources[] = {kTwoSpecial, kByItems, kByHeroes, kNoTarget, kFourStars, kFiveStars};

// The items of the ordinary target: held apart from what a test gives, and whether a lack of
// them can be made up (a stage drops them).
const int kItemA = 9001;  // 2 needed, obtainable
const int kItemB = 9002;  // 1 needed, not obtainable
// Goes to column 87 of target 4211's row, the same column that kHeroesGold takes for 4221.
const int kItemsGold = 500;
// The special target's slots: two of the material kind with least luck 3, and one of the
// source's own kind with least luck 0.
const int kMaterialKind = 4300;
// Written to both material slots' second columns, 89 and 91.
const int kLeastLuck = 3;
const int kHeroesGold = 800;

// The skills of the ordinary target: two active ones, no friend skill.
const int kActiveOne = 9501;
// Columns 42 and 43 of 4211's row; kActiveOne is also column 42 of the source kByItems.
const int kActiveTwo = 9502;
// The source kByItems's: one active skill and three friend ones.
const int kFriendOne = 9601;
// With kFriendOne and kFriendThree, columns 39 to 41 of kByItems's row.
const int kFriendTwo = 9602;
const int kFriendThree = 9603;

// Customise maps dictionary keys to these texts, so tests compare tips() against the constants.
const char* const kLevelTip = "Level not full";
const char* const kGoldTip = "Gold short";
const char* const kItemsTip = "Items short";
const char* const kFailedTip = "Evolution failed";
const char* const kDoneTip = "Evolved";

class EvolveFixture : public screentest::ScreenFixture {
protected:
    // && stops at the first state that fails to write, and the failure is reported through the
    // return value.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_evolve");
    }

    // Every row starts with no target (columns 83 to 86 at -1) and the id column of each of five
    // requirement pairs at -1. For example, heroCells(4211, 4, 6) gives column 11 "4" and column
    // 12 "6".
    static std::map<int, std::string> heroCells(int id, int stars, int maxStars)
    {
        std::map<int, std::string> cells = {{0, std::to_string(id)},
                                            {1, "Hero " + std::to_string(id)},
                                            {3, "h_1002.png"},
                                            {5, "head/tx_2001.png"},
                                            {11, std::to_string(stars)},
                                            {12, std::to_string(maxStars)},
                                            {13, "1"},
                                            {18, std::to_string(kMaxLevel)},
                                            {23, "1000"},
                                            {24, "10.5"},
                                            {25, "200"},
                                            {26, "3.5"},
                                            {27, "100.5"},
                                            {28, "0.25"},
                                            {100, "-1"},
                                            {101, "2"}};
        for (int column = 83; column <= 86; ++column) {
            cells[column] = "-1";
        }
        // Only the first column of each pair (88, 90, 92, 94, 96) is cleared; the second column
        // stays unset unless a target row fills it.
        for (int slot = 0; slot < 5; ++slot) {
            cells[88 + 2 * slot] = "-1";
        }
        return cells;
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starting from ContentTables keeps the defaults of every table not touched below.
        tree = contentkit::ContentTables();
        tablefixture::TableFile& heroes = tree.Table(TABLE_HERO);
        for (const Source& source : kSources) {
            // Sources start at 3 of 5 stars; kFourStars and kFiveStars are overridden below to 4
            // and 5 of 6.
            std::map<int, std::string> cells = heroCells(source.id, 3, 5);
            for (int index = 0; index < 4; ++index) {
                cells[83 + index] = std::to_string(source.targets[index]);
            }
            if (source.id == kByItems.id) {
                cells[39] = std::to_string(kFriendOne);
                cells[40] = std::to_string(kFriendTwo);
                cells[41] = std::to_string(kFriendThree);
                cells[42] = std::to_string(kActiveOne);
            }
            if (source.id == kFourStars.id) {
                cells[11] = "4";
                cells[12] = "6";
            }
            if (source.id == kFiveStars.id) {
                cells[11] = "5";
                cells[12] = "6";
            }
            heroes.Row(cells);
        }
        // The two targets of kTwoSpecial, with no requirement columns filled.
        heroes.Row(heroCells(4201, 4, 6)).Row(heroCells(4203, 4, 6));
        // The ordinary target: column 23 goes from 1000 to 1500, the gold is in 87, and the item
        // pairs (9001, 2) and (9002, 1) are in 88 to 91.
        std::map<int, std::string> byItems = heroCells(4211, 4, 6);
        byItems[23] = "1500";
        byItems[42] = std::to_string(kActiveOne);
        byItems[43] = std::to_string(kActiveTwo);
        byItems[87] = std::to_string(kItemsGold);
        byItems[88] = std::to_string(kItemA);
        byItems[89] = "2";
        byItems[90] = std::to_string(kItemB);
        byItems[91] = "1";
        heroes.Row(byItems);
        // Three hero slots in 88 to 93: (4300, 3), (4300, 3) and (4120, 0). The last one names the
        // source's own kind.
        std::map<int, std::string> byHeroes = heroCells(4221, 4, 6);
        byHeroes[87] = std::to_string(kHeroesGold);
        byHeroes[88] = std::to_string(kMaterialKind);
        byHeroes[89] = std::to_string(kLeastLuck);
        byHeroes[90] = std::to_string(kMaterialKind);
        byHeroes[91] = std::to_string(kLeastLuck);
        byHeroes[92] = std::to_string(kByHeroes.id);
        byHeroes[93] = "0";
        heroes.Row(byHeroes);
        // The kMaterialKind row lets the material heroes that tests own resolve to a table row.
        heroes.Row(heroCells(4241, 5, 6)).Row(heroCells(kMaterialKind, 1, 3));
        tree.Table(TABLE_ACTIVESKILLDATA)
            .Row({{0, std::to_string(kActiveOne)}, {1, "Charge"}, {12, "3"}})
            .Row({{0, std::to_string(kActiveTwo)}, {1, "Blaze"}, {12, "5"}});
        tree.Table(TABLE_SKILLDATA)
            .Row({{0, std::to_string(kFriendOne)}, {1, "Cheer"}})
            .Row({{0, std::to_string(kFriendTwo)}, {1, "Guard"}})
            .Row({{0, std::to_string(kFriendThree)}, {1, "Wind"}});
        // Besides id and name, the two item rows differ only in column 8.
        tree.Table(TABLE_TREASURE)
            .Row({{0, std::to_string(kItemA)}, {1, "Saddle"}, {2, "2"}, {8, "-1"}})
            .Row({{0, std::to_string(kItemB)}, {1, "Spear"}, {2, "2"}, {8, "0"}});
        const std::pair<const char*, const char*> texts[] = {
            {"IDS_2013_0606_evolve_LevelNotFull", kLevelTip},
            {"IDS_2013_0606_GoldNotEnoughForEvolve", kGoldTip},
            {"IDS_2013_0606_ItemNotEnoughForEvolve", kItemsTip},
            {"IDS_2013_0723_EVOLVEERROR", kFailedTip},
            {"IDS_2013_0723_EVOLVEOK", kDoneTip},
        };
        tree.Table(TABLE_DICT).Texts(texts);
    }

    void SetUp() override
    {
        // The base setup runs first because the loads and writes below use the state it prepares.
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        writeLayouts({"ui_jueseliebiao.ExportJson", "ui_jhjm_1.ExportJson", "ui_jhjm_ys.ExportJson",
                      "ui_jhjm_3.ExportJson"});
        // This is the player data's info, which holds does not replace; holds swaps only the
        // personal base data.
        player().m_sHeroBagPlaces = 100;
        reset();
    }

    void TearDown() override
    {
        // Clearing the statics before the purge and the base teardown keeps one test's hero or
        // synthesis target from reaching the next.
        reset();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // These are the values a fresh screen sees; tests read s_nTargetItem == 0 as "no synthesis
    // opened".
    static void reset()
    {
        UI_HeroListForEvolution::s_dChangePropertyFlag = PROPERTY_LEVEL;
        UI_HeroEvolution::s_nEvolvedHeroGuid = InvalidHeroGuid;
        UI_HeroEvolution::s_OldHeroData = HeroDynamicData();
        UI_ItemSynthesize::s_nTargetItem = 0;
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // The guid's first part is always 1 and the second is the serial, and luck lands in m_nGrowth.
    // For example, Hero(5, kMaterialKind, 8, 3) gives guid (1, 5), level 8 and growth 3.
    static HeroDynamicData Hero(int serial, int heroId, int level = kMaxLevel, int luck = 0)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nHeroId = heroId;
        hero.m_nLevel = level;
        hero.m_nGrowth = luck;
        return hero;
    }

    static void Own(PersonalBaseInfo& info, const HeroDynamicData& hero)
    {
        // Keyed by guid, so owning a second hero with the same serial replaces the first.
        info.m_mapHeroes[hero.m_Guid] = hero;
    }

    // The player's heroes, items and gold.
    void holds(const PersonalBaseInfo& info, int gold = 100000)
    {
        // A copy, so a test can add heroes to its own info and call holds again.
        PersonalBaseInfo copy = info;
        copy.m_SimpleInfo.m_nGold = gold;
        base()->setPersonalBaseData(copy);
        // After this clear, heroRequests sees only requests sent after this point.
        requests().clear();
    }

    std::vector<EventDefine> delivered(int index)
    {
        // The short step lets queued events reach the log. The log is not cleared here, so a later
        // call returns these events again unless the test clears events.events.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    std::vector<std::string> tips()
    {
        std::vector<std::string> out;
        // Each call also advances time through delivered.
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            out.push_back(event.strParam);
        }
        return out;
    }

    std::vector<std::shared_ptr<const CSHeroOperation>> heroRequests()
    {
        return requests().decoded<CSHeroOperation>(CSHeroOperation::PACKET_ID);
    }

    static std::string text(Widget* root, const char* name)
    {
        Widget* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            return label->getStringValue();
        }
        if (auto* atlas = dynamic_cast<engine::ui::LabelAtlas*>(widget)) {
            return atlas->getStringValue();
        }
        // A non-fatal failure, so the test goes on and compares against "".
        ADD_FAILURE() << "no label " << name;
        return "";
    }

    // Whether the widget shows its red point.
    static bool redPoint(Widget* widget)
    {
        Widget* dot = engine::ui::UIHelper::seekWidgetByName(widget, kRedPointName);
        // A widget with no dot counts as having no red point.
        return dot != nullptr && dot->isVisible();
    }

    // The evolution screen of the hero on the scene, entered.
    UI_HeroEvolution* evolutionOf(const HeroGuid& guid)
    {
        // Set before create so that the screen built is for this hero.
        UI_HeroEvolution::s_nEvolvedHeroGuid = guid;
        UI_HeroEvolution* screen = UI_HeroEvolution::create();
        if (screen != nullptr) {
            scene->addChild(screen);
            // If create fails, the null screen is returned without being added or stepped.
            step(0.05);
        }
        return screen;
    }
};

}  // namespace evolvetest
