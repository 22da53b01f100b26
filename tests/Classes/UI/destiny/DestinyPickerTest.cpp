/*
 * Checks the hero picker that fills a cell of a destiny chain. It covers which heroes are offered
 * for team 1's member, the offered-over-limit count, the grid's height, the packet a tap sends and
 * how the chain's answer closes the picker, the sort button and a drawn frame. Each test builds a
 * player from TeamOne, adds heroes, seats or chains as it needs, and shows the screen through the
 * fixture's shown. Taps go through tap, which gives a card's head the began and then the ended
 * touch.
 */
#include <gtest/gtest.h>

#include "Classes/UI/hero/HeroCardGrid.h"
#include "Public/Packets/HeroPackets.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "tests/Classes/UI/destiny/DestinyTestSupport.h"

namespace {

using namespace destinytest;

// Team 1's member 10101 has the fate of 10201 and 10301.
class DestinyPickerTest : public DestinyFixture {
protected:
    void SetUp() override
    {
        // The base SetUp resets the screens' statics, setting the team index to -1, so team 1 has
        // to be chosen after it and not before.
        DestinyFixture::SetUp();
        UI_Destiny::nSelectTeamIndex = 1;
    }

    static Player TeamOne()
    {
        Player player;
        // Serial 1, hero 10101, sits at team 1's position 0, and destiny cells 0 to 4 are open.
        player.hero(1, 10101).seat(1, 0, 1).open({0, 1, 2, 3, 4});
        return player;
    }

