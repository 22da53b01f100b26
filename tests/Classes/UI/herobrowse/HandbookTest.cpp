// The handbook: every hero of the hero table with a handbook number, the heroes had first in
// every order but the handbook number's, a grey card for a hero had whose value is 0 and a blank
// card, which says where to obtain the hero, for one never had.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroBlankCard.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroManual.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentKit.h"

namespace {

// Twelve heroes of the handbook, numbers 1 to 12 (ids 3501 up), and one without a number. The
// higher the number, the weaker the attack.
const int kFirstHero = 3501;
const int kHeroes = 12;
const int kUnnumbered = 3599;

class HandbookTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // Both states must be written. && stops after the first failure and reports false.
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        // The whole tree is replaced by the shared content tables before the handbook heroes are
        // added, so any earlier rows are gone.
        tree = contentkit::ContentTables();
        for (int i = 0; i < kHeroes; ++i) {
            // Column 98 takes the handbook number i + 1. Column 25 falls by 10 per hero, from 1000
            // for number 1 to 890 for number 12, which is the falling attack described above.
            tree.Table(TABLE_HERO)
                .Row({{0, std::to_string(kFirstHero + i)},
                      {1, "Hero"},
                      {5, "head/tx_2001.png"},
                      {11, "2"},
                      {12, "3"},
                      {13, std::to_string(1 + i % 5)},
                      {18, "60"},
                      {23, "1000"},
                      {25, std::to_string(1000 - 10 * i)},
                      {98, std::to_string(i + 1)},
                      {100, "-1"},
                      {101, "2"}});
        }
        // A 0 in column 98 keeps this hero out of the list, as the first test checks.
        tree.Table(TABLE_HERO).Row({{0, std::to_string(kUnnumbered)}, {1, "Hero"}, {98, "0"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The layouts, the shared sprite sheet and the armature file are loaded before any test
        // creates a screen.
        writeLayouts({"ui_jueseliebiao.ExportJson", "ui_tujian_head.ExportJson"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // The sort property is static and outlives screens. Setting it here and again in TearDown
        // starts every test in handbook order.
        UI_HeroManual::s_dChangePropertyFlag = PROPERTY_HANDBOOK;
    }

    void TearDown() override
    {
        UI_HeroManual::s_dChangePropertyFlag = PROPERTY_HANDBOOK;
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    // The player had the heroes of these handbook numbers, with these values.
    UI_HeroManual* shown(const std::map<int, int>& had, float gridHeight = 0)
    {
        PersonalBaseInfo info;
        for (const auto& [number, value] : had) {
            // Handbook number n maps to hero id kFirstHero + n - 1, so number 9 is hero 3509. A
            // value of 0 makes that hero's card grey.
            info.m_mapHandbook[kFirstHero + number - 1] = value;
        }
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
        UI_HeroManual* screen = UI_HeroManual::create();
        if (screen == nullptr) {
            return nullptr;
        }
        // A positive height shrinks the grid's view before the screen joins the scene, so that the
        // view is smaller than its content. A height of 0 keeps the layout's size.
        if (gridHeight > 0) {
            engine::ui::ScrollView* grid = screen->getHeroGrid();
            grid->setSize(engine::CCSize(grid->getSize().width, gridHeight));
        }
        scene->addChild(screen);
        return screen;
    }

    // The handbook numbers in display order.
    static std::vector<int> numbers(const UI_HeroManual* screen)
    {
        std::vector<int> out;
        for (const HeroStencil& stencil : screen->getSorter().getStencils()) {
            out.push_back(stencil.atlasNo);
        }
        return out;
    }

    static void sortBy(UI_HeroManual* screen, HeroListCardForSelectProperty property)
    {
        // Each press moves the static property on by one step. Seven presses bound the cycle, and
        // the assert reports a property that was never reached.
        for (int presses = 0; presses < 7 && UI_HeroManual::s_dChangePropertyFlag != property;
             ++presses) {
            screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        }
        ASSERT_EQ(UI_HeroManual::s_dChangePropertyFlag, property);
    }
};

TEST_F(HandbookTest, TwelveHeroesMakeThreeRowsOfTheHandbooksHeight)
{
    UI_HeroManual* screen = shown({{1, 1}}, 300);
    ASSERT_NE(screen, nullptr);
    // Rows hold five cards, as the sort test's first row shows, so twelve heroes take three rows
    // and 459 is 3 × 153. The view is only 300 high.
    EXPECT_EQ(screen->getGrid()->getInnerHeight(), 459);
    EXPECT_EQ(screen->getGrid()->getLoadedCount(), kHeroes);
    EXPECT_EQ(numbers(screen), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "the hero without a number is not listed";
    auto* count = dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("word_nom"));
    ASSERT_NE(count, nullptr);
    // "1/12" means one hero had out of the twelve numbered.
    EXPECT_STREQ(count->getStringValue(), "1/12");
}

TEST_F(HandbookTest, EveryOrderButTheNumbersPutsTheHeroesHadFirst)
{
    // Had: numbers 9, 10 and 12 (the weakest attacks); the rest never had.
    UI_HeroManual* screen = shown({{9, 1}, {10, 2}, {12, 0}});
    ASSERT_NE(screen, nullptr);
    sortBy(screen, PROPERTY_ATTACK);
    // Had heroes come first, ordered by falling attack: 920, 910 and 890 for numbers 9, 10 and 12,
    // with value 0 still counting as had. The eight heroes never had follow by number.
    EXPECT_EQ(numbers(screen), (std::vector<int>{9, 10, 12, 1, 2, 3, 4, 5, 6, 7, 8, 11}))
        << "had by attack, then never had by number";
    sortBy(screen, PROPERTY_HANDBOOK);
    EXPECT_EQ(numbers(screen), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The cards follow the order: the first row holds numbers 1 to 5.
    const float firstRow = screen->getHeroGrid()->getChildByTag(1)->getPosition().y;
    EXPECT_FLOAT_EQ(screen->getHeroGrid()->getChildByTag(5)->getPosition().y, firstRow);
    EXPECT_LT(screen->getHeroGrid()->getChildByTag(9)->getPosition().y, firstRow);
}

TEST_F(HandbookTest, TheQueueOfCardsStillToMakeFollowsANewOrder)
{
    UI_HeroManual* screen = shown({{12, 1}});
    ASSERT_NE(screen, nullptr);
    // Before the cards are made: a new sort puts the hero had at the front of what is to make.
    UI_HeroManual* unmade = UI_HeroManual::create();
    ASSERT_NE(unmade, nullptr);
    sortBy(unmade, PROPERTY_ATTACK);
    UI_HeroManual::s_dChangePropertyFlag = PROPERTY_HANDBOOK;
    std::vector<int> queue;
    for (const HeroStencil& stencil : unmade->getSorter().getToLoad()) {
        queue.push_back(stencil.atlasNo);
    }
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front(), 12);
}

TEST_F(HandbookTest, AHeroHadWithValueZeroIsGreyAndOneNeverHadIsBlankAndSaysWhereToGetIt)
{
    UI_HeroManual* screen = shown({{1, 1}, {2, 0}});
    ASSERT_NE(screen, nullptr);
    auto head = [](engine::CCNode* card) {
        return engine::ui::UIHelper::seekWidgetByTag(dynamic_cast<engine::ui::Widget*>(card),
                                                     UIHeroListCard::kHeadIconTag);
    };
    // Tags 1 to 3 are numbers 1 to 3. Value 1 gives a white head, value 0 gives a grey head, and
    // number 3, never had, gives a blank card.
    auto* had = dynamic_cast<UIHeroListCard*>(screen->getHeroGrid()->getChildByTag(1));
    auto* grey = dynamic_cast<UIHeroListCard*>(screen->getHeroGrid()->getChildByTag(2));
    auto* blank = dynamic_cast<UIHeroBlankCard*>(screen->getHeroGrid()->getChildByTag(3));
    ASSERT_NE(had, nullptr);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(head(had), nullptr);
    ASSERT_NE(head(grey), nullptr);
    EXPECT_EQ(head(had)->getColor().r, engine::ccWHITE.r);
    EXPECT_EQ(head(grey)->getColor().r, engine::ccGRAY.r);

    // Both kinds of card are drawn round the middle of their cell.
    for (UIHeroCardBase* card :
         {static_cast<UIHeroCardBase*>(had), static_cast<UIHeroCardBase*>(blank)}) {
        engine::ui::Widget* drawn = card->getRootWidget();
        const engine::CCPoint middle = drawn->convertToWorldSpace(
            engine::CCPoint(drawn->getSize().width / 2, drawn->getSize().height / 2));
        // The middle of the card's root widget and the card's own position, both in world space,
        // must agree within half a point.
        const engine::CCPoint cell = card->getParent()->convertToWorldSpace(card->getPosition());
        EXPECT_NEAR(middle.x, cell.x, 0.5f);
        EXPECT_NEAR(middle.y, cell.y, 0.5f);
    }

    // A tap is a BEGAN followed by an ENDED. The blank card asks for where to obtain hero 3503,
    // the grey card opens the info for hero 3502, and events of other kinds are filtered out.
    blank->headTouched(blank, engine::ui::TOUCH_EVENT_BEGAN);
    blank->headTouched(blank, engine::ui::TOUCH_EVENT_ENDED);
    grey->headTouched(grey, engine::ui::TOUCH_EVENT_BEGAN);
    grey->headTouched(grey, engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    std::vector<std::pair<int, int>> opened;
    for (const EventDefine& event : events.events) {
        if (event.index == EVENT_SHOW_HERO_APPROACH || event.index == EVENT_SHOW_HERO_INFO_BY_ID) {
            opened.emplace_back(event.index, event.nParam1);
        }
    }
    EXPECT_EQ(opened,
              (std::vector<std::pair<int, int>>{{EVENT_SHOW_HERO_APPROACH, kFirstHero + 2},
                                                {EVENT_SHOW_HERO_INFO_BY_ID, kFirstHero + 1}}));
}

TEST_F(HandbookTest, ReopeningKeepsTheLastSort)
{
    UI_HeroManual* screen = shown({{9, 1}});
    ASSERT_NE(screen, nullptr);
    sortBy(screen, PROPERTY_HP);
    // Removing the screen leaves the static property at HP, so the next screen opens sorted by HP
    // with the had hero 9 first.
    screen->removeFromParentAndCleanup(true);
    UI_HeroManual* again = shown({{9, 1}});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI_HeroManual::s_dChangePropertyFlag, PROPERTY_HP);
    EXPECT_EQ(numbers(again).front(), 9);
}

TEST_F(HandbookTest, SnapshotOfTheHandbook)
{
    UI_HeroManual* screen = shown({{1, 1}, {2, 0}, {4, 1}});
    ASSERT_NE(screen, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_manual");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
