/*
 * Tests the Linux platform layer: how the current language is chosen from locale variables and
 * locale codes, the single-instance rule of CCApplication, the run loop driven by
 * CCDirectorCaller, rounding of frame intervals, CCLog's output and log receiver, the time call
 * and the accelerometer's single delegate. LocaleEnvironment clears LANGUAGE, LC_ALL, LC_MESSAGES
 * and LANG for one case and puts them back on destruction; TestApplication lets each test supply
 * the result of launching. The run-loop test changes the shared frame driver's limit and wait and
 * resets both at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/platform/linux/CCApplication.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/platform/linux/CCTime.h"
#include "tests/support/LogCapture.h"

using engine::CCApplication;
using engine::CCDirector;
using engine::CCDirectorCaller;

namespace {

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // Saves each variable that is set, then unsets all four, so every case starts with no locale
    // variables.
    LocaleEnvironment()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            if (value) {
                m_saved[name] = value;
            }
            unsetenv(name);
        }
    }
    // Restores the saved values and unsets the variables that were not set before.
    ~LocaleEnvironment()
    {
        for (const char* name : kNames) {
            auto saved = m_saved.find(name);
            if (saved != m_saved.end()) {
                setenv(name, saved->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    // The order matches the language, lcAll, lcMessages and lang fields, which the test below
    // pairs with these names by index.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::map<std::string, std::string> m_saved;
};

// An application whose launch is a function of the test.
class TestApplication : public CCApplication {
public:
    explicit TestApplication(std::function<bool()> launch) : m_launch(std::move(launch)) {}

    bool applicationDidFinishLaunching() override { return m_launch(); }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::function<bool()> m_launch;
};

// LANGUAGE is searched first: its first non-empty part before a colon is used, and an empty
// LANGUAGE falls through to LC_ALL; encodings and @ parts are dropped; an unknown language, C or
// no variable at all gives English.
TEST(CurrentLanguage, TheFirstLanguageOfTheLocaleEnvironmentIsLookedUp)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        engine::ccLanguageType expected;
    };
    const Case cases[] = {
        {"zh_CN:en_US", nullptr, nullptr, "en_US.UTF-8", engine::kLanguageChinese},
        {":fr_FR", nullptr, nullptr, nullptr, engine::kLanguageFrench},
        {"", "de_DE@euro", "it_IT", "ja_JP", engine::kLanguageGerman},
        {nullptr, nullptr, "it_IT.UTF-8", "ja_JP", engine::kLanguageItalian},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", engine::kLanguagePortuguese},
        {nullptr, nullptr, nullptr, "sv_SE.UTF-8", engine::kLanguageEnglish},
        {nullptr, nullptr, nullptr, "C", engine::kLanguageEnglish},
        {nullptr, nullptr, nullptr, nullptr, engine::kLanguageEnglish},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment;
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i]) {
                setenv(LocaleEnvironment::kNames[i], values[i], 1);
            }
        }
        // An application must exist to ask for the language; its launch function is never called
        // here.
        TestApplication app([] { return false; });
        EXPECT_EQ(app.getCurrentLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(CurrentLanguage, EveryCodeOfTheTableAndItsRegionalForms)
{
    const std::pair<const char*, engine::ccLanguageType> table[] = {
        {"en", engine::kLanguageEnglish},   {"zh", engine::kLanguageChinese},
        {"fr", engine::kLanguageFrench},    {"it", engine::kLanguageItalian},
        {"de", engine::kLanguageGerman},    {"es", engine::kLanguageSpanish},
        {"nl", engine::kLanguageDutch},     {"ru", engine::kLanguageRussian},
        {"ko", engine::kLanguageKorean},    {"ja", engine::kLanguageJapanese},
        {"hu", engine::kLanguageHungarian}, {"pt", engine::kLanguagePortuguese},
        {"ar", engine::kLanguageArabic},
    };
    for (const auto& entry : table) {
        const std::string code = entry.first;
        EXPECT_EQ(engine::ccLanguageFromLocale(code), entry.second) << code;
        // Each code must also be found with a region and encoding after it.
        EXPECT_EQ(engine::ccLanguageFromLocale(code + "_XX.UTF-8"), entry.second) << code;
    }
    EXPECT_EQ(engine::ccLanguageFromLocale("zh-Hans"), engine::kLanguageChinese);
    EXPECT_EQ(engine::ccLanguageFromLocale("pt-BR"), engine::kLanguagePortuguese);
    EXPECT_EQ(engine::ccLanguageFromLocale("sv"), engine::kLanguageEnglish);
    // Three letters that begin with a known code are not that language.
    EXPECT_EQ(engine::ccLanguageFromLocale("zhx"), engine::kLanguageEnglish) << "whole codes only";
    EXPECT_EQ(engine::ccLanguageFromLocale(""), engine::kLanguageEnglish);
}

TEST(Application, IsAPhone)
{
    TestApplication app([] { return false; });
    EXPECT_EQ(app.getTargetPlatform(), engine::kTargetPhone);
    // The numeric value of the enum is pinned as well as its name.
    EXPECT_EQ(static_cast<int>(app.getTargetPlatform()), 4);
}

TEST(ApplicationDeathTest, OnlyOneApplicationMayExist)
{
    TestApplication first([] { return false; });
    EXPECT_EQ(CCApplication::sharedApplication(), &first);
    // Making a second application while the first exists must abort with a message naming the
    // second application.
    EXPECT_DEATH(TestApplication second([] { return false; }), "second application");
}

TEST(ApplicationDeathTest, AskingForAMissingApplicationStops)
{
    EXPECT_FALSE(CCApplication::hasSharedApplication());
    // With no application made, asking for the shared one aborts instead of returning null.
    EXPECT_DEATH(CCApplication::sharedApplication(), "before it was made");
}

TEST(Application, AFailedLaunchRunsNoFrame)
{
    bool launched = false;
    TestApplication app([&] {
        launched = true;
        return false;
    });
    // A frame limit of 0 lets no frame run even if launching had succeeded.
    CCDirectorCaller::sharedDirectorCaller()->setFrameLimit(0);
    // run() still returns 0 when the launch fails, after calling it once.
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(launched);
    EXPECT_FALSE(CCDirectorCaller::sharedDirectorCaller()->isRunning());
}

// Counts the director's frames from the scheduler, and what the frame driver was told.
class FrameCounter : public engine::CCObject {
public:
    // Called by the scheduler once per director frame; records the interval the frame driver holds
    // at that frame.
    void update(float /*delta*/) override
    {
        ++frames;
        frameInterval = CCDirectorCaller::sharedDirectorCaller()->getFrameInterval();
    }

    int frames = 0;
    int frameInterval = 0;
};

