/*
 * Shared fixture of the campaign result tests. Customise replaces the chapter, stage and enemy
 * tables with generated rows and adds heroes, hero parts, items, one dictionary string, and elite
 * and enhancement unlocks at level 1. SetUp loads the shared sprite sheet, sets the player to
 * level 10 with 20 hero bag places and both highest-stage markers at -1, and clears the personal
 * base data. TearDown puts back the static selections of the map, the category list and the sweep
 * screen, so one test's choice does not reach the next. map() writes the map layouts, selects the
 * stage type and shows the map; the other helpers read what the screens placed, queued or drew.
 */
#ifndef TESTS_CLASSES_UI_CAMPAIGNRESULTSUPPORT_H
#define TESTS_CLASSES_UI_CAMPAIGNRESULTSUPPORT_H

// The tables and the helpers of the tests of the chapter map, the victory screen, the prize
// boxes and the sweep results: fifteen chapters of normal and elite stages, an elite boss a
// chapter, the heroes, parts and items the drops name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_BattlePrize.h"
#include "Classes/UI/UI_BattleResult.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/data/CopySceneData.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/UnlockType.h"
#include "Public/Packets/CampaignRecords.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/CampaignResultManifests.h"
#include "tests/support/content/ContentKit.h"

namespace campaigntest {

using engine::ui::Widget;

// Chapters run from 100 to 114.
const int kFirstChapter = 100;
const int kChapters = 15;
// Chapter 102 has no elite stage; every other chapter has five.
const int kChapterWithoutElite = 102;

class CampaignResultTest : public screentest::ScreenFixture {
protected:
    // Every test of the suite starts from the content state written under "home".
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tablefixture::TableFile& chapters = tree.Table(TABLE_COPYSCENE).ClearRows();
        tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM).ClearRows();
        tablefixture::TableFile& enemies = tree.Table(TABLE_COPYSCENEENEMY).ClearRows();
        int enemy = 1;
        for (int chapter = kFirstChapter; chapter < kFirstChapter + kChapters; ++chapter) {
            const std::string id = std::to_string(chapter);
            chapters.Row({{0, id}, {1, "C" + id}, {2, "Name" + id}, {3, "3"}, {4, "6"}, {5, "5"}});
            // Stage ids are chapter × 100 + index, with indices 0 to 5 and 50 to 54; chapter 101
            // gives 10100 to 10105 and 10150 to 10154.
            for (int index : {0, 1, 2, 3, 4, 5, 50, 51, 52, 53, 54}) {
                if (index >= 50 && chapter == kChapterWithoutElite) {
                    continue;
                }
                const int stage = chapter * 100 + index;
                stages.Row({{0, std::to_string(stage)},
                            {1, id},
                            {2, "S" + std::to_string(stage)},
                            {10, "5"}});
                // Each chapter's first elite stage gets one enemy row naming hero 2005, with ids
                // counting from 1. Chapter 100's enemy 1 sits on 10050 and chapter 101's enemy 2
                // on 10150; chapter 102 has none, so chapter 103's is 3.
                if (index == 50) {
                    enemies.Row({{0, std::to_string(enemy++)},
                                 {1, std::to_string(stage)},
                                 {3, "2005"},
                                 {5, "2"}});
                }
            }
        }
        // Hero 2005, the one the elite enemies name, gets "5" in column 101 and the other two
        // heroes "2".
        for (int hero : {2001, 2005, 171004}) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero)},
                      {1, "H" + std::to_string(hero)},
                      {3, "h_1002.png"},
                      {11, "3"},
                      {101, hero == 2005 ? "5" : "2"}});
        }
        tree.Table(TABLE_HEROPART)
            .Row({{0, "3001"}, {1, "Part"}, {4, "2001"}})
            .Row({{0, "3002"}, {1, "Part"}, {4, "2005"}})
            .Row({{0, "3003"}, {1, "Part"}, {4, "2001"}});
        for (int item = 5001; item <= 5008; ++item) {
            tree.Table(TABLE_TREASURE)
                .Row({{0, std::to_string(item)}, {1, "Item"}, {3, "item/item_exp.png"}});
        }
        tree.Table(TABLE_DICT).Row({{0, "1900"}, {1, "IDS_20141115_1"}, {2, "Run %d"}});
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_ELITE_COPYSCENE)}, {1, "1"}, {2, "Elite"}, {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_HERO_ENHANCE)}, {1, "1"}, {2, "Enhance"}, {4, "0"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        PlayerInfo& info = player();
        info.m_nLevel = 10;
        info.m_sHeroBagPlaces = 20;
        // Both markers start at -1, and tests that need stages behind the player raise them.
        info.m_nMaxNormalStage = -1;
        info.m_nMaxEliteStage = -1;
        base()->setPersonalBaseData(PersonalBaseInfo());
    }

    void TearDown() override
    {
        // These selections are static, so they would otherwise carry into the next test's screens.
        UI_CopySceneMap::s_eCopySceneTypeSelected = UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_eCopySceneTypeSelected =
            UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
        UI_CopySceneCategoryList::s_bAutoOpen = false;
        UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId = -1;
        UI_SaoDang::saoDangData.clear();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static PersonalBaseData* base()
    {
        return Game::sharedGame()->GetDataCenter()->getPersonalBaseData();
    }
    static CopyScene_Result_By_Server& settled()
    {
        // The result is exposed as writable, so a test can set what the server settled before a
        // screen reads it.
        return const_cast<CopyScene_Result_By_Server&>(
            Game::sharedGame()->GetDataCenter()->getCopysceneData()->getBattleResultData());
    }

    // The screen in a touch group, as the hub hosts it.
    template <typename Screen>
    Screen* show(Screen* screen)
    {
        if (screen != nullptr) {
            // The touch group is added to the scene and then hosts the screen; a null screen is
            // passed back without either.
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(screen);
        }
        return screen;
    }

    void writeMapLayouts()
    {
        writeLayouts({"ui_guanka_map.ExportJson", "ui_guanka_map_ys.ExportJson",
                      "ui_guanka_map_jyys.ExportJson", "ui_guanka_yun_1.ExportJson",
                      "ui_guanka_yun_2.ExportJson", "ui_guanka_yun_3.ExportJson",
                      "ui_guanka_yun_4.ExportJson", "ui_tishijm_2.ExportJson"});
    }

    UI_CopySceneMap* map(UI_CopySceneCategoryList::CopySceneType kind)
    {
        writeMapLayouts();
        UI_CopySceneMap::s_eCopySceneTypeSelected = kind;
        UI_CopySceneMap* screen = show(UI_CopySceneMap::create());
        // After 0.3 s of entry, the events the map queued are dropped, so tests see only what
        // follows.
        step(0.3);
        events.events.clear();
        return screen;
    }

    std::vector<int> placed(UI_CopySceneMap* screen) const
    {
        std::vector<int> chapters;
        for (int chapter = kFirstChapter; chapter < kFirstChapter + kChapters; ++chapter) {
            // The list holds the chapters the map placed a node for, in id order.
            if (screen->getChapterNode(chapter) != nullptr) {
                chapters.push_back(chapter);
            }
        }
        return chapters;
    }

    std::vector<EventDefine> delivered(int index) const
    {
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // Frames of 0.01 s until the screen's "enter" timeline has ended, which starts what follows
    // it by hiding the hub's bars; false when it never does.
    bool RunUntilEntered(UI_MainCCSLayer* /*screen*/)
    {
        // The limit is 500 frames of 0.01 s, or 5 s. Events are not cleared between frames, so a
        // matching event queued earlier also counts.
        for (int i = 0; i < 500; ++i) {
            for (const EventDefine& event : events.events) {
                if (event.index == EVENT_SHOW_TOP_BAR && event.nParam1 == -1) {
                    return true;
                }
            }
            step(0.01, 0.01);
        }
        return false;
    }

    static bool shows(Widget* button, const char* frame)
    {
        auto* sprite = dynamic_cast<engine::CCSprite*>(button->getVirtualRenderer());
        engine::CCSpriteFrame* wanted =
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        // The result is false when the renderer is not a sprite or the frame name is not in the
        // cache.
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }
};

}  // namespace campaigntest

#endif
