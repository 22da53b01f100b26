/*
 * Tests the decomposition screen UI_HeroResolve, its result popup UI_HeroResolveResult and its
 * explanation popup UI_HeroResolveExplain. The screen lays the shared choice from
 * UI_HeroResolveList::s_vSrcHeroes into numbered slots. Button_fj sends one CSHeroOperation split
 * request while a reply is awaited. An SCHeroSplitResult clears the choice, adds the points to the
 * balance and opens the result popup. That popup reads the static s_Result when created and
 * reveals its cards on a timer. The tests press widgets by name and check the sent bytes,
 * delivered events, sounds, labels and card geometry.
 */
#include <gtest/gtest.h>

#include "Classes/UI/UITreasureCard.h"
#include "Public/Packets/HeroPackets.h"
#include "extensions/editor/GUI/Layout.h"
#include "tests/Classes/UI/resolve/ResolveTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

using namespace resolvetest;

class ResolveScreenTest : public ResolveFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        // The base call replaces the whole tree, so it must run before these rows are added or
        // they would be lost.
        ResolveFixture::Customise(tree);
        // Four treasure rows, ids kFirstItem to kFirstItem + 3, give every item that Result() can
        // name a row to show.
        for (int item = kFirstItem; item < kFirstItem + 4; ++item) {
            tree.Table(TABLE_TREASURE)
                .Row({{0, std::to_string(item)},
                      {1, "Item " + std::to_string(item)},
                      {2, "2"},
                      {3, "item/item_gold_01.png"}});
        }
    }

    // Heroes 1 to 5, with a balance of 40 part points.
    static Player FiveHeroes()
    {
        Player player;
        for (int serial = 1; serial <= 5; ++serial) {
            // Each hero's level equals its serial, and all five are of quality 2.
            player.hero(serial, kQ2a, serial);
        }
        return player.points(40);
    }

    static int cardsIn(UI_HeroResolve* screen, int slot)
    {
        // A filled slot holds exactly one card, so the child count is 1 or 0.
        return static_cast<int>(screen->getCardHolder(slot)->getChildrenCount());
    }

    static void pressTag(UI_HeroResolve* screen, const char* name)
    {
        // Passes the named widget as the sender of a touch's end straight to the screen's handler,
        // skipping touch dispatch.
        screen->buttonEvent(screen->getWidgetByName(name), engine::ui::TOUCH_EVENT_ENDED);
    }

    // For example, Result({2, 9}, 2) lists heroes 2 and 9 and items kFirstItem with count 1 and
    // kFirstItem + 1 with count 2. The points go into m_usSecondAmount, cut to 16 bits.
    static SCHeroSplitResult Result(std::vector<int> heroSerials, int items, int points = 12,
                                    int gold = 300)
    {
        SCHeroSplitResult result;
        result.m_nGold = gold;
        result.m_usSecondAmount = static_cast<uint16_t>(points);
        for (int serial : heroSerials) {
            result.m_vecHeroes.push_back(HeroGuid(1, serial));
        }
        for (int i = 0; i < items; ++i) {
            result.m_mapItems[kFirstItem + i] = i + 1;
        }
        return result;
    }

    static const int kFirstItem = 5101;
};

TEST_F(ResolveScreenTest, TheSlotsShowTheChosenHeroesAndTheBalance)
{
    // Slot 1 should get hero 4 and slot 2 hero 2, following the choice order.
    choose({4, 2});
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getRootWidget(), "lhhy_number"), "40");
    // A filled slot holds its card and hides its jiahao_ widget; an empty slot shows that widget.
    for (int slot = 1; slot <= UI_HeroResolve::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const bool filled = slot <= 2;
        EXPECT_EQ(cardsIn(screen, slot), filled ? 1 : 0);
        EXPECT_EQ(visible(screen->getRootWidget(), ("jiahao_" + std::to_string(slot)).c_str()),
                  !filled);
    }
    auto* first =
        dynamic_cast<UIHeroListCard*>(screen->getCardHolder(1)->getChildren()->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getHeroGuid(), HeroGuid(1, 4));
    // The card in a slot takes no touch, so the slot widget beneath it gets the tap.
    EXPECT_FALSE(first->isTouchEnabled());

    // Clearing empties the slots; a slot, which takes touches, opens the picker.
    EXPECT_TRUE(screen->getWidgetByName("hero_3")->isTouchEnabled());
    // Button_white clears the choice and empties the slots.
    pressTag(screen, "Button_white");
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(cardsIn(screen, 1), 0);
    EXPECT_TRUE(visible(screen->getRootWidget(), "jiahao_1"));
    // Tapping any slot pushes the picker panel.
    pressTag(screen, "hero_3");
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_HERO_RESOLVE_LIST);
}

TEST_F(ResolveScreenTest, AChosenHeroNoLongerOwnedLeavesItsSlot)
{
    // FiveHeroes owns serials 1 to 5, so 9 is dropped and 3 moves up into slot 1.
    choose({9, 3});
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chosen(), std::vector<int>{3});
    EXPECT_EQ(cardsIn(screen, 1), 1);
    EXPECT_EQ(cardsIn(screen, 2), 0);
}

TEST_F(ResolveScreenTest, DecomposingNothingIsRefusedWithTheBox)
{
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    pressTag(screen, "Button_fj");
    const std::vector<EventDefine> boxes = delivered(EVENT_SHOW_MSGBOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strParam, "Choose heroes first");
    // A refused decomposition sends no request.
    EXPECT_TRUE(sent(CSHeroOperation::PACKET_ID).empty());
}

TEST_F(ResolveScreenTest, TheChosenHeroesGoOutOnceAndTheResultOpensThePopup)
{
    choose({3, 1, 5});
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    pressTag(screen, "Button_fj");
    // The second press comes before any reply and must send nothing.
    pressTag(screen, "Button_fj");
    Bytes expected;
    // The body carries HERO_OP_SPLIT and then one entry per hero in choice order 3, 1, 5, each
    // closing with the serial as a 32-bit integer.
    expected.u8(0xFF).zeros(3).i32(-1).u8(HERO_OP_SPLIT).i32(-1).u8(3).u8(0);
    for (int serial : {3, 1, 5}) {
        expected.u8(1).zeros(3).i32(serial);
    }
    EXPECT_EQ(sent(CSHeroOperation::PACKET_ID), std::vector<ByteVector>{expected.data})
        << "a second tap before the result sends nothing";
    const std::vector<EventDefine> waiting = delivered(EVENT_WAITING);
    ASSERT_FALSE(waiting.empty());
    // A waiting event with parameter 1 means the indicator is shown.
    EXPECT_EQ(waiting[0].nParam1, 1) << "the waiting indicator shows";

    events.events.clear();
    // The result has no heroes, one item and 12 points.
    SCHeroSplitResult result = Result({}, 1, 12);
    receive(result);
    const std::vector<EventDefine> popups = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].nParam1, PANEL_HERO_RESOLVE_RESULT);
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(cardsIn(screen, 1), 0);
    EXPECT_TRUE(visible(screen->getRootWidget(), "jiahao_1"));
    // The balance of 40 plus the 12 points gives 52.
    EXPECT_EQ(text(screen->getRootWidget(), "lhhy_number"), "52") << "the balance plus the points";
    bool ended = false;
    // Some waiting event with parameter 0 must follow the result.
    for (const EventDefine& event : delivered(EVENT_WAITING)) {
        ended = ended || event.nParam1 == 0;
    }
    EXPECT_TRUE(ended) << "the result ends the waiting";

    // The next decomposition goes out.
    choose({2});
    pressTag(screen, "Button_fj");
    EXPECT_EQ(sent(CSHeroOperation::PACKET_ID).size(), 2u);
}

TEST_F(ResolveScreenTest, ARefusalLetsTheNextDecompositionGoOut)
{
    choose({1});
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    pressTag(screen, "Button_fj");
    step(0.02);
    // Ending the wait without any result counts as a refusal; the steps around it let the end take
    // effect before the next press.
    game->endWaitingSeverResponse();
    step(0.02);
    pressTag(screen, "Button_fj");
    EXPECT_EQ(sent(CSHeroOperation::PACKET_ID).size(), 2u);
}

TEST_F(ResolveScreenTest, TheOtherButtonsLeadWhereTheySay)
{
    struct Case {
        const char* name;
        const char* button;
        int level;
        int event;
        int panel;
        const char* sound;
    };
    // Each case runs at the shop's level, so the shop button opens the shop instead of tipping.
    // Back pops with panel 0.
    const Case cases[] = {
        {"back", "button_back", kTimerShopLevel, EVENT_POP_PANEL, 0, "sound/btnback.wav"},
        {"explanation", "Button_fjsm", kTimerShopLevel, EVENT_SHOW_POPUP_PANEL,
         PANEL_HERO_RESOLVE_EXPLAIN, "sound/btnclick.wav"},
        {"timed shop open", "Button_sshop", kTimerShopLevel, EVENT_PUSH_PANEL, PANEL_TIMER_SHOP,
         "sound/btnclick.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set before the screen is created so the screen sees it.
        playerRecord().m_nLevel = c.level;
        UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
        ASSERT_NE(screen, nullptr);
        // Events from showing the screen are dropped so only the press's event is counted.
        events.events.clear();
        pressTag(screen, c.button);
        const std::vector<EventDefine> moves = delivered(c.event);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].nParam1, c.panel);
        EXPECT_EQ(sound.calls.back(), std::string("effect ") + c.sound);
        screen->removeFromParent();
    }
}

