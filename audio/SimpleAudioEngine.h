#ifndef AUDIO_SIMPLEAUDIOENGINE_H
#define AUDIO_SIMPLEAUDIOENGINE_H

#include "audio/TypeInfo.h"

namespace audio {

// The sound id of an effect that could not be played; stopping it does nothing.
const unsigned int kInvalidSoundId = 0xFEEDBAB;

// The game's face of the platform audio engine: one background-music track and any number of
// short effects. File names go through the engine's search paths first; all state lives in the
// platform engine, which reports nothing and copes with files it cannot play.
class SimpleAudioEngine : public TypeInfo {
public:
    // The facade, made on first use.
    static SimpleAudioEngine* sharedEngine();
    // Deletes the facade and shuts the platform engine down; the next use starts both afresh.
    static void end();
    // Starts opening the audio device while the program goes on starting; music asked for
    // meanwhile starts once it is open. After the video has started.
    static void openDeviceInBackground();

    unsigned int getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    // The flag is kept for callers; stopping never releases the loaded music.
    void stopBackgroundMusic(bool bReleaseData = false);

    // The id of the sound started, or kInvalidSoundId when it could not be played.
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void stopEffect(unsigned int nSoundId);
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);
    void stopAllEffects();

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() override = default;

    static SimpleAudioEngine* s_pEngine;
};

}  // namespace audio

#endif  // AUDIO_SIMPLEAUDIOENGINE_H
