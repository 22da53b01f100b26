/*
 * Tests the desktop forms of the platform bridges on a started game. It covers the device
 * description and its stored identifier, where the channel id comes from, the channel login and
 * logout callbacks with the game events they raise, the screen saver during a battle, the
 * analytics reports with their log lines, and the application's background and foreground
 * handling. BridgesTest clears the channel environment variables before the game starts and after
 * it stops, and makes the channel account bridge through PlatformHelper::Init. It records game
 * events in a RecordingHandler between beginHandler and endHandler, and TearDown resets the
 * channel account service so one test's login does not reach the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/gamestate/GameStateBattle.h"
#include "Classes/shell/IAPAndNotificationBridge.h"
#include "Classes/shell/NotificationHelper.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/shell/channel/ChannelAccountService.h"
#include "Classes/shell/channel/PlatformHelper_KY.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "tests/Classes/Game/GameFixture.h"

using engine::CCUserDefault;
using gametest::RecordingHandler;

namespace {

// The variables the channel tests set; clearing them in SetUp and TearDown keeps the host
// environment and earlier tests out of every case.
const char* const kChannelVariables[] = {"RAVLIN_CHANNEL_ID", "RAVLIN_CHANNEL_ACCOUNT",
                                         "RAVLIN_CHANNEL_TOKEN"};

// A started game with the channel account bridge made and no channel configuration.
class BridgesTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        for (const char* variable : kChannelVariables) {
            ::unsetenv(variable);
        }
        GameFixture::SetUp();
        PlatformHelper::defaultHelper()->Init();
        handler.beginHandler();
    }

    void TearDown() override
    {
        handler.endHandler();
        ChannelAccountService::instance()->reset();
        for (const char* variable : kChannelVariables) {
            ::unsetenv(variable);
        }
        GameFixture::TearDown();
    }

    RecordingHandler handler;
};

TEST_F(BridgesTest, TheDeviceDescriptionComesFromTheSystemAndTheIdIsMadeOnceAndKept)
{
    std::string name, systemName, systemVersion, model, localizedModel, uniqueId;
    IapAndNofiticationBridge::sharedBridge()->getDeviceInfo(name, systemName, systemVersion, model,
                                                            localizedModel, uniqueId);
    struct utsname system;
    ASSERT_EQ(::uname(&system), 0);
    char host[256] = {};
    // The buffer is zero-filled and one byte is held back, so the name stays terminated even if
    // gethostname truncates it.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(name, host);
    EXPECT_EQ(systemName, system.sysname);
    EXPECT_EQ(systemVersion, system.release);
    EXPECT_EQ(model, "desktop");
    // The localized model need only contain the machine name, not equal it.
    EXPECT_NE(localizedModel.find(system.machine), std::string::npos) << localizedModel;
    ASSERT_EQ(uniqueId.size(), 36u);
    // 36 characters with '4' at index 14 is the text form of a random UUID: eight digits, a dash,
    // four digits and a dash put the version digit at 8 + 1 + 4 + 1 = 14.
    EXPECT_EQ(uniqueId[14], '4') << "a random identifier: " << uniqueId;

    // The identifier is in the settings file, so a new run reads the same one.
    CCUserDefault::purgeSharedUserDefault();
    // Purging both the user defaults and the settings store forces the next read to come from the
    // settings file, as a new run would.
    engine::CCSettingsStore::purgeSharedStore();
    EXPECT_EQ(NotificationHelper::sharedNotificationHelper()->getDeviceUniqueid(), uniqueId);
}

TEST_F(BridgesTest, AStoredIdentifierThatIsNoIdentifierIsReplaced)
{
    // A value that is not a 36-character identifier must be discarded, with a new one made and
    // written back under the same key.
    CCUserDefault::sharedUserDefault()->setStringForKey(NotificationHelper::uniqueIdKey(),
                                                        "../../not an id");
    const std::string made = NotificationHelper::sharedNotificationHelper()->getDeviceUniqueid();
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(
        CCUserDefault::sharedUserDefault()->getStringForKey(NotificationHelper::uniqueIdKey()),
        made);
}

TEST_F(BridgesTest, TheChannelIdComesFromTheEnvironmentBeforeTheSettings)
{
    struct Case {
        const char* name;
        const char* environment;  // null: unset
        const char* setting;      // null: absent
        int id;
        const char* logged;  // a part of the log line, or "" for none
    };
    // The environment variable is read before the setting. A value that does not parse as a whole
    // number, including one beyond int such as 99999999999, gives 0 and a log line; an empty
    // setting string stands for an absent one.
    const std::vector<Case> cases = {
        {"neither", nullptr, nullptr, 0, ""},
        {"setting only", nullptr, "17", 17, ""},
        {"environment wins", "23", "17", 23, ""},
        {"not a number", "12abc", nullptr, 0, "not a whole number"},
        {"too large", "99999999999", nullptr, 0, "not a whole number"},
        {"bad setting", nullptr, "seven", 0, "not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets or clears both sources itself, so no case depends on the one before.
        if (c.environment != nullptr) {
            ::setenv("RAVLIN_CHANNEL_ID", c.environment, 1);
        } else {
            ::unsetenv("RAVLIN_CHANNEL_ID");
        }
        CCUserDefault::sharedUserDefault()->setStringForKey("ChannelId",
                                                            c.setting != nullptr ? c.setting : "");
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(PlatformHelper::defaultHelper()->getChannelId(), c.id);
        const std::string logged = ::testing::internal::GetCapturedStdout();
        if (*c.logged != '\0') {
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        } else {
            // Cases whose value parses must log nothing at all.
            EXPECT_EQ(logged, "");
        }
    }
}

TEST_F(BridgesTest, ALoginCallbackArrivesOnALaterStepAndStartsTheGameLoginWithoutLoggingTheToken)
{
    ::setenv("RAVLIN_CHANNEL_ACCOUNT", "player-7", 1);
    ::setenv("RAVLIN_CHANNEL_TOKEN", "s3cret-token", 1);
    ::testing::internal::CaptureStdout();
    PlatformHelper::defaultHelper()->doLogin();
    // doLogin only requests the login; the account and token arrive through the frames that
    // follow.
    EXPECT_EQ(game->m_strChannelUserId, "") << "the service answers later, never inside the call";
    frame();
    frame();
    const std::string logged = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(game->m_strChannelUserId, "player-7");
    EXPECT_EQ(game->m_strChannelToken, "s3cret-token");
    // One waiting event, then the start of the game login, in that order.
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_WAITING, EVENT_BEGIN_LOGIN}));
    // Only the prefix of the token is searched, so a partly printed token is caught too.
    EXPECT_EQ(logged.find("s3cret"), std::string::npos) << logged;
}

TEST_F(BridgesTest, WithoutAnAccountIdTheTokenIsTheAccountAndSettingsServeAsWell)
{
    // With no account variable, the token from settings becomes both the user id and the token.
    CCUserDefault::sharedUserDefault()->setStringForKey("channelToken", "from-settings");
    PlatformHelper::defaultHelper()->doLogin();
    frame();
    EXPECT_EQ(game->m_strChannelUserId, "from-settings");
    EXPECT_EQ(game->m_strChannelToken, "from-settings");
}

TEST_F(BridgesTest, LoginsInTheSameSecondStartOneAttemptAndALaterSecondAnother)
{
    ::setenv("RAVLIN_CHANNEL_TOKEN", "token", 1);
    PlatformHelper::defaultHelper()->doLogin();
    // Two calls before any frame, under one value of deviceSeconds, yield a single waiting and
    // login pair; after deviceSeconds is raised by one, a third call starts another pair.
    PlatformHelper::defaultHelper()->doLogin();
    frame();
    frame();
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_WAITING, EVENT_BEGIN_LOGIN}));

    handler.events.clear();
    deviceSeconds += 1;
    PlatformHelper::defaultHelper()->doLogin();
    frame();
    frame();
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_WAITING, EVENT_BEGIN_LOGIN}));
}

TEST_F(BridgesTest, WithoutATokenTheLoginViewClosesWithoutALogin)
{
    ::testing::internal::CaptureStdout();
    PlatformHelper::defaultHelper()->doLogin();
    frame();
    frame();
    const std::string logged = ::testing::internal::GetCapturedStdout();
    // With no token in either source no event is raised, and the reason is logged.
    EXPECT_TRUE(handler.events.empty());
    EXPECT_NE(logged.find("no token is configured"), std::string::npos) << logged;
}

TEST_F(BridgesTest, ALogoutGoesBackToTheSplashState)
{
    PlatformHelper::defaultHelper()->logout();
    frame();
    frame();
    EXPECT_EQ(handler.indexes(), (std::vector<int>{EVENT_BACK_TO_SPLASH}));
}

TEST_F(BridgesTest, ABattleKeepsTheScreenLitFromItsEnterToItsExit)
{
    // The video subsystem must be up for SDL's screen saver calls; enabling the saver first makes
    // the battle's change observable.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_EnableScreenSaver();
    enterState(kGameStateBattle);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    enterState(kGameStateHomestead);
    // Leaving the battle for the homestead enables the saver again; the subsystem is shut down
    // afterwards to balance the init.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The statistics bridge is shared, so its reports are cleared before and after each test.
    void SetUp() override { bridge->clearReports(); }
    void TearDown() override { bridge->clearReports(); }

    StatisticsBridge* bridge = StatisticsBridge::sharedStatisticsBridge();
};

TEST_F(AnalyticsTest, EachReportIsOneLogLineAndKeptInOrder)
{
    ::testing::internal::CaptureStdout();
    bridge->StartBattle("101");
    bridge->EndBattle("101", true);
    bridge->EndBattle("102", false);
    bridge->UserLevelUp("5");
    bridge->TriggerEvent("xs_3");
    bridge->TriggerEvent("startbattle", "101");
    // Seven calls give seven reports with their texts in order and exactly seven newline
    // characters in the log; a multi-text event is logged with its texts separated by spaces.
    bridge->TriggerEvent("battlefail", "index", "102", "nowstep", "4");
    const std::string logged = ::testing::internal::GetCapturedStdout();

    struct Expected {
        const char* kind;
        std::vector<std::string> texts;
    };
    const std::vector<Expected> expected = {
        {"level start", {"101"}},
        {"level finish", {"101"}},
        {"level fail", {"102"}},
        {"user level", {"5"}},
        {"event", {"xs_3"}},
        {"event", {"startbattle", "101"}},
        {"event", {"battlefail", "index", "102", "nowstep", "4"}},
    };
    ASSERT_EQ(bridge->reports().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bridge->reports()[i].kind, expected[i].kind);
        EXPECT_EQ(bridge->reports()[i].texts, expected[i].texts);
    }
    size_t lines = 0;
    for (char c : logged) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, expected.size()) << logged;
    EXPECT_NE(logged.find("battlefail index 102 nowstep 4"), std::string::npos) << logged;
}

TEST_F(AnalyticsTest, AReportWithoutItsFirstTextOrWithAMissingAttributeSendsNothing)
{
    ::testing::internal::CaptureStdout();
    // An empty or null first text, or a null in any attribute position, drops the whole report:
    // nothing is logged and nothing kept.
    bridge->StartBattle("");
    bridge->EndBattle("", false);
    bridge->EndBattle(nullptr, true);
    bridge->UserLevelUp(nullptr);
    bridge->TriggerEvent("");
    bridge->TriggerEvent(nullptr, "label");
    bridge->TriggerEvent("battlefail", "index", "102", "nowstep", nullptr);
    bridge->TriggerEvent("battlefail", nullptr, "102", "nowstep", "4");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(bridge->reports().empty());
}

TEST_F(AnalyticsTest, OnlyTheLatestReportsAreKept)
{
    // Sends kKeptReports + 5 events named 0, 1, 2 and so on; the oldest five are dropped, so the
    // first kept is 5.
    for (size_t i = 0; i < StatisticsBridge::kKeptReports + 5; ++i) {
        bridge->TriggerEvent(std::to_string(i).c_str());
    }
    ASSERT_EQ(bridge->reports().size(), StatisticsBridge::kKeptReports);
    EXPECT_EQ(bridge->reports().front().texts[0], "5");
}

}  // namespace

namespace {

// The application object of the program, around the started game.
class Lifecycle : public BridgesTest {};

TEST_F(Lifecycle, GoingToTheBackgroundStopsTheFramesAndComingBackStartsThem)
{
    // Constructed on the stack around the game the fixture already started.
    AppDelegate app;
    frame();
    const unsigned int framesBefore = director->getTotalFrames();
    // Entering the background stops the animation and pauses the director; a frame then leaves the
    // total frame count unchanged.
    app.applicationDidEnterBackground();
    EXPECT_TRUE(static_cast<engine::CCDisplayLinkDirector*>(director)->isAnimationStopped());
    EXPECT_TRUE(director->isPaused());
    frame();
    EXPECT_EQ(director->getTotalFrames(), framesBefore) << "no frame while in the background";

    // Coming back undoes both, and the next frame is counted once, giving framesBefore + 1.
    app.applicationWillEnterForeground();
    EXPECT_FALSE(static_cast<engine::CCDisplayLinkDirector*>(director)->isAnimationStopped());
    EXPECT_FALSE(director->isPaused());
    frame();
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
}

}  // namespace