    void tap(UI_DestinyHeroList* screen, int serial)
    {
        UIHeroListCard* card = screen->getCard(HeroGuid(1, serial));
        ASSERT_NE(card, nullptr) << serial;
        // Sends the began and then the ended touch, the pair a whole press makes.
        card->headTouched(card, engine::ui::TOUCH_EVENT_BEGAN);
        card->headTouched(card, engine::ui::TOUCH_EVENT_ENDED);
    }
};

TEST_F(DestinyPickerTest, OnlyFreeHeroesOfAPartnersFamilyAreOffered)
{
    struct Case {
        const char* name;
        // Extra setup applied after the tested hero is added; an empty lambda leaves TeamOne as it
        // is.
        std::function<void(Player&)> more;
        int serial;
        int heroId;
        bool offered;
    };
    // Each case adds serial 2 with its hero id. For example, "in team 3's chain" puts serial 2
    // itself at chain key 3 × 10 + 0 = 30, so it is no longer free, while "a family seated in team
    // 4" seats serial 3 at seat key 4 × 4 + 2 = 18.
    const std::vector<Case> cases = {
        {"an owned partner", [](Player&) {}, 2, 10202, true},
        {"of no partner's family", [](Player&) {}, 2, 10401, false},
        {"in team 3's chain", [](Player& p) { p.chain(3, 0, 2); }, 2, 10305, false},
        {"another of that family", [](Player& p) { p.hero(3, 10305).chain(3, 0, 3); }, 2, 10302,
         true},
        {"a family in team 1's chain", [](Player& p) { p.hero(3, 10305).chain(1, 0, 3); }, 2, 10302,
         false},
        {"a family seated in team 4", [](Player& p) { p.hero(3, 10201).seat(4, 2, 3); }, 2, 10202,
         false},
        {"the member's own family", [](Player&) {}, 2, 10102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player per case, so no case's chains or seats carry into the next.
        Player player = TeamOne();
        player.hero(c.serial, c.heroId);
        c.more(player);
        // The whole record is installed before asking, because the same hero gets different
        // answers depending on where other heroes sit or chain.
        base()->setPersonalBaseData(player.info);
        EXPECT_EQ(UI_DestinyHeroList::isOffered(player.info.m_mapHeroes[HeroGuid(1, c.serial)]),
                  c.offered);
    }
}

TEST_F(DestinyPickerTest, TheCountSaysTheHeroesOfferedAndTurnsRedAtTheHeroLimit)
{
    Player player = TeamOne();
    // Sixteen offered heroes, serials 2 to 17 at levels 2 to 17, alternating 10201 and 10302;
    // serial 18 (10401) is of no partner's family and must get no card.
    for (int serial = 2; serial <= 17; ++serial) {
        player.hero(serial, serial % 2 == 0 ? 10201 : 10302, serial);
    }
    player.hero(18, 10401);
    struct Case {
        const char* name;
        short places;
        const char* count;
        bool red;
    };
    // The count reads offered/places: 16 of 16 is at the limit and red, 16 of 17 is plain.
    const Case cases[] = {{"at the limit", 16, "16/16", true}, {"below it", 17, "16/17", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overrides the fixture's 100 places before the screen is made.
        playerRecord().m_sHeroBagPlaces = c.places;
        UI_DestinyHeroList* screen = shown<UI_DestinyHeroList>(player);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 16u) << "every card at once";
        EXPECT_EQ(screen->getCard(HeroGuid(1, 18)), nullptr);
        EXPECT_EQ(text(screen->getRootWidget(), "word_nom"), c.count);
        const engine::ccColor3B colour =
            dynamic_cast<engine::ui::LabelAtlas*>(screen->getWidgetByName("word_nom"))->getColor();
        // Pure red, 255/0/0, marks the limit.
        EXPECT_EQ(colour.r == 255 && colour.g == 0 && colour.b == 0, c.red);
        // Removed so the next case's screen is the only one under the scene.
        screen->removeFromParent();
    }
}

TEST_F(DestinyPickerTest, SixteenEntriesInALowGridMakeAnInnerHeightOf452)
{
    Player player = TeamOne();
    for (int serial = 2; serial <= 17; ++serial) {
        player.hero(serial, 10201, serial);
    }
    base()->setPersonalBaseData(player.info);
    UI_DestinyHeroList* screen = UI_DestinyHeroList::create();
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* grid = screen->getHeroGrid();
    // The grid is lowered to 300 before initList lays out the cards, so the layout is made for the
    // low view.
    grid->setSize(engine::CCSize(grid->getSize().width, 300));
    screen->initList(PROPERTY_LEVEL);
    scene->addChild(screen);
    // 452 is above the 300-high view, so the grid scrolls and the slider shows.
    EXPECT_EQ(screen->getGrid()->getInnerHeight(), 452);
    EXPECT_TRUE(visible(screen->getRootWidget(), "Slider"));
    // The first row's cards stand half a card below the top.
    UIHeroListCard* first = dynamic_cast<UIHeroListCard*>(
        grid->getChildByTag(const_cast<SortedHeroList&>(screen->getHeroes())
                                .getHeroTag(screen->getHeroes().getHeroes()[0].first)));
    ASSERT_NE(first, nullptr);
    // The card is found by the tag of the first hero in the sorted list, and its y is measured
    // down from the inner height.
    EXPECT_FLOAT_EQ(first->getPosition().y, 452 - first->getCustomSize().height * 0.4f);
}

TEST_F(DestinyPickerTest, ATapPlacesTheHeroOnceAndTheChainsAnswerClosesThePicker)
{
    Player player = TeamOne();
    player.hero(2, 10201).hero(3, 10301);
    // With team 1 chosen, member index 4 gives destiny slot 1 × 10 + 4 = 14, the slot byte in the
    // expected packet and the key the answer below fills.
    UI_DestinyHeroList::s_nHeroIndex = 4;
    UI_DestinyHeroList* screen = shown<UI_DestinyHeroList>(player);
    ASSERT_NE(screen, nullptr);
    // The first tap, on serial 3, goes out; the second, on serial 2, comes while the first still
    // waits for the server and sends nothing.
    tap(screen, 3);
    tap(screen, 2);
    // Guid (1, 3) as a byte 1, three zero bytes and serial 3, then the operation, -1, slot 14 and
    // a zero byte.
    const ByteVector expected =
        Bytes().u8(1).zeros(3).i32(3).u8(HERO_OP_ADD_TO_DESTINY).i32(-1).u8(14).u8(0).data;
    EXPECT_EQ(sent(CSHeroOperation::PACKET_ID), std::vector<ByteVector>{expected});
    // The picker stays open until the chain's answer arrives.
    EXPECT_TRUE(delivered(EVENT_POP_PANEL).empty());

    // A refusal ends the waiting: the picker stays and the next tap goes out.
    game->endWaitingSeverResponse();
    step(0.02);
    tap(screen, 2);
    // Serial 2's tap is the second body under that packet id.
    EXPECT_EQ(sent(CSHeroOperation::PACKET_ID).size(), 2u);

    SCHeroInfoChanged placed;
    placed.m_nKind = SCHeroInfoChanged::KIND_DESTINY_SLOTS;
    // Slot 14 now holds serial 2, which answers the waiting add and closes the picker with one
    // pop.
    placed.m_mapSlots = {{14, HeroGuid(1, 2)}};
    receive(placed);
    step(0.02);
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

TEST_F(DestinyPickerTest, TheSortButtonCyclesSkippingTheHandbookOrder)
{
    Player player = TeamOne();
    player.hero(2, 10201).hero(3, 10301);
    UI_DestinyHeroList* screen = shown<UI_DestinyHeroList>(player);
    ASSERT_NE(screen, nullptr);
    auto* name = dynamic_cast<engine::ui::ImageView*>(screen->getWidgetByName("sort_name"));
    EXPECT_EQ(std::string(name->getTextureFile()), "ui_all/ui_order_quality.png");
    // Each press moves the sort to the next value in this list, so 5 is never chosen.
    const std::vector<int> cycle = {1, 2, 3, 4, 6, 0};
    for (int property : cycle) {
        SCOPED_TRACE(property);
        screen->buttonChangeProperty(nullptr, engine::ui::TOUCH_EVENT_ENDED);
        EXPECT_EQ(UI_DestinyHeroList::s_dChangePropertyFlag, property);
        EXPECT_EQ(std::string(name->getTextureFile()), HeroSortPicture(property));
        // Each press rebuilds the grid, still two cards for the two heroes.
        EXPECT_EQ(screen->getHeroGrid()->getChildrenCount(), 2u) << "the cards made again";
    }
    EXPECT_EQ(std::string(HeroSortPicture(PROPERTY_BATTLE_SCORE)), "ui_all/ui_order_zl.png");
    EXPECT_EQ(std::string(HeroSortPicture(PROPERTY_ACQUISITION)), "ui_all/ui_order_time.png");
    // The back button acts on the began touch: it hides the slider and pops the picker.
    screen->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_FALSE(visible(screen->getRootWidget(), "Slider"));
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

TEST_F(DestinyPickerTest, SnapshotOfTheDestinyHeroList)
{
    Player player = TeamOne();
    for (int serial = 2; serial <= 8; ++serial) {
        player.hero(serial, serial % 2 == 0 ? 10201 : 10301, serial);
    }
    UI_DestinyHeroList* screen = shown<UI_DestinyHeroList>(player);
    ASSERT_NE(screen, nullptr);
    // One second of frames runs before the frame is saved and checked for drawing.
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("destiny_hero_list");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