TEST(Application, RunsTheDirectorAtTheIntervalItSetsUntilTheFrameLimit)
{
    FrameCounter* counter = new FrameCounter();
    TestApplication app([counter] {
        CCDirector* director = CCDirector::sharedDirector();
        // Scheduling from the launch function means the counter sees only frames run by app.run().
        director->getScheduler()->scheduleUpdateForTarget(counter, 0, false);
        director->setAnimationInterval(1.0 / 30);
        return true;
    });
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    caller->setFrameLimit(3);
    int waits = 0;
    // Replaces the driver's real wait between frames, so the test counts waits instead of
    // sleeping.
    caller->setFrameWait([&waits](std::chrono::steady_clock::time_point) { ++waits; });

    EXPECT_EQ(app.run(), 0);

    // Three frames of the limit need two waits between them; the driver turns 1/30 s into two
    // refreshes.
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(waits, 2) << "a wait between frames, none after the last";
    EXPECT_EQ(counter->frameInterval, 2) << "1/30 s is two refreshes";
    // Only the test's own reference is left once the run purged the director and its scheduler.
    EXPECT_EQ(counter->retainCount(), 1u) << "the run ended by purging the director";
    EXPECT_FALSE(CCDirectorCaller::sharedDirectorCaller()->isRunning());
    counter->release();
    // Puts the driver's defaults back for later tests.
    caller->setFrameLimit(-1);
    caller->setFrameWait(nullptr);
}

TEST(FrameDriver, AnIntervalBecomesWholeRefreshes)
{
    // Intervals become whole refreshes at 60 per second, rounded down with a minimum of 1: 0.1
    // gives 6, 0.03 gives 1.8 and so 1, and zero or negative intervals give 1.
    const std::pair<double, int> table[] = {
        {1.0 / 60, 1}, {1.0 / 30, 2}, {0.1, 6}, {0.25, 15}, {1.0, 60}, {0.03, 1}, {0.0, 1}, {-1, 1},
    };
    for (const auto& entry : table) {
        EXPECT_EQ(CCDirectorCaller::refreshesForInterval(entry.first), entry.second) << entry.first;
    }
}

TEST(FrameDriver, StartsAtOneRefreshAndForgetsTheIntervalWhenDestroyed)
{
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    // Setting an interval starts the driver; 0.25 s is 15 refreshes.
    caller->setAnimationInterval(0.25);
    EXPECT_EQ(caller->getFrameInterval(), 15);
    EXPECT_TRUE(caller->isRunning());
    // After destroy the next shared driver is new and starts at one refresh.
    CCDirectorCaller::destroy();
    EXPECT_FALSE(caller->isRunning());
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getFrameInterval(), 1);
}

