// The draw's eggs and the result's boxes.
#include "tests/Classes/UI/lottery/LotteryTestSupport.h"

#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "extensions/editor/Action/ActionObject.h"
#include "tests/support/Finger.h"
#include "tests/support/OffscreenGL.h"

namespace {

using namespace lotterytest;
using engine::ui::Widget;

// panelsOf lists the first parameter of each event the fixture delivered under the given index, in
// delivery order.
class LotteryDrawTest : public LotteryFixture {
protected:
    std::vector<int> panelsOf(int index)
    {
        std::vector<int> panels;
        for (const EventDefine& event : delivered(index)) {
            panels.push_back(event.nParam1);
        }
        return panels;
    }
};

TEST_F(LotteryDrawTest, TheBoxPictureFollowsTheRarityOfWhatWasDrawn)
{
    struct Case {
        const char* name;
        int kind;
        int id;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {"a hero of quality 1", eRes_Hero, 2002, "ui_all/ui_cj_1.png"},
        {"a hero of quality 3", eRes_Hero, 2001, "ui_all/ui_cj_2.png"},
        {"a hero of quality 5", eRes_Hero, 2003, "ui_all/ui_cj_3.png"},
        {"a part whose hero's column 12 is 4", eRes_HeroPart, 3001, "ui_all/ui_cj_3.png"},
        {"a part whose hero's column 12 is 1", eRes_HeroPart, 3002, "ui_all/ui_cj_1.png"},
        {"an item of quality 2", eRes_Treasure, 5001, "ui_all/ui_cj_1.png"},
        {"an item of quality 3", eRes_Treasure, 5002, "ui_all/ui_cj_2.png"},
        {"an item of quality 6", eRes_Treasure, 5003, "ui_all/ui_cj_3.png"},
        {"gold", eRes_Gold, 500, nullptr},
        {"a hero without a row", eRes_Hero, 9999, nullptr},
        {"a part without a row", eRes_HeroPart, 9999, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tags in the case names follow the table rows: hero quality, the part's hero row, or
        // item quality picks one of three pictures, while gold and missing rows give null.
        const char* picture = UI_LotteryDraw::_get_lotto_box(c.kind, c.id);
        // Null is compared as "none" so that a null pointer is never turned into a std::string.
        EXPECT_EQ(picture != nullptr ? std::string(picture) : "none",
                  c.picture != nullptr ? std::string(c.picture) : "none");
    }
}

TEST_F(LotteryDrawTest, TheDrawPlaysByCurrencyAndCountTintsItsEggsAndMakesWayForTheResult)
{
    struct Case {
        const char* name;
        eResType currency;
        std::vector<DROP_ITEM_DEFINE> items;
        const char* own;
        const char* eggs;
    };
    std::vector<DROP_ITEM_DEFINE> ten;
    for (int i = 0; i < 10; ++i) {
        // Even slots hold hero 2003 and odd slots hold item 5001, so the eggs' pictures alternate.
        ten.push_back(i % 2 == 0 ? item(eRes_Hero, 2003) : item(eRes_Treasure, 5001));
    }
    const std::vector<Case> cases = {
        {"ten gem draws", eRes_Gem, ten, "go_2", "egg_ten"},
        {"one gold draw", eRes_Gold, {item(eRes_Hero, 2001)}, "go_1", "egg_one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The currency is set before create; with the count it picks the timelines: ten gem draws
        // play go_2 and egg_ten, one gold draw plays go_1 and egg_one.
        UI_Lottery::s_ResType = c.currency;
        drew(c.items);
        // Earlier cases leave replace events behind, so only those after this count are checked
        // below.
        const size_t replacedBefore = panelsOf(EVENT_REPLACE_PANEL).size();
        UI_LotteryDraw* draw = show(UI_LotteryDraw::create());
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->getOwnTimeline(), c.own);
        EXPECT_EQ(draw->getEggTimeline(), c.eggs);
        engine::extension::ActionObject* own = draw->getAnimationByName(c.own);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->isPlaying());
        for (size_t i = 0; i < c.items.size(); ++i) {
            auto* egg = dynamic_cast<Widget*>(
                find(draw->getRootWidget(), ("egg_" + std::to_string(i + 1)).c_str()));
            ASSERT_NE(egg, nullptr);
            EXPECT_TRUE(
                shows(egg, UI_LotteryDraw::_get_lotto_box(c.items[i].m_nKind, c.items[i].m_nId)));
        }
        // The most recent top-bar event must carry -1.
        EXPECT_EQ(panelsOf(EVENT_SHOW_TOP_BAR).back(), -1);
        step(0.1);
        // The egg timeline of the demo's stand leaves as many eggs on it as items were drawn.
        for (int i = 1; i <= 10; ++i) {
            auto* egg = dynamic_cast<Widget*>(
                find(draw->getRootWidget(), ("egg_" + std::to_string(i)).c_str()));
            ASSERT_NE(egg, nullptr);
            EXPECT_EQ(egg->getOpacity() != 0, i <= static_cast<int>(c.items.size())) << i;
        }
        testing_support::OffscreenGL::shared()->saveFrame(
            c.items.size() == 10 ? "lottery_draw" : "lottery_draw_one");
        // Running the draw's own timeline to its end must replace the panel exactly once, with the
        // result panel.
        step(own->getTotalTime());
        const std::vector<int> replaced = panelsOf(EVENT_REPLACE_PANEL);
        EXPECT_EQ(std::vector<int>(replaced.begin() + replacedBefore, replaced.end()),
                  std::vector<int>{PANEL_LOTTERY_RESULT});
        // The draw's container is removed and the scene stepped, so the next case starts with no
        // draw on screen.
        draw->getParent()->removeFromParent();
        step(0.02);
    }
}

TEST_F(LotteryDrawTest, AnEmptyDrawGoesBack)
{
    drew({});
    UI_LotteryDraw* draw = show(UI_LotteryDraw::create());
    ASSERT_NE(draw, nullptr);
    step(1.0);
    // An empty draw pops one panel with parameter 0 within a second and never moves on to the
    // result.
    EXPECT_EQ(panelsOf(EVENT_POP_PANEL), std::vector<int>{0});
    EXPECT_TRUE(panelsOf(EVENT_REPLACE_PANEL).empty());
}

class LotteryResultTest : public LotteryDrawTest {
protected:
    UI_LotteryResult* result()
    {
        UI_LotteryResult* screen = show(UI_LotteryResult::create());
        // EXPECT rather than ASSERT, because the helper returns a value; callers assert the
        // pointer themselves.
        EXPECT_TRUE(screen != nullptr && runUntilEntered());
        return screen;
    }

