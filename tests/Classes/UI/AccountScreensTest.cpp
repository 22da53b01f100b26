/*
 * Tests the account screen UI_XinXi and the sound settings screen UI_Set by calling their
 * buttonEvent handlers directly with each touch phase. Each test then checks what followed: the
 * sounds recorded by a RecordingSound hooked into the game settings, the events queued for the
 * next frame, the channel user id, the logout callbacks pending in the channel account service,
 * the integers stored under "backmusic" and "othermusic", and pixels drawn offscreen. The fixture
 * writes both screens' layouts before any screen is created. shown() runs a screen's entry and
 * then forgets what it played or queued, so a test sees only what its own touches cause. TearDown
 * detaches the sound output and resets the account service, because both are shared through
 * singletons and outlive a single test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_Set.h"
#include "Classes/UI/UI_XinXi.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/shell/channel/ChannelAccountService.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "extensions/editor/GUI/Button.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/content/Layout.h"

namespace {

class AccountScreensTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Both layouts must exist before UI_XinXi::create or UI_Set::create reads them; one test
        // below overwrites the settings layout to leave a switch out.
        writeLayouts({"ui_xinxi.ExportJson", "ui_xinxi_setup.ExportJson"});
        // Every sound the settings object is asked to play lands in sound.calls. This is undone in
        // TearDown, because the settings object outlives the fixture that owns `sound`.
        settings()->setSoundOutput(&sound);
    }

    void TearDown() override
    {
        settings()->setSoundOutput(nullptr);
        // The service is a singleton, so a logout left pending here would be counted by the next
        // test.
        ChannelAccountService::instance()->reset();
        ScreenFixture::TearDown();
    }

    static GameSettingData* settings()
    {
        // This is the same shared settings object the screens read and write, so a change made
        // through it is seen by the next screen created.
        return Game::sharedGame()->GetDataCenter()->getGameSettingData();
    }

    template <typename Screen>
    Screen* shown(Screen* screen)
    {
        // A null screen is passed back untouched, so the caller's ASSERT_NE reports the failed
        // create.
        if (screen != nullptr) {
            scene->addChild(screen);
            // Half a second lets the screen's entry run; clearing afterwards drops the sounds and
            // events the entry itself produced.
            step(0.5);
            events.events.clear();
            sound.calls.clear();
        }
        return screen;
    }

    engine::ui::Button* button(UI_MainCCSLayer* screen, const char* name)
    {
        // The result is unchecked: a name missing from the layout gives null, and the name must
        // belong to a Button.
        return static_cast<engine::ui::Button*>(screen->getWidgetByName(name));
    }

    // The events the screen queued, delivered by the next frame, as (number, first integer).
    std::vector<std::pair<int, int>> queued()
    {
        // A step of 0.02 s delivers what the handlers queued during the current frame.
        step(0.02);
        std::vector<std::pair<int, int>> out;
        for (const EventDefine& event : events.events) {
            // Touch-block events are left out, so the expected lists name only the screen's own
            // events.
            if (event.index != EVENT_TOUCH_BLOCK) {
                out.emplace_back(event.index, event.nParam1);
            }
        }
        return out;
    }

    // Calls are recorded as strings such as "effect sound/btnclick.wav" or "stop music", which the
    // tests compare in order.
    screentest::RecordingSound sound;
};

using Events = std::vector<std::pair<int, int>>;
using Calls = std::vector<std::string>;

TEST_F(AccountScreensTest, AccountButtonsActWhenTheTouchEnds)
{
    // Each case names a button, the events and sounds its ended touch should give, the number of
    // logout callbacks it should leave pending, and whether it clears the channel user id.
    struct Case {
        const char* name;
        const char* button;
        Events events;
        Calls sounds;
        size_t logouts;
        bool backToStart;
    };
    // For example, "log out" gives no sound and no event, leaves one callback pending and clears
    // the user id, while "user centre" changes nothing seen here; its effect is checked in the
    // next test.
    const std::vector<Case> cases = {
        {"settings",
         "Button_setup",
         {{EVENT_PUSH_PANEL, PANEL_SET}},
         {"effect sound/btnclick.wav"},
         0,
         false},
        {"back", "button_back", {{EVENT_POP_PANEL, 0}}, {"effect sound/btnback.wav"}, 0, false},
        {"to the start", "Button_tc", {}, {}, 0, true},
        {"user centre", "Button_91", {}, {}, 0, false},
        {"log out", "Button_zx", {}, {}, 1, true},
    };
    // One screen serves every case. Each case first resets the service, the user id, the events
    // and the sounds, so no case sees another's effects.
    UI_XinXi* screen = shown(UI_XinXi::create());
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelAccountService::instance()->reset();
        game->m_strChannelUserId = "player";
        events.events.clear();
        sound.calls.clear();
        // Only TOUCH_EVENT_ENDED acts on these buttons; the other phases are covered by the test
        // below.
        screen->buttonEvent(button(screen, c.button), engine::ui::TOUCH_EVENT_ENDED);
        // Returning to the start forgets the channel account the game was entered with.
        EXPECT_EQ(game->m_strChannelUserId.empty(), c.backToStart);
        EXPECT_EQ(ChannelAccountService::instance()->pendingCallbacks(), c.logouts);
        // What the service answers to a logout is its own business.
        ChannelAccountService::instance()->reset();
        EXPECT_EQ(sound.calls, c.sounds);
        // queued() steps a frame, so the push or pop of a panel shows up here.
        EXPECT_EQ(queued(), c.events);
    }
}

TEST_F(AccountScreensTest, TheUserCentreGoesToTheChannelService)
{
    UI_XinXi* screen = shown(UI_XinXi::create());
    ASSERT_NE(screen, nullptr);
    // The user centre is checked through the message the channel service prints when it has none,
    // so standard output is captured around the touch.
    testing::internal::CaptureStdout();
    screen->buttonEvent(button(screen, "Button_91"), engine::ui::TOUCH_EVENT_ENDED);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no user centre"), std::string::npos) << log;
}

TEST_F(AccountScreensTest, AccountButtonsIgnoreTouchesThatDoNotEnd)
{
    UI_XinXi* screen = shown(UI_XinXi::create());
    ASSERT_NE(screen, nullptr);
    game->m_strChannelUserId = "player";
    // Every account button but the user centre gets a began, a moved and a cancelled touch. None
    // of them may play, queue, clear the user id or start a logout.
    for (const char* name : {"Button_setup", "button_back", "Button_tc", "Button_zx"}) {
        for (engine::ui::TouchEventType type :
             {engine::ui::TOUCH_EVENT_BEGAN, engine::ui::TOUCH_EVENT_MOVED,
              engine::ui::TOUCH_EVENT_CANCELED}) {
            screen->buttonEvent(button(screen, name), type);
        }
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(game->m_strChannelUserId, "player");
    EXPECT_EQ(ChannelAccountService::instance()->pendingCallbacks(), 0u);
}

TEST_F(AccountScreensTest, TheSettingsShowTheStoredSwitches)
{
    struct Case {
        const char* name;
        bool music;
        bool effects;
    };
    const std::vector<Case> cases = {
        {"both on", true, true},
        {"music off", false, true},
        {"effects off", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches are stored as integers, so true and false are written as 1 and 0. init()
        // rereads them, and the screen is created only after that, so it shows what was loaded.
        engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("backmusic", c.music);
        engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("othermusic", c.effects);
        settings()->init();
        // The screen is never added to the scene; its state is read straight after create.
        UI_Set* screen = UI_Set::create();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->isMusicOn(), c.music);
        EXPECT_EQ(screen->isEffectOn(), c.effects);
        // A switch is drawn bright when it is on and dimmed when it is off.
        EXPECT_EQ(button(screen, "Button_m")->isBright(), c.music);
        EXPECT_EQ(button(screen, "Button_s")->isBright(), c.effects);
    }
}

TEST_F(AccountScreensTest, ASwitchFlipsAndIsStoredAsSoonAsTheFingerTouchesIt)
{
    UI_Set* screen = shown(UI_Set::create());
    ASSERT_NE(screen, nullptr);
    engine::ui::Button* music = button(screen, "Button_m");
    engine::CCUserDefault* store = engine::CCUserDefault::sharedUserDefault();

    // A switch acts as soon as a touch begins, unlike the account buttons. Music starts on here,
    // so the first touch turns it off and at once stores 0; the default of -1 would show that the
    // key is missing.
    screen->buttonEvent(music, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_FALSE(settings()->getBackMusicMode());
    EXPECT_FALSE(music->isBright());
    EXPECT_EQ(store->getIntegerForKey("backmusic", -1), 0);
    // The rest of the same touch flips nothing, so music stays off.
    for (engine::ui::TouchEventType type :
         {engine::ui::TOUCH_EVENT_MOVED, engine::ui::TOUCH_EVENT_ENDED,
          engine::ui::TOUCH_EVENT_CANCELED}) {
        screen->buttonEvent(music, type);
    }
    EXPECT_FALSE(settings()->getBackMusicMode());

    // A second touch turns music back on and stores 1, and the switch queues no event either way.
    screen->buttonEvent(music, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(settings()->getBackMusicMode());
    EXPECT_TRUE(music->isBright());
    EXPECT_EQ(store->getIntegerForKey("backmusic", -1), 1);
    EXPECT_TRUE(queued().empty());
}

TEST_F(AccountScreensTest, TheEffectsSwitchClicksBeforeItChanges)
{
    UI_Set* screen = shown(UI_Set::create());
    ASSERT_NE(screen, nullptr);
    engine::ui::Button* effects = button(screen, "Button_s");

    // When effects are on, the click plays before they are stopped. After the switch, "stop
    // effects" is recorded as well, and 0 is stored.
    screen->buttonEvent(effects, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(sound.calls, Calls({"effect sound/btnclick.wav", "stop effects"}));
    EXPECT_FALSE(effects->isBright());
    EXPECT_EQ(engine::CCUserDefault::sharedUserDefault()->getIntegerForKey("othermusic", -1), 0);

    sound.calls.clear();
    // Turning effects back on plays no click, because effects were off when the touch began; "stop
    // effects" is still recorded.
    screen->buttonEvent(effects, engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(sound.calls, Calls({"stop effects"}));
    EXPECT_TRUE(settings()->getOtherMusicMode());
    EXPECT_TRUE(effects->isBright());
}

// Whether the right quarter of the button, where a switch shows its state, has a pixel of the
// colour as drawn.
bool ShowsAtTheRightEnd(engine::ui::Widget* button, const contentkit::Colour& colour)
{
    testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
    // Positions are in 640-wide design points, and scale converts them to framebuffer pixels; for
    // example, a framebuffer 1280 wide gives 2.
    const float scale = gl->width() / 640.0f;
    const engine::CCSize size = button->getContentSize();
    const engine::CCPoint middle = testing_support::Finger::centreOf(button);
    // The area searched runs from three quarters of the way across to the right edge, and from
    // bottom to top. For a 120 by 60 button centred at (320, 510), that is x 350 to 380 and y 480
    // to 540.
    const engine::CCPoint low(middle.x + size.width * 0.25f, middle.y - size.height * 0.5f);
    const engine::CCPoint high(middle.x + size.width * 0.5f, middle.y + size.height * 0.5f);
    // Every other point in each direction is sampled.
    for (float y = low.y; y < high.y; y += 2) {
        for (float x = low.x; x < high.x; x += 2) {
            const testing_support::Pixel pixel =
                gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            // A pixel matches when each of its channels is within 12 of the colour's.
            if (std::abs(pixel.r - colour.r) <= 12 && std::abs(pixel.g - colour.g) <= 12 &&
                std::abs(pixel.b - colour.b) <= 12) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(AccountScreensTest, EachSoundSwitchShowsWhetherItIsOnOrOff)
{
    // Both switches start on, so each toggle below is checked going from on to off.
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("backmusic", 1);
    engine::CCUserDefault::sharedUserDefault()->setIntegerForKey("othermusic", 1);
    settings()->init();
    UI_Set* screen = shown(UI_Set::create());
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"Button_m", "Button_s"}) {
        SCOPED_TRACE(name);
        engine::ui::Button* toggle = button(screen, name);
        // A frame is rendered before each read, so the pixels show the switch's current state.
        frame();
        EXPECT_TRUE(ShowsAtTheRightEnd(toggle, contentkit::kSwitchOnColour)) << "on, not said";
        EXPECT_FALSE(ShowsAtTheRightEnd(toggle, contentkit::kSwitchOffColour));
        screen->buttonEvent(toggle, engine::ui::TOUCH_EVENT_BEGAN);
        frame();
        EXPECT_TRUE(ShowsAtTheRightEnd(toggle, contentkit::kSwitchOffColour)) << "off, not said";
        EXPECT_FALSE(ShowsAtTheRightEnd(toggle, contentkit::kSwitchOnColour));
    }
    // The last frame, with both switches off, is saved under this name.
    testing_support::OffscreenGL::shared()->saveFrame("settings_sound_off");
}

TEST_F(AccountScreensTest, BackLeavesTheSettingsAndLeavingWithMusicOffStopsIt)
{
    UI_Set* screen = shown(UI_Set::create());
    ASSERT_NE(screen, nullptr);
    // The settings screen's back button acts when a touch begins, not when it ends.
    screen->buttonEvent(button(screen, "button_back"), engine::ui::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(sound.calls, Calls({"effect sound/btnback.wav"}));
    EXPECT_EQ(queued(), Events({{EVENT_POP_PANEL, 0}}));

    struct Case {
        const char* name;
        bool musicOn;
        Calls onLeaving;
    };
    const std::vector<Case> cases = {
        {"music on: left playing", true, {}},
        {"music off: stopped", false, {"stop music"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setBackMusicMode(c.musicOn);
        // shown() clears what the screen's entry played, so sound.calls holds only what removing
        // the screen plays.
        UI_Set* leaving = shown(UI_Set::create());
        ASSERT_NE(leaving, nullptr);
        leaving->removeFromParent();
        // Removing the screen with music off records "stop music"; with music on, nothing is
        // played.
        EXPECT_EQ(sound.calls, c.onLeaving);
    }
}

TEST_F(AccountScreensTest, ALayoutWithoutOneSwitchGivesNoScreenAndNamesTheSwitch)
{
    contentkit::ContentFolder content(folder.Path());
    contentkit::LayoutFile layout("ui/ui_xinxi_setup.ExportJson");
    // The rewritten layout keeps only the back button and the music switch, and it overwrites the
    // file written in SetUp.
    layout.Root().children.push_back(
        {contentkit::Kind::Button, "button_back", 0, 1, {20, 880, 120, 60}, "Back"});
    layout.Root().children.push_back(
        {contentkit::Kind::Button, "Button_m", 0, 2, {260, 480, 120, 60}, "Music"});
    ASSERT_TRUE(layout.WriteTo(content));
    testing::internal::CaptureStdout();
    UI_Set* screen = UI_Set::create();
    const std::string log = testing::internal::GetCapturedStdout();
    // create gives null instead of a screen without the effects switch, and the log names both the
    // layout and the missing widget.
    EXPECT_EQ(screen, nullptr);
    EXPECT_NE(log.find("ui_xinxi_setup.ExportJson has no Button_s"), std::string::npos) << log;
}

}  // namespace
