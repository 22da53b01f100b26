/*
 * Sends every music and effect request through the player's two switches to a SoundOutput, which
 * is the shared audio engine unless another output has been set. Each switch setter stores the new
 * value, announces CHANGE_MUSIC or CHANGE_EFFECTS to observers, acts on the sound that is playing,
 * and then writes and flushes the value in the user-default store. playMusic remembers the track
 * and its loop flag even while music is off, so that switching music back on replays it. Every
 * play and preload first checks that the sound file exists. A file that is found is cached and
 * never checked again.
 */
#include "Classes/data/GameSettingData.h"

#include <set>

#include "audio/SimpleAudioEngine.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/CCMissingAssets.h"
#include "engine/support/user_default/CCUserDefault.h"

using engine::CCUserDefault;

namespace {

const char* const kBackMusicKey = "backmusic";
const char* const kOtherMusicKey = "othermusic";
const char* const kAutoFightKey = "autoFight";

// Forwards each call unchanged to the shared SimpleAudioEngine. stopBackgroundMusic always passes
// false.
class FacadeOutput : public GameSettingData::SoundOutput {
public:
    void playBackgroundMusic(const char* file, bool loop) override
    {
        facade()->playBackgroundMusic(file, loop);
    }
    void stopBackgroundMusic() override { facade()->stopBackgroundMusic(false); }
    unsigned int playEffect(const char* file, bool loop) override
    {
        return facade()->playEffect(file, loop);
    }
    void stopEffect(unsigned int id) override { facade()->stopEffect(id); }
    void stopAllEffects() override { facade()->stopAllEffects(); }
    void preloadEffect(const char* file) override { facade()->preloadEffect(file); }
    void unloadEffect(const char* file) override { facade()->unloadEffect(file); }

private:
    static audio::SimpleAudioEngine* facade() { return audio::SimpleAudioEngine::sharedEngine(); }
};

// The single output that output() falls back on whenever no other output has been set.
FacadeOutput s_facadeOutput;

// Maps null to an empty string before it reaches std::string, because building a std::string from
// a null pointer is undefined behaviour.
const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// A sound the content lacks plays as silence; the log names it once, with who asked. A sound
// found is not looked for again: effects play at every click, and the content does not change
// under a running game.
void reportIfMissing(const std::string& file, const char* caller, int line)
{
    // The cache grows by one entry for each distinct file that is found. A file that is missing is
    // never cached, so it is checked again and handed to ccReportMissingAsset on every call.
    static std::set<std::string> s_found;
    // An empty name has nothing to look up, so a null name passed through orEmpty is never
    // reported.
    if (file.empty() || s_found.count(file) != 0) {
        return;
    }
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    // The name is resolved through the file utilities' search paths before the existence check.
    if (files->isFileExist(files->fullPathForFilename(file.c_str()))) {
        s_found.insert(file);
    } else {
        engine::ccReportMissingAsset("sound", file.c_str(), engine::ccSourcePlace(caller, line));
    }
}

}  // namespace

// Screens pick effects by position, so the order here is fixed. Three positions name the same
// file, so they play the same sound. The entry count must stay at kSoundEffectCount.
const char* const GameSettingData::AllSoundEffect[GameSettingData::kSoundEffectCount] = {
    "sound/btnclick.wav",     "sound/btnover.wav",
    "sound/btnback.wav",      "sound/shouhuo_gold.wav",
    "sound/shouhuo_moon.wav", "sound/jianzhushengji.wav",
    "sound/error.wav",        "sound/chaobishashengji.wav",
    "sound/role_anger.wav",   "sound/quxiao.wav",
    "sound/qianghua.wav",     "sound/jinhua.wav",
    "sound/sell.wav",         "sound/hecheng.wav",
    "sound/beiji.wav",        "sound/leishe.wav",
    "sound/sandan.wav",       "sound/zhuizongdan.wav",
    "sound/chongjibo.wav",    "sound/baozha.wav",
    "sound/pengzhuang.wav",   "sound/guanchuan.wav",
    "sound/zhuangqiang.wav",  "sound/eatitem.wav",
    "sound/newitem.wav",      "sound/bossjinggao.wav",
    "sound/nuqiman.wav",      "sound/youqing.wav",
    "sound/zhudong.wav",      "sound/jiaobu.wav",
    "sound/guaiwusiwang.wav", "sound/guaiwuchuxian.wav",
    "sound/yaohai.wav",       "sound/diaoluo.wav",
    "sound/daojufeiru.wav",   "sound/fanu.wav",
    "sound/win.wav",          "sound/lose.wav",
    "sound/guotuhuixue.wav",  "sound/chaobisha.wav",
    "sound/chaobisha.wav",    "sound/chaobisha.wav",
    "sound/baoxiang.wav",     "sound/shuzi.wav",
    "sound/jianglidakai.wav", "sound/lvup.wav",
    "sound/buy.wav",          "sound/jiantou.wav",
    "sound/chuci1.wav",       "sound/bossdie.wav",
    "sound/chuci2.wav",       "sound/lucky.wav",
};