TEST(Log, WritesThePrefixTheMessageAndANewline)
{
    testing::internal::CaptureStdout();
    // Output is the prefix Engine: , the formatted text, then a newline.
    engine::CCLog("%s has %d heroes", "player", 12);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Engine: player has 12 heroes\n");
}

TEST(Log, ALongMessageIsCutTo16383Characters)
{
    const std::string message(20000, 'x');
    testing::internal::CaptureStdout();
    // 20000 characters are formatted, but only the first 16383 are written before the newline.
    engine::CCLog("%s", message.c_str());
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(written, "Engine: " + std::string(16383, 'x') + "\n");
}

TEST(Log, TheReceiverGetsEveryLineInUtf8)
{
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    // UTF-8 passes through, GBK text is converted to UTF-8, a byte valid in neither becomes a
    // question mark, and a GBK lead byte with nothing after it at the end also becomes one.
    const std::vector<Case> cases = {
        {"plain text", "stage 3 won", "Engine: stage 3 won"},
        {"UTF-8 stays as it is", "\xe5\x85\xb3\xe5\x8d\xa1 1",
         "Engine: \xe5\x85\xb3\xe5\x8d\xa1 1"},
        {"GBK is converted", "\xb9\xd8\xbf\xa8 1", "Engine: \xe5\x85\xb3\xe5\x8d\xa1 1"},
        {"a byte of neither becomes a question mark", "hero \xff\xb9\xd8 end",
         "Engine: hero ?\xe5\x85\xb3 end"},
        {"a cut GBK character at the end", "name \xb9", "Engine: name ?"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // While a receiver is attached, each line goes to it without the newline and nothing is
        // written to standard output.
        LogCapture log;
        testing::internal::CaptureStdout();
        engine::CCLog("%s", row.message.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing reaches standard output";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], row.expected);
    }
}

TEST(Time, FillsTheTimeValueFromTheSystemClock)
{
    engine::cc_timeval before{0, 0};
    // A filled time value has microseconds from 0 up to but not including 1000000.
    EXPECT_EQ(engine::CCTime::gettimeofdayEngine(&before, nullptr), 0);
    EXPECT_GT(before.tv_sec, 1600000000);
    EXPECT_GE(before.tv_usec, 0);
    EXPECT_LT(before.tv_usec, 1000000);
    // A null output still returns 0.
    EXPECT_EQ(engine::CCTime::gettimeofdayEngine(nullptr, nullptr), 0);
}

class RecordingAccelerometerDelegate : public engine::CCAccelerometerDelegate {
public:
    void didAccelerate(engine::CCAcceleration* acceleration) override
    {
        readings.push_back(acceleration->x);
    }
    std::vector<double> readings;
};

TEST(Accelerometer, TheShellKeepsOneDelegateAndNullStopsTheReadings)
{
    engine::CCAccelerometer accelerometer;
    auto* shell = engine::AccelerometerDispatcher::sharedAccelerometerDispather();
    RecordingAccelerometerDelegate first, second;
    engine::CCAcceleration reading;

    // The shell delivers to the delegate set at that moment: reading 1 goes to first, 2 to second,
    // and 3 to nobody once the delegate is null.
    accelerometer.setDelegate(&first);
    accelerometer.setAccelerometerInterval(0.5f);
    reading.x = 1;
    shell->deliver(reading);
    accelerometer.setDelegate(&second);
    reading.x = 2;
    shell->deliver(reading);
    accelerometer.setDelegate(nullptr);
    reading.x = 3;
    shell->deliver(reading);

    EXPECT_EQ(first.readings, std::vector<double>{1});
    EXPECT_EQ(second.readings, std::vector<double>{2});
    // The interval set on the accelerometer is the one the shell reports.
    EXPECT_DOUBLE_EQ(shell->getAccelerometerInterval(), 0.5);
}

TEST(Accelerometer, TheDirectorOwnsOne)
{
    CCDirector* director = CCDirector::sharedDirector();
    ASSERT_NE(director->getAccelerometer(), nullptr);
    // Replacing the director's accelerometer must still leave one in place.
    director->setAccelerometer(new engine::CCAccelerometer());
    ASSERT_NE(director->getAccelerometer(), nullptr);
    // end() followed by one mainLoop() shuts the shared director down before the test finishes.
    director->end();
    director->mainLoop();
}

}  // namespace
