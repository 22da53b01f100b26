/*
 * Fixture and helpers shared by the lottery screens' tests. Customise fills the tables with the
 * hero, part and treasure rows declared here, the dictionary formats the screens print and an
 * unlock row for hero enhance. SetUp runs the base fixture first, loads the shared sprite sheet
 * and the tip layout, and resets the player to level 10 with 40 hero places and the shared
 * resource type to gold. TearDown puts back the free-draw maximum that SetUp saved and clears any
 * lottery result, so a test may change either. The static accessors reach into the game's
 * singleton data, so they rely on the base SetUp having run.
 */
#ifndef TESTS_CLASSES_UI_LOTTERY_LOTTERYTESTSUPPORT_H
#define TESTS_CLASSES_UI_LOTTERY_LOTTERYTESTSUPPORT_H

// The lottery's screens on the content of their own state, over tables with heroes, hero parts
// and items of every rarity and the screens' texts.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/UI/lottery/UI_LotteryDraw.h"
#include "Classes/UI/lottery/UI_LotteryResult.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/GameConfig.h"
#include "Public/Packets/CampaignRecords.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace lotterytest {

// Heroes by their quality (column 101) and the quality their parts show (column 12).
struct HeroRow {
    int id;
    int quality;
    int partQuality;
};
// Hero 2002 shows the same quality for itself and its parts, while 2001 and 2003 differ, one in
// each direction.
const HeroRow kHeroes[] = {{2001, 3, 4}, {2002, 1, 1}, {2003, 5, 2}};
// Parts: the hero each makes.
const std::pair<int, int> kParts[] = {{3001, 2001}, {3002, 2002}};
// Items by their quality (column 2).
const std::pair<int, int> kItems[] = {{5001, 2}, {5002, 3}, {5003, 6}};

// The first node of that kind under the node, the node itself included; null when none.
template <typename T>
T* InTree(engine::CCNode* node)
{
    // The node itself is tested first. A null node casts to null and has no children, so it yields
    // null. Children are searched depth-first in their order, so the first match in that order
    // wins.
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    engine::CCArray* children = node != nullptr ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
        if (T* found = InTree<T>(static_cast<engine::CCNode*>(children->objectAtIndex(i)))) {
            return found;
        }
    }
    return nullptr;
}

class LotteryFixture : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "lottery");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // Starts from the shared content tables, replacing whatever tree came in, then blanks the
        // two network addresses.
        tree = contentkit::ContentTables();
        tree.Client().Set("network", "version_url", "").Set("network", "serverlist_url", "");
        for (const HeroRow& hero : kHeroes) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero.id)},
                      {1, "Hero " + std::to_string(hero.id)},
                      {3, "h_1002.png"},
                      {11, "3"},
                      {12, std::to_string(hero.partQuality)},
                      {100, "-1"},
                      {101, std::to_string(hero.quality)}});
        }
        for (const auto& [part, hero] : kParts) {
            tree.Table(TABLE_HEROPART)
                .Row({{0, std::to_string(part)}, {1, "Part"}, {4, std::to_string(hero)}});
        }
        for (const auto& [item, quality] : kItems) {
            tree.Table(TABLE_TREASURE)
                .Row({{0, std::to_string(item)},
                      {1, "Item"},
                      {2, std::to_string(quality)},
                      {3, "item/item_exp.png"}});
        }
        // With these formats the page prints, for example, "Free 2/5" and "Free in 00:00:01", and
        // the unlock text becomes "Enhance opens at level 1" from the row below.
        tree.Table(TABLE_DICT)
            .Text("IDS_FreeLotteryCountTip", "Free %d/%d")
            .Text("IDS_FreeAfterTime", "Free in %s")
            .Text("IDS_HeroCellFull_Lottery", "No room for another hero")
            .Text("IDS_2014_0901_UnlockAction", "%s opens at level %d");
        // Hero enhance unlocks at level 1 under the name "Enhance", which the slots box's tip
        // prints.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_HERO_ENHANCE)}, {1, "1"}, {2, "Enhance"}, {4, "0"}});
    }

    void SetUp() override
    {
        // Base setup comes first because every line after it touches the game's singletons.
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        writeLayouts({"ui_tou_gift.ExportJson"});
        base()->setPersonalBaseData(PersonalBaseInfo());
        player().m_nLevel = 10;
        player().m_sHeroBagPlaces = 40;
        UI_Lottery::s_ResType = eRes_Gold;
        // Saved here and restored in TearDown, so a test may lower the daily maximum.
        m_nSavedFreeDraws = config().m_nMaxFreeGoldLotteryOneDay;
    }

    void TearDown() override
    {
        config().m_nMaxFreeGoldLotteryOneDay = m_nSavedFreeDraws;
        // Cleared so that one test's drawn items are not seen by the next.
        base()->setLotteryResult({});
        ScreenFixture::TearDown();
    }

    static GameConfig& config() { return *GameConfig::GetInstancePtr(); }
    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }
    static PersonalBaseSimpleInfo& purse() { return base()->getPersonalBaseData()->m_SimpleInfo; }

    // The heroes the player owns, that many.
    static void ownHeroes(int count)
    {
        // Adds to the existing roster without clearing it, with guids (0, 1) to (0, count) and
        // hero 2002; a guid already present is overwritten. Tests that loop reset the base data
        // first.
        for (int i = 0; i < count; ++i) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(0, i + 1);
            hero.m_nHeroId = 2002;
            base()->getHeroesRef()[hero.m_Guid] = hero;
        }
    }

    static void drew(const std::vector<DROP_ITEM_DEFINE>& items)
    {
        // The list keeps the order of the vector.
        base()->setLotteryResult(std::list<DROP_ITEM_DEFINE>(items.begin(), items.end()));
    }

    static DROP_ITEM_DEFINE item(int kind, int id, int count = 1)
    {
        DROP_ITEM_DEFINE drawn;
        drawn.m_nKind = kind;
        drawn.m_nId = id;
        drawn.m_nCount = count;
        return drawn;
    }

    // The screen in a touch group, as the hub hosts it.
    template <typename Screen>
    Screen* show(Screen* screen)
    {
        // A null screen is returned as it is, and no touch group is made.
        if (screen != nullptr) {
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
        }
        return screen;
    }

    // The game events delivered so far with that number.
    std::vector<EventDefine> delivered(int index)
    {
        // One 0.02-second frame runs first so that events still queued reach the recorder; the
        // result keeps delivery order.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // Frames until the screen's "enter" timeline has ended and touches are let through again.
    bool runUntilEntered()
    {
        // At most 500 frames of 0.01 seconds, five seconds of game time in all. The result is true
        // once the latest touch block reads 1, and false if it never does.
        for (int i = 0; i < 500; ++i) {
            const std::vector<int> blocks = touchBlocks();
            if (!blocks.empty() && blocks.back() == 1) {
                return true;
            }
            step(0.01, 0.01);
        }
        return false;
    }

    static engine::ui::Widget* find(engine::ui::Widget* root, const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name);
    }

    static bool shows(engine::ui::Widget* image, const char* frame)
    {
        // False unless the renderer is a sprite, the named frame is in the cache and that frame is
        // the one displayed, so an unknown frame name gives false.
        auto* sprite = dynamic_cast<engine::CCSprite*>(image->getVirtualRenderer());
        engine::CCSpriteFrame* wanted =
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }

private:
    int m_nSavedFreeDraws = 0;
};

}  // namespace lotterytest

#endif
