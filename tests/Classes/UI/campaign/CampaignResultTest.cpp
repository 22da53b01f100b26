/*
 * Tests the campaign screens: the chapter map, the victory screen, the prize boxes and the sweep
 * result rows. CampaignResultTest rebuilds the content tables with fifteen chapters, their stages,
 * one boss per elite chapter, heroes and items. SetUp resets the player's progress, and TearDown
 * puts back the static selection state that the screen classes keep between instances. Each test
 * writes the layouts its screen needs, creates the screen, hosts it through show, advances the
 * clock with step, and then inspects widgets and the events recorded in events.events.
 * BattleResultTest adds level rows and a filled settlement, and MapWithoutBossesTest removes every
 * enemy row.
 */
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
#include "tests/support/LogCapture.h"
#include "tests/support/content/CampaignResultManifests.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Chapters are numbered kFirstChapter to kFirstChapter + kChapters - 1, that is 100 to 114, and
// every loop over chapters uses this half-open range.
const int kFirstChapter = 100;
const int kChapters = 15;
// Chapter 102 has no elite stage; every other chapter has five.
const int kChapterWithoutElite = 102;

// The shared fixture: campaign tables in Customise, player state in SetUp, reset of the screens'
// statics in TearDown, and helpers for hosting screens and reading what they delivered.
class CampaignResultTest : public screentest::ScreenFixture {
protected:
    // The suite's content starts from the "home" state; a false return reports that writing it
    // failed.
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    // Starts from the stock content tables, then empties the chapter, stage and enemy tables so
    // that only the rows built below exist.
    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        tablefixture::TableFile& chapters = tree.Table(TABLE_COPYSCENE).ClearRows();
        tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM).ClearRows();
        tablefixture::TableFile& enemies = tree.Table(TABLE_COPYSCENEENEMY).ClearRows();
        // Enemy ids run from 1 upward across all chapters, so each boss row gets its own id.
        int enemy = 1;
        // One row per chapter, 100 to 114, with the id also used to build its code and name
        // strings.
        for (int chapter = kFirstChapter; chapter < kFirstChapter + kChapters; ++chapter) {
            const std::string id = std::to_string(chapter);
            chapters.Row({{0, id}, {1, "C" + id}, {2, "Name" + id}, {3, "3"}, {4, "6"}, {5, "5"}});
            // Indices 0 to 5 are the normal stages and 50 to 54 the elite ones; the stage id is
            // chapter * 100 + index, so chapter 103's index 5 is 10305 and chapter 101's index 52
            // is 10152.
            for (int index : {0, 1, 2, 3, 4, 5, 50, 51, 52, 53, 54}) {
                // Chapter 102 gets only normal stages, which the "without elite" cases depend on.
                if (index >= 50 && chapter == kChapterWithoutElite) {
                    continue;
                }
                const int stage = chapter * 100 + index;
                stages.Row({{0, std::to_string(stage)},
                            {1, id},
                            {2, "S" + std::to_string(stage)},
                            {10, "5"}});
                // Only the first elite stage of a chapter (index 50) gets an enemy row, naming
                // hero 2005. Chapter 102 skips index 50, so it has no boss; MapWithoutBossesTest
                // removes these rows again.
                if (index == 50) {
                    enemies.Row({{0, std::to_string(enemy++)},
                                 {1, std::to_string(stage)},
                                 {3, "2005"},
                                 {5, "2"}});
                }
            }
        }
        // Hero 2005 gets "5" in column 101 and the other two get "2"; the prize-picture cases tell
        // heroes apart by this value.
        for (int hero : {2001, 2005, 171004}) {
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(hero)},
                      {1, "H" + std::to_string(hero)},
                      {3, "h_1002.png"},
                      {11, "3"},
                      {101, hero == 2005 ? "5" : "2"}});
        }
        // Parts 3001 and 3003 belong to hero 2001 and part 3002 to hero 2005, so part 3002
        // pictures as a part of the "5" hero.
        tree.Table(TABLE_HEROPART)
            .Row({{0, "3001"}, {1, "Part"}, {4, "2001"}})
            .Row({{0, "3002"}, {1, "Part"}, {4, "2005"}})
            .Row({{0, "3003"}, {1, "Part"}, {4, "2001"}});
        // Treasures 5001 to 5008 cover every item the tests hand out, including the seven cards
        // 5001 to 5007 of the row-layout test.
        for (int item = 5001; item <= 5008; ++item) {
            tree.Table(TABLE_TREASURE)
                .Row({{0, std::to_string(item)}, {1, "Item"}, {3, "item/item_exp.png"}});
        }
        tree.Table(TABLE_DICT).Row({{0, "1900"}, {1, "IDS_20141115_1"}, {2, "Run %d"}});
        // Rows for the elite copy scene unlock and the hero enhance unlock, both with the same
        // values.
        tree.Table(TABLE_UNLOCKLEVEL)
            .Row({{0, std::to_string(UNLOCK_ELITE_COPYSCENE)}, {1, "1"}, {2, "Elite"}, {4, "0"}})
            .Row({{0, std::to_string(UNLOCK_HERO_ENHANCE)}, {1, "1"}, {2, "Enhance"}, {4, "0"}});
    }

    // The shared sprite sheet is loaded so that shows() can find frames by name. Both progress
    // values start at -1 and tests set their own, and the personal base data is replaced so that
    // no heroes carry over.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        PlayerInfo& info = player();
        info.m_nLevel = 10;
        info.m_sHeroBagPlaces = 20;
        info.m_nMaxNormalStage = -1;
        info.m_nMaxEliteStage = -1;
        base()->setPersonalBaseData(PersonalBaseInfo());
    }

    // These statics outlive any screen. Without this reset, a test that opened the elite map or
    // auto-opened a chapter would leave the next test starting on that state.
    void TearDown() override
    {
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
    // The data center hands out the battle result as const, and the const_cast lets tests write
    // the settlement that the screens then read.
    static CopyScene_Result_By_Server& settled()
    {
        return const_cast<CopyScene_Result_By_Server&>(
            Game::sharedGame()->GetDataCenter()->getCopysceneData()->getBattleResultData());
    }

    // The screen in a touch group, as the hub hosts it.
    template <typename Screen>
    Screen* show(Screen* screen)
    {
        if (screen != nullptr) {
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

    // The type is set before create because the map reads the static when built. The 0.3 s step
    // lets it settle, and clearing the events leaves only what later actions deliver.
    UI_CopySceneMap* map(UI_CopySceneCategoryList::CopySceneType kind)
    {
        writeMapLayouts();
        UI_CopySceneMap::s_eCopySceneTypeSelected = kind;
        UI_CopySceneMap* screen = show(UI_CopySceneMap::create());
        step(0.3);
        events.events.clear();
        return screen;
    }

    // Lists, in ascending order, the chapters for which the map built a node.
    std::vector<int> placed(UI_CopySceneMap* screen) const
    {
        std::vector<int> chapters;
        for (int chapter = kFirstChapter; chapter < kFirstChapter + kChapters; ++chapter) {
            if (screen->getChapterNode(chapter) != nullptr) {
                chapters.push_back(chapter);
            }
        }
        return chapters;
    }

    // Keeps the recorded events with the given index, in delivery order.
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
        // The check runs before each step, so an event already delivered counts at once. 500
        // frames of 0.01 s give the timeline at most 5 s.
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

    // False when the button's renderer is not a sprite or the frame is not in the cache, so a
    // missing frame fails the check instead of crashing it.
    static bool shows(Widget* button, const char* frame)
    {
        auto* sprite = dynamic_cast<engine::CCSprite*>(button->getVirtualRenderer());
        engine::CCSpriteFrame* wanted =
            engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }
};

// ---- The chapter map

TEST_F(CampaignResultTest, TheMapPlacesTheChaptersUpToTheNewestOfItsKind)
{
    struct Case {
        const char* name;
        UI_CopySceneCategoryList::CopySceneType kind;
        int newest;
    };
    // The newest chapter is taken from the next stage after the saved progress of the selected
    // kind only.
    const std::vector<Case> cases = {
        {"normal: the further progress", UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL, 103},
        {"elite: the nearer progress", UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE, 101},
    };
    // Next open: normal 10305, elite 10152.
    player().m_nMaxNormalStage = 10304;
    // Elite progress 10151 points to 10152 in chapter 101, while normal progress points to 10305
    // in chapter 103, so each kind places a different number of chapters.
    player().m_nMaxEliteStage = 10151;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_CopySceneMap* screen = map(c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getNewestChapter(), c.newest);
        std::vector<int> expected;
        for (int chapter = kFirstChapter; chapter <= c.newest; ++chapter) {
            expected.push_back(chapter);
        }
        EXPECT_EQ(placed(screen), expected);
        // Only the newest chapter plays its "nomo" timeline; on the normal map it also shows the
        // p_2 frame, and the older chapters show p_1.
        for (int chapter : expected) {
            Widget* node = screen->getChapterNode(chapter);
            engine::extension::ActionObject* nomo = FindTimeline(node, "nomo");
            ASSERT_NE(nomo, nullptr);
            EXPECT_EQ(nomo->isPlaying(), chapter == c.newest) << chapter;
            if (c.kind == UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL) {
                EXPECT_TRUE(
                    shows(engine::ui::UIHelper::seekWidgetByName(node, "Button_1"),
                          chapter == c.newest ? "ui_all/ui_map_p_2.png" : "ui_all/ui_map_p_1.png"))
                    << chapter;
            }
        }
        // Removed before the next case so the second map is not stacked on the first.
        screen->getParent()->getParent()->removeFromParent();
    }
}

TEST_F(CampaignResultTest, TheMapScrollsToTheLastChapterPlaced)
{
    struct Case {
        const char* name;
        int cleared;  // the last normal stage cleared
        int lastPlace;
        float layerY;
        float containerY;
    };
    // 11404 leads to 11405 in chapter 114, so all fifteen chapters are placed; 10204 leads to
    // 10205 in chapter 102, so chapters 100 to 102 are placed. The container offsets are what the
    // map computes for these layer heights.
    const std::vector<Case> cases = {
        {"fifteen chapters", 11404, 15, 500, -1160},
        {"three chapters", 10204, 3, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before create because the map reads the progress when it builds its chapters.
        player().m_nMaxNormalStage = c.cleared;
        writeMapLayouts();
        UI_CopySceneMap* screen = UI_CopySceneMap::create();
        ASSERT_NE(screen, nullptr);
        // The last chapter's layer where the case puts it.
        Widget* layer = engine::ui::UIHelper::seekWidgetByName(
            screen->getRootWidget(), ("layer_g" + std::to_string(c.lastPlace)).c_str());
        ASSERT_NE(layer, nullptr);
        // Moved before show, so the scroll offset the map applies is computed from this height.
        layer->setPosition(engine::CCPoint(layer->getPosition().x, c.layerY));
        show(screen);
        step(0.3);
        EXPECT_EQ(static_cast<int>(placed(screen).size()), c.lastPlace);
        EXPECT_FLOAT_EQ(screen->getScrollView()->getInnerContainer()->getPosition().y,
                        c.containerY);
        screen->getParent()->getParent()->removeFromParent();
    }
}

TEST_F(CampaignResultTest, AChapterOpensTheListOnItsStage)
{
    struct Case {
        const char* name;
        int chapter;
        int stage;
    };
    // The newest chapter keeps the next open stage, 10305. An older chapter opens on its first
    // elite stage, 101 * 100 + 50, and chapter 102 has no elite stages, so it falls back to 10200.
    const std::vector<Case> cases = {
        {"the newest keeps the newest open stage", 103, 10305},
        {"an older one its first elite stage", 101, 10150},
        {"an older one without elite stages its first", kChapterWithoutElite, 10200},
    };
    player().m_nMaxNormalStage = 10304;
    player().m_nMaxEliteStage = 10151;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_CopySceneMap* screen = map(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
        ASSERT_NE(screen, nullptr);
        Widget* button =
            engine::ui::UIHelper::seekWidgetByName(screen->getChapterNode(c.chapter), "Button_1");
        // Only the touch's end opens the chapter; it records the stage, turns on auto-open and
        // pushes the category list.
        screen->buttonTouched(button, engine::ui::TOUCH_EVENT_ENDED);
        step(0.05);
        EXPECT_EQ(UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId, c.stage);
        EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen);
        const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].nParam1, PANEL_COPY_SCENE_CATEGORY_LIST);
        screen->getParent()->getParent()->removeFromParent();
        // Cleared after removal so that any events from taking this screen down do not count
        // toward the next case.
        events.events.clear();
    }
}