TEST_F(ResolveScreenTest, TheTimedShopBelowItsLevelOnlyTips)
{
    playerRecord().m_nLevel = kTimerShopLevel - 1;
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    pressTag(screen, "Button_sshop");
    const std::vector<EventDefine> tips = delivered(EVENT_SYSTEM_TIP);
    ASSERT_EQ(tips.size(), 1u);
    // The tip joins the unlock row's name "Timed shop" and level 20 into the dictionary's "%s
    // opens at level %d".
    EXPECT_EQ(tips[0].strParam, "Timed shop opens at level 20");
    EXPECT_TRUE(delivered(EVENT_PUSH_PANEL).empty());
}

TEST_F(ResolveScreenTest, SnapshotOfTheDecomposition)
{
    choose({1, 2, 3, 4});
    UI_HeroResolve* screen = shown<UI_HeroResolve>(FiveHeroes());
    ASSERT_NE(screen, nullptr);
    step(1.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_resolve");
    EXPECT_TRUE(screentest::drewSomething());
}

// ---- The result and the explanation

// The middle of a card in its holder: a hero's card stands on its middle, an item's card on its
// lower-left corner.
engine::CCPoint MiddleOf(engine::CCNode* card)
{
    engine::CCPoint middle = card->getPosition();
    if (auto* item = dynamic_cast<UITreasureCard*>(card)) {
        // For example, an item card at (0, 0) of size 100 by 100 at scale 0.5 has its middle at
        // (25, 25).
        middle.x += card->getScaleX() * item->getSize().width / 2;
        middle.y += card->getScaleY() * item->getSize().height / 2;
    }
    return middle;
}

TEST_F(ResolveScreenTest, TheResultRevealsHeroesThenItemsOneEveryFifthOfASecond)
{
    // Hero 9 is not owned by FiveHeroes, so 3 hero cards and 4 item cards make 7.
    UI_HeroResolveResult::s_Result = Result({2, 9, 4, 5}, 4, 12, 300);
    // The record is installed before create, because the popup drops heroes the player does not
    // own when it builds its cards.
    base()->setPersonalBaseData(FiveHeroes().info);
    UI_HeroResolveResult* popup = UI_HeroResolveResult::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    EXPECT_EQ(text(popup->getRootWidget(), "player_jy_number"), "12");
    EXPECT_EQ(text(popup->getRootWidget(), "player_gold_number"), "300");
    ASSERT_EQ(popup->getCardCount(), 7) << "a hero not owned gets no card";
    engine::ui::Widget* anchor = popup->getCardAnchor();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Cards are tagged 0 to 6 in order, heroes before items.
        auto* card = dynamic_cast<engine::ui::Widget*>(anchor->getChildByTag(i));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(dynamic_cast<UIHeroListCard*>(card) != nullptr, i < 3) << "heroes first";
        EXPECT_FALSE(card->isVisible());
    }
    // Tag 1 holds hero 4 because the unowned hero 9 was skipped.
    EXPECT_EQ(static_cast<UIHeroListCard*>(anchor->getChildByTag(1))->getHeroGuid(),
              HeroGuid(1, 4));
    const engine::CCPoint seventh = MiddleOf(anchor->getChildByTag(6));
    EXPECT_FLOAT_EQ(seventh.x, 123);
    EXPECT_FLOAT_EQ(seventh.y, -183);

    // Cards appear on ticks every 0.2 s. The first appears by 0.25 s, the second by 0.45 s and the
    // seventh by 1.45 s.
    step(0.25);
    EXPECT_EQ(popup->getShownCount(), 1);
    EXPECT_TRUE(anchor->getChildByTag(0)->isVisible());
    EXPECT_FALSE(anchor->getChildByTag(1)->isVisible());
    step(0.2);
    EXPECT_EQ(popup->getShownCount(), 2);

    // Before the last tick taps only sound.
    step(1.0);
    EXPECT_EQ(popup->getShownCount(), 7);
    EXPECT_FALSE(popup->isFinished());
    events.events.clear();
    popup->buttonEvent(popup->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sound.calls.back(), "effect sound/btnclick.wav");
    EXPECT_TRUE(delivered(EVENT_SHOW_POPUP_PANEL).empty());

    // The finishing tick falls one interval after the last card, at 1.6 s. It is reached here
    // after the 0.02 s that delivered() stepped plus these 0.15 s.
    step(0.15);
    ASSERT_TRUE(popup->isFinished());
    popup->buttonEvent(popup->getWidgetByName("button_back"), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sound.calls.back(), "effect sound/btnback.wav");
    const std::vector<EventDefine> closed = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(closed.size(), 1u);
    // A popup-panel event with parameter -1 closes the popup.
    EXPECT_EQ(closed[0].nParam1, -1);
}

