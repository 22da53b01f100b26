#ifndef AUDIO_LINUX_PLATFORMAUDIOENGINE_H
#define AUDIO_LINUX_PLATFORMAUDIOENGINE_H

#include <SDL_mixer.h>
#include <SDL_thread.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace audio {

struct MixerLibrary;

// The audio engine behind the facade, on SDL_mixer: music streams from its file, effects are
// decoded into buffers kept by full path until unloaded. Without an audio device every call
// still works: nothing loads and no effect plays. Each new engine (as after end()) tries the
// device again; that none opens is said once a run, in one line on standard error.
class PlatformAudioEngine {
public:
    // The engine, which opens the audio device on first use.
    static PlatformAudioEngine* sharedEngine();
    // Makes the engine and opens the device on a thread of its own, as the program starts: opening
    // takes a tenth of a second or more, which the start would otherwise wait for. Until the
    // device is open, music asked for is remembered and started once it is, stopping needs
    // nothing, and every other call waits for the device. Call it after the video has started
    // and with no other SDL start or stop at the same time.
    static void openInBackground();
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
    explicit PlatformAudioEngine(bool inBackground);
    ~PlatformAudioEngine();
    PlatformAudioEngine(const PlatformAudioEngine&) = delete;
    PlatformAudioEngine& operator=(const PlatformAudioEngine&) = delete;

    // The music of the path, loaded if it is not the current one; null when it cannot be.
    Mix_Music* music(const std::string& path);
    void startMusic(const std::string& path, bool loop);
    // The effect's buffer, loaded and kept on first use; null when it cannot be.
    Mix_Chunk* effect(const std::string& path);
    unsigned int nextSoundId();

    // The mixer of the open device; null, with the reason, when no device opens.
    static const MixerLibrary* openDevice(std::string* reason);
    static int openOnThread(void* engine);
    // Takes the outcome of opening the device, and starts the music asked for meanwhile.
    void deviceOpened(const MixerLibrary* mixer, const std::string& reason);
    // True while the opening thread runs; afterwards the engine is the caller's thread's alone.
    bool deviceOpening();
    void waitForDevice();

    static PlatformAudioEngine* s_pEngine;
    static bool s_bSilenceSaid;

    std::mutex m_openingLock;
    bool m_bOpening;
    SDL_Thread* m_pOpener;
    // The music asked for while the device was opening.
    bool m_bMusicWaiting;
    std::string m_strWaitingMusic;
    bool m_bWaitingMusicLoops;

    const MixerLibrary* m_pMixer;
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