TEST_F(CampaignResultTest, AFullHeroBagOpensTheBoxInsteadOfTheChapter)
{
    // One bag place holding one hero makes the bag full before any chapter is touched.
    player().m_sHeroBagPlaces = 1;
    HeroDynamicData hero;
    hero.m_Guid = HeroGuid(1, 1);
    hero.m_nHeroId = 2001;
    base()->getHeroesRef()[hero.m_Guid] = hero;
    UI_CopySceneMap* screen = map(UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL);
    ASSERT_NE(screen, nullptr);
    screen->buttonTouched(
        engine::ui::UIHelper::seekWidgetByName(screen->getChapterNode(kFirstChapter), "Button_1"),
        engine::ui::TOUCH_EVENT_ENDED);
    step(0.05);
    // The chapter list is not pushed; instead a message box is added among the root widget's
    // children.
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
    bool box = false;
    engine::CCArray* children = screen->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        box = box || dynamic_cast<UIMsgBox*>(children->objectAtIndex(i)) != nullptr;
    }
    EXPECT_TRUE(box);
}

// ---- The victory screen

class BattleResultTest : public CampaignResultTest {
protected:
    // Writes the victory layouts, including the box, hero and part item layouts, before creating
    // the screen, and hosts it like the hub does.
    UI_BattleResult* result()
    {
        writeLayouts({"ui_zdjl_2.ExportJson", "ui_tou_gift.ExportJson", "ui_item.ExportJson",
                      "ui_tou.ExportJson", "ui_suipian_3.ExportJson"});
        return show(UI_BattleResult::create());
    }

