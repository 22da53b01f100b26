#ifndef CLASSES_SHELL_IAPANDNOTIFICATIONBRIDGE_H
#define CLASSES_SHELL_IAPANDNOTIFICATIONBRIDGE_H

#include <string>

#include "engine/cocoa/CCObject.h"

// What game code asks of the device: the application's version, the device's description and
// local notifications. It forwards to the NotificationHelper.
class IapAndNofiticationBridge : public engine::CCObject {
public:
    static IapAndNofiticationBridge* sharedBridge();

    // The application's version, fixed when the program is built (for example 1.0.3).
    std::string getAppVersionName();
    void getDeviceInfo(std::string& name, std::string& systemName, std::string& systemVersion,
                       std::string& model, std::string& localizedModel, std::string& uniqueId);
    // A notification `seconds` from now, replacing any with the same tag; `repeat` is a code of
    // NotificationHelper::repeatForCode.
    void schduleNotificationAfterSecond(int seconds, std::string const& text, int tag, int repeat);
};

#endif
