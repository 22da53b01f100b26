/*
 * Tests the hero list screen and the card grid it uses, against a table tree with one hero row and
 * one dictionary row. Each test seeds the personal base data with generated heroes, builds the
 * screen on the scene, and then reads back widgets, recorded events and sent packets. The sort
 * flag and the team member index are statics that outlive a screen, so SetUp and TearDown both
 * reset them. The tests advance the clock with step so that deferred card loading and event
 * delivery can run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/HeroPackets.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ContentKit.h"

namespace {

using engine::ui::Widget;

// Every generated hero points at this one row, so heroes differ only in serial and level, and
// sorting depends on level alone.
const int kHeroId = 3104;
const char* const kOnDestiny = "IDS_20141208_hero_on_destiny";

class HeroListTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        return contentkit::WriteState(content, "home");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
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
                  {100, "-1"},
                  {101, "2"}});
        // Maps the key kOnDestiny to the text that the destiny test expects in the message box.
        tree.Table(TABLE_DICT).Row({{0, "300"}, {1, kOnDestiny}, {2, "On a destiny chain"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            contentkit::kSharedSheetPath);
        engine::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "ui/lvmax.ExportJson");
        // Gives 100 bag places so the hero count stays below full; the count test lowers this to
        // 20.
        player().m_sHeroBagPlaces = 100;
        // The screen keeps its sort choice across visits, so every test starts from battle score
        // with team position 0.
        UI_HeroList::s_dChangePropertyFlag = PROPERTY_BATTLE_SCORE;
        UI_HeroList::s_nTeamMemberIndex = 0;
    }

    void TearDown() override
    {
        UI_HeroList::s_dChangePropertyFlag = PROPERTY_BATTLE_SCORE;
        UI_HeroList::s_nTeamMemberIndex = 0;
        // Drops the armature data loaded in SetUp so that no test starts with data left by
        // another.
        engine::extension::CCArmatureDataManager::purge();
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

    // `count` heroes of levels 1 up, the first `seated` of them in the active team's positions.
    static PersonalBaseInfo Heroes(int count, int active = 0, int seated = 0)
    {
        PersonalBaseInfo info;
        info.m_nActiveTeam = active;
        for (int serial = 1; serial <= count; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = kHeroId;
            hero.m_nLevel = serial;
            info.m_mapHeroes[hero.m_Guid] = hero;
            if (serial <= seated) {
                // The slot key is the team times four plus the position. For example, Heroes(6, 3,
                // 3) seats serials 1, 2 and 3 at keys 12, 13 and 14.
                info.m_mapTeamSlots[active * 4 + serial - 1] = hero.m_Guid;
            }
        }
        return info;
    }

    // The screen on the scene, its grid `gridHeight` high when given.
    UI_HeroList* shown(const PersonalBaseInfo& info, float gridHeight = 0)
    {
        // The data goes in before create so the screen reads it at build. Clearing the requests
        // leaves seatRequests only the packets this screen sends.
        base()->setPersonalBaseData(info);
        requests().clear();
        UI_HeroList* screen = UI_HeroList::create();
        if (screen == nullptr) {
            return nullptr;
        }
        // A height of 0 keeps the grid at its layout's own size.
        if (gridHeight > 0) {
            engine::ui::ScrollView* grid = screen->getHeroGrid();
            grid->setSize(engine::CCSize(grid->getSize().width, gridHeight));
        }
        scene->addChild(screen);
        return screen;
    }

    template <typename W>
    static W* part(UI_HeroList* screen, const char* name)
    {
        // Gives nullptr when no widget has that name or the widget is of another type.
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }

    std::vector<EventDefine> delivered(int index)
    {
        // Steps first so queued events are dispatched. The filter covers every event recorded
        // since the fixture started, not only new ones.
        step(0.02);
        std::vector<EventDefine> out;
        for (const EventDefine& event : events.events) {
            if (event.index == index) {
                out.push_back(event);
            }
        }
        return out;
    }

    // The heroes the screen asked to seat, by (slot key, serial).
    std::vector<std::pair<int, int>> seatRequests()
    {
        std::vector<std::pair<int, int>> seats;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id != CSHeroOperation::PACKET_ID) {
                continue;
            }
            CSHeroOperation ask;
            const ByteVector body(frame.body.begin(), frame.body.end());
            // This uses EXPECT rather than ASSERT because the helper returns a value, so a bad
            // body is reported and scanning continues.
            EXPECT_TRUE(ReadBodyInto(ask, body).ok);
            EXPECT_EQ(ask.m_ucOperation, HERO_OP_ADD_TO_TEAM);
            seats.emplace_back(ask.m_ucCount, ask.m_Target.m_nSerial);  // the slot key rides there
        }
        return seats;
    }

    void tap(UI_HeroList* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        ASSERT_NE(card, nullptr) << serial;
        // A full press: began and then ended on the card's head, the same as a finger lifting on
        // it.
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(HeroListTest, TwoRowsInALowGridScrollWithTheIndicatorAtItsTop)
{
    UI_HeroList* screen = shown(Heroes(7), 200);
    ASSERT_NE(screen, nullptr);
    // Seven heroes at five a row make two rows of 113, which is 226. That is 26 more than the
    // 200-high view, so the grid scrolls.
    EXPECT_EQ(screen->getGrid()->getInnerHeight(), 226);
    auto* slider = part<engine::ui::Slider>(screen, "Slider");
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(slider->getPercent(), 6);
    // A rotation of 90 stands the slider upright as a scroll indicator.
    EXPECT_FLOAT_EQ(slider->getRotation(), 90);

    // Scrolled to the bottom, the indicator reaches 93.
    engine::ui::ScrollView* grid = screen->getHeroGrid();
    // An inner position of 0 puts the bottom of the content in view.
    grid->getInnerContainer()->setPosition(engine::CCPoint(0, 0));
    screen->getGrid()->scrollEvent(grid, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    EXPECT_EQ(slider->getPercent(), 93);
    grid->getInnerContainer()->setPosition(engine::CCPoint(0, -13));
    screen->getGrid()->scrollEvent(grid, engine::ui::SCROLLVIEW_EVENT_SCROLLING);
    // Halfway through the 26-pixel range, the indicator gets 13 * 87 / 26 = 43 in integer math on
    // top of 6, which gives 49.
    EXPECT_EQ(slider->getPercent(), 6 + 13 * 87 / 26);

    // A grid that holds every row neither scrolls nor shows the indicator.
    screen->removeFromParent();
    UI_HeroList* tall = shown(Heroes(7), 400);
    ASSERT_NE(tall, nullptr);
    // When the view is taller than the rows, the inner height takes the view's 400.
    EXPECT_EQ(tall->getGrid()->getInnerHeight(), 400);
    EXPECT_FALSE(part<Widget>(tall, "Slider")->isVisible());
}

TEST_F(HeroListTest, CardsComeThirtyAtOnceThenFourAFrameInDisplayOrder)
{
    UI_HeroList* screen = shown(Heroes(37));
    ASSERT_NE(screen, nullptr);
    // At build, 37 heroes yield 30 cards. Each 0.01 step then adds up to four: 34, then the last 3
    // for 37, and no more after that.
    EXPECT_EQ(screen->getGrid()->getLoadedCount(), 30);
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 30u);
    // Sorted by battle score, the strongest (the highest level) come first and get cards first.
    EXPECT_NE(screen->getCard(HeroGuid(1, 37)), nullptr);
    EXPECT_EQ(screen->getCard(HeroGuid(1, 1)), nullptr);
    step(0.01);
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 34u);
    step(0.01);
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 37u);
    step(0.05);
    EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 37u);

    // Five a row at 0.8: columns 118 apart, rows 113 apart from the top.
    UIHeroListCard* first = screen->getCard(HeroGuid(1, 37));
    // The heroes are ordered by falling level, so the sixth card is serial 32, which starts the
    // second row under the first.
    UIHeroListCard* sixth = screen->getCard(HeroGuid(1, 32));
    UIHeroListCard* second = screen->getCard(HeroGuid(1, 36));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(sixth, nullptr);
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(second->getPosition().x - first->getPosition().x,
                    first->getCustomSize().width * 0.8f + 22);
    EXPECT_FLOAT_EQ(sixth->getPosition().x, first->getPosition().x);
    EXPECT_FLOAT_EQ(first->getPosition().y - sixth->getPosition().y,
                    first->getCustomSize().height * 0.8f + 17);
    // The first card's centre sits half its scaled height (0.8 / 2 = 0.4) plus a 10 margin below
    // the top of the inner area.
    EXPECT_FLOAT_EQ(first->getPosition().y, screen->getGrid()->getInnerHeight() -
                                                first->getCustomSize().height * 0.4f - 10);
}

TEST_F(HeroListTest, TheSortButtonStepsThroughFiveOrdersAndKeepsTheChoice)
{
    UI_HeroList* screen = shown(Heroes(3));
    ASSERT_NE(screen, nullptr);
    auto* name = part<engine::ui::ImageView>(screen, "sort_name");
    // The screen opens on battle score, which SetUp sets.
    EXPECT_EQ(std::string(name->getTextureFile()), "ui_all/ui_order_zl.png");
    const std::vector<std::pair<int, std::string>> cycle = {
        {PROPERTY_LEVEL, "ui_all/ui_order_quality.png"},
        {PROPERTY_HP, "ui_all/ui_order_life.png"},
        {PROPERTY_ATTACK, "ui_all/ui_order_ack.png"},
        {PROPERTY_SPEED, "ui_all/ui_order_speed.png"},
        {PROPERTY_BATTLE_SCORE, "ui_all/ui_order_zl.png"},
        {PROPERTY_LEVEL, "ui_all/ui_order_quality.png"}};
    for (const auto& next : cycle) {
        SCOPED_TRACE(next.first);
        // A null sender is enough here. The change happens on a full press, and the sixth press
        // wraps back to level.
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_HeroList::s_dChangePropertyFlag, next.first);
        EXPECT_EQ(std::string(name->getTextureFile()), next.second);
    }
    screen->removeFromParent();
    // The loop ends on PROPERTY_LEVEL, so the new screen must open with the level image.
    UI_HeroList* again = shown(Heroes(3));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(part<engine::ui::ImageView>(again, "sort_name")->getTextureFile()),
              "ui_all/ui_order_quality.png")
        << "kept between visits";
}

TEST_F(HeroListTest, TheCountTurnsRedWhenEveryHeroSlotIsTaken)
{
    struct Case {
        const char* name;
        int heroes;
        bool red;
    };
    const std::vector<Case> cases = {{"all 20 slots", 20, true}, {"19 of 20", 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets this before each screen is built, so each case reads 20 places.
        player().m_sHeroBagPlaces = 20;
        UI_HeroList* screen = shown(Heroes(c.heroes));
        ASSERT_NE(screen, nullptr);
        auto* count = part<engine::ui::LabelAtlas>(screen, "word_nom");
        EXPECT_EQ(std::string(count->getStringValue()), std::to_string(c.heroes) + "/20");
        const engine::ccColor3B colour = count->getColor();
        // Only pure red counts as red; any other colour counts as not red.
        EXPECT_EQ(colour.r == 255 && colour.g == 0 && colour.b == 0, c.red);
        screen->removeFromParent();
    }
}

TEST_F(HeroListTest, AChoiceSeatsTheHeroAndTheListClosesOnlyOnTheNewTeams)
{
    // Chooses position 2 of the active team. With Heroes(6, 3, 3) that is key 14, which holds
    // serial 3.
    UI_HeroList::s_nTeamMemberIndex = 2;
    UI_HeroList* screen = shown(Heroes(6, 3, 3));
    ASSERT_NE(screen, nullptr);
    // The hero already in position 2 carries the mark; choosing it, or another member of the
    // team, sends nothing.
    UIHeroListCard* current = screen->getCard(HeroGuid(1, 3));
    ASSERT_NE(current, nullptr);
    auto* mark = dynamic_cast<Widget*>(
        engine::ui::UIHelper::seekWidgetByName(current->getRootWidget(), "pic_z"));
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(
        dynamic_cast<Widget*>(engine::ui::UIHelper::seekWidgetByName(
                                  screen->getCard(HeroGuid(1, 1))->getRootWidget(), "pic_z"))
            ->isVisible());
    tap(screen, 3);
    tap(screen, 1);
    EXPECT_TRUE(seatRequests().empty());

    tap(screen, 5);
    // Serial 5 is asked for at key 3 * 4 + 2 = 14, in the active team 3 and the chosen position 2.
    EXPECT_EQ(seatRequests(), (std::vector<std::pair<int, int>>{{3 * 4 + 2, 5}}));
    // A refusal leaves the list open; the server's new teams close it.
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());
    // A base-data update of some other kind must not close the list.
    base()->DataUpdate(11);
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty()) << "another change of the base data";
    SCHeroInfoChanged teams;
    teams.m_nKind = SCHeroInfoChanged::KIND_TEAM_SLOTS;
    // The new map puts serial 5 at key 14, the seat that was asked for.
    teams.m_mapSlots = {{12, HeroGuid(1, 1)}, {13, HeroGuid(1, 2)}, {14, HeroGuid(1, 5)}};
    receive(teams);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

TEST_F(HeroListTest, AHeroOfADestinyChainIsExplainedAndNotSent)
{
    PersonalBaseInfo info = Heroes(4);
    // Marks destiny cell 0 and places serial 2 in destiny slot 0, so tapping serial 2 is refused
    // with the dictionary text.
    info.m_aucDestinyCells[0] = 1;
    info.m_mapDestinySlots[0] = HeroGuid(1, 2);
    UI_HeroList* screen = shown(info);
    ASSERT_NE(screen, nullptr);
    tap(screen, 2);
    EXPECT_TRUE(seatRequests().empty());
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, "On a destiny chain");
    tap(screen, 4);
    // Serial 4 is on no chain, so its tap sends the only request.
    EXPECT_EQ(seatRequests().size(), 1u);
}

TEST_F(HeroListTest, BackLeavesWhenTheFingerGoesDown)
{
    UI_HeroList* screen = shown(Heroes(2));
    ASSERT_NE(screen, nullptr);
    // Back acts on the began touch alone; no ended event is sent.
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_FALSE(part<Widget>(screen, "Slider")->isVisible());
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

// Other hero lists take the same grid with their own numbers: every card at once, their own
// row height, and what each card shows.
TEST_F(HeroListTest, AGridOfOtherNumbersMakesEveryCardAtOnce)
{
    // Builds a grid by hand from a level-sorted list, without the screen, to check numbers other
    // than the screen's.
    base()->setPersonalBaseData(Heroes(37));
    SortedHeroList heroes;
    heroes.init(nullptr);
    heroes.sortHero(PROPERTY_LEVEL);
    auto* view = engine::ui::ScrollView::create();
    view->setSize(engine::CCSize(620, 300));
    auto* slider = engine::ui::Slider::create();
    scene->addChild(view);
    scene->addChild(slider);
    HeroGridMetrics metrics;
    // With allAtOnce, build makes every card, so loadMore has nothing left and returns false.
    metrics.allAtOnce = true;
    metrics.rowHeight = 120;
    int refreshed = 0;
    HeroCardGrid grid(
        view, slider, heroes, metrics,
        [](const HeroDynamicData& hero) {
            // Mirrors the fixture's card set-up: a failed init releases the card and yields
            // nullptr, and a good card is autoreleased before its data is set.
            auto* card = new UIHeroListCard();
            if (!card->init()) {
                card->release();
                return static_cast<UIHeroListCard*>(nullptr);
            }
            card->autorelease();
            card->initWithHeroData(hero);
            return card;
        },
        [&refreshed](UIHeroListCard*) { ++refreshed; });
    grid.build();
    EXPECT_EQ(grid.getLoadedCount(), 37);
    EXPECT_TRUE(grid.isComplete());
    EXPECT_FALSE(grid.loadMore());
    // 37 heroes at five a row need 8 rows, and 8 * 120 = 960. That exceeds the 300-high view, so
    // the slider shows.
    EXPECT_EQ(grid.getInnerHeight(), 8 * 120);
    EXPECT_TRUE(slider->isVisible());
    grid.relayout();
    // relayout calls the refresh callback once for each loaded card.
    EXPECT_EQ(refreshed, 37);
    // The rows out of view are hidden; the first row shows.
    EXPECT_TRUE(view->getChildByTag(heroes.getHeroTag(heroes.getHeroes()[0].first))->isVisible());
    EXPECT_FALSE(view->getChildByTag(heroes.getHeroTag(heroes.getHeroes()[36].first))->isVisible());
    view->removeFromParent();
    slider->removeFromParent();
}

TEST_F(HeroListTest, SnapshotOfTheHeroListForASlot)
{
    // Twelve heroes with the first two seated in team 0. A full second lets every card load before
    // the frame is saved.
    UI_HeroList* screen = shown(Heroes(12, 0, 2));
    ASSERT_NE(screen, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_list_for_slot");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
