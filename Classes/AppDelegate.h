#pragma once

#include <string>

#include "engine/cocoa/CCGeometry.h"
#include "engine/platform/linux/CCApplication.h"

class BackKeyQuits;
class DataCenter;

// The program's application: it sets the director up on the GL view, starts the game, has it
// updated every frame, and starts the channel account and analytics services. Going to the
// background stops the frames and pauses the director; coming back starts them again. The
// keypad's back key (Escape) ends the run.
class AppDelegate : public engine::CCApplication {
public:
    // The analytics service's application key and the distribution channel's name.
    static const char* const kAnalyticsAppKey;
    static const char* const kAnalyticsChannel;
    // The window's icon, a PNG picture in the content folder.
    static const char* const kWindowIconFile;

    AppDelegate() = default;
    // Shuts the audio engine down.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Starts the game, hands the device's identifier to the network side, schedules the daily
    // notifications and registers the game for the per-frame update.
    static void InitGame();
    // The channel account bridge and the analytics service.
    static void StartPlatformServices();

private:
    BackKeyQuits* m_pBackKey = nullptr;
};

// The design resolution for a frame of ratio r = height / width: 640 x 640r when r > 1.6,
// 960/r x 960 when r < 1.4, else 640 x 960.
engine::CCSize designResolutionForFrame(const engine::CCSize& frame);

// The three daily notifications: each fires at minute 2 of its hour, local time.
struct DailyNotification {
    int tag;
    int hour;
};
extern const DailyNotification kDailyNotifications[3];

// Seconds from `now` (since the epoch) to the notification's first firing: at hour:02 local
// time today, or tomorrow once the hour has begun.
long long secondsUntilDailyNotification(long long now, int hour);
// Lets the data center schedule local notifications through the device's notification service.
void connectNotifications(DataCenter& dataCenter);
// Schedules (replacing by tag), through the data center, the three daily notifications from `now`.
void scheduleDailyNotifications(DataCenter& dataCenter, long long now);
