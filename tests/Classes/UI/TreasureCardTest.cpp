/*
 * Tests the treasure card widget, built from the item layout file and the treasure table. The
 * fixture writes the layout and a 48 by 48 picture, and the table gives rows 501 and 502 with a
 * name, a third column and the picture path. Tests check that the layout is read once and then
 * cloned, and that purging it or changing game state makes the next card read the file again.
 * Others check how counts, colours and the name position are shown, what an id without a row does,
 * that touches on the frame reach the card's listener, and that a five-figure amount stays inside
 * the card.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/UI/UITreasureCard.h"
#include "Classes/gamestate/GameStateTransition.h"
#include "Classes/table/TableDefine.h"
#include "engine/touch_dispatcher/CCTouch.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ScreenBoxes.h"

namespace {

class TreasureCardTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The layout file is written fresh for each test, so tests can delete it to find out
        // whether a card still needs it.
        writeLayouts({"ui_item.ExportJson"});
        contentkit::ContentFolder content(folder.Path());
        ASSERT_TRUE(contentkit::WritePicture(content, "item/potion.png", 48, 48));
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree.Table(TABLE_TREASURE)
            .Row({{0, "501"}, {1, "药水"}, {2, "3"}, {3, "item/potion.png"}})
            .Row({{0, "502"}, {1, "Scroll"}, {2, "4"}, {3, "item/potion.png"}});
    }

    template <typename Kind>
    static Kind* part(UITreasureCard* card, const char* name)
    {
        // The cast is unchecked, so the caller must name the widget's real kind.
        return static_cast<Kind*>(engine::ui::UIHelper::seekWidgetByName(card, name));
    }
};

TEST_F(TreasureCardTest, TheItemLayoutIsReadOnceAndClonedForEveryCard)
{
    UITreasureCard* first = UITreasureCardHelper::createCard(501);
    ASSERT_NE(first, nullptr);
    // Deleting the file after the first card, and dropping the file cache next, means any later
    // read of the layout must fail.
    ASSERT_EQ(std::remove((folder / "ui/ui_item.ExportJson").c_str()), 0);
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    UITreasureCard* second = UITreasureCardHelper::createCard(502);
    ASSERT_NE(second, nullptr);
    // Different icon widgets show that the second card is a copy of the kept layout, not a second
    // reference to the first card's tree.
    EXPECT_NE(part<engine::ui::Widget>(first, "item_icon"),
              part<engine::ui::Widget>(second, "item_icon"));
    EXPECT_STREQ(second->getCardName(), "Scroll");
    // Only the kept copy made the second card: without it the file is needed again.
    UITreasureCard::purgeItemLayout();
    ::testing::internal::CaptureStdout();
    // Once the kept copy is purged, create has to read the missing file again, so it returns
    // nullptr and logs the unreadable path to stdout.
    EXPECT_EQ(UITreasureCard::create(), nullptr);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ui/ui_item.ExportJson cannot be read"), std::string::npos) << log;
}

TEST_F(TreasureCardTest, ChangingStateForgetsTheKeptLayoutWithTheSheetsItNames)
{
    ASSERT_NE(UITreasureCardHelper::createCard(501), nullptr);
    ASSERT_EQ(std::remove((folder / "ui/ui_item.ExportJson").c_str()), 0);
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();

    // The state change frees the kept layout along with the sheets, which is why the next card
    // reads the file again.
    GameStateTransition::FreePreviousAssets();

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(UITreasureCard::create(), nullptr) << "the next card reads the file again";
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ui/ui_item.ExportJson cannot be read"), std::string::npos) << log;
}

TEST_F(TreasureCardTest, OwnedOverNeededIsRedWhileShort)
{
    struct Case {
        const char* name;
        int need;
        int have;
        engine::ccColor3B colour;
    };
    const std::vector<Case> cases = {
        {"short of the need", 5, 3, engine::ccc3(255, 0, 0)},
        {"exactly the need", 5, 5, engine::ccc3(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITreasureCard* card = UITreasureCardHelper::createCard(501);
        ASSERT_NE(card, nullptr);
        // The owned count turns red only while it is below the need; at exactly 5 of 5 it is
        // white. In this mode the single amount label word_num_3 is hidden.
        card->setNeedAndHaveCount(c.need, c.have);
        auto* have = part<engine::ui::LabelAtlas>(card, "word_num");
        auto* need = part<engine::ui::LabelAtlas>(card, "word_num_2");
        EXPECT_STREQ(have->getStringValue(), std::to_string(c.have).c_str());
        EXPECT_STREQ(need->getStringValue(), ("/" + std::to_string(c.need)).c_str());
        EXPECT_TRUE(have->isVisible());
        EXPECT_TRUE(need->isVisible());
        EXPECT_FALSE(part<engine::ui::LabelAtlas>(card, "word_num_3")->isVisible());
        const engine::ccColor3B colour = have->getColor();
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
}

TEST_F(TreasureCardTest, ANameAboveTheCardMovesBelowAndBack)
{
    UITreasureCard* card = UITreasureCardHelper::createCard(501);
    ASSERT_NE(card, nullptr);
    // The name label is looked up under its layout name itme_name, as spelled.
    auto* name = part<engine::ui::Label>(card, "itme_name");
    EXPECT_FALSE(name->isVisible());
    // With the second argument false, a name above the card at y 20 is mirrored below to -20. A
    // name already below stays where it is, and with true a name at 20 stays above.
    name->setPosition(engine::CCPoint(0, 20));
    card->setNameVisible(true, false);
    EXPECT_TRUE(name->isVisible());
    EXPECT_FLOAT_EQ(name->getPositionY(), -20);
    // Below the card stays below.
    card->setNameVisible(true, false);
    EXPECT_FLOAT_EQ(name->getPositionY(), -20);
    name->setPosition(engine::CCPoint(0, 20));
    card->setNameVisible(true, true);
    EXPECT_FLOAT_EQ(name->getPositionY(), 20);
    EXPECT_STREQ(card->getCardName(), "药水");
}

TEST_F(TreasureCardTest, AnIdWithoutARowKeepsTheLayoutsLookAndReportsTheId)
{
    // The untouched card gives the layout's own name, which the failed card must keep.
    UITreasureCard* plain = UITreasureCard::create();
    UITreasureCard* card = UITreasureCard::create();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTreasureId(), -1);
    // An id with no table row makes initWithData return false, but the id is still recorded so it
    // can be reported.
    EXPECT_FALSE(card->initWithData(999));
    EXPECT_EQ(card->getTreasureId(), 999);
    EXPECT_STREQ(card->getCardName(), plain->getCardName());
    // The ids come back from the table rows in their order.
    EXPECT_EQ(UITreasureCardHelper::getAllTreasureId(), std::vector<int>({501, 502}));
}

TEST_F(TreasureCardTest, TouchesOfTheFrameReachTheCardsListenerWithTheCard)
{
    // The listener records every sender and event type in call order, so the checks can compare
    // whole sequences.
    struct Listener : engine::CCObject {
        void touched(engine::CCObject* sender, engine::ui::TouchEventType type)
        {
            senders.push_back(sender);
            types.push_back(type);
        }
        std::vector<engine::CCObject*> senders;
        std::vector<int> types;
    } listener;
    UITreasureCard* card = UITreasureCardHelper::createCard(501);
    ASSERT_NE(card, nullptr);
    card->addCardTouchEventListener(&listener, toucheventselector(Listener::touched));
    // Enabling touches on the card enables them on the inner frame item_b, which is what receives
    // the touch.
    card->setCardTouchEnabled(true);
    auto* frame = part<engine::ui::Widget>(card, "item_b");
    EXPECT_TRUE(frame->isTouchEnabled());
    scene->addChild(card);
    engine::CCTouch touch;
    // A widget's own space has its origin at its anchor point.
    const engine::CCSize& size = frame->getSize();
    const engine::CCPoint& anchor = frame->getAnchorPoint();
    const engine::CCPoint centre = frame->convertToWorldSpace(
        engine::CCPoint(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
    // Touches come in the screen's points, y downwards.
    const engine::CCPoint onScreen(centre.x, director->getWinSize().height - centre.y);
    touch.setTouchInfo(0, onScreen.x, onScreen.y);
    ASSERT_TRUE(frame->onTouchBegan(&touch, nullptr));
    frame->onTouchEnded(&touch, nullptr);
    // Began and ended each reach the listener once, and each time the sender is the card rather
    // than the frame it was touched on.
    EXPECT_EQ(listener.types, std::vector<int>({0, 2}));
    EXPECT_EQ(listener.senders, std::vector<engine::CCObject*>({card, card}));
}

// Rewards count up to five figures (gold of 20000): the amount stays on its card, which a list
// sets out side by side with the next.
TEST_F(TreasureCardTest, AnAmountOfFiveFiguresStaysOnItsCard)
{
    // The counts run from one figure up to the five-figure 20000.
    for (int count : {7, 800, 20000}) {
        SCOPED_TRACE(count);
        UITreasureCard* card = UITreasureCardHelper::createCard(501);
        ASSERT_NE(card, nullptr);
        card->setCount(count);
        card->setPosition(engine::CCPoint(100, 100));
        scene->addChild(card);
        // A frame is drawn so the label's drawn box is known before it is measured on screen.
        frame();
        const engine::CCRect shown =
            testing_support::DrawnBoxOnScreen(part<engine::ui::LabelAtlas>(card, "word_num_3"));
        const engine::CCRect whole =
            testing_support::WidgetBoxOnScreen(part<engine::ui::Widget>(card, "ui_item"));
        EXPECT_TRUE(testing_support::Within(shown, whole))
            << "the amount at " << testing_support::BoxText(shown) << ", the card at "
            << testing_support::BoxText(whole);
        // Removing the card leaves the scene empty for the next count.
        card->removeFromParent();
    }
}

TEST_F(TreasureCardTest, SnapshotOfACard)
{
    UITreasureCard* card = UITreasureCardHelper::createCard(501);
    ASSERT_NE(card, nullptr);
    card->setCount(12);
    card->setNameVisible(true, false);
    card->setPosition(engine::CCPoint(270, 430));
    // The card is scaled up four times so its parts can be made out in the saved frame.
    card->setScale(4);
    scene->addChild(card);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("treasure_card");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
