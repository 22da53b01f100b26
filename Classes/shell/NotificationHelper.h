#ifndef CLASSES_SHELL_NOTIFICATIONHELPER_H
#define CLASSES_SHELL_NOTIFICATIONHELPER_H

#include <functional>
#include <string>
#include <vector>

// How often a local notification comes back.
enum NotificationRepeat {
    kNotificationOnce = 0,
    kNotificationEveryDay = 16,
    kNotificationEveryHour = 32,
    kNotificationEveryMinute = 64,
    kNotificationEverySecond = 128,
};

// One local notification waiting for its time.
struct ScheduledNotification {
    int tag;
    std::string text;
    long long fireTime;  // seconds since the epoch
    NotificationRepeat repeat;
};

// The device side of the bridges. A desktop has no notification centre, so the scheduled local
// notifications are kept here (each one logged) for whoever wants to see them; the device's
// description comes from the system, its unique identifier is made once and kept in the
// settings.
class NotificationHelper {
public:
    typedef std::function<long long()> Clock;

    static NotificationHelper* sharedNotificationHelper();

    // The repeat a bridge code selects: 1 a day, 2 an hour, 3 a minute, 4 a second, else none.
    static NotificationRepeat repeatForCode(int code);

    // The settings key under which the unique identifier is kept.
    static const char* uniqueIdKey();

    std::string getDeviceUniqueid();
    std::string getDeviceName();
    std::string getDeviceSystemName();
    std::string getDeviceSystemversion();
    std::string getDeviceModel();
    std::string getDeviceLocalizeModel();

    // Replaces any notification of the same tag with this one.
    void scheduleNotificationInDate(long long fireTime, const std::string& text, int tag,
                                    int repeatCode);
    const std::vector<ScheduledNotification>& scheduledNotifications() const { return m_scheduled; }
    void cancelAllNotifications() { m_scheduled.clear(); }

    // Seconds since the epoch; tests set their own clock, null goes back to the system's.
    long long now() const;
    void setClock(Clock clock) { m_clock = std::move(clock); }

private:
    NotificationHelper() = default;

    std::vector<ScheduledNotification> m_scheduled;
    Clock m_clock;
};

#endif