    // The experience row of level 6 needs 100, level 7 too.
    void Customise(tablefixture::TableTree& tree) override
    {
        CampaignResultTest::Customise(tree);
        tree.Table(TABLE_PLAYERLEVELCONFIG)
            .ClearRows()
            .Row({{0, "6"}, {1, "100"}})
            .Row({{0, "7"}, {1, "100"}});
    }

    // Clears the settlement, then fills every part the victory screen shows; the prize slots are
    // marked by their roles.
    void fillResult()
    {
        CopyScene_Result_By_Server& run = settled();
        run.clear();
        run.m_nResult = 1;
        run.m_nStars = 2;
        run.m_nGold = 300;
        run.m_nExp = 80;
        // The treasures are listed out of order; the drop list expects 5001 before 5003.
        run.m_mapTreasures = {{5003, 2}, {5001, 1}};
        run.m_aPrizes[2] = {eRes_Treasure, 5002};  // lucky
        run.m_aPrizes[0] = {eRes_Treasure, 5004};  // bonus
        run.m_aPrizes[3] = {eRes_Hero, 2005};      // second prize: no box
        run.m_aPrizes[1] = {eRes_Gold, 1000};      // first prize: no box
        HeroDynamicData hero;
        hero.m_nHeroId = 2001;
        hero.m_nLevel = 3;
        run.m_vecHeroes = {hero};
        run.m_mapHeroParts = {{3002, 4}};
        // The old level and experience come from the screen's statics and the new ones from the
        // player, so the bar goes from level 6 to level 7's 30 of 100.
        UI_BattleResult::s_nOldLevel = 6;
        UI_BattleResult::s_nOldExp = 90;
        player().m_nLevel = 7;
        player().m_nExp = 30;
    }
};

