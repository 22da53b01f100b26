/*
 * Tests the destiny chain screen, UI_Destiny, using players built with the support's Player
 * helper: hero, seat, open, chain and active calls set up owned heroes, team seats, opened cells
 * and the heroes in chain cells, and shown<UI_Destiny> then displays that player. The tests touch
 * cells and buttons, then read the boxes, events and packets the screen produces. Server answers
 * are fed in through receive, so a test can check that the screen holds its state until the answer
 * arrives. UI_Destiny's static selections (team, member, pGoBattleList) are set or read around
 * each screen, which makes the order of setup, show and check matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "Public/Packets/HeroPackets.h"
#include "Public/PublicFunc.h"
#include "tests/Classes/UI/destiny/DestinyTestSupport.h"

namespace {

using namespace destinytest;

// Fixture with one shared builder; every test starts from a fresh Player, and cases that reuse a
// screen remove it before the next pass.
class DestinyChainTest : public DestinyFixture {
protected:
    // A team of one member, 10101, in team 0.
    static Player OneMember()
    {
        Player player;
        player.hero(1, 10101).seat(0, 0, 1);
        return player;
    }
};

TEST_F(DestinyChainTest, ALockedCellOffersTheNextCellThatCanBeOpened)
{
    // Each case lists the opened cells and the cell touched, and gives the expected box prompt and
    // tip text, where an empty string means none.
    struct Case {
        const char* name;
        std::vector<int> open;
        int touched;
        const char* prompt;  // empty: no box
        const char* tip;     // empty: no message
    };
    // Expected texts are built from the support's CellGold and CellLevel for the cells the cases
    // name (gold for cell 5, level for cell 2), not from fixed numbers.
    const std::string gold = "Buy for " + std::to_string(CellGold(5));
    const std::string level = "Level " + std::to_string(CellLevel(2));
    // The offered cell is not always the one touched: touching 3 while 3 and 5 to 9 are locked
    // prompts the gold price of 5; touching 9 with 8 and 9 locked asks for VIP 8; with only 2
    // locked the touch gives a level tip and no box; with only 0 locked nothing at all is offered.
    const Case cases[] = {
        {"4 open, 5 locked", {0, 1, 2, 4}, 3, gold.c_str(), ""},
        {"4 to 7 open, 8 locked", {0, 1, 2, 3, 4, 5, 6, 7}, 9, "VIP 8", ""},
        {"4 to 9 open, 2 locked", {0, 1, 3, 4, 5, 6, 7, 8, 9}, 2, "", level.c_str()},
        {"only 0 locked", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player = OneMember();
        player.open(c.open);
        UI_Destiny* screen = shown<UI_Destiny>(player);
        ASSERT_NE(screen, nullptr);
        // Clears the events raised while showing, so the tip and push checks count only what the
        // touch caused.
        events.events.clear();
        UI_DestinyHeroUnitItem* cell = cellOf(screen, c.touched);
        ASSERT_NE(cell, nullptr);
        cell->touchEvent(cell, engine::ui::TOUCH_EVENT_ENDED);
        UIMsgBox* box = boxOn(screen);
        // Empty prompt: no box may sit on the screen after the touch.
        if (*c.prompt == '\0') {
            EXPECT_EQ(box, nullptr);
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), c.prompt);
        }
        const std::vector<EventDefine> tips = delivered(EVENT_SHOW_MSGBOX);
        if (*c.tip == '\0') {
            EXPECT_TRUE(tips.empty());
        } else {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].strParam, c.tip);
        }
        EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty()) << "a locked cell opens no picker";
        // Removes the screen so boxOn in the next case cannot find this case's box.
        screen->removeFromParent();
    }
}

TEST_F(DestinyChainTest, TheGoldBoxBuysItsCellOnceUntilTheServerOpensIt)
{
    Player player = OneMember();
    // Cells 1 to 3 are opened, so touching cell 4 prompts its own gold price.
    player.open({1, 2, 3});
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    UI_DestinyHeroUnitItem* cell = cellOf(screen, 4);
    ASSERT_NE(cell, nullptr);
    cell->touchEvent(cell, engine::ui::TOUCH_EVENT_ENDED);
    UIMsgBox* box = boxOn(screen);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), "Buy for " + std::to_string(CellGold(4)));
    box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    // The packet body is the unlock command followed by cell 4, each written as a 32-bit value
    // through Bytes().i32.
    const ByteVector expected = Bytes().i32(CSChangeTeam::CMD_UNLOCK_DESTINY_CELL).i32(4).data;
    EXPECT_EQ(sent(CSChangeTeam::PACKET_ID), std::vector<ByteVector>{expected});
    EXPECT_EQ(delivered(EVENT_WAITING).size(), 1u) << "the waiting indicator shows";

    // A second purchase before the answer sends nothing.
    cell->touchEvent(cell, engine::ui::TOUCH_EVENT_ENDED);
    // The box appears again on the second touch, but confirming it sends no second packet while
    // the first is unanswered; sent still counts 1.
    box = boxOn(screen);
    ASSERT_NE(box, nullptr);
    box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSChangeTeam::PACKET_ID).size(), 1u);

    // The server's answer opens the cell and the screen redraws it as an open cell.
    SCHeroInfoChanged opened;
    // A KIND_DESTINY_CELL change carrying 4 is the answer naming the opened cell.
    opened.m_nKind = SCHeroInfoChanged::KIND_DESTINY_CELL;
    opened.m_nValue = 4;
    receive(opened);
    // The redraw is only checked after a 0.02-second step.
    step(0.02);
    EXPECT_TRUE(screen->getRecord(4).unlocked);
    UI_DestinyHeroUnitItem* open = cellOf(screen, 4);
    ASSERT_NE(open, nullptr);
    // The opened cell drops its lock and shows jiahao_1, the look of an open empty cell.
    EXPECT_FALSE(visible(open->getRootWidget(), "lock"));
    EXPECT_TRUE(visible(open->getRootWidget(), "jiahao_1"));
    std::vector<EventDefine> waits = delivered(EVENT_WAITING);
    ASSERT_FALSE(waits.empty());
    // Only the last waiting event counts; an nParam1 of 0 is what ends the indicator.
    EXPECT_EQ(waits.back().nParam1, 0) << "the answer ends the waiting";

    // The next change goes out again.
    events.events.clear();
    // The sent log is not cleared with the events, so two packets in total show that the answer
    // released the pending request.
    screen->buttonEvent(screen->getWidgetByName("Button_white"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSChangeTeam::PACKET_ID).size(), 2u);
}

TEST_F(DestinyChainTest, EmptyingTheChainAsksNothingAndWaitsForTheServer)
{
    Player player = OneMember();
    // Serial 2, hero 10201, goes into cell 0 of team 0's chain, with cells 0 and 1 opened.
    player.hero(2, 10201).open({0, 1}).chain(0, 0, 2);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    auto* empty = screen->getWidgetByName("Button_white");
    // Pressed twice, yet only one clear packet goes out and no confirmation box appears.
    screen->buttonEvent(empty, engine::ui::TOUCH_EVENT_ENDED);
    screen->buttonEvent(empty, engine::ui::TOUCH_EVENT_ENDED);
    const ByteVector expected = Bytes().i32(CSChangeTeam::CMD_CLEAR_DESTINY_CHAIN).i32(0).data;
    EXPECT_EQ(sent(CSChangeTeam::PACKET_ID), std::vector<ByteVector>{expected});
    EXPECT_EQ(boxOn(screen), nullptr);
    // The card stays in cell 0 until the server answers.
    EXPECT_NE(cellOf(screen, 0)->getCard(), nullptr) << "nothing changes before the answer";

    SCHeroInfoChanged emptied;
    // A KIND_DESTINY_SLOTS change, here with no value set, makes the screen redraw the chain as
    // empty.
    emptied.m_nKind = SCHeroInfoChanged::KIND_DESTINY_SLOTS;
    receive(emptied);
    step(0.02);
    EXPECT_EQ(cellOf(screen, 0)->getCard(), nullptr);
    // After the answer the battle list holds only the member.
    EXPECT_EQ(UI_Destiny::pGoBattleList, std::vector<int>{10101});
}

TEST_F(DestinyChainTest, CellsWithHeroesComeFirstThenOpenThenLocked)
{
    Player player = OneMember();
    player.hero(2, 10201).hero(3, 10301).open({0, 1, 2, 4, 7}).chain(0, 7, 2).chain(0, 2, 3);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    // Page 0 holds the cells with heroes, 2 before 7 in index order even though 7 was filled
    // first, then the open empty cells 0, 1 and 4; page 1 holds the locked cells 3, 5, 6, 8 and 9.
    const std::vector<std::vector<int>> pages = {{2, 7, 0, 1, 4}, {3, 5, 6, 8, 9}};
    for (int page = 0; page < 2; ++page) {
        std::vector<int> shownCells;
        for (int slot = 0; slot < 5; ++slot) {
            shownCells.push_back(screen->getChainPage(page)->getCell(slot)->getIndex());
        }
        EXPECT_EQ(shownCells, pages[page]) << "page " << page;
    }
    // The heroes' cells show their cards, marked as partners of the member's fate; a locked
    // cell says what opens it.
    EXPECT_TRUE(marked(cellOf(screen, 2)->getCard()));
    EXPECT_TRUE(marked(cellOf(screen, 7)->getCard()));
    EXPECT_FALSE(visible(cellOf(screen, 2)->getRootWidget(), "jiahao_1"));
    // Locked labels name the opener: "G" with the gold price for cell 5, "V8" for cell 8, "Lv"
    // with the level for cell 3.
    EXPECT_EQ(text(cellOf(screen, 5)->getRootWidget(), "lab_1"), "G" + std::to_string(CellGold(5)));
    EXPECT_EQ(text(cellOf(screen, 8)->getRootWidget(), "lab_1"), "V8");
    EXPECT_EQ(text(cellOf(screen, 3)->getRootWidget(), "lab_1"),
              "Lv" + std::to_string(CellLevel(3)));
    // The member comes first, then the chain heroes by cell: 10301 in cell 2 before 10201 in cell
    // 7.
    EXPECT_EQ(UI_Destiny::pGoBattleList, (std::vector<int>{10101, 10301, 10201}));
}

TEST_F(DestinyChainTest, ATeamWithoutMembersShowsNoLineNoScoreAndNoMarks)
{
    Player player = OneMember();
    player.hero(2, 10201).open({0}).chain(2, 0, 2);
    // Team 2 is selected before showing; the only seat is in team 0, so the chosen team has no
    // member while its chain cell 0 still holds serial 2.
    UI_Destiny::nSelectTeamIndex = 2;
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    for (int line = 0; line < UI_Destiny::kLines; ++line) {
        EXPECT_FALSE(screen->getLine(line)->isVisible()) << line;
    }
    // With no member the score reads "0".
    EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"), "0");
    UIHeroListCard* card = cellOf(screen, 0)->getCard();
    ASSERT_NE(card, nullptr) << "the cells are still drawn";
    EXPECT_FALSE(marked(card));
    // Details without a member open nothing.
    screen->buttonEvent(screen->getWidgetByName("Button_hero"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
}

TEST_F(DestinyChainTest, FromTheHeroMenuTheActiveTeamShowsItsFirstMember)
{
    Player player;
    // Team 1 seats serials 1 and 2 at positions 1 and 3; team 0 seats serial 3.
    player.hero(1, 10101).hero(2, 20101).hero(3, 10201).seat(1, 1, 1).seat(1, 3, 2).seat(0, 0, 3);
    player.active(1).open({0});
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    // Showing with team 1 active selects team 1 and its first seated position, 1.
    EXPECT_EQ(UI_Destiny::nSelectTeamIndex, 1);
    EXPECT_EQ(UI_Destiny::nSelectMemberIndex, 1);
    UI_DestinyTeamItem* team = screen->getTeamItem(1);
    EXPECT_TRUE(team->getMarker(1)->isVisible());
    EXPECT_FALSE(team->getMarker(3)->isVisible());
    // The team item counts its two seated members.
    EXPECT_EQ(text(team->getRootWidget(), "word_nom"), "2/5");
    EXPECT_TRUE(screen->getLine(0)->isVisible()) << "the member's one fate";
    EXPECT_FALSE(screen->getLine(1)->isVisible());
    EXPECT_TRUE(visible(screen->getRootWidget(), "Button_page_r"));
    EXPECT_TRUE(visible(screen->getRootWidget(), "Button_page_l"));

    // Another member chosen on the page becomes the subject; the details take him.
    team->buttonEvent(team->getCard(3), 0);
    // Choosing the card at position 3 makes it the subject, so the details open with its hero,
    // 20101.
    EXPECT_EQ(UI_Destiny::nSelectMemberIndex, 3);
    screen->buttonEvent(screen->getWidgetByName("Button_hero"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_DESTINY_INFO);
    EXPECT_EQ(UI_DestinyInfo::o_selectHero.m_nHeroId, 20101);

    // The team arrows move to the next page, whose member is chosen.
    screen->buttonEvent(screen->getWidgetByName("Button_page_l"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(UI_Destiny::nSelectTeamIndex, 0);
    EXPECT_FALSE(visible(screen->getRootWidget(), "Button_page_l"));
}

// The leader's key is the server's and may lie anywhere in 32 bits: a key at either end names no
// position of the team, so the leader's mark stays where the layout puts it.
TEST_F(DestinyChainTest, ALeaderKeyAtTheEndsOfItsRangeLeavesTheMarkInPlace)
{
    for (const int key : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(key);
        Player player;
        player.hero(1, 10101).seat(1, 1, 1);
        player.active(1).open({0});
        // The leader key for team 1 is set after the team is built, so it overrides whatever the
        // builder stored.
        player.info.m_anTeamLeaders[1] = key;
        UI_Destiny* screen = shown<UI_Destiny>(player);
        ASSERT_NE(screen, nullptr);
        UI_DestinyTeamItem* team = screen->getTeamItem(1);
        ASSERT_NE(team, nullptr);
        // A fresh team item filled with no data gives the layout's own leader x as the reference.
        UI_DestinyTeamItem* untouched = UI_DestinyTeamItem::create();
        ASSERT_NE(untouched, nullptr);
        EXPECT_FLOAT_EQ(team->getWidgetByName("leader")->getPosition().x,
                        untouched->getWidgetByName("leader")->getPosition().x);
        screen->removeFromParent();
    }
}

TEST_F(DestinyChainTest, AnOpenCellOpensThePickerForItsCell)
{
    Player player = OneMember();
    player.open({0, 1, 2, 3});
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    UI_DestinyHeroUnitItem* cell = cellOf(screen, 3);
    cell->touchEvent(cell, engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_DESTINY_HERO_LIST);
    // The picker learns its cell through the static s_nHeroIndex, not through the event.
    EXPECT_EQ(UI_DestinyHeroList::s_nHeroIndex, 3);
    EXPECT_EQ(boxOn(screen), nullptr);
}

// The member's complete fates add HP 40, attack 14 and speed 0.9, weighted 0.5, 2.0 and 10.0
// and cut after each: 20 + 28 = 48, + 9 = 57.
TEST_F(DestinyChainTest, CompleteFatesAddTheirWeightedBonusesToTheScore)
{
    Player player;
    player.hero(1, 20101).hero(2, 20201).seat(0, 0, 1).open({0});
    // Copied before any chain is added, so the expected score is the member's own score plus the
    // fate bonus.
    HeroDynamicData member = player.info.m_mapHeroes[HeroGuid(1, 1)];
    struct Case {
        const char* name;
        bool partnerInChain;
        int bonus;
    };
    const Case cases[] = {{"partner in a cell", true, 57}, {"partner missing", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case chains from a copy, so the partner-missing case never sees cell 0 filled.
        Player withChain = player;
        if (c.partnerInChain) {
            withChain.chain(0, 0, 2);
        }
        UI_Destiny* screen = shown<UI_Destiny>(withChain);
        ASSERT_NE(screen, nullptr);
        UI_DestinyItem* line = screen->getLine(0);
        EXPECT_EQ(line->getIsGet(), c.partnerInChain);
        if (c.partnerInChain) {
            EXPECT_EQ(line->getHP(), 40);
            EXPECT_EQ(line->getATK(), 14);
            EXPECT_NEAR(line->getSpeed(), 0.9f, 1e-5);
        }
        EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"),
                  std::to_string(gGetHeroBattleScore(member) + c.bonus));
        screen->removeFromParent();
    }
}

// A member whose own score stands at the top of the range: the fates' bonus stops there.
TEST_F(DestinyChainTest, FatesAddedToAScoreAtTheTopOfTheRangeStopThere)
{
    Player player;
    player.hero(1, 20101).hero(2, 20201).seat(0, 0, 1).open({0}).chain(0, 0, 2);
    HeroDynamicData& member = player.info.m_mapHeroes[HeroGuid(1, 1)];
    // Both bonuses at INT_MAX drive the member's score itself to INT_MAX, as the assertion checks;
    // the shown score must then stay INT_MAX with the fate bonus on top.
    member.m_nHpBonus = INT_MAX;
    member.m_nAttackBonus = INT_MAX;
    ASSERT_EQ(gGetHeroBattleScore(member), INT_MAX);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "fightpiont_num"), std::to_string(INT_MAX));
    screen->removeFromParent();
}

TEST_F(DestinyChainTest, AMemberOfManyFatesShowsFiveLinesAndMarksEveryPartner)
{
    Player player;
    player.hero(1, 40101).hero(2, 30301).hero(3, 10401).seat(0, 0, 1).seat(0, 1, 3);
    player.open({0}).chain(0, 0, 2);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    // All kLines lines show, and the "say" notice is hidden.
    for (int line = 0; line < UI_Destiny::kLines; ++line) {
        EXPECT_TRUE(screen->getLine(line)->isVisible()) << line;
    }
    EXPECT_FALSE(visible(screen->getRootWidget(), "say"));
    // The chain hero in cell 0 and the member at position 1 are both marked as partners.
    EXPECT_TRUE(marked(cellOf(screen, 0)->getCard())) << "a partner of the sixth fate";
    EXPECT_TRUE(marked(screen->getTeamItem(0)->getCard(1))) << "a member partner";
}

// The partner mark frames a card; the hero's face stays in sight under it.
TEST_F(DestinyChainTest, MarkedCardsOfMembersAndCellsShowTheirFaces)
{
    Player player;
    player.hero(1, 40101).hero(2, 30301).hero(3, 10401).seat(0, 0, 1).seat(0, 1, 3);
    player.open({0}).chain(0, 0, 2);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    // Runs 0.5 seconds before checking, so the faces are tested as drawn after the screen has been
    // shown for a while.
    step(0.5);
    UIHeroListCard* member = screen->getTeamItem(0)->getCard(1);
    UIHeroListCard* cell = cellOf(screen, 0)->getCard();
    ASSERT_TRUE(marked(member));
    ASSERT_TRUE(marked(cell));
    EXPECT_TRUE(showsFace(member)) << "a marked member";
    EXPECT_TRUE(showsFace(cell)) << "a marked cell";
}

TEST_F(DestinyChainTest, SnapshotOfTheDestinyChain)
{
    Player player;
    player.hero(1, 10101).hero(2, 10201).hero(3, 20101).seat(0, 0, 1).seat(0, 1, 3);
    player.open({1, 2, 3}).chain(0, 1, 2);
    UI_Destiny* screen = shown<UI_Destiny>(player);
    ASSERT_NE(screen, nullptr);
    step(1.0);
    // The frame is saved under "destiny"; the only check is that something was drawn.
    testing_support::OffscreenGL::shared()->saveFrame("destiny");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
