// The hero palace: every owned hero's card, made 30 at once and 4 a frame after, the count of
// heroes against the slots, the sort it keeps between visits, and a tap that opens the details.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroPalace.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

// Every palace hero is this one kind, so heroes differ only by level and guid.
const int kHeroId = 3104;

class PalaceTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // The same two content states as the other hero screens are written for each test.
        return contentkit::WriteState(content, "home") &&
               contentkit::WriteState(content, "hero_screens");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        // The row gives HP 1000 growing 10 and attack 200 growing 5 (columns 23 to 26), so a
        // higher level means higher stats.
        tree.Table(TABLE_HERO)
            .Row({{0, std::to_string(kHeroId)},
                  {1, "Hero"},
                  {5, "head/tx_2001.png"},
                  {11, "2"},
                  {12, "3"},
                  {13, "4"},
                  {18, "60"},
                  {23, "1000"},
                  {24, "10"},
                  {25, "200"},
                  {26, "5"},
                  {100, "-1"},
                  {101, "2"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        writeLayouts({"ui_jueseliebiao.ExportJson"});
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // 100 slots keep the hero count from reaching the bag size unless a test lowers it.
        player().m_sHeroBagPlaces = 100;
        // The sort choice is static and outlives a screen, so it starts at PROPERTY_LEVEL here.
        // TearDown resets it again so one test's choice never reaches the next.
        UI_HeroPalace::s_dChangePropertyFlag = PROPERTY_LEVEL;
    }

    void TearDown() override
    {
        UI_HeroPalace::s_dChangePropertyFlag = PROPERTY_LEVEL;
        engine::extension::CCArmatureDataManager::purge();
        ScreenFixture::TearDown();
    }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }

    // `count` heroes of levels 1 up.
    static PersonalBaseInfo Heroes(int count)
    {
        // The serial is both the guid's second number and the level, so hero n has level n.
        PersonalBaseInfo info;
        for (int serial = 1; serial <= count; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = kHeroId;
            hero.m_nLevel = serial;
            info.m_mapHeroes[hero.m_Guid] = hero;
        }
        return info;
    }

    UI_HeroPalace* shown(const PersonalBaseInfo& info, float gridHeight = 0)
    {
        // The heroes are stored before create, which builds the cards from them.
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(info);
        UI_HeroPalace* screen = UI_HeroPalace::create();
        if (screen == nullptr) {
            return nullptr;
        }
        // The grid is resized only for a positive height, and before the screen joins the scene.
        if (gridHeight > 0) {
            engine::ui::ScrollView* grid = screen->getHeroGrid();
            grid->setSize(engine::CCSize(grid->getSize().width, gridHeight));
        }
        scene->addChild(screen);
        return screen;
    }

    template <typename W>
    static W* part(UI_HeroPalace* screen, const char* name)
    {
        // part yields null for an absent widget or one of another type.
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }

    // The guids' numbers of the cards from the top left, row by row.
    static std::vector<int> shownOrder(UI_HeroPalace* screen, int count)
    {
        // The key (−y, x) puts higher cards first and, within a row, leftmost first. Guids with no
        // card yet are left out.
        std::vector<std::pair<std::pair<float, float>, int>> cards;
        for (int serial = 1; serial <= count; ++serial) {
            UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
            if (card != nullptr) {
                cards.push_back({{-card->getPosition().y, card->getPosition().x}, serial});
            }
        }
        std::sort(cards.begin(), cards.end());
        std::vector<int> order;
        for (const auto& entry : cards) {
            order.push_back(entry.second);
        }
        return order;
    }
};

// 36 cards in 8 rows means five to a row. The 904-high content exceeds the 600-high grid, so the
// slider shows. create makes 30 cards, and each update adds up to four: 34, then the last 2 for
// 36, after which the grid is complete.
TEST_F(PalaceTest, ThirtySixHeroesMakeEightRowsThirtyCardsAtOnceThenFourAFrame)
{
    UI_HeroPalace* screen = shown(Heroes(36), 600);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGrid()->getInnerHeight(), 904);
    EXPECT_EQ(screen->getGrid()->getLoadedCount(), 30);
    EXPECT_TRUE(part<engine::ui::Slider>(screen, "Slider")->isVisible());
    screen->update(1.0f / 60);
    EXPECT_EQ(screen->getGrid()->getLoadedCount(), 34);
    screen->update(1.0f / 60);
    EXPECT_EQ(screen->getGrid()->getLoadedCount(), 36);
    EXPECT_TRUE(screen->getGrid()->isComplete());
}