// Both switches start on, and sound goes to the audio facade, until init reads the stored values.
GameSettingData::GameSettingData()
    : m_bBackMusicMode(true), m_bOtherMusicMode(true), m_bMusicLoop(false), m_pOutput(nullptr)
{
}

GameSettingData::SoundOutput& GameSettingData::output()
{
    return m_pOutput != nullptr ? *m_pOutput : s_facadeOutput;
}

void GameSettingData::init()
{
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    // A missing key reads as 1. Any positive value means on; 0 or a negative value means off. The
    // values go through the setters, so each one is announced and written back. For example, a
    // stored 0 for music stops the background music and rewrites 0.
    const int music = settings->getIntegerForKey(kBackMusicKey, 1);
    const int effects = settings->getIntegerForKey(kOtherMusicKey, 1);
    setBackMusicMode(music > 0);
    setOtherMusicMode(effects > 0);
}

void GameSettingData::setBackMusicMode(bool on)
{
    m_bBackMusicMode = on;
    // The announcement reaches observers synchronously, before the music starts or stops.
    DataUpdate(CHANGE_MUSIC);
    if (on) {
        // Replays the remembered track. Before any track has been played the name is empty, and
        // playMusic starts nothing.
        playMusic(m_strMusicFile.c_str(), m_bMusicLoop);
    } else {
        output().stopBackgroundMusic();
    }
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setIntegerForKey(kBackMusicKey, on ? 1 : 0);
    settings->flush();
}

void GameSettingData::setOtherMusicMode(bool on)
{
    m_bOtherMusicMode = on;
    DataUpdate(CHANGE_EFFECTS);
    // All effects are stopped whether the switch goes on or off.
    output().stopAllEffects();
    CCUserDefault* settings = CCUserDefault::sharedUserDefault();
    settings->setIntegerForKey(kOtherMusicKey, on ? 1 : 0);
    settings->flush();
}

void GameSettingData::playMusic(const char* file, bool loop, const char* caller, int line)
{
    // Copied first: the file may be the remembered name itself.
    const std::string name = orEmpty(file);
    // The check runs before the switch is tested, so a missing file is reported even while music
    // is off.
    reportIfMissing(name, caller, line);
    m_strMusicFile = name;
    m_bMusicLoop = loop;
    // A null or empty name replaces the remembered track and starts nothing.
    if (m_bBackMusicMode && !name.empty()) {
        output().playBackgroundMusic(name.c_str(), loop);
    }
}

void GameSettingData::stopMusic()
{
    // The remembered track is kept, so switching music on later replays it.
    output().stopBackgroundMusic();
}

int GameSettingData::playEffect(const char* file, bool loop, const char* caller, int line)
{
    // Recorded and checked even while effects are off.
    m_strLastEffect = orEmpty(file);
    reportIfMissing(m_strLastEffect, caller, line);
    if (!m_bOtherMusicMode) {
        return 0;
    }
    return static_cast<int>(output().playEffect(m_strLastEffect.c_str(), loop));
}

void GameSettingData::stopEffect(int id)
{
    // -1 stops every effect, as the header states. Any other value is passed on as an unsigned id.
    if (id == -1) {
        output().stopAllEffects();
        return;
    }
    output().stopEffect(static_cast<unsigned int>(id));
}

void GameSettingData::preLoadEffect(const char* file, const char* caller, int line)
{
    reportIfMissing(orEmpty(file), caller, line);
    // Nothing is preloaded while effects are off. Switching effects on later does not preload what
    // was skipped.
    if (m_bOtherMusicMode) {
        output().preloadEffect(orEmpty(file));
    }
}

void GameSettingData::unLoadEffect(const char* file)
{
    output().unloadEffect(orEmpty(file));
}

void GameSettingData::setAutoFight(bool on)
{
    // Unlike the sound switches, this does not flush the store.
    CCUserDefault::sharedUserDefault()->setBoolForKey(kAutoFightKey, on);
}

bool GameSettingData::getAutoFight() const
{
    return CCUserDefault::sharedUserDefault()->getBoolForKey(kAutoFightKey, false);
}
