/*
 * Tests the rewards hub: the event and sound of each button, the month day the calendar button
 * hands to the login-reward screen, and the red-point badges that follow the calendar grant and
 * sign-in state. Every test builds the hub through shown(), which lets it settle and throws away
 * its opening events and sounds. Buttons are driven straight through buttonEvent.
 * UI_LoginReward::RewardID and IsGet are static and so outlive a test, so they are reset both
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Classes/UI/UI_AllReward.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/reward/RewardHubFixture.h"

namespace {

using engine::ui::Widget;

// 2024-02-10 12:00 and 2024-12-31 23:00, UTC.
const int kFebruaryTenth = 1707566400;
const int kLastOfDecember = 1735686000;

class RewardsHubTest : public rewardhubtest::RewardHubFixture {
protected:
    void SetUp() override
    {
        RewardHubFixture::SetUp();
        // Static state carries over from the previous test, so each test starts with no pending
        // grant.
        UI_LoginReward::RewardID = 0;
        UI_LoginReward::IsGet = false;
    }

    void TearDown() override
    {
        UI_LoginReward::RewardID = 0;
        UI_LoginReward::IsGet = false;
        RewardHubFixture::TearDown();
    }

    UI_AllReward* shown()
    {
        UI_AllReward* hub = UI_AllReward::create();
        if (hub != nullptr) {
            scene->addChild(hub);
            step(0.5);
            // Drops the events and sounds the hub makes while entering, so a test sees only what
            // its own presses cause.
            takeEvents();
            sound.calls.clear();
        }
        return hub;
    }

    static void press(UI_AllReward* hub, const char* name)
    {
        // A press is delivered as the end of a touch, straight to the hub's handler, without going
        // through touch dispatch.
        hub->buttonEvent(hub->getWidgetByName(name), engine::ui::TOUCH_EVENT_ENDED);
    }

    static bool badged(UI_AllReward* hub, const char* name)
    {
        // The badge is a child named __red_point__ anywhere under the button. If it is missing,
        // that counts as no badge.
        Widget* point =
            engine::ui::UIHelper::seekWidgetByName(hub->getWidgetByName(name), "__red_point__");
        return point != nullptr && point->isVisible();
    }
};

TEST_F(RewardsHubTest, TheButtonsOpenWhatTheyName)
{
    struct Case {
        const char* name;
        const char* button;
        std::vector<int> event;
        const char* sound;
    };
    const Case cases[] = {
        {"back", "button_back", {EVENT_POP_PANEL, 0, 0}, "effect sound/btnback.wav"},
        {"gift code", "Button_zcm", {EVENT_PUSH_PANEL, PANEL_CDKEY, 0}, nullptr},
        {"sign-in", "Button_qdjl", {EVENT_SHOW_POPUP_PANEL, PANEL_SIGN_IN_REWARD, 0}, nullptr},
    };
    UI_AllReward* hub = shown();
    ASSERT_NE(hub, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound.calls.clear();
        press(hub, c.button);
        EXPECT_EQ(takeEvents(), std::vector<std::vector<int>>{c.event});
        EXPECT_EQ(sound.calls, c.sound != nullptr ? std::vector<std::string>{c.sound}
                                                  : std::vector<std::string>{});
    }
}

TEST_F(RewardsHubTest, TheCalendarButtonShowsAPendingGrantOrThisMonthUpToTheLoginDay)
{
    struct Case {
        const char* name;
        int pending;
        int serverTime;
        int loginDay;
        int shown;
        bool isGet;
    };
    // Without a pending grant the key is the month times 100 plus the login day. February 10 with
    // day 6 gives 206, and December 31 with day 21 gives 1221. At the bottom of the int range 200
    // is still added, but at the top the key stays at the maximum instead of wrapping. A pending
    // grant such as 1207 is shown as it is.
    const Case cases[] = {
        {"a grant not yet closed", 1207, kFebruaryTenth, 6, 1207, true},
        {"none: February by the server's clock", 0, kFebruaryTenth, 6, 206, false},
        {"none: December's last hour", 0, kLastOfDecember, 21, 1221, false},
        // The login day is the server's and may lie anywhere in 32 bits: the key stops at the end.
        {"none: the lowest login day", 0, kFebruaryTenth, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::min() + 200, false},
        {"none: the highest login day", 0, kFebruaryTenth, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max(), false},
    };
    UI_AllReward* hub = shown();
    ASSERT_NE(hub, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_LoginReward::RewardID = c.pending;
        // IsGet is seeded with the opposite of the expected value, so the assertion proves the
        // press wrote it.
        UI_LoginReward::IsGet = !c.isGet;
        setServerTime(c.serverTime);
        player().m_nLoginRewardProgress = c.loginDay;
        sound.calls.clear();
        press(hub, "Button_setup");
        EXPECT_EQ(UI_LoginReward::RewardID, c.shown);
        EXPECT_EQ(UI_LoginReward::IsGet, c.isGet);
        EXPECT_EQ(takeEvents(), (std::vector<std::vector<int>>{{EVENT_SHOW_LOGIN_REWARD, 0, 0}}));
        EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnclick.wav"});
    }
}

TEST_F(RewardsHubTest, TheBadgesFollowTheCalendarAndTheSignInWithinASecond)
{
    UI_LoginReward::RewardID = 1207;
    player().m_nSignInDays = 2;
    player().m_nSignInAvailableDays = 3;
    UI_AllReward* hub = shown();
    ASSERT_NE(hub, nullptr);
    // Together with shown()'s half second, this puts the hub more than a second old, so the badges
    // have had a check.
    step(0.6);
    EXPECT_TRUE(badged(hub, "Button_setup"));
    EXPECT_TRUE(badged(hub, "Button_qdjl"));
    EXPECT_FALSE(badged(hub, "Button_zcm"));

    UI_LoginReward::RewardID = 0;
    // With sign-in days equal to the available days, nothing is left to sign in.
    player().m_nSignInDays = 3;
    step(1.0);
    EXPECT_FALSE(badged(hub, "Button_setup"));
    EXPECT_FALSE(badged(hub, "Button_qdjl"));

    // The retain keeps the hub alive while it is off the scene. The release at the end frees it.
    hub->retain();
    hub->removeFromParent();
    UI_LoginReward::RewardID = 1207;
    step(1.0);
    EXPECT_FALSE(badged(hub, "Button_setup")) << "a hub that left stops looking";
    hub->release();
}

}  // namespace
