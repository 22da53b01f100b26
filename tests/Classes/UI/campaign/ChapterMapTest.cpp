// The chapter map and the prize boxes.
#include "tests/Classes/UI/CampaignResultSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace campaigntest;
using engine::ui::Widget;

// ---- The chapter map

TEST_F(CampaignResultTest, TheMapPlacesTheChaptersUpToTheNewestOfItsKind)
{
    struct Case {
        const char* name;
        UI_CopySceneCategoryList::CopySceneType kind;
        int newest;
    };
    const std::vector<Case> cases = {
        {"normal: the further progress", UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL, 103},
        {"elite: the nearer progress", UI_CopySceneCategoryList::COPYSCENE_TYPE_ELITE, 101},
    };
    // Next open: normal 10305, elite 10152.
    player().m_nMaxNormalStage = 10304;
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
    const std::vector<Case> cases = {
        {"fifteen chapters", 11404, 15, 500, -1160},
        {"three chapters", 10204, 3, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().m_nMaxNormalStage = c.cleared;
        writeMapLayouts();
        UI_CopySceneMap* screen = UI_CopySceneMap::create();
        ASSERT_NE(screen, nullptr);
        // The last chapter's layer where the case puts it.
        Widget* layer = engine::ui::UIHelper::seekWidgetByName(
            screen->getRootWidget(), ("layer_g" + std::to_string(c.lastPlace)).c_str());
        ASSERT_NE(layer, nullptr);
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
        screen->buttonTouched(button, engine::ui::TOUCH_EVENT_ENDED);
        step(0.05);
        EXPECT_EQ(UI_CopySceneCategoryList::s_nLatestEnteredCopysceneId, c.stage);
        EXPECT_TRUE(UI_CopySceneCategoryList::s_bAutoOpen);
        const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].nParam1, PANEL_COPY_SCENE_CATEGORY_LIST);
        screen->getParent()->getParent()->removeFromParent();
        events.events.clear();
    }
}

TEST_F(CampaignResultTest, AFullHeroBagOpensTheBoxInsteadOfTheChapter)
{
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
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
    bool box = false;
    engine::CCArray* children = screen->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
        box = box || dynamic_cast<UIMsgBox*>(children->objectAtIndex(i)) != nullptr;
    }
    EXPECT_TRUE(box);
}

// ---- The prize boxes

TEST_F(CampaignResultTest, TheSecondPrizeAloneOpensAtOnceAndPicturesFollowTheRarity)
{
    writeLayouts({"ui_zdjl_1.ExportJson", "ui_zdjl_box.ExportJson", "ui_zdjl_luckgift.ExportJson"});
    settled().clear();
    settled().m_aPrizes[3] = {eRes_Gold, 500};
    UI_BattlePrize* screen = show(UI_BattlePrize::create());
    ASSERT_NE(screen, nullptr);
    step(0.05);
    EXPECT_TRUE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_no_1")->isVisible());
    EXPECT_FALSE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "word_no_2")->isVisible());
    step(3.0, 0.05);
    Widget* box2 = engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "box_2");
    EXPECT_EQ(box2->getChildren()->count(), 1u) << "the second box is in its place";
    EXPECT_TRUE(
        engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), "layer_go")->isVisible());

    struct Case {
        const char* name;
        int kind;
        int id;
        std::string picture;
    };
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

// The box the screen sets into each place stands in that place, what it holds in its middle.
TEST_F(CampaignResultTest, EachPrizeBoxStandsInItsPlaceWithItsPrizeInTheMiddle)
{
    writeLayouts({"ui_zdjl_1.ExportJson", "ui_zdjl_box.ExportJson", "ui_zdjl_luckgift.ExportJson"});
    settled().clear();
    settled().m_aPrizes[1] = {eRes_Gold, 500};
    settled().m_aPrizes[3] = {eRes_Gem, 20};
    UI_BattlePrize* screen = show(UI_BattlePrize::create());
    ASSERT_NE(screen, nullptr);
    step(3.0, 0.05);
    for (const char* name : {"box_1", "box_2"}) {
        SCOPED_TRACE(name);
        Widget* place = engine::ui::UIHelper::seekWidgetByName(screen->getRootWidget(), name);
        ASSERT_NE(place, nullptr);
        Widget* gift = engine::ui::UIHelper::seekWidgetByName(place, "gift");
        ASSERT_NE(gift, nullptr);
        const engine::CCRect placed = testing_support::DrawnBoxOnScreen(place);
        const engine::CCRect held = testing_support::DrawnBoxOnScreen(gift);
        EXPECT_NEAR(held.getMinX() + held.getMaxX(), placed.getMinX() + placed.getMaxX(), 2);
        EXPECT_NEAR(held.getMinY() + held.getMaxY(), placed.getMinY() + placed.getMaxY(), 2);
    }
}

// A content without a boss on any elite stage: the elite map says so in the log and places
// nothing past the first chapter it tries.
class MapWithoutBossesTest : public CampaignResultTest {
protected:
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
    EXPECT_TRUE(log.Contains("m_pCopySceneItem.size() == 0"));
    EXPECT_EQ(placed(screen), std::vector<int>{kFirstChapter});
    EXPECT_TRUE(delivered(EVENT_SHOW_MSGBOX).empty()) << "nothing is shown to the player";
}

}  // namespace
