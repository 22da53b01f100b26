/*
 * Keeps a single application object in a static pointer. The program aborts on a second one, or on
 * a lookup before one exists, and the frame driver starts once the game has launched. The current
 * language comes from the first non-empty locale variable, which is cut to its language code and
 * matched against a fixed table, with English as the fallback.
 */
#include "engine/platform/linux/CCApplication.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/linux/CCDirectorCaller.h"

namespace engine {

namespace {

struct LanguageCode {
    const char* code;
    ccLanguageType language;
};

// Compared in this order; the first equal code wins.
const LanguageCode kLanguageCodes[] = {
    {"zh", kLanguageChinese},  {"en", kLanguageEnglish},   {"fr", kLanguageFrench},
    {"it", kLanguageItalian},  {"de", kLanguageGerman},    {"es", kLanguageSpanish},
    {"nl", kLanguageDutch},    {"ru", kLanguageRussian},   {"ko", kLanguageKorean},
    {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese},
    {"ar", kLanguageArabic},
};

// Checked in this order; the first one that is set and non-empty is used.
const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

[[noreturn]] void stopProgram(const char* reason)
{
    std::fprintf(stderr, "Engine: %s\n", reason);
    std::abort();
}

// The language-code component: what comes before the territory, codeset or modifier.
std::string languageCode(const std::string& locale)
{
    std::string code;
    // For example "PT-br" gives "pt" and "zh_CN.UTF-8" gives "zh"; a name that starts with a
    // separator gives "".
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

// LANGUAGE lists several languages separated by colons; the first non-empty one counts.
std::string firstListEntry(const std::string& list)
{
    size_t start = 0;
    // The <= lets an empty list pass through the loop once and end. ":fr:de" skips the empty first
    // entry and returns "fr", while "::" returns "".
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        if (end > start) {
            return list.substr(start, end - start);
        }
        start = end + 1;
    }
    return "";
}

}  // namespace

CCApplication* CCApplication::sm_pSharedApplication = nullptr;

CCApplication::CCApplication()
{
    // Checked before registering, so the first application stays the shared one.
    if (sm_pSharedApplication) {
        stopProgram("a second application object was made");
    }
    sm_pSharedApplication = this;
}

CCApplication::~CCApplication()
{
    if (sm_pSharedApplication != this) {
        stopProgram("an application object that is not the shared one was destroyed");
    }
    sm_pSharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication()
{
    if (!sm_pSharedApplication) {
        stopProgram("the application was asked for before it was made");
    }
    return sm_pSharedApplication;
}

int CCApplication::run()
{
    // When launching fails no loop runs, and run still returns 0.
    if (applicationDidFinishLaunching()) {
        CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
        caller->startMainLoop();
        caller->run();
    }
    return 0;
}

void CCApplication::setAnimationInterval(double interval)
{
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    return ccLanguageFromLocale(ccPreferredLocale());
}

TargetPlatform CCApplication::getTargetPlatform()
{
    return kTargetPhone;
}

ccLanguageType ccLanguageFromLocale(const std::string& locale)
{
    const std::string code = languageCode(locale);
    for (const LanguageCode& entry : kLanguageCodes) {
        if (code == entry.code) {
            return entry.language;
        }
    }
    // An empty or unknown code, such as the one from an unset environment, gives English.
    return kLanguageEnglish;
}

std::string ccPreferredLocale()
{
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        // With LANGUAGE unset or empty and LANG="de_DE.UTF-8", the whole "de_DE.UTF-8" is returned
        // and later cut to "de".
        const std::string first = value ? firstListEntry(value) : "";
        if (!first.empty()) {
            return first;
        }
    }
    return "";
}

}  // namespace engine
