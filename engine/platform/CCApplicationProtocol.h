#ifndef ENGINE_PLATFORM_CCAPPLICATIONPROTOCOL_H
#define ENGINE_PLATFORM_CCAPPLICATIONPROTOCOL_H

namespace engine {

// The languages the engine tells apart; every other language counts as English.
enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageDutch = 6,
    kLanguageRussian = 7,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
    kLanguageHungarian = 10,
    kLanguagePortuguese = 11,
    kLanguageArabic = 12,
};

enum TargetPlatform {
    kTargetPhone = 4,
    kTargetTablet = 5,
};

// What the game's application object offers the engine and the platform.
class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol() = default;

    // The game sets up the director here; false leaves the frame driver unstarted.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCAPPLICATIONPROTOCOL_H
