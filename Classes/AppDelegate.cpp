/*
 * Starts the program and its game. On launch it opens audio in the background and puts the
 * director on the GL view, with a design resolution fitted to the frame's shape. It then sets the
 * window icon and the frame rate, hooks a back-key delegate that ends the director, and starts the
 * game and the platform services, in that order. Starting the game registers the screens before
 * the game's first state runs, then wires and schedules the three daily local notifications and
 * adds the game to the per-frame updates. The free helpers keep no state. Background and
 * foreground tell the game first, then stop or restart the director's frames.
 */
#include "Classes/AppDelegate.h"

#include <ctime>

#include "Classes/Battle/story/UI_Story.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/login/UI_GameLogin.h"
#include "Classes/UI/login/UI_GameServerList.h"
#include "Classes/UI/login/UI_GameUpdate.h"
#include "Classes/data/DataCenter.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/network/NetworkGameSide.h"
#include "Classes/shell/IAPAndNotificationBridge.h"
#include "Classes/shell/MyWebViewLayer.h"
#include "Classes/shell/NotificationHelper.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/shell/StatisticsBridge.h"
#include "Classes/table/WordDictory.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Utility.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/platform/linux/CCGLSurface.h"

using engine::CCDirector;
using engine::CCSize;

#ifndef RAVLIN_ANALYTICS_APP_KEY
// The build may define either macro to replace the default given here.
#define RAVLIN_ANALYTICS_APP_KEY ""
#endif
#ifndef RAVLIN_ANALYTICS_CHANNEL
#define RAVLIN_ANALYTICS_CHANNEL "linux"
#endif

namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kAnimationInterval = 1.0 / 60;
constexpr int kNotificationMinute = 2;
constexpr int kRepeatDaily = 1;
const char* const kNotificationTextKey = "IDS_20141006_LOCAL_NOTIFICATION_TEXT";

}  // namespace

const char* const AppDelegate::kAnalyticsAppKey = RAVLIN_ANALYTICS_APP_KEY;
const char* const AppDelegate::kAnalyticsChannel = RAVLIN_ANALYTICS_CHANNEL;
const char* const AppDelegate::kWindowIconFile = "icon.png";

// Each entry is a tag and an hour. Scheduling again under the same tag replaces the earlier
// notification.
const DailyNotification kDailyNotifications[3] = {{1, 12}, {2, 18}, {3, 21}};

// Ends the director when the back key arrives.
class BackKeyQuits : public engine::CCObject, public engine::CCKeypadDelegate {
public:
    // Ending the director stops the run loop, so the back key (Escape on the desktop) closes the
    // program.
    void keyBackClicked() override { CCDirector::sharedDirector()->end(); }
};

CCSize designResolutionForFrame(const CCSize& frame)
{
    // Worked cases: a 720 x 1440 frame has ratio 2 and gets 640 x 1280. A 1024 x 768 frame has
    // ratio 0.75 and gets 1280 x 960. A 640 x 960 frame has ratio 1.5 and keeps 640 x 960.
    const float ratio = frame.height / frame.width;
    if (ratio > 1.6f) {
        return CCSize(kDesignWidth, kDesignWidth * ratio);
    }
    if (ratio < 1.4f) {
        return CCSize(kDesignHeight / ratio, kDesignHeight);
    }
    return CCSize(kDesignWidth, kDesignHeight);
}

long long secondsUntilDailyNotification(long long now, int hour)
{
    const std::time_t moment = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&moment, &local);
    // The test looks only at the hour, so at 12:00 or 12:01 a notification for hour 12 is already
    // put off to tomorrow's 12:02, even though 12:02 today has not passed.
    const bool tomorrow = local.tm_hour >= hour;
    std::tm firing{};
    firing.tm_year = local.tm_year;
    firing.tm_mon = local.tm_mon;
    // mktime carries a day past the month's end over; through it a day across a change of
    // daylight-saving time is 23 or 25 hours, so the notification keeps its clock time.
    firing.tm_mday = local.tm_mday + (tomorrow ? 1 : 0);
    firing.tm_hour = hour;
    firing.tm_min = kNotificationMinute;
    firing.tm_sec = 0;
    // A value of -1 lets mktime decide whether daylight-saving time is in force at the firing
    // moment.
    firing.tm_isdst = -1;
    // mktime reads the fields as local time. The difference from now is the delay in seconds; for
    // example, at 10:00 with hour 12 it is 7320.
    return static_cast<long long>(std::mktime(&firing)) - now;
}