TEST_F(ResolveScreenTest, AnEmptyResultClosesOneIntervalAfterItShows)
{
    UI_HeroResolveResult::s_Result = Result({}, 0, 0, 50);
    UI_HeroResolveResult* popup = UI_HeroResolveResult::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    EXPECT_EQ(popup->getCardCount(), 0);
    EXPECT_FALSE(popup->isFinished());
    // With no cards, the first tick, by 0.25 s, already finishes the popup.
    step(0.25);
    EXPECT_TRUE(popup->isFinished());
    popup->buttonEvent(popup->getRootWidget(), engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(delivered(EVENT_SHOW_POPUP_PANEL).size(), 1u);
}

TEST_F(ResolveScreenTest, ElevenCardsFillTwoRowsAndOneCardOfAThird)
{
    Player player;
    for (int serial = 1; serial <= 7; ++serial) {
        player.hero(serial, kQ1a);
    }
    base()->setPersonalBaseData(player.info);
    UI_HeroResolveResult::s_Result = Result({1, 2, 3, 4, 5, 6, 7}, 4);
    UI_HeroResolveResult* popup = UI_HeroResolveResult::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    // Seven owned heroes and four items make eleven cards. Eleven cards fill two rows and one
    // over, so each row holds five.
    ASSERT_EQ(popup->getCardCount(), 11);
    // Tag 7, right after the seven heroes, is the first item card.
    EXPECT_EQ(dynamic_cast<UITreasureCard*>(popup->getCardAnchor()->getChildByTag(7)) != nullptr,
              true);
    // Three seconds covers the twelve ticks that reveal all eleven cards and then finish.
    step(3.0);
    testing_support::OffscreenGL::shared()->saveFrame("hero_resolve_result");
    EXPECT_TRUE(screentest::drewSomething());
    // Each card's middle at its place under the anchor word, the last at the third row's
    // start; every card below the word and inside the panel.
    engine::ui::Widget* anchor = popup->getCardAnchor();
    const engine::CCPoint last = MiddleOf(anchor->getChildByTag(10));
    // The eleventh card sits at the start of the third row.
    EXPECT_FLOAT_EQ(last.x, 10);
    EXPECT_FLOAT_EQ(last.y, -296);
    const engine::CCRect word = testing_support::DrawnBoxOnScreen(anchor);
    const engine::CCRect panel = testing_support::WidgetBoxOnScreen(
        engine::ui::UIHelper::seekWidgetByName(popup->getRootWidget(), "layer_result"));
    for (int i = 0; i < popup->getCardCount(); ++i) {
        SCOPED_TRACE(i);
        const engine::CCRect card = testing_support::DrawnTreeBoxOnScreen(
            static_cast<engine::ui::Widget*>(anchor->getChildByTag(i)));
        EXPECT_FALSE(testing_support::Overlap(card, word)) << testing_support::BoxText(card);
        EXPECT_TRUE(testing_support::Within(card, panel))
            << testing_support::BoxText(card) << " in " << testing_support::BoxText(panel);
    }
}

TEST_F(ResolveScreenTest, TheExplanationShowsTheBalanceAndTakesEveryTouch)
{
    base()->setPersonalBaseData(FiveHeroes().info);
    UI_HeroResolveExplain* popup = UI_HeroResolveExplain::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    // The money label shows the FiveHeroes balance of 40.
    EXPECT_EQ(text(popup->getRootWidget(), "money"), "40");
    // The root takes touches so that a touch beside back is swallowed instead of reaching the
    // screen underneath.
    EXPECT_TRUE(popup->getRootWidget()->isTouchEnabled());
    popup->getRootWidget()->releaseUpEvent();
    EXPECT_TRUE(delivered(EVENT_SHOW_POPUP_PANEL).empty()) << "a touch beside back closes nothing";
    popup->buttonEvent(popup->getWidgetByName("button_back"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> closed = delivered(EVENT_SHOW_POPUP_PANEL);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].nParam1, -1);
    EXPECT_EQ(sound.calls.back(), "effect sound/btnback.wav");
}

}  // namespace
