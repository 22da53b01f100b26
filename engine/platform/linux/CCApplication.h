#ifndef ENGINE_PLATFORM_LINUX_CCAPPLICATION_H
#define ENGINE_PLATFORM_LINUX_CCAPPLICATION_H

#include <string>

#include "engine/platform/CCApplicationProtocol.h"

namespace engine {

// The application object the game's delegate derives from; only one exists at a time.
class CCApplication : public CCApplicationProtocol {
public:
    // A second application while one exists stops the program.
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    ~CCApplication() override;

    // The application; calling it while none exists stops the program.
    static CCApplication* sharedApplication();
    static bool hasSharedApplication() { return sm_pSharedApplication != nullptr; }

    // Launches the game and, when that succeeds, runs the frame driver until the program's
    // drawing ends. Returns 0.
    int run();

    // Hands the interval to the frame driver.
    void setAnimationInterval(double interval) override;
    // The first language of the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    ccLanguageType getCurrentLanguage() override;
    // Always a phone: the program runs in the phone's portrait layout.
    TargetPlatform getTargetPlatform() override;

protected:
    static CCApplication* sm_pSharedApplication;
};

// The language of a locale name such as "zh_CN.UTF-8", "pt-BR" or "sv"; English for every
// language the engine does not tell apart.
ccLanguageType ccLanguageFromLocale(const std::string& locale);

// The first language the locale environment names, or "" when it names none.
std::string ccPreferredLocale();

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCAPPLICATION_H
