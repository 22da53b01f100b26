#ifndef AUDIO_LINUX_PLATFORMAUDIOENGINE_H
#define AUDIO_LINUX_PLATFORMAUDIOENGINE_H

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace audio {

// The audio engine behind the facade, on SDL_mixer: music streams from its file, effects are
// decoded into buffers kept by full path until unloaded. Without an audio device every call
// still works: nothing loads and no effect plays. Each new engine (as after end()) tries the
// device again; that none opens is said once a run, in one line on standard error.
class PlatformAudioEngine {
public:
    // The engine, which opens the audio device on first use.
    static PlatformAudioEngine* sharedEngine();
    // Stops every sound, frees every buffer and closes the device.
    static void end();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();

    // Plays at full volume, centred; the id of the sound, or kInvalidSoundId.
    unsigned int playEffect(const std::string& path, bool loop);
    // Stops the sound if it is still the one on its channel.
    void stopEffect(unsigned int soundId);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void stopAllEffects();

private:
    PlatformAudioEngine();
    ~PlatformAudioEngine();
    PlatformAudioEngine(const PlatformAudioEngine&) = delete;
    PlatformAudioEngine& operator=(const PlatformAudioEngine&) = delete;

    // The music of the path, loaded if it is not the current one; null when it cannot be.
    Mix_Music* music(const std::string& path);
    // The effect's buffer, loaded and kept on first use; null when it cannot be.
    Mix_Chunk* effect(const std::string& path);
    unsigned int nextSoundId();

    // False, with the reason, when no device opens.
    static bool openDevice(std::string* reason);

    static PlatformAudioEngine* s_pEngine;
    static bool s_bSilenceSaid;

    bool m_bDeviceOpen;
    Mix_Music* m_pMusic;
    std::string m_strMusicPath;
    std::map<std::string, Mix_Chunk*> m_effects;
    // The id of the sound last started on each channel, 0 once stopped.
    std::vector<unsigned int> m_channelSounds;
    unsigned int m_uLastSoundId;
};

}  // namespace audio

#endif  // AUDIO_LINUX_PLATFORMAUDIOENGINE_H