TEST_F(BattleResultTest, TheCountUpRunsOnItsClockAndTheBarPassesThroughFull)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // From the end of "enter": the first star at 0.1 s, the second at 0.3 s.
    ASSERT_TRUE(RunUntilEntered(screen));
    struct Moment {
        double at;
        int starsLit;
        bool gold;
        bool exp;
    };
    // Times are counted from the end of "enter": the stars light at 0.1 and 0.3 s, the gold word
    // shows by 1.15 s and the experience word by 1.45 s.
    const std::vector<Moment> moments = {
        {0.05, 0, false, false}, {0.15, 1, false, false}, {0.35, 2, false, false},
        {1.15, 2, true, false},  {1.45, 2, true, true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Advances only by the gap to this moment, so the times stay measured from the end of
        // "enter".
        step(m.at - now, 0.01);
        now = m.at;
        int lit = 0;
        for (int i = 0; i < 3; ++i) {
            // A star counts as lit once it carries the armature with the star tag.
            lit += screen->getStar(i)->getNodeByTag(UI_BattleResult::kStarArmatureTag) != nullptr;
        }
        EXPECT_EQ(lit, m.starsLit);
        EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_gold")
                      ->isVisible(),
                  m.gold);
        EXPECT_EQ(engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_exp")
                      ->isVisible(),
                  m.exp);
    }
    // The bar fills, empties and rises to the new level's share.
    std::vector<int> shown;
    // 40 frames record each change of the shown percent, so the list keeps the order the bar
    // passed through.
    for (int i = 0; i < 40; ++i) {
        step(0.01, 0.01);
        const int percent = screen->getExpBar()->getShownPercent();
        if (shown.empty() || shown.back() != percent) {
            shown.push_back(percent);
        }
    }
    const auto full = std::find(shown.begin(), shown.end(), 100);
    ASSERT_NE(full, shown.end());
    // The values after the first 100 must drop below 30, showing that the bar restarted from empty
    // for the new level.
    EXPECT_LT(*std::min_element(full, shown.end()), 30) << "the bar starts again from empty";
    EXPECT_EQ(shown.back(), 30);
}

