/*
 * Builds the shared setting for the enhance screens' tests: Customise writes the hero, hero-level
 * and dictionary tables, SetUp loads the shared sprite sheet, the "lvmax" armature and four
 * layouts, and the helpers seed the player's heroes and gold, steer the static selection of
 * UI_HeroListForEnhance, and read back delivered events, sent requests, label texts and message
 * boxes. That selection is static and outlives a screen, so it is reset on both SetUp and
 * TearDown. Player data must be seeded with holds before chooseMain, which reads the main hero's
 * record from it.
 */
#pragma once

// The fixture of the enhance screens' tests: the home state's layouts, a few heroes with the
// numbers the cases work out by hand, hero levels that each need 100 experience, and the
// dictionary texts of the screens' tips and boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/content/ContentKit.h"

namespace enhancetest {

using engine::ui::Widget;

// Heroes of the tables: (id, stars, nature, maximum level, worth as a material, quality).
struct HeroRow {
    int id;
    int stars;
    int nature;
    int maxLevel;
    int worth;
    int quality;
    // Written to the hero table's name column; the rare-material prompt puts it into kRareFormat.
    const char* name;
};
// Four stars and worth 0: the main hero whose cost the tests work out, 9 x 30 x (4 x 0.2 + 2) x 2
// = 1512 at level 9 with two materials.
const HeroRow kMain = {3201, 4, 1, 60, 0, 3, "Main"};
const HeroRow kFodder = {3301, 1, 1, 60, 33, 1, "Fodder"};
const HeroRow kFodderTwo = {3302, 1, 2, 60, 33, 2, "Second"};
const HeroRow kQualityThree = {3303, 1, 2, 60, 33, 3, "Third"};
const HeroRow kRare = {3401, 4, 3, 60, 33, 1, "Rare"};
const HeroRow kRareToo = {3402, 5, 3, 60, 33, 1, "Rarer"};
// Top level 10: from level 8, 200 experience reaches the top, at 100 a level.
const HeroRow kLowCap = {3501, 2, 1, 10, 0, 2, "Capped"};
// No stars: the tests expect its price to exceed any gold.
const HeroRow kNoStars = {3502, 0, 1, 60, 0, 2, "Starless"};
const HeroRow kFixed = {169004, 2, 4, 60, 50, 3, "Fixed"};
const HeroRow kNeverA = {168004, 1, 1, 60, 33, 1, "NeverA"};
const HeroRow kNeverB = {172003, 1, 1, 60, 33, 1, "NeverB"};
// Customise writes one hero row for each entry here, so a new hero needs adding to this list.
const HeroRow kAllRows[] = {kMain,   kFodder,  kFodderTwo, kQualityThree, kRare,  kRareToo,
                            kLowCap, kNoStars, kFixed,     kNeverA,       kNeverB};
// Every hero level needs this much to reach the next.
const int kLevelNeed = 100;
// Level rows 1 to 60, matching the maximum level of most rows above.
const int kLevels = 60;

// Dictionary texts; the two format strings take a hero's name through %s.
const char* const kNoMaterialsTip = "Choose the materials";
const char* const kRareFormat = "%s has many stars";
const char* const kAtTopTip = "Already at the top";
const char* const kTopLevelFormat = "%s is at the top level";
const char* const kOnDestinyText = "On a destiny chain";

class EnhanceFixture : public screentest::ScreenFixture {
protected:
    // Writes the "home" state and reports whether that succeeded.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Replacing the tree first keeps the base content tables; the rows below are added to
        // them.
        tree = contentkit::ContentTables();
        for (const HeroRow& hero : kAllRows) {
            // Columns 23 to 28 give each stat a base and a gain per level, e.g. HP 1000 + 10.5 x 9
            // = 1094.5, shown truncated as 1094, and speed 100.5 + 0.25 x 9 = 102.75.
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero.id)},
                      {1, hero.name},
                      {3, "h_1002.png"},
                      {5, "head/tx_2001.png"},
                      {11, std::to_string(hero.stars)},
                      {12, std::to_string(hero.stars + 1)},
                      {13, std::to_string(hero.nature)},
                      {18, std::to_string(hero.maxLevel)},
                      {23, "1000"},
                      {24, "10.5"},
                      {25, "200"},
                      {26, "3.5"},
                      {27, "100.5"},
                      {28, "0.25"},
                      {79, std::to_string(hero.worth)},
                      {100, "-1"},
                      {101, std::to_string(hero.quality)}});
        }
        for (int level = 1; level <= kLevels; ++level) {
            // Column 0 is the level and columns 1 to 7 all need kLevelNeed, so 300 experience from
            // level 9 reaches level 12 whatever column is read.
            std::map<int, std::string> cells = {{0, std::to_string(level)}};
            for (int column = 1; column <= 7; ++column) {
                cells[column] = std::to_string(kLevelNeed);
            }
            tree.Table(TABLE_HEROLEVELCONFIG).Row(cells);
        }
        // Ids 700 to 704 map each key the screens look up to the text the tests compare.
        tree.Table(TABLE_DICT)
            .Row({{0, "700"}, {1, "IDS_NO_SRC_FOR_ENHANCE"}, {2, kNoMaterialsTip}})
            .Row({{0, "701"}, {1, "IDS_Qianghua_XingJi_4"}, {2, kRareFormat}})
            .Row({{0, "702"}, {1, "IDS_20150312_strength"}, {2, kAtTopTip}})
            .Row({{0, "703"}, {1, "IDS_Qianghua_Dengji_Man"}, {2, kTopLevelFormat}})
            .Row({{0, "704"}, {1, "IDS_20141208_hero_on_destiny"}, {2, kOnDestinyText}});
    }

    void SetUp() override
    {
        // The base fixture's setup runs first, before anything here uses its game.
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        // Loaded so that maxMark can find the "lvmax" armature on top-level labels.
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        writeLayouts({"ui_qhjm_1.ExportJson", "ui_qhjm_js.ExportJson", "ui_qhjm_2.ExportJson",
                      "ui_jueseliebiao.ExportJson"});
        // Gives the player 100 hero bag places.
        player().m_sHeroBagPlaces = 100;
        // The selection fields are static, so a previous test's choice would otherwise carry over.
        resetSelection();
    }

    void TearDown() override
    {
        // Clears the static selection before the base teardown, then purges the armature data
        // loaded in SetUp.
        resetSelection();
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // The selection as the run starts it.
    static void resetSelection()
    {
        // True makes the list choose a main hero; the screens' ways back set it so.
        UI_HeroListForEnhance::s_bChooseTarget = true;
        UI_HeroListForEnhance::s_vMainHero.clear();
        UI_HeroListForEnhance::s_vSrcHeroes.clear();
        UI_HeroListForEnhance::s_oldHeroData = HeroDynamicData();
        UI_HeroListForEnhance::s_newHeroData = HeroDynamicData();
        UI_HeroListForEnhance::s_nExpGot = 0;
        UI_HeroListForEnhance::s_nCostGold = 0;
        UI_HeroListForEnhance::s_dChangePropertyFlag = PROPERTY_LEVEL;
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }

    // Every hero gets guid (1, serial), so serials alone tell a test's heroes apart.
    static HeroDynamicData Hero(int serial, const HeroRow& row, int level = 1, int exp = 0)
    {
        HeroDynamicData hero;
        hero.m_Guid = HeroGuid(1, serial);
        hero.m_nHeroId = row.id;
        hero.m_nLevel = level;
        hero.m_nExp = exp;
        return hero;
    }

    static void Own(PersonalBaseInfo& info, const HeroDynamicData& hero)
    {
        // A second hero with the same guid replaces the first.
        info.m_mapHeroes[hero.m_Guid] = hero;
    }

    // The player's heroes and gold; the main hero chosen as the list chooses it.
    void holds(const PersonalBaseInfo& info, int gold = 100000)
    {
        // Works on a copy, so the caller's info keeps its gold.
        PersonalBaseInfo copy = info;
        copy.m_SimpleInfo.m_nGold = gold;
        base()->setPersonalBaseData(copy);
        // Cleared so that only requests sent after seeding are counted.
        requests().clear();
    }

    static void chooseMain(const HeroGuid& guid)
    {
        UI_HeroListForEnhance::s_vMainHero = {guid};
        // Fills s_oldHeroData from the data center, which holds must have seeded first.
        base()->getHeroDataByGuid(guid, UI_HeroListForEnhance::s_oldHeroData);
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Stepping lets queued events reach the log; the log is not cleared here, so earlier
        // events are returned too.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // The texts of the tips shown so far.
    std::vector<std::string> tips()
    {
        std::vector<std::string> out;
        for (const EventDefine& event : delivered(EVENT_SYSTEM_TIP)) {
            out.push_back(event.strParam);
        }
        return out;
    }

    std::vector<std::shared_ptr<const CSHeroOperation>> enhanceRequests()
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
        // A non-fatal failure: the test goes on, comparing the empty string.
        ADD_FAILURE() << "no label " << name;
        return "";
    }

    // Whether the label carries the "lvmax" armature in place of a number.
    static engine::extension::CCArmature* maxMark(Widget* root, const char* name)
    {
        Widget* label = engine::ui::UIHelper::seekWidgetByName(root, name);
        if (label == nullptr) {
            return nullptr;
        }
        // Returns the first armature among the label's nodes, or null if it has none.
        engine::CCArray* nodes = label->getNodes();
        for (unsigned int i = 0; nodes != nullptr && i < nodes->count(); ++i) {
            if (auto* armature =
                    dynamic_cast<engine::extension::CCArmature*>(nodes->objectAtIndex(i))) {
                return armature;
            }
        }
        return nullptr;
    }

    static void tapCard(UIHeroListCard* card)
    {
        // On failure the assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(card, nullptr);
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }

    // The screen where the hub lays its pages: above the tab bar, not on the window's corner.
    static void standAsAHubPage(engine::ui::Widget* screen)
    {
        screen->setPosition(engine::CCPoint(0, kHubPageFoot));
    }

    // Where a box's layout lies on the screen: a box covers the window, its panel in the middle.
    static std::string boxPlace(UIMsgBox* box)
    {
        return testing_support::BoxText(testing_support::WidgetBoxOnScreen(box->getRootWidget()));
    }

    // The height standAsAHubPage lifts a screen by; a box raised by such a screen is still
    // expected at (0, 0).
    static constexpr float kHubPageFoot = 120;

    // The message box the screen put up, or null.
    static UIMsgBox* box(engine::CCNode* node)
    {
        // Depth-first: the node itself, then each child in order, so the first box found wins.
        if (node == nullptr) {
            return nullptr;
        }
        if (auto* found = dynamic_cast<UIMsgBox*>(node)) {
            return found;
        }
        engine::CCArray* children = node->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            if (UIMsgBox* found = box(static_cast<engine::CCNode*>(children->objectAtIndex(i)))) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace enhancetest