    static int boxesLaidOut(UI_LotteryResult* screen)
    {
        int boxes = 0;
        for (int i = 0; i < UI_LotteryResult::kSlots; ++i) {
            // A slot counts once it has a child with kBoxTag.
            boxes += screen->getSlot(i)->getChildByTag(UI_LotteryResult::kBoxTag) != nullptr;
        }
        return boxes;
    }

    static engine::extension::ActionObject* light(UI_LotteryResult* screen, int box)
    {
        auto* gift =
            dynamic_cast<Widget*>(screen->getSlot(box)->getChildByTag(UI_LotteryResult::kBoxTag));
        // Null when the slot has no box yet, or the box has no timeline named "light".
        return gift != nullptr ? FindTimeline(gift, "light") : nullptr;
    }

    static float lightSeconds(UI_LotteryResult* screen)
    {
        engine::extension::ActionObject* timeline = light(screen, 0);
        // Gives 0 seconds when the first box or its light timeline is missing.
        return timeline != nullptr ? timeline->getTotalTime() : 0;
    }

    // Touches the middle of the screen, where no box lies.
    void touchTheScreen()
    {
        testing_support::Finger finger;
        // (320, 300) is the screen's middle, where no box lies, so the tap reaches the screen
        // itself.
        finger.tap(engine::CCPoint(320, 300));
        step(0.02);
    }
};

TEST_F(LotteryResultTest, TenBoxesAreLaidOutATenthOfASecondApartThenOpenedInTurn)
{
    std::vector<DROP_ITEM_DEFINE> ten;
    for (int i = 0; i < 10; ++i) {
        // Slots 0, 3, 6 and 9 get items, slots 1, 4 and 7 get parts, and slots 2, 5 and 8 get
        // gold; slot 2 therefore shows the empty gold box checked below.
        ten.push_back(i % 3 == 0   ? item(eRes_Treasure, 5001 + i % 3, 2)
                      : i % 3 == 1 ? item(eRes_HeroPart, 3001, 5)
                                   : item(eRes_Gold, 500));
    }
    drew(ten);
    UI_LotteryResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // The time each box appeared at, counted in frames of a hundredth of a second.
    std::vector<int> appeared;
    // Steps in hundredths for at most 1.5 seconds. The inner loop records the frame once per newly
    // laid box, so two boxes appearing in one frame are both counted.
    for (int frame = 1; frame <= 150 && appeared.size() < 10; ++frame) {
        step(0.01, 0.01);
        while (static_cast<int>(appeared.size()) < boxesLaidOut(screen)) {
            appeared.push_back(frame);
        }
    }
    ASSERT_EQ(appeared.size(), 10u);
    // The first box appears about a tenth of a second in, give or take two frames, and each later
    // box about ten frames after the one before.
    EXPECT_NEAR(appeared[0], 10, 2);
    for (size_t i = 1; i < appeared.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(appeared[i] - appeared[i - 1], 10, 1) << "one box a tenth of a second";
    }
    // Gold leaves its box empty.
    auto* goldBox =
        dynamic_cast<Widget*>(screen->getSlot(2)->getChildByTag(UI_LotteryResult::kBoxTag));
    ASSERT_NE(goldBox, nullptr);
    EXPECT_EQ(find(goldBox, "head")->getChildrenCount(), 0u);
    EXPECT_GT(
        find(dynamic_cast<Widget*>(screen->getSlot(0)->getChildByTag(UI_LotteryResult::kBoxTag)),
             "head")
            ->getChildrenCount(),
        0u);
    EXPECT_FALSE(screen->leavable());
    touchTheScreen();
    EXPECT_TRUE(panelsOf(EVENT_POP_PANEL).empty()) << "taps before the last box do nothing";
    // Twenty seconds is enough for all ten boxes to open, which makes the screen leavable and
    // shows layer_go.
    step(20.0, 0.02);
    EXPECT_EQ(screen->getOpenIndex(), 10);
    EXPECT_TRUE(screen->leavable());
    EXPECT_TRUE(find(screen->getRootWidget(), "layer_go")->isVisible());
    testing_support::OffscreenGL::shared()->saveFrame("lottery_result");
    touchTheScreen();
    touchTheScreen();
    // Two taps after the end pop the panel only once.
    EXPECT_EQ(panelsOf(EVENT_POP_PANEL), std::vector<int>{0});
}

TEST_F(LotteryResultTest, ANewHeroOpensAtThreeTenthsRevealsOnceAndTheNextBoxWaitsFiveFrames)
{
    drew({item(eRes_Hero, 2001), item(eRes_Hero, 2001), item(eRes_Treasure, 5002)});
    // Marking hero 2001 as new makes its first box bring up a reveal.
    game->firstTimeHeroes().insert(2001);
    UI_LotteryResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // Three boxes; with the last the first starts to open.
    for (int frame = 0; frame < 100 && boxesLaidOut(screen) < 3; ++frame) {
        step(0.01, 0.01);
    }
    ASSERT_EQ(boxesLaidOut(screen), 3);
    ASSERT_NE(light(screen, 0), nullptr);
    EXPECT_TRUE(light(screen, 0)->isPlaying());
    // The reveal must appear 30 % into the first box's light: not 0.03 s before that point, but by
    // 0.03 s after it.
    const float early = lightSeconds(screen) * 0.3f;
    step(early - 0.03, 0.01);
    EXPECT_EQ(InTree<UI_HeroReveal>(screen), nullptr);
    step(0.06, 0.01);
    UI_HeroReveal* reveal = InTree<UI_HeroReveal>(screen);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(UI_HeroReveal::s_nHeroTblIndex, 2001);
    // The reveal removes 2001 from the new-hero set, so the second 2001 box opens without one.
    EXPECT_EQ(game->firstTimeHeroes().count(2001), 0u);
    EXPECT_EQ(screen->getOpenIndex(), 1);
    step(1.0, 0.02);
    // While the reveal is up the second box's light must not start, even a second later.
    EXPECT_FALSE(light(screen, 1)->isPlaying()) << "the opening waits for the reveal";

    reveal->removeFromParent();
    // Removing the reveal alone is not enough; the closed event is what lets the opening go on.
    game->TransformEvent(EVENT_HERO_REVEAL_CLOSED, 0, 0, 0);
    int frames = 0;
    while (!light(screen, 1)->isPlaying() && frames < 20) {
        step(0.01, 0.01);
        ++frames;
    }
    // Counted in 0.01 s steps, the second light starts on the sixth step after the event.
    EXPECT_EQ(frames, 6) << "five drawn frames pass, the sixth opens the next box";
    // The same hero again opens at full length without a reveal.
    step(lightSeconds(screen) * 0.3f + 0.05, 0.01);
    EXPECT_EQ(InTree<UI_HeroReveal>(screen), nullptr);
    EXPECT_EQ(screen->getOpenIndex(), 1);
    step(2.0, 0.02);
    EXPECT_EQ(screen->getOpenIndex(), 3);
    EXPECT_EQ(InTree<UI_HeroReveal>(screen), nullptr);
    EXPECT_TRUE(screen->leavable());
}

TEST_F(LotteryResultTest, ABoxWithoutItsLightTimelineStillOpensAndTheScreenEnds)
{
    contentkit::ContentFolder content(folder.Path());
    contentkit::LayoutFile box =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_tou_gift.ExportJson"));
    // The box layout is rewritten without timelines into the test content folder, so every box
    // lacks its light.
    box.Timelines().clear();
    ASSERT_TRUE(box.WriteTo(content));
    drew({item(eRes_Treasure, 5001), item(eRes_Gold, 100)});
    UI_LotteryResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // With no light to wait on, the first box must still be unopened at 0.65 s, opened by 0.75 s,
    // and both opened within another second.
    step(0.2 + 0.45, 0.01);
    EXPECT_EQ(screen->getOpenIndex(), 0);
    step(0.1, 0.01);
    EXPECT_EQ(screen->getOpenIndex(), 1);
    step(1.0, 0.01);
    EXPECT_EQ(screen->getOpenIndex(), 2);
    EXPECT_TRUE(screen->leavable());
}

TEST_F(LotteryResultTest, MoreItemsThanSlotsFillTheTenSlotsAndTheScreenStillEnds)
{
    // Twelve items against ten slots: the extra two get no box, and the screen still becomes
    // leavable.
    std::vector<DROP_ITEM_DEFINE> many(12, item(eRes_Treasure, 5001));
    drew(many);
    UI_LotteryResult* screen = result();
    ASSERT_NE(screen, nullptr);
    step(20.0, 0.02);
    EXPECT_EQ(boxesLaidOut(screen), 10);
    EXPECT_EQ(screen->boxCount(), 10);
    EXPECT_TRUE(screen->leavable());
}

TEST_F(LotteryResultTest, ADrawnHerosCardOpensHisDetails)
{
    drew({item(eRes_Hero, 2003)});
    UI_LotteryResult* screen = result();
    ASSERT_NE(screen, nullptr);
    // By 0.2 s the first slot holds the hero's card.
    step(0.2, 0.01);
    auto* card = InTree<UIHeroListCard>(screen->getSlot(0));
    ASSERT_NE(card, nullptr);
    // Selecting the card must deliver one hero-details event carrying the drawn hero's id, 2003.
    screen->heroSelectEvent(card, 0);
    const std::vector<EventDefine> details = delivered(EVENT_SHOW_HERO_INFO_BY_ID);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].nParam1, 2003);
}

}  // namespace