TEST_F(BattleResultTest, TheBoxesFollowTheDropOrderInRowsOfFive)
{
    fillResult();
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    // Twelve seconds is enough for every box to open.
    step(12.0, 0.1);
    // The order is the treasures, the lucky prize (its last field set to 1), the bonus prize, the
    // hero and then the parts. Prize slots 1 and 3 make no box, so there are six.
    const std::vector<DropItemData> expected = {
        {eRes_Treasure, 5001, 1, 0}, {eRes_Treasure, 5003, 2, 0}, {eRes_Treasure, 5002, 1, 1},
        {eRes_Treasure, 5004, 1, 0}, {eRes_Hero, 2001, 3, 0},     {eRes_HeroPart, 3002, 4, 0},
    };
    EXPECT_EQ(screen->getDropList(), expected);
    engine::ui::ScrollView* view = screen->getScrollView();
    // At least 236 high, so the second row of boxes fits inside the container.
    EXPECT_GE(view->getInnerContainerSize().height, 236);
    Widget* first = dynamic_cast<Widget*>(view->getChildByTag(0));
    Widget* sixth = dynamic_cast<Widget*>(view->getChildByTag(5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(sixth, nullptr);
    // Box 6 starts a new row under box 1, one kBoxSpacing lower, so rows hold five boxes.
    EXPECT_FLOAT_EQ(sixth->getPosition().x, first->getPosition().x);
    EXPECT_FLOAT_EQ(first->getPosition().y - sixth->getPosition().y, UI_BattleResult::kBoxSpacing);
    // The third box is the lucky prize and carries the "lucky" child.
    EXPECT_NE(dynamic_cast<Widget*>(view->getChildByTag(2))->getChildByName("lucky"), nullptr);
}

TEST_F(BattleResultTest, AFirstTimeHeroListedTwiceRevealsOnceAndTheGoPhaseLeavesForTheList)
{
    fillResult();
    HeroDynamicData hero;
    hero.m_nHeroId = 2001;
    // A second entry for hero 2001 without a level, alongside the one fillResult adds.
    settled().m_vecHeroes.push_back(hero);
    // Marks 2001 as new to the player, which makes the screen ask for a reveal.
    game->firstTimeHeroes().insert(2001);
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(12.0, 0.1);
    std::vector<EventDefine> reveals;
    for (const EventDefine& event : delivered(EVENT_SHOW_POPUP_PANEL)) {
        if (event.nParam1 == PANEL_HERO_REVEAL) {
            reveals.push_back(event);
        }
    }
    // Both entries share one hero id, so only one reveal is requested, and the first-time set is
    // emptied.
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(UI_HeroReveal::s_nHeroTblIndex, 2001);
    EXPECT_TRUE(game->firstTimeHeroes().empty());
    // The screen holds before the go phase until the reveal reports that it has closed.
    EXPECT_FALSE(screen->inGoPhase()) << "the sequence waits for the reveal";
    game->TransformEvent(EVENT_HERO_REVEAL_CLOSED, 0, 0, 0);
    step(12.0, 0.1);
    ASSERT_TRUE(screen->inGoPhase());
    events.events.clear();
    // In the go phase, the touch's beginning alone leaves the screen. It pops the top panel (-1)
    // and pushes the chapter list.
    screen->buttonTouched(screen->getRootWidget(), engine::ui::TOUCH_EVENT_BEGAN);
    step(0.05);
    const std::vector<EventDefine> popped = delivered(EVENT_POP_PANEL);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0].nParam1, -1);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_COPY_SCENE_CATEGORY_LIST);
}