TEST_F(PalaceTest, TheCountTurnsRedOnceTheHeroesFillTheSlots)
{
    struct Case {
        const char* name;
        int heroes;
        int slots;
        const char* count;
        bool red;
    };
    const std::vector<Case> cases = {
        {"room left", 4, 5, "4/5", false},
        {"full", 5, 5, "5/5", true},
        {"over", 6, 5, "6/5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot count is a short; every case fits.
        player().m_sHeroBagPlaces = static_cast<short>(c.slots);
        UI_HeroPalace* screen = shown(Heroes(c.heroes));
        ASSERT_NE(screen, nullptr);
        auto* count = part<engine::ui::LabelAtlas>(screen, "word_nom");
        EXPECT_STREQ(count->getStringValue(), c.count);
        const engine::ccColor3B colour = count->getColor();
        // The count is pure red (255, 0, 0) exactly when heroes are at least the slots: 4/5 is not
        // red, while 5/5 and 6/5 are.
        EXPECT_EQ(colour.r == 255 && colour.g == 0 && colour.b == 0, c.red);
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(PalaceTest, TheSortButtonStepsThroughThePalacesOrdersAndReopeningKeepsTheLast)
{
    UI_HeroPalace* screen = shown(Heroes(6));
    ASSERT_NE(screen, nullptr);
    // Levels 1 to 6: by level the lowest nature comes first, all alike here; by acquisition the
    // newest guid first.
    const std::vector<HeroListCardForSelectProperty> steps = {
        PROPERTY_HP,          PROPERTY_ATTACK,       PROPERTY_SPEED,
        PROPERTY_ACQUISITION, PROPERTY_BATTLE_SCORE, PROPERTY_LEVEL};
    // From PROPERTY_LEVEL each lifted press moves one step through the six orders, and the sixth
    // press returns to PROPERTY_LEVEL.
    for (HeroListCardForSelectProperty expected : steps) {
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_HeroPalace::s_dChangePropertyFlag, expected);
    }
    // Attack is 200 + 5 per level, so sorting by attack ranks hero 6 first down to hero 1.
    while (UI_HeroPalace::s_dChangePropertyFlag != PROPERTY_ATTACK) {
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    }
    EXPECT_EQ(shownOrder(screen, 6), (std::vector<int>{6, 5, 4, 3, 2, 1}))
        << "the strongest attack, the highest level, first";
    screen->removeFromParentAndCleanup(true);

    // A new screen reads the static flag, so it opens already sorted by attack.
    UI_HeroPalace* again = shown(Heroes(6));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UI_HeroPalace::s_dChangePropertyFlag, PROPERTY_ATTACK);
    EXPECT_EQ(shownOrder(again, 6), (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST_F(PalaceTest, ATapOnACardOpensTheHerosDetailsByGuid)
{
    UI_HeroPalace* screen = shown(Heroes(3));
    ASSERT_NE(screen, nullptr);
    UIHeroListCard* card = screen->getCard(HeroGuid(1, 2));
    ASSERT_NE(card, nullptr);
    // A tap is a began and an ended touch on the card's head; only after both, and a short step,
    // is the event delivered.
    card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
    card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    std::vector<std::pair<int, int>> opened;
    for (const EventDefine& event : events.events) {
        if (event.index == EVENT_SHOW_HERO_INFO) {
            opened.emplace_back(event.nParam1, event.nParam2);
        }
    }
    // Tapping HeroGuid(1, 2) posts its numbers as nParam1 2 and nParam2 1, one event only.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(PalaceTest, SnapshotOfTheHeroPalace)
{
    // Twelve heroes fill more than one row for the snapshot.
    UI_HeroPalace* screen = shown(Heroes(12));
    ASSERT_NE(screen, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_palace");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
