/*
 * Answers the bridges' device questions from the system and the settings, and keeps local
 * notifications in a list instead of handing them to a notification centre. The unique identifier
 * is read from the settings; when the stored text is not an identifier, a new random one is made,
 * saved and flushed. Scheduling replaces any entry with the same tag, maps the bridge's repeat
 * code, and logs the delay against now(), which uses the test clock when one is set.
 */
#include "Classes/shell/NotificationHelper.h"

#include <algorithm>
#include <ctime>

#include "base/Utility.h"
#include "engine/platform/linux/CCDevice.h"
#include "engine/support/user_default/CCUserDefault.h"

namespace {

const char* const kUniqueIdKey = "deviceUniqueId";
// What kind of machine this is, in place of a phone's model name.
const char* const kDesktopModel = "desktop";

}  // namespace

NotificationHelper* NotificationHelper::sharedNotificationHelper()
{
    static NotificationHelper shared;
    return &shared;
}

// For example, code 2 gives kNotificationEveryHour (32); codes 0, 5 or -1 all give
// kNotificationOnce.
NotificationRepeat NotificationHelper::repeatForCode(int code)
{
    switch (code) {
        case 1:
            return kNotificationEveryDay;
        case 2:
            return kNotificationEveryHour;
        case 3:
            return kNotificationEveryMinute;
        case 4:
            return kNotificationEverySecond;
        default:
            return kNotificationOnce;
    }
}

const char* NotificationHelper::uniqueIdKey()
{
    return kUniqueIdKey;
}

std::string NotificationHelper::getDeviceUniqueid()
{
    engine::CCUserDefault* settings = engine::CCUserDefault::sharedUserDefault();
    const std::string stored = settings->getStringForKey(kUniqueIdKey, "");
    // Only text that passes the identifier check is returned as it stands. An empty or damaged
    // value falls through and is replaced.
    if (engine::ccIsUuidText(stored)) {
        return stored;
    }
    if (!stored.empty()) {
        // Logs only when something was stored, so a first run with no value is quiet.
        SDK_Log("the stored device identifier is not an identifier: a new one is made");
    }
    const std::string made = engine::ccNewRandomUuid();
    // An empty result is returned without being stored, so the next call tries again instead of
    // keeping an empty identifier.
    if (made.empty()) {
        SDK_Log("no device identifier: the system's random source cannot be read");
        return made;
    }
    settings->setStringForKey(kUniqueIdKey, made);
    // The flush writes the identifier to the settings store before it is handed out.
    settings->flush();
    return made;
}

std::string NotificationHelper::getDeviceName()
{
    return engine::ccDeviceFacts().hostName;
}

std::string NotificationHelper::getDeviceSystemName()
{
    return engine::ccDeviceFacts().systemName;
}

std::string NotificationHelper::getDeviceSystemversion()
{
    return engine::ccDeviceFacts().systemVersion;
}

std::string NotificationHelper::getDeviceModel()
{
    return kDesktopModel;
}

std::string NotificationHelper::getDeviceLocalizeModel()
{
    const std::string machine = engine::ccDeviceFacts().machine;
    // A machine of "x86_64" gives "desktop (x86_64)"; an empty machine gives just "desktop".
    return machine.empty() ? kDesktopModel : std::string(kDesktopModel) + " (" + machine + ")";
}

void NotificationHelper::scheduleNotificationInDate(long long fireTime, const std::string& text,
                                                    int tag, int repeatCode)
{
    // Erase-remove drops every entry with this tag, so at most one entry per tag survives. The new
    // entry is appended, which keeps the list in scheduling order.
    m_scheduled.erase(std::remove_if(m_scheduled.begin(), m_scheduled.end(),
                                     [tag](const ScheduledNotification& scheduled) {
                                         return scheduled.tag == tag;
                                     }),
                      m_scheduled.end());
    const NotificationRepeat repeat = repeatForCode(repeatCode);
    m_scheduled.push_back(ScheduledNotification{tag, text, fireTime, repeat});
    // The logged delay is fireTime minus now: a fireTime of 1000 at a time of 940 logs "in 60 s".
    // A time already past logs a negative delay.
    SDK_Log("local notification %d scheduled in %lld s, repeat %d: %s", tag, fireTime - now(),
            static_cast<int>(repeat), text.c_str());
}

long long NotificationHelper::now() const
{
    // An empty std::function tests false, so setClock(nullptr) goes back to std::time.
    return m_clock ? m_clock() : static_cast<long long>(std::time(nullptr));
}
