/*
 * Tests the VIP screen and the gift-code screen through the shop fixture. VipTest loads a four-row
 * VIP table and checks the progress bar, the requirement text, the top-level panel and the page
 * shown for chosen levels and experience, including 32-bit extremes. It also checks the arrow
 * buttons and that each page is filled only once. GiftCodeTest types codes into the field, taps
 * send and feeds back replies, then checks the frames sent, the message or reward events raised
 * and the text field's length limit. TearDown deletes the static UI_CDKEY::result that replies
 * leave behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/pay/UI_VIP.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/TownPackets.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/GUI/RichText.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/Classes/UI/ShopTestSupport.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/content/ContentKit.h"

namespace {

using Events = std::vector<std::pair<int, int>>;

// ---- VIP levels

class VipTest : public shoptest::ShopFixture {
protected:
    // Level 0 needs 2000 for the next, level 1 nothing more (a malformed row), level 2 500 and
    // level 3 is the top.
    void customiseShop(tablefixture::TableTree& tree) override
    {
        // Clearing the rows first leaves only the four rows below, with column 0 holding the level
        // and column 1 the need.
        tablefixture::TableFile& vip = tree.Table(TABLE_VIP).ClearRows();
        const int needs[] = {2000, 0, 500, 0};
        for (int level = 0; level < 4; ++level) {
            vip.Row({{0, std::to_string(level)}, {1, std::to_string(needs[level])}});
        }
    }

    UI_VIP* vipScreen(int level, int experience)
    {
        // Level and experience are set before the screen is made, because the screen reads them
        // when it is created.
        player().m_nVipLevel = level;
        player().m_nVipExp = experience;
        return shown(UI_VIP::create());
    }

    engine::ui::PageView* pages(UI_VIP* screen)
    {
        return widget<engine::ui::PageView>(screen, "PageView_recharge");
    }

    // The requirement's words as laid out.
    static std::string requirement(UI_VIP* screen)
    {
        // With no requirement text the helper returns "", which is what the cases expect for a
        // need of 0 and for the top level.
        engine::ui::RichText* text = screen->getRequirementText();
        if (text == nullptr) {
            return "";
        }
        // Formatting lays the elements out into label renderers, which is all this helper reads
        // back.
        text->formatText();
        std::string words;
        engine::CCArray* lines = text->getElementRenderersContainer()->getChildren();
        for (unsigned int i = 0; lines != nullptr && i < lines->count(); ++i) {
            if (auto* label = dynamic_cast<engine::CCLabelTTF*>(lines->objectAtIndex(i))) {
                words += label->getString();
            }
        }
        return words;
    }
};

TEST_F(VipTest, TheBarAndTheRequirementFollowTheNextLevelsNeed)
{
    struct Case {
        const char* name;
        int level;
        int experience;
        int percent;
        std::string words;
        bool top;
    };
    // At level 0 the need is 2000 and 700 is held, so the bar shows 700 / 2000 = 35% and 1300 more
    // is asked for. Level 2 with nothing held shows 0% and the full 500. Level 1's need of 0 fills
    // the bar with no text, and level 3 is the top, so Panel_2 shows instead.
    const std::vector<Case> cases = {
        {"2000 needed, 700 held", 0, 700, 35, "再充值1300钻石，您将成为VIP1", false},
        {"nothing held", 2, 0, 0, "再充值500钻石，您将成为VIP3", false},
        {"a need of 0", 1, 40, 100, "", false},
        {"the top level", 3, 99999, 100, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_VIP* screen = vipScreen(c.level, c.experience);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(widget<engine::ui::LoadingBar>(screen, "LoadingBar_1")->getPercent(), c.percent);
        EXPECT_EQ(requirement(screen), c.words);
        EXPECT_EQ(widget<engine::ui::Layout>(screen, "Panel_1")->isVisible(), !c.top);
        EXPECT_EQ(widget<engine::ui::Layout>(screen, "Panel_2")->isVisible(), c.top);
        EXPECT_STREQ(widget<engine::ui::LabelAtlas>(screen, "num_vip")->getStringValue(),
                     std::to_string(c.level).c_str());
        EXPECT_EQ(pages(screen)->getCurPageIndex(), c.level);
        screen->removeFromParent();
    }
}

// The level and the experience are the server's, anywhere in 32 bits: at the ends of the range
// the screen shows the nearer end rather than reckoning past it.
TEST_F(VipTest, FiguresAtTheEndsOfTheirRangeReadAsTheNearerEnd)
{
    struct Case {
        const char* name;
        int level;
        int experience;
        int percent;
        std::string words;
        bool top;
    };
    // The largest level counts as the top. The smallest experience shows 0% and the full 500, and
    // the largest shows 100% with 0 more, so neither wraps around.
    const std::vector<Case> cases = {
        {"the highest level", std::numeric_limits<int32_t>::max(), 0, 100, "", true},
        {"the lowest experience", 2, std::numeric_limits<int32_t>::min(), 0,
         "再充值500钻石，您将成为VIP3", false},
        {"the highest experience", 2, std::numeric_limits<int32_t>::max(), 100,
         "再充值0钻石，您将成为VIP3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_VIP* screen = vipScreen(c.level, c.experience);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(widget<engine::ui::LoadingBar>(screen, "LoadingBar_1")->getPercent(), c.percent);
        EXPECT_EQ(requirement(screen), c.words);
        EXPECT_EQ(widget<engine::ui::Layout>(screen, "Panel_2")->isVisible(), c.top);
        screen->removeFromParent();
    }
}

TEST_F(VipTest, ArrowsActAsTheFingerComesDownAndStopAtTheEnds)
{
    UI_VIP* screen = vipScreen(0, 0);
    ASSERT_NE(screen, nullptr);
    auto* left = widget<engine::ui::Button>(screen, "Button_1");
    auto* right = widget<engine::ui::Button>(screen, "Button_2");
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    // A release alone turns no page, since the arrows act on the began phase.
    screen->buttonRightTouched(right, engine::ui::TOUCH_EVENT_ENDED);
    step(1.0);
    EXPECT_EQ(pages(screen)->getCurPageIndex(), 0) << "a release does not turn the page";
    for (int page = 1; page <= 3; ++page) {
        // Each press turns one page, and the one-second step lets the scroll finish before the
        // index is read.
        screen->buttonRightTouched(right, engine::ui::TOUCH_EVENT_BEGAN);
        step(1.0);
        EXPECT_EQ(pages(screen)->getCurPageIndex(), page);
    }
    // On the last page the left arrow is on, the right arrow is off and the page number reads 3.
    EXPECT_TRUE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());
    EXPECT_STREQ(widget<engine::ui::LabelAtlas>(screen, "pic_num")->getStringValue(), "3");
    // Neither 4 nor -1 is a page of the four-row table, so the view stays on page 3.
    screen->scrollToVipPage(4);
    screen->scrollToVipPage(-1);
    step(1.0);
    EXPECT_EQ(pages(screen)->getCurPageIndex(), 3) << "pages out of range are ignored";
}

TEST_F(VipTest, EachPageIsFilledOnceWhateverTheWayBackAndForth)
{
    // At level 1 only that level's page is filled when the screen opens.
    UI_VIP* screen = vipScreen(1, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isPageLoaded(1));
    EXPECT_FALSE(screen->isPageLoaded(2));
    auto* left = widget<engine::ui::Button>(screen, "Button_1");
    auto* right = widget<engine::ui::Button>(screen, "Button_2");
    // Each round goes right to page 2 and then left to 1 and 0, so pages 0 to 2 are each visited
    // several times. Page 3 is never reached.
    for (int round = 0; round < 2; ++round) {
        screen->buttonRightTouched(right, engine::ui::TOUCH_EVENT_BEGAN);
        step(1.0);
        screen->buttonLeftTouched(left, engine::ui::TOUCH_EVENT_BEGAN);
        step(1.0);
        screen->buttonLeftTouched(left, engine::ui::TOUCH_EVENT_BEGAN);
        step(1.0);
    }
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(screen->isPageLoaded(level));
        auto* page = dynamic_cast<engine::ui::ScrollView*>(pages(screen)->getPage(level));
        ASSERT_NE(page, nullptr);
        // A single child on each page shows that a revisit did not fill the page a second time.
        EXPECT_EQ(page->getInnerContainer()->getChildrenCount(), 1u);
    }
    EXPECT_FALSE(screen->isPageLoaded(3));
}

TEST_F(VipTest, SnapshotOfTheVipLevels)
{
    ASSERT_NE(vipScreen(0, 700), nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("vip");
    EXPECT_TRUE(screentest::drewSomething());
}

// ---- Gift code

class GiftCodeTest : public shoptest::ShopFixture {
protected:
    void TearDown() override
    {
        // Replies leave the static result behind, so it is deleted and nulled to keep it from
        // reaching the next test.
        delete UI_CDKEY::result;
        UI_CDKEY::result = nullptr;
        ShopFixture::TearDown();
    }

    UI_CDKEY* giftScreen() { return shown(UI_CDKEY::create()); }

    void send(UI_CDKEY* screen, const std::string& code)
    {
        widget<engine::ui::TextField>(screen, "TextField_import")->setText(code);
        tap(screen, &UI_CDKEY::touchEvent, widget<engine::ui::Button>(screen, "Button_search"));
    }

    // The expected body is encoded by the packet class itself, so it matches the bytes the screen
    // should send.
    static std::string codeBytes(const std::string& code)
    {
        CSAskPayCDKey ask;
        ask.SetCode(code);
        const ByteVector body = BodyOf(ask);
        return std::string(body.begin(), body.end());
    }

    // The reply carries the result code, a text and one gem item with id 50.
    void reply(int result)
    {
        SCPayCDKeyRet answer;
        answer.m_ucResult = static_cast<uint8_t>(result);
        answer.SetText("Welcome gift");
        DROP_ITEM_DEFINE gems;
        gems.m_nKind = eRes_Gem;
        gems.m_nId = 50;
        answer.addItem(gems);
        receive(answer);
    }
};

TEST_F(GiftCodeTest, ACodeGoesOnceUntilItsReplyAndAnEmptyFieldSendsNothing)
{
    UI_CDKEY* screen = giftScreen();
    ASSERT_NE(screen, nullptr);
    // An empty field sends no request.
    send(screen, "");
    EXPECT_TRUE(requests().frames().empty());
    send(screen, "ab12");
    // The second send comes before any reply, so only one frame goes out.
    send(screen, "ab12");
    std::vector<testing_support::SentFrame> sent = requests().frames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, CSAskPayCDKey::PACKET_ID);
    EXPECT_EQ(sent[0].body, codeBytes("ab12"));
    step(0.02);
    EXPECT_EQ(waitingEvents(1), 1);
    requests().clear();
    // A reply, even a refusal, frees the screen to send the next code.
    reply(1);
    step(0.02);
    send(screen, "ab13");
    sent = requests().frames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, codeBytes("ab13"));
}

TEST_F(GiftCodeTest, TheRepliesShowTheRewardBoxOrTheRefusalsText)
{
    struct Case {
        const char* name;
        int result;
        int event;
        const char* textKey;  // none: the box shows no text
    };
    // A result of 0 raises the reward box with no text, while every other result raises a message
    // box. Results 4 and 5 reuse the text for 1.
    const std::vector<Case> cases = {
        {"given", 0, EVENT_SHOW_REWARD_BOX, nullptr},
        {"unknown", 1, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_1"},
        {"used", 2, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_2"},
        {"claimed", 3, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_4"},
        {"refused 4", 4, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_1"},
        {"refused 5", 5, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_1"},
        {"expired", 6, EVENT_SHOW_MSGBOX, "IDS_20150311_cdkey_3"},
    };
    UI_CDKEY* screen = giftScreen();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case means exactly one box event belongs to this reply.
        events.events.clear();
        send(screen, "code");
        reply(c.result);
        step(0.02);
        std::vector<EventDefine> shown;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SHOW_MSGBOX || event.index == EVENT_SHOW_REWARD_BOX) {
                shown.push_back(event);
            }
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].index, c.event);
        EXPECT_EQ(shown[0].strParam, c.textKey != nullptr ? dictionary(c.textKey) : "");
    }
    ASSERT_NE(UI_CDKEY::result, nullptr);
    EXPECT_EQ(UI_CDKEY::result->GetText(), "Welcome gift");
    // Seven codes went out, one per case, because each reply let the next code through.
    EXPECT_EQ(requests().frames().size(), cases.size()) << "each reply let the next code go";
}

TEST_F(GiftCodeTest, AFieldLimitedToTheOldLengthTakesTheLongerCodes)
{
    struct Case {
        const char* name;
        int layoutLimit;
        int limit;
    };
    // A layout limit of 10 is raised to 18, while 12 and 0 are kept as they are.
    const std::vector<Case> cases = {{"ten", 10, 18}, {"twelve", 12, 12}, {"none", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layout is rewritten with the case's limit before the screen is made, since the
        // screen reads the limit from the layout.
        contentkit::ContentFolder content(folder.Path());
        contentkit::LayoutFile layout =
            contentkit::LayoutFor(*contentkit::FindManifest("ui_dhm.ExportJson"));
        layout.Root().Find("TextField_import")->maxLength = c.layoutLimit;
        ASSERT_TRUE(layout.WriteTo(content));
        UI_CDKEY* screen = giftScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(widget<engine::ui::TextField>(screen, "TextField_import")->getMaxLength(),
                  c.limit);
        // Removing the screen lets the next case make a new one from the rewritten layout.
        screen->removeFromParent();
    }
}

TEST_F(GiftCodeTest, SnapshotOfTheGiftCode)
{
    ASSERT_NE(giftScreen(), nullptr);
    step(0.5);
    testing_support::OffscreenGL::shared()->saveFrame("cdkey");
    EXPECT_TRUE(screentest::drewSomething());
}

}  // namespace
