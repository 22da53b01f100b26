/*
 * Gives game code one shared bridge, a file-level object, and answers it through the
 * NotificationHelper. Device fields are copied one by one, and a delay becomes an absolute time on
 * the helper's clock.
 */
#include "Classes/shell/IAPAndNotificationBridge.h"

#include "Classes/shell/NotificationHelper.h"

#ifndef RAVLIN_APP_VERSION
// The version used when the build defines none.
#define RAVLIN_APP_VERSION "1.0.0"
#endif

namespace {

IapAndNofiticationBridge s_bridge;

}  // namespace

IapAndNofiticationBridge* IapAndNofiticationBridge::sharedBridge()
{
    return &s_bridge;
}

std::string IapAndNofiticationBridge::getAppVersionName()
{
    return RAVLIN_APP_VERSION;
}

void IapAndNofiticationBridge::getDeviceInfo(std::string& name, std::string& systemName,
                                             std::string& systemVersion, std::string& model,
                                             std::string& localizedModel, std::string& uniqueId)
{
    NotificationHelper* helper = NotificationHelper::sharedNotificationHelper();
    name = helper->getDeviceName();
    systemName = helper->getDeviceSystemName();
    systemVersion = helper->getDeviceSystemversion();
    model = helper->getDeviceModel();
    localizedModel = helper->getDeviceLocalizeModel();
    // Each out parameter is overwritten, never appended to.
    uniqueId = helper->getDeviceUniqueid();
}

void IapAndNofiticationBridge::schduleNotificationAfterSecond(int seconds, std::string const& text,
                                                              int tag, int repeat)
{
    NotificationHelper* helper = NotificationHelper::sharedNotificationHelper();
    // The delay is added to the helper's clock, e.g. now() at 1000 and 60 seconds give 1060.
    helper->scheduleNotificationInDate(helper->now() + seconds, text, tag, repeat);
}