TEST_F(BattleResultTest, StarsOutsideOneToThreeLightTheStarWidgetsThereAre)
{
    struct Case {
        const char* name;
        int stars;
        int lit;
    };
    // Zero stars still lights one star and five light all three, so the count is held to one
    // through three, the star widgets there are.
    for (const Case& c : std::vector<Case>{{"none", 0, 1}, {"three", 3, 3}, {"five", 5, 3}}) {
        SCOPED_TRACE(c.name);
        // Refilled each case, then the stars are overridden; the cleared events stop the wait from
        // seeing the last screen's "enter".
        fillResult();
        settled().m_nStars = c.stars;
        events.events.clear();
        UI_BattleResult* screen = result();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(RunUntilEntered(screen));
        step(1.0, 0.05);
        int lit = 0;
        for (int i = 0; i < 3; ++i) {
            lit += screen->getStar(i)->getNodeByTag(UI_BattleResult::kStarArmatureTag) != nullptr;
        }
        EXPECT_EQ(lit, c.lit);
        screen->getParent()->getParent()->removeFromParent();
    }
}

TEST_F(BattleResultTest, ALevelWithoutANextOneShowsAFullBarAndNoFraction)
{
    fillResult();
    // Level 8 has no row in the level table, so there is no next level to fill toward.
    player().m_nLevel = 8;  // no row: nothing to reach
    UI_BattleResult* screen = result();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    step(0.05);
    EXPECT_EQ(screen->getExpBar()->getPercent(), 100);
    auto* fraction = dynamic_cast<engine::ui::LabelAtlas*>(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "Label_exp"));
    ASSERT_NE(fraction, nullptr);
    // With nothing to reach, the fraction label stays empty and the bar stays at 100, even after
    // two more seconds.
    EXPECT_EQ(std::string(fraction->getStringValue()), "");
    step(2.0, 0.05);
    EXPECT_EQ(screen->getExpBar()->getPercent(), 100);
}

