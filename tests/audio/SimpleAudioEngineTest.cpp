/*
 * Tests the audio facade against a real SDL_mixer device, playing WAV files that the tests write
 * into a temporary content folder. SetUp points the shared file utilities at that folder, writes
 * three one-second sounds and one 20 ms sound, and then takes the shared engine. TearDown ends the
 * engine and purges the file utilities and the pool manager, so each test starts from nothing.
 * Results are read through SDL_mixer's own queries (Mix_Playing, Mix_PlayingMusic, Mix_QuerySpec)
 * rather than through the facade. Several tests end the engine and reopen the device in the
 * background, to cover calls made before the device is ready.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <typeinfo>

#include "audio/SimpleAudioEngine.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileUtilsLinux.h"
#include "tests/support/HangDeadline.h"
#include "tests/support/TempFolder.h"

using audio::kInvalidSoundId;
using audio::SimpleAudioEngine;
using engine::CCFileUtils;
using engine::CCFileUtilsLinux;
using enginetest::TempFolder;

namespace {

// Appends the low `bytes` bytes of value, least significant first, and drops any higher bits;
// 0x2000 with 2 bytes appends 0x00 and then 0x20.
void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A mono 16-bit PCM WAV file holding a square wave of the given length.
std::string wav(int milliseconds)
{
    // At 8000 samples a second, 1000 ms gives 8000 samples (16000 data bytes) and 20 ms gives 160
    // samples (320 bytes).
    const uint32_t rate = 8000;
    // Multiplying before dividing keeps whole milliseconds exact; 20 * 8000 / 1000 is 160.
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // The level flips every 20 samples, so one period is 40 samples, or 200 Hz at this rate;
        // read as signed 16-bit, 0x2000 and 0xE000 are +8192 and -8192.
        putLittleEndian(data, (i / 20) % 2 ? 0x2000 : 0xE000, 2);
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // data, so 16036 for a one-second sound.
    putLittleEndian(file, static_cast<uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    putLittleEndian(file, 16, 4);
    putLittleEndian(file, 1, 2);  // PCM
    putLittleEndian(file, 1, 2);  // mono
    putLittleEndian(file, rate, 4);
    // Byte rate is the sample rate times 2 bytes per mono 16-bit sample, so 16000; the next two
    // fields are the block align of 2 bytes and 16 bits per sample.
    putLittleEndian(file, rate * 2, 4);
    putLittleEndian(file, 2, 2);
    putLittleEndian(file, 16, 2);
    file += "data";
    // The data chunk length must equal the bytes appended below, or the mixer reads past or short
    // of the samples.
    putLittleEndian(file, static_cast<uint32_t>(data.size()), 4);
    return file + data;
}

// Polls every 2 ms until the condition holds or kHangDeadline passes, then checks it once more so
// that a state reached just as time runs out still counts; it is used where the mixer changes
// state on its own thread.
bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangDeadline;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// Sounds live in the content folder under "sounds/", found through the search paths. A sound
// plays on the device's thread in wall time, and a loaded machine can take longer than a sound
// lasts between two lines of a test: what a test counts as playing is looped.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The purge comes first so that sharedFileUtils builds a new instance, which then takes
        // this test's folders; the cast assumes the Linux implementation.
        CCFileUtils::purgeFileUtils();
        auto* utils = static_cast<CCFileUtilsLinux*>(CCFileUtils::sharedFileUtils());
        utils->setContentFolder(folder.path());
        utils->setWritablePath(folder / "writable");
        // hit, coin and theme last one second each, while jingle lasts 20 ms so that it can finish
        // inside a test.
        folder.write("sounds/hit.wav", wav(1000));
        folder.write("sounds/coin.wav", wav(1000));
        folder.write("music/theme.wav", wav(1000));
        folder.write("music/jingle.wav", wav(20));
        sound = SimpleAudioEngine::sharedEngine();
    }

    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the engine ends before the file utilities
        // and pool manager are purged.
        SimpleAudioEngine::end();
        CCFileUtils::purgeFileUtils();
        engine::CCPoolManager::purgePoolManager();
    }

    // With -1, Mix_Playing counts every mixer channel that is playing, whichever id started it.
    static int effectsPlaying() { return Mix_Playing(-1); }

    TempFolder folder;
    SimpleAudioEngine* sound = nullptr;
};

TEST_F(AudioTest, TheFacadeIsSharedUntilEnded)
{
    EXPECT_EQ(SimpleAudioEngine::sharedEngine(), sound);
    EXPECT_EQ(sound->getClassTypeInfo(), audio::typeNameHash(typeid(SimpleAudioEngine).name()))
        << "the identifier is the hash of the facade's own type name";
}

TEST_F(AudioTest, EffectsFoundThroughTheSearchPathsPlayUnderTheirOwnIds)
{
    // Playing hit a second time gives a new id, so an id names one play, not a file.
    const unsigned int hit = sound->playEffect("sounds/hit.wav", true);
    const unsigned int coin = sound->playEffect("sounds/coin.wav", true);
    const unsigned int hitAgain = sound->playEffect("sounds/hit.wav", true);

    EXPECT_NE(hit, kInvalidSoundId);
    EXPECT_NE(coin, kInvalidSoundId);
    EXPECT_NE(hitAgain, kInvalidSoundId);
    EXPECT_NE(hit, coin);
    EXPECT_NE(hit, hitAgain);
    EXPECT_EQ(effectsPlaying(), 3);

    sound->stopEffect(coin);
    // Stopping by id stops only that play, and the other two loops go on.
    EXPECT_EQ(effectsPlaying(), 2);
    sound->stopAllEffects();
    EXPECT_EQ(effectsPlaying(), 0);
}

TEST_F(AudioTest, AnEffectThatCannotBePlayedGetsTheMarkerIdWhichStopsNothing)
{
    // This looped play is a sentinel: none of the failing calls below may stop it.
    sound->playEffect("sounds/hit.wav", true);
    // The file is found and starts like RIFF, but it fails to load as a WAV.
    folder.write("sounds/broken.wav", "RIFF not really");

    EXPECT_EQ(sound->playEffect("sounds/missing.wav"), kInvalidSoundId);
    EXPECT_EQ(sound->playEffect("sounds/broken.wav"), kInvalidSoundId);
    EXPECT_EQ(sound->playEffect(nullptr), kInvalidSoundId);
    sound->stopEffect(kInvalidSoundId);
    // Still one channel playing: kInvalidSoundId matched no channel.
    EXPECT_EQ(effectsPlaying(), 1);
}

TEST_F(AudioTest, StoppingAnOldIdLeavesTheSoundNowOnItsChannelAlone)
{
    const unsigned int first = sound->playEffect("sounds/hit.wav", true);
    sound->stopEffect(first);
    // The second play may take the channel that the first freed, which is the case where a stale
    // id must not match.
    const unsigned int second = sound->playEffect("sounds/coin.wav", true);
    sound->stopEffect(first);

    EXPECT_NE(first, second);
    EXPECT_EQ(effectsPlaying(), 1);
}

TEST_F(AudioTest, APreloadedEffectPlaysFromItsBufferUntilUnloaded)
{
    sound->preloadEffect("sounds/hit.wav");
    // With the file gone, the play below can only come from the preloaded buffer.
    std::remove((folder / "sounds/hit.wav").c_str());

    const unsigned int playing = sound->playEffect("sounds/hit.wav");
    EXPECT_NE(playing, kInvalidSoundId);

    sound->unloadEffect("sounds/hit.wav");
    EXPECT_EQ(effectsPlaying(), 0);  // unloading stops what plays from the buffer
    // The buffer is released and the file is gone, so nothing is left to play.
    EXPECT_EQ(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
    // Unloading a path that was never loaded is expected to do nothing.
    sound->unloadEffect("sounds/never-loaded.wav");
}

TEST_F(AudioTest, MusicStartsStopsAndHonoursTheLoopFlag)
{
    sound->playBackgroundMusic("music/theme.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound->stopBackgroundMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // jingle lasts 20 ms and is not looped, so the music ends on its own; eventually waits for the
    // mixer thread to finish it.
    sound->playBackgroundMusic("music/jingle.wav", false);
    EXPECT_TRUE(eventually([] { return Mix_PlayingMusic() == 0; }));

    sound->playBackgroundMusic("music/jingle.wav", true);
    // 60 ms is three times jingle's length, so the music is still playing only because it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // A false argument stops the music as well.
    sound->stopBackgroundMusic(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioTest, PreloadedMusicPlaysAfterItsFileIsGone)
{
    sound->preloadBackgroundMusic("music/theme.wav");
    // Only the preloaded copy of theme remains.
    std::remove((folder / "music/theme.wav").c_str());
    sound->playBackgroundMusic("music/theme.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// The program opens the device while its first screen is made: the music that screen asks for
// meanwhile starts once the device is open, and effects wait for it rather than go unheard.
TEST_F(AudioTest, MusicAskedForWhileTheDeviceOpensInTheBackgroundStartsOnceItIsOpen)
{
    // Ending the fixture's engine first means the background open starts with no engine and no
    // device.
    SimpleAudioEngine::end();
    SimpleAudioEngine::openDeviceInBackground();
    sound = SimpleAudioEngine::sharedEngine();
    sound->playBackgroundMusic("music/theme.wav", true);
    // The device opens on another thread, and the music asked for earlier starts only after that.
    EXPECT_TRUE(eventually([] { return Mix_PlayingMusic() == 1; }));
    EXPECT_NE(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
}

TEST_F(AudioTest, MusicStoppedBeforeTheDeviceIsOpenNeverStarts)
{
    SimpleAudioEngine::end();
    SimpleAudioEngine::openDeviceInBackground();
    sound = SimpleAudioEngine::sharedEngine();
    // Every call from here to the effect is made while the device may still be opening; none of
    // them may cause the music to start once it opens.
    sound->playBackgroundMusic("music/theme.wav", true);
    sound->stopBackgroundMusic();
    sound->stopAllEffects();
    sound->stopEffect(1);
    sound->unloadEffect("sounds/hit.wav");
    // An effect waits for the device: the opening is over once it has started.
    EXPECT_NE(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
    // This is checked after playEffect returned, when the opening is over, so any music still
    // pending would have started by now.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioTest, EndingWhileTheDeviceOpensWaitsForItAndClosesIt)
{
    SimpleAudioEngine::end();
    SimpleAudioEngine::openDeviceInBackground();
    sound = SimpleAudioEngine::sharedEngine();
    sound->playBackgroundMusic("music/theme.wav", true);
    // Ending while the device opens is expected to wait for the open and then close it.
    SimpleAudioEngine::end();
    // Mix_QuerySpec returns 0 when no audio device is open.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // A fresh engine is taken so the fixture pointer names a live engine when TearDown ends it.
    sound = SimpleAudioEngine::sharedEngine();
}

TEST_F(AudioTest, EndingStopsEverythingAndTheNextUseStartsAFreshEngine)
{
    sound->preloadEffect("sounds/hit.wav");
    sound->playEffect("sounds/coin.wav", true);
    sound->playBackgroundMusic("music/theme.wav", true);
    // hit now exists only as the preloaded buffer.
    std::remove((folder / "sounds/hit.wav").c_str());

    SimpleAudioEngine::end();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);  // the device is closed

    sound = SimpleAudioEngine::sharedEngine();
    // The buffers went with the old engine, and nothing it played goes on.
    EXPECT_EQ(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
    EXPECT_EQ(effectsPlaying(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // coin's file is still there, so this success shows that the fresh engine opened the device
    // again.
    EXPECT_NE(sound->playEffect("sounds/coin.wav"), kInvalidSoundId);
}

TEST_F(AudioTest, WithoutAnAudioDeviceEveryCallWorksAndNoEffectPlays)
{
    SimpleAudioEngine::end();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may overwrite the memory that getenv returned.
    const std::string savedDriver = driver ? driver : "";
    // SDL reads SDL_AUDIODRIVER to choose its driver, and an unknown name makes the device open
    // fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    testing::internal::CaptureStderr();
    sound = SimpleAudioEngine::sharedEngine();
    sound->preloadEffect("sounds/hit.wav");
    sound->preloadBackgroundMusic("music/theme.wav");
    sound->playBackgroundMusic("music/theme.wav", true);
    EXPECT_EQ(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
    sound->stopEffect(kInvalidSoundId);
    sound->unloadEffect("sounds/hit.wav");
    sound->stopAllEffects();
    sound->stopBackgroundMusic();
    SimpleAudioEngine::end();
    // A second engine without a device, as after a battle, says nothing more.
    sound = SimpleAudioEngine::sharedEngine();
    EXPECT_EQ(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
    SimpleAudioEngine::end();
    const std::string said = testing::internal::GetCapturedStderr();
    // The output may have at most one line across both deviceless engines.
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // The driver setting is restored exactly, or removed if it was absent, so that the device
    // opens again.
    if (driver) {
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    sound = SimpleAudioEngine::sharedEngine();
    // This play succeeds only if the device works again after the restore.
    EXPECT_NE(sound->playEffect("sounds/hit.wav"), kInvalidSoundId);
}

// The hash starts at 0 and, for each character, multiplies by 16777619 and then XORs the
// character. For "A" that gives 0 ^ 65 = 65; for "AB" it gives 65 * 16777619 = 1090545235, which
// fits in 32 bits, XOR 66.
TEST(AudioTypeInfo, HashesTheTypeNameWithoutRegardToCase)
{
    // 'A' is 65; then 65 * 16777619 = 1090545235, XOR 'B' (66).
    EXPECT_EQ(audio::typeNameHash("A"), 65u);
    EXPECT_EQ(audio::typeNameHash("AB"), 1090545235u ^ 66u);
    // Lower and upper case give the same value, so letters are folded before they are mixed in.
    EXPECT_EQ(audio::typeNameHash("ab"), audio::typeNameHash("AB"));
    // An empty name leaves the starting value of 0.
    EXPECT_EQ(audio::typeNameHash(""), 0u);
}

}  // namespace
