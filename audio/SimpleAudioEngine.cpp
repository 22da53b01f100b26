/*
 * Forwards each facade call to the platform engine, turning file names into full paths through the
 * engine's search paths first. The facade holds only its own lazily made instance; end deletes it
 * and then the platform engine.
 */
#include "audio/SimpleAudioEngine.h"

#include <string>

#include "audio/linux/PlatformAudioEngine.h"
#include "engine/platform/CCFileUtils.h"

namespace audio {

namespace {

std::string fullPath(const char* path)
{
    // A null path becomes "", so the search always gets a string.
    return engine::CCFileUtils::sharedFileUtils()->fullPathForFilename(path ? path : "");
}

PlatformAudioEngine* platform()
{
    return PlatformAudioEngine::sharedEngine();
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::s_pEngine = nullptr;

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_pEngine) {
        s_pEngine = new SimpleAudioEngine();
    }
    return s_pEngine;
}

void SimpleAudioEngine::end()
{
    delete s_pEngine;
    s_pEngine = nullptr;
    PlatformAudioEngine::end();
}

void SimpleAudioEngine::openDeviceInBackground()
{
    // Only makes a background-opening engine if none exists; once any call has gone through
    // platform(), the device was opened synchronously instead.
    PlatformAudioEngine::openInBackground();
}

unsigned int SimpleAudioEngine::getClassTypeInfo()
{
    return classTypeId<SimpleAudioEngine>();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath)
{
    platform()->preloadBackgroundMusic(fullPath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop)
{
    platform()->playBackgroundMusic(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool)
{
    platform()->stopBackgroundMusic();
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop)
{
    // kInvalidSoundId comes straight through when the device is closed or the file fails.
    return platform()->playEffect(fullPath(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId)
{
    platform()->stopEffect(nSoundId);
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath)
{
    platform()->preloadEffect(fullPath(pszFilePath));
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath)
{
    platform()->unloadEffect(fullPath(pszFilePath));
}

void SimpleAudioEngine::stopAllEffects()
{
    platform()->stopAllEffects();
}

}  // namespace audio