// A layout without the timelines the sequence waits on still reaches the go phase: the boxes
// come at once and each opens after half a second.
TEST_F(BattleResultTest, WithoutItsTimelinesTheSequenceStillReachesTheGoPhase)
{
    // The first screen only writes the stock layouts and is removed at once; the two layouts that
    // matter are then rewritten.
    result()->getParent()->getParent()->removeFromParent();
    contentkit::ContentFolder content(folder.Path());
    for (const char* file : {"ui_zdjl_2.ExportJson", "ui_tou_gift.ExportJson"}) {
        contentkit::LayoutManifest bare = *contentkit::FindManifest(file);
        // Drops the "enter2" and "light" timelines from the victory and gift layouts and keeps the
        // rest of each manifest.
        bare.timelines.erase(std::remove_if(bare.timelines.begin(), bare.timelines.end(),
                                            [](const char* name) {
                                                return std::string(name) == "enter2" ||
                                                       std::string(name) == "light";
                                            }),
                             bare.timelines.end());
        ASSERT_TRUE(contentkit::LayoutFor(bare).WriteTo(content));
    }
    // Purged so that create reads the rewritten layouts and not cached copies.
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    fillResult();
    auto* screen = show(UI_BattleResult::create());
    ASSERT_NE(screen, nullptr);
    // Confirms the rewritten layout really lacks "enter2" before timing anything.
    ASSERT_EQ(FindTimeline(screen->getRootWidget(), "enter2"), nullptr);
    ASSERT_TRUE(RunUntilEntered(screen));
    // Count-up to 1.1 s, then six boxes opening 0.5 s apart with 0.1 s between them.
    step(1.1 + 6 * 0.6 + 0.5, 0.05);
    EXPECT_TRUE(screen->inGoPhase());
    // All six boxes from fillResult still get built without the timelines.
    EXPECT_EQ(screen->getScrollView()->getChildrenCount(), 6u);
}

// ---- The prize boxes

TEST_F(CampaignResultTest, TheSecondPrizeAloneOpensAtOnceAndPicturesFollowTheRarity)
{
    // Only prize slot 3, the second prize, is set; slot 1, the first prize, is left empty.
    writeLayouts({"ui_zdjl_1.ExportJson", "ui_zdjl_box.ExportJson", "ui_zdjl_luckgift.ExportJson"});
    settled().clear();
    settled().m_aPrizes[3] = {eRes_Gold, 500};
    UI_BattlePrize* screen = show(UI_BattlePrize::create());
    ASSERT_NE(screen, nullptr);
    step(0.05);
    // The "no first prize" word shows and the second one stays hidden.
    EXPECT_TRUE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_no_1")->isVisible());
    EXPECT_FALSE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_no_2")->isVisible());
    step(3.0, 0.05);
    Widget* box2 = engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "box_2");
    // After three seconds the second box holds its one item and the go layer is visible, with
    // nothing else to open.
    EXPECT_EQ(box2->getChildren()->count(), 1u) << "the second box is in its place";
    EXPECT_TRUE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "layer_go")->isVisible());

    struct Case {
        const char* name;
        int kind;
        int id;
        std::string picture;
    };
    // A gift hero has its own picture. Heroes and parts then picture by the owner's column-101
    // value ("2" for 2001, "5" for 2005, which owns part 3002), and energy has no picture.
    const std::vector<Case> cases = {
        {"gift hero", eRes_Hero, 171004, "item/item_egg_gift.png"},
        {"nature 2", eRes_Hero, 2001, "item/item_egg_s.png"},
        {"part of a nature-5 hero", eRes_HeroPart, 3002, "item/item_egg_g.png"},
        {"gold", eRes_Gold, 500, "item/item_gold_01.png"},
        {"energy", eRes_Energy, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UI_BattlePrize::getDropItemResImage(c.kind, c.id), c.picture);
    }
}

// A content without a boss on any elite stage: the elite map says so in the log and places
// nothing past the first chapter it tries.
class MapWithoutBossesTest : public CampaignResultTest {
protected:
    // Keeps all campaign tables except the enemy rows, so no elite stage has a boss.
    void Customise(tablefixture::TableTree& tree) override
    {
        CampaignResultTest::Customise(tree);
        tree.Table(TABLE_COPYSCENEENEMY).ClearRows();
    }
};

TEST_F(MapWithoutBossesTest, TheEliteMapWithoutBossPicturesStopsPlacingAndSaysSoInTheLog)
{
    player().m_nMaxNormalStage = 10304;
    player().m_nMaxEliteStage = 10151;
    LogCapture log;
    UI_CopySceneMap* screen = map(UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getBossPictures().empty());
    // The map logs that its list of stages is empty and collects no boss pictures.
    EXPECT_TRUE(log.Contains("m_pCopySceneItem.size() == 0"));
    // Placing stops after chapter 100, without a message to the player.
    EXPECT_EQ(placed(screen), std::vector<int>{kFirstChapter});
    EXPECT_TRUE(delivered(EVENT_SHOW_MSGBOX).empty()) << "nothing is shown to the player";
}

