/*
 * Plays music and effects through SDL_mixer, opening the audio device either on its own SDL thread
 * or on the caller's. While the device is opening, m_openingLock guards m_bOpening and the queued
 * music: playBackgroundMusic queues its track, deviceOpened starts it, and stopping music clears
 * the queue. Loading calls join the opening thread through waitForDevice, while stopping and
 * unloading calls return at once. Each playing effect gets a sound id recorded per mixer channel,
 * which stopEffect searches.
 */
#include "audio/linux/PlatformAudioEngine.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <cstdlib>

#include "audio/SimpleAudioEngine.h"
#include "audio/linux/MixerLibrary.h"

namespace audio {

namespace {

// Mixer channels asked for; deviceOpened sizes the id table by the number actually granted.
const int kChannels = 32;
const int kChunkSize = 1024;

// The sound library's own complaints while SDL looks for a device (several lines per attempt
// on a machine without sound) say nothing the one line of openDevice does not.
void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

PlatformAudioEngine* PlatformAudioEngine::s_pEngine = nullptr;
// Static, so the silent-game message appears at most once per run even when end() and a new engine
// reopen the device.
bool PlatformAudioEngine::s_bSilenceSaid = false;

PlatformAudioEngine* PlatformAudioEngine::sharedEngine()
{
    if (!s_pEngine) {
        s_pEngine = new PlatformAudioEngine(false);
    }
    return s_pEngine;
}

void PlatformAudioEngine::openInBackground()
{
    // No effect once an engine exists, whether it is still opening in the background or already
    // open.
    if (!s_pEngine) {
        s_pEngine = new PlatformAudioEngine(true);
    }
}

void PlatformAudioEngine::end()
{
    delete s_pEngine;
    s_pEngine = nullptr;
}

PlatformAudioEngine::PlatformAudioEngine(bool inBackground)
    : m_bOpening(true),
      m_pOpener(nullptr),
      m_bMusicWaiting(false),
      m_bWaitingMusicLoops(false),
      m_pMixer(nullptr),
      m_bDeviceOpen(false),
      m_pMusic(nullptr),
      m_uLastSoundId(0)
{
    // The game's music is MP3 and OGG. The mixer's MIDI synthesizer would otherwise be loaded when
    // a music file is first probed, with libraries and threads the game never uses. Set here, on
    // the caller's thread: changing the environment beside another thread that reads it is unsafe.
    setenv("SDL_MIXER_DISABLE_FLUIDSYNTH", "1", 0);
    // An SDL thread: SDL frees what it keeps per thread (its error text) only for its own.
    if (inBackground) {
        m_pOpener = SDL_CreateThread(&PlatformAudioEngine::openOnThread, "audio-open", this);
    }
    // No thread asked for, or creating it failed: the device is opened here, before the
    // constructor returns.
    if (m_pOpener == nullptr) {
        openOnThread(this);
    }
}

int PlatformAudioEngine::openOnThread(void* engine)
{
    std::string reason;
    const MixerLibrary* mixer = openDevice(&reason);
    static_cast<PlatformAudioEngine*>(engine)->deviceOpened(mixer, reason);
    return 0;
}

void PlatformAudioEngine::deviceOpened(const MixerLibrary* mixer, const std::string& reason)
{
    const std::lock_guard<std::mutex> lock(m_openingLock);
    m_bOpening = false;
    m_pMixer = mixer;
    m_bDeviceOpen = mixer != nullptr;
    if (!m_bDeviceOpen) {
        if (!s_bSilenceSaid) {
            s_bSilenceSaid = true;
            std::fprintf(stderr,
                         "audio: no sound device could be opened (%s); the game runs silent\n",
                         reason.c_str());
        }
        return;
    }
    // Sized by the channels the mixer actually grants, which may be fewer than kChannels; every
    // slot starts with no sound id.
    m_channelSounds.assign(static_cast<size_t>(m_pMixer->allocateChannels(kChannels)), 0);
    // Still under the lock, so a playBackgroundMusic racing this either queued its track before or
    // finds m_bOpening false and starts it itself.
    if (m_bMusicWaiting) {
        m_bMusicWaiting = false;
        startMusic(m_strWaitingMusic, m_bWaitingMusicLoops);
    }
}

bool PlatformAudioEngine::deviceOpening()
{
    const std::lock_guard<std::mutex> lock(m_openingLock);
    return m_bOpening;
}

void PlatformAudioEngine::waitForDevice()
{
    if (m_pOpener != nullptr) {
        // After the join deviceOpened has run, and m_bDeviceOpen and m_pMixer change no more.
        SDL_WaitThread(m_pOpener, nullptr);
        m_pOpener = nullptr;
    }
}

const MixerLibrary* PlatformAudioEngine::openDevice(std::string* reason)
{
    const MixerLibrary* mixer = MixerLibrary::load(reason);
    if (mixer == nullptr) {
        return nullptr;
    }
    // Set before SDL probes the device, so ALSA's messages during the probe are dropped.
    snd_lib_error_set_handler(&ignoreSoundLibraryError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return nullptr;
    }
    mixer->init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (mixer->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        *reason = SDL_GetError();
        // Undoes the mixer and subsystem set-up so a failed open leaves nothing started.
        mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return mixer;
}

PlatformAudioEngine::~PlatformAudioEngine()
{
    waitForDevice();
    // Nothing was loaded, since every loading path first needs an open device.
    if (!m_bDeviceOpen) {
        return;
    }
    // Channels and music are halted before their buffers are freed.
    m_pMixer->haltChannel(-1);
    m_pMixer->haltMusic();
    for (auto& [path, chunk] : m_effects) {
        m_pMixer->freeChunk(chunk);
    }
    if (m_pMusic) {
        m_pMixer->freeMusic(m_pMusic);
    }
    m_pMixer->closeAudio();
    m_pMixer->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* PlatformAudioEngine::music(const std::string& path)
{
    if (!m_bDeviceOpen) {
        return nullptr;
    }
    // Asking again for the loaded path reuses the track instead of reloading it.
    if (m_pMusic && m_strMusicPath == path) {
        return m_pMusic;
    }
    Mix_Music* loaded = m_pMixer->loadMusic(path.c_str());
    if (!loaded) {
        return nullptr;
    }
    // The new track is loaded before the old one is freed, so a file that fails to load leaves the
    // current track in place.
    if (m_pMusic) {
        m_pMixer->haltMusic();
        m_pMixer->freeMusic(m_pMusic);
    }
    m_pMusic = loaded;
    m_strMusicPath = path;
    return m_pMusic;
}

void PlatformAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    waitForDevice();
    music(path);
}

void PlatformAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    {
        const std::lock_guard<std::mutex> lock(m_openingLock);
        if (m_bOpening) {
            m_bMusicWaiting = true;
            m_strWaitingMusic = path;
            m_bWaitingMusicLoops = loop;
            return;
        }
    }
    startMusic(path, loop);
}

void PlatformAudioEngine::startMusic(const std::string& path, bool loop)
{
    if (Mix_Music* track = music(path)) {
        // Loop count -1 repeats for ever, 0 plays once.
        m_pMixer->playMusic(track, loop ? -1 : 0);
    }
}

void PlatformAudioEngine::stopBackgroundMusic()
{
    {
        const std::lock_guard<std::mutex> lock(m_openingLock);
        if (m_bOpening) {
            m_bMusicWaiting = false;
            return;
        }
    }
    if (m_bDeviceOpen) {
        m_pMixer->haltMusic();
    }
}

Mix_Chunk* PlatformAudioEngine::effect(const std::string& path)
{
    if (!m_bDeviceOpen) {
        return nullptr;
    }
    auto found = m_effects.find(path);
    if (found != m_effects.end()) {
        return found->second;
    }
    // The final 1 tells the mixer to close the file stream itself.
    Mix_Chunk* chunk = m_pMixer->loadWavFrom(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk) {
        m_effects[path] = chunk;
    }
    return chunk;
}

unsigned int PlatformAudioEngine::nextSoundId()
{
    do {
        ++m_uLastSoundId;
    } while (m_uLastSoundId == 0 || m_uLastSoundId == kInvalidSoundId);
    return m_uLastSoundId;
}

unsigned int PlatformAudioEngine::playEffect(const std::string& path, bool loop)
{
    waitForDevice();
    Mix_Chunk* chunk = effect(path);
    if (!chunk) {
        return kInvalidSoundId;
    }
    // First free channel; loop -1 repeats for ever; the last -1 sets no time limit.
    const int channel = m_pMixer->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelSounds.size()) {
        return kInvalidSoundId;
    }
    m_channelSounds[static_cast<size_t>(channel)] = nextSoundId();
    return m_channelSounds[static_cast<size_t>(channel)];
}

void PlatformAudioEngine::stopEffect(unsigned int soundId)
{
    // Without an open device m_channelSounds is empty, so the loop finds nothing; while opening,
    // no effect can be playing yet, as playEffect waits for the device.
    if (soundId == 0 || soundId == kInvalidSoundId || deviceOpening()) {
        return;
    }
    for (size_t channel = 0; channel < m_channelSounds.size(); ++channel) {
        if (m_channelSounds[channel] == soundId) {
            m_pMixer->haltChannel(static_cast<int>(channel));
            m_channelSounds[channel] = 0;
        }
    }
}

void PlatformAudioEngine::preloadEffect(const std::string& path)
{
    waitForDevice();
    effect(path);
}

void PlatformAudioEngine::unloadEffect(const std::string& path)
{
    if (deviceOpening()) {
        return;
    }
    auto found = m_effects.find(path);
    if (found == m_effects.end()) {
        return;
    }
    // A buffer must not be freed while a channel still reads it.
    for (size_t channel = 0; channel < m_channelSounds.size(); ++channel) {
        // Matched by buffer, not by id, because any number of channels may play the same effect.
        if (m_pMixer->getChunk(static_cast<int>(channel)) == found->second) {
            m_pMixer->haltChannel(static_cast<int>(channel));
            m_channelSounds[channel] = 0;
        }
    }
    m_pMixer->freeChunk(found->second);
    m_effects.erase(found);
}

void PlatformAudioEngine::stopAllEffects()
{
    if (!deviceOpening() && m_bDeviceOpen) {
        m_pMixer->haltChannel(-1);
        m_channelSounds.assign(m_channelSounds.size(), 0);
    }
}

}  // namespace audio
