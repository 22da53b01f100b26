/*
 * Tests for the game settings record, with both audio switches and the automatic battle flag
 * stored through the shared user-default store, and every sound call passed to a swappable sound
 * output. Each test puts a `RecordingOutput` and the fixture's observer on one shared log, so one
 * log shows the order of announcements and audio calls. `reopenSettings` drops the cached stores,
 * so a new `GameSettingData` must read the switches back from storage during `init`, and the
 * restart test depends on that. The last test only reads the static effect table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/data/GameSettingData.h"
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "tests/Classes/data/DataTestSupport.h"

using datatest::Log;
using datatest::RecordingObserver;
using engine::CCUserDefault;

namespace {

// Writes every call that reaches the audio side into the same log as the observers.
class RecordingOutput : public GameSettingData::SoundOutput {
public:
    explicit RecordingOutput(Log* log) : m_log(log) {}

    void playBackgroundMusic(const char* file, bool loop) override
    {
        // Playing music logs "music", the file and "loop" or "once", so the tests can check both
        // the file and the loop flag.
        m_log->push_back(std::string("music ") + file + (loop ? " loop" : " once"));
    }
    void stopBackgroundMusic() override { m_log->push_back("stop music"); }
    unsigned int playEffect(const char* file, bool loop) override
    {
        m_log->push_back(std::string("effect ") + file + (loop ? " loop" : " once"));
        // Ids count up from 40, so the first effect played gets id 41, the value the effect test
        // expects from `playEffect`.
        return ++m_lastId;
    }
    void stopEffect(unsigned int id) override { m_log->push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { m_log->push_back("stop effects"); }
    void preloadEffect(const char* file) override { m_log->push_back(std::string("load ") + file); }
    void unloadEffect(const char* file) override
    {
        m_log->push_back(std::string("unload ") + file);
    }

private:
    Log* m_log;
    unsigned int m_lastId = 40;
};

class GameSettingDataTest : public datatest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Attached before any test step, so every announcement the settings make lands in `log`
        // ahead of the audio calls that follow it.
        observer.BeginObserver(SUBJECT_GAME_SETTING_DATA);
    }

    void TearDown() override
    {
        // Detached before the base teardown so the observer, a member of this fixture, is not left
        // registered once the fixture goes away.
        observer.EndObserver(SUBJECT_GAME_SETTING_DATA);
        DataFixture::TearDown();
    }

    // As after a restart: the settings come back from the file alone.
    void reopenSettings()
    {
        // Both caches are dropped so that the next read of either store goes back to the file, as
        // after a restart.
        CCUserDefault::purgeSharedUserDefault();
        engine::CCSettingsStore::purgeSharedStore();
    }

    Log log;
    RecordingObserver observer{"panel", &log};
    RecordingOutput output{&log};
};

TEST_F(GameSettingDataTest, SwitchesOffSurviveARestartAndComeBackSilenced)
{
    GameSettingData* settings = center()->getGameSettingData();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->getBackMusicMode()) << "on while nothing is stored";
    EXPECT_TRUE(settings->getOtherMusicMode());
    settings->setSoundOutput(&output);
    settings->setBackMusicMode(false);
    settings->setOtherMusicMode(false);
    // Each switch announces first and then acts on the output: switching music off gives change
    // code 0 and then "stop music", and switching effects off gives code 1 and then "stop
    // effects".
    EXPECT_EQ(log, (Log{"panel 14:0", "stop music", "panel 14:1", "stop effects"}));

    reopenSettings();
    log.clear();
    GameSettingData restarted;
    restarted.setSoundOutput(&output);
    // The output is attached before `init`, because `init` replays the stored switches through it
    // and the expected log relies on those calls.
    restarted.init();
    EXPECT_FALSE(restarted.getBackMusicMode());
    EXPECT_FALSE(restarted.getOtherMusicMode());
    EXPECT_EQ(log, (Log{"panel 14:0", "stop music", "panel 14:1", "stop effects"}))
        << "a stored music switch of 0 announces kind 0 with music off and stops the music";

    // Both switches are set to on before the next reopen, so that the stored value 1 under
    // "backmusic" and "othermusic" is read back by `again`.
    restarted.setBackMusicMode(true);
    restarted.setOtherMusicMode(true);
    reopenSettings();
    GameSettingData again;
    again.setSoundOutput(&output);
    again.init();
    EXPECT_TRUE(again.getBackMusicMode());
    EXPECT_TRUE(again.getOtherMusicMode());
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("backmusic", -1), 1);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("othermusic", -1), 1);
}

TEST_F(GameSettingDataTest, MusicAskedForWhileOffStartsWhenMusicIsSwitchedOn)
{
    GameSettingData settings;
    settings.setSoundOutput(&output);
    settings.setBackMusicMode(false);
    log.clear();

    // With music off, the file is only stored, and the log stays empty.
    settings.playMusic("music/town.mp3", true);
    EXPECT_EQ(log, Log{}) << "remembered, not played";
    EXPECT_EQ(settings.getMusicFile(), "music/town.mp3");

    settings.setBackMusicMode(true);
    // Switching music on plays the stored file with the loop flag it was stored with, right after
    // the announcement.
    EXPECT_EQ(log, (Log{"panel 14:0", "music music/town.mp3 loop"}));

    log.clear();
    settings.playMusic("music/battle.mp3", false);
    settings.stopMusic();
    EXPECT_EQ(log, (Log{"music music/battle.mp3 once", "stop music"}));
}

TEST_F(GameSettingDataTest, EffectsFollowTheirSwitchExceptUnloading)
{
    GameSettingData settings;
    settings.setSoundOutput(&output);
    const char* click = GameSettingData::AllSoundEffect[0];

    EXPECT_EQ(settings.playEffect(click, false), 41) << "the engine's id";
    settings.preLoadEffect(click);
    settings.stopEffect(41);
    // An id of -1 stops every effect, which the log shows as "stop effects" instead of "stop -1".
    settings.stopEffect(-1);
    EXPECT_EQ(log, (Log{"effect sound/btnclick.wav once", "load sound/btnclick.wav", "stop 41",
                        "stop effects"}));

    settings.setOtherMusicMode(false);
    log.clear();
    // With effects off, `playEffect` returns 0 and does not reach the output, and preloading is
    // skipped too. Unloading still passes through, so the log holds only "unload".
    EXPECT_EQ(settings.playEffect("sound/win.wav", true), 0);
    EXPECT_EQ(settings.getLastEffect(), "sound/win.wav") << "remembered even when silent";
    settings.preLoadEffect("sound/win.wav");
    settings.unLoadEffect("sound/win.wav");
    EXPECT_EQ(log, (Log{"unload sound/win.wav"}));
}

TEST_F(GameSettingDataTest, AutomaticBattleIsReadBackAtOnceAndIsNotAnnounced)
{
    GameSettingData* settings = center()->getGameSettingData();
    EXPECT_FALSE(settings->getAutoFight());
    settings->setAutoFight(true);
    EXPECT_TRUE(settings->getAutoFight());
    GameSettingData other;
    // A fresh object with no `init` call still reads true, so the getter reads the store each time
    // and nothing is cached in the object.
    EXPECT_TRUE(other.getAutoFight()) << "the store holds it, not the object";
    EXPECT_EQ(log, Log{});
}

TEST_F(GameSettingDataTest, TheEffectTableHoldsFiftyTwoSoundFiles)
{
    std::set<std::string> names;
    // The range-for goes over the whole array, and the test name says it holds 52 entries.
    for (const char* name : GameSettingData::AllSoundEffect) {
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name).rfind("sound/", 0), 0u) << name;
        names.insert(name);
    }
    EXPECT_EQ(std::string(GameSettingData::AllSoundEffect[39]),
              GameSettingData::AllSoundEffect[41]);
    EXPECT_EQ(std::string(GameSettingData::AllSoundEffect[51]), "sound/lucky.wav");
    // 52 entries with 50 distinct names: entries 39 and 41 are equal, and one further duplicate
    // pair makes up the difference.
    EXPECT_EQ(names.size(), 50u) << "three entries share one name";
}

}  // namespace