// ---- The sweep results

TEST_F(CampaignResultTest, ARunsCardsShowTheLuckyDropOnceAndAreTheSameWhenBuiltAgain)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson", "ui_suipian_3.ExportJson"});
    CopyScene_Result_By_Server run;
    run.clear();
    run.m_nGold = 100;
    // The run has parts, a treasure, a lucky part prize in slot 2 and a bonus gold prize in slot
    // 0.
    run.m_mapHeroParts = {{3001, 2}};
    run.m_mapTreasures = {{5001, 1}};
    run.m_aPrizes[2] = {eRes_HeroPart, 3003};
    run.m_aPrizes[0] = {eRes_Gold, 300};
    UI_SaoDang::saoDangData = {run};
    // Built twice from the same run, so any change initData made to its input would show up as a
    // different second build.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        UI_SaoDangItem* row = UI_SaoDangItem::create();
        ASSERT_NE(row, nullptr);
        row->setTag(1);
        row->initData(UI_SaoDang::saoDangData[0]);
        // Parts come first, with the lucky part 3003 (flag 1) after the earned ones, then the
        // treasures. The bonus gold joins the total instead: 100 + 300 = 400.
        const std::vector<DropItemData> expected = {
            {eRes_HeroPart, 3001, 2, 0}, {eRes_HeroPart, 3003, 1, 1}, {eRes_Treasure, 5001, 1, 0}};
        EXPECT_EQ(row->getCards(), expected);
        EXPECT_EQ(row->getGoldTotal(), 400);
    }
    // The stored run still holds one part entry and 100 gold, so the cards and the total are built
    // on the side.
    EXPECT_EQ(UI_SaoDang::saoDangData[0].m_mapHeroParts.size(), 1u) << "the runs stay as sent";
    EXPECT_EQ(UI_SaoDang::saoDangData[0].m_nGold, 100);
}

TEST_F(CampaignResultTest, ARowLaysItsCardsOutOnceInLinesOfFiveAndSaysSoOnce)
{
    writeLayouts({"ui_sdjg_ys.ExportJson", "ui_item.ExportJson"});
    struct Case {
        const char* name;
        int items;
    };
    // Zero, one and seven cards; seven crosses the line of five, and zero still has to report
    // once.
    for (const Case& c : std::vector<Case>{{"one card", 1}, {"seven cards", 7}, {"none", 0}}) {
        SCOPED_TRACE(c.name);
        CopyScene_Result_By_Server run;
        run.clear();
        for (int i = 0; i < c.items; ++i) {
            // Treasures 5001 upward, each once, all present in the treasure table.
            run.m_mapTreasures[5001 + i] = 1;
        }
        UI_SaoDangItem* row = show(UI_SaoDangItem::create());
        ASSERT_NE(row, nullptr);
        row->setTag(1);
        row->initData(run);
        events.events.clear();
        // The layout runs from startAction, after the events are cleared, so only its own report
        // is counted.
        row->startAction();
        step(1.0, 0.01);
        // Exactly one report per row, however many cards it holds.
        EXPECT_EQ(delivered(EVENT_SWEEP_ITEM_SHOWN).size(), 1u);
        if (c.items == 7) {
            Widget* first = row->getCard(0);
            Widget* sixth = row->getCard(5);
            Widget* seventh = row->getCard(6);
            ASSERT_NE(first, nullptr);
            ASSERT_NE(sixth, nullptr);
            ASSERT_NE(seventh, nullptr);
            // Card 6 starts a new line under card 1, one kCardSpacing lower, and card 7 stays on
            // that line.
            EXPECT_FLOAT_EQ(sixth->getPosition().x, first->getPosition().x);
            EXPECT_FLOAT_EQ(first->getPosition().y - sixth->getPosition().y,
                            UI_SaoDangItem::kCardSpacing);
            EXPECT_FLOAT_EQ(seventh->getPosition().y, sixth->getPosition().y);
        }
        // Removing the touch group takes the row down before the next case builds another.
        row->getParent()->getParent()->removeFromParent();
    }
}

}  // namespace