void connectNotifications(DataCenter& dataCenter)
{
    dataCenter.SetNotificationScheduler(
        [](int seconds, const std::string& text, int tag, int repeat) {
            // Each call the data center makes is passed straight to the device bridge with the
            // same delay, text, tag and repeat flag.
            IapAndNofiticationBridge::sharedBridge()->schduleNotificationAfterSecond(seconds, text,
                                                                                     tag, repeat);
        });
}

void scheduleDailyNotifications(DataCenter& dataCenter, long long now)
{
    const std::string text =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey(kNotificationTextKey);
    for (const DailyNotification& notification : kDailyNotifications) {
        // Every notification gets its own delay from the same now, so all three are measured from
        // one moment. The delay is at most about a day, so it fits the int that the data center
        // takes.
        const long long delay = secondsUntilDailyNotification(now, notification.hour);
        dataCenter.schduleNotificationAfterSecond(static_cast<int>(delay), text, notification.tag,
                                                  kRepeatDaily);
    }
}

AppDelegate::~AppDelegate()
{
    audio::SimpleAudioEngine::end();
    // The delegate is taken off the keypad dispatcher before this object drops its reference, so
    // the dispatcher is not left pointing at it.
    if (m_pBackKey != nullptr) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(m_pBackKey);
    }
    releaseIfSet(m_pBackKey);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The sound device opens while the first screen is made; music waits for it, the screen
    // does not.
    audio::SimpleAudioEngine::openDeviceInBackground();
    CCDirector* director = CCDirector::sharedDirector();
    engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const CCSize design = designResolutionForFrame(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::kResolutionShowAll);
    if (engine::CCGLSurface* surface = engine::CCGLSurface::sharedSurface()) {
        const std::string icon =
            engine::CCFileUtils::sharedFileUtils()->fullPathForFilename(kWindowIconFile);
        if (!surface->setIcon(icon)) {
            SDK_Log("the window has no icon: %s is not a PNG picture that can be read",
                    icon.c_str());
        }
    }
    director->setAnimationInterval(kAnimationInterval);

    // The check keeps a second launch call from creating and adding a second back-key delegate.
    if (m_pBackKey == nullptr) {
        m_pBackKey = new BackKeyQuits();
        director->getKeypadDispatcher()->addDelegate(m_pBackKey);
    }
    // The game starts before the platform services.
    InitGame();
    StartPlatformServices();
    return true;
}

void AppDelegate::InitGame()
{
    // The game states open their screens, the announcement, their message boxes and the guide
    // overlay through the screen table.
    UI_GameUpdate::registerScreen();
    UI_GameLogin::registerScreen();
    UI_GameServerList::registerScreen();
    MyWebViewLayer::registerScreen();
    UIMsgBox::registerScreen();
    BeginnerGuideLayer::registerScreen();
    UI_MainPanel::registerScreens();
    UI_Story::registerScreen();
    // The game's first state puts up the first scene.
    Game* game = Game::sharedGame();
    game->Instance();
    if (NetWorkManager* network = game->GetNetworkManager()) {
        // Only a game side of this type takes the device identifier. Any other kind is left as it
        // is.
        if (auto* side = dynamic_cast<GameNetworkSide*>(&network->GetGameSide())) {
            side->SetDeviceUniqueId(
                NotificationHelper::sharedNotificationHelper()->getDeviceUniqueid());
        }
    }
    if (DataCenter* dataCenter = game->GetDataCenter()) {
        connectNotifications(*dataCenter);
        scheduleDailyNotifications(*dataCenter,
                                   NotificationHelper::sharedNotificationHelper()->now());
    }
    // The game's update runs every frame at priority 0 and starts unpaused.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(game, 0, false);
}

void AppDelegate::StartPlatformServices()
{
    PlatformHelper::defaultHelper()->Init();
    // A developer aid for registering test devices with the analytics service; the desktop
    // has no identifier of the service's own.
    SDK_Log("analytics: device identifier for test registration");
    SDK_Log("{\"oid\": \"\"}");
    StatisticsBridge::sharedStatisticsBridge()->Start(kAnalyticsAppKey, 0, kAnalyticsChannel);
}

void AppDelegate::applicationDidEnterBackground()
{
    // The game is told before the director stops drawing and pauses.
    Game::sharedGame()->onGameEnterBackground();
    CCDirector* director = CCDirector::sharedDirector();
    director->stopAnimation();
    director->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    // The game is told first, then frames start again and the director resumes.
    Game::sharedGame()->onGameWillEnterForeground();
    CCDirector* director = CCDirector::sharedDirector();
    director->startAnimation();
    director->resume();
}
