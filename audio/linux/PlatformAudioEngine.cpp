#include "audio/linux/PlatformAudioEngine.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <cstdlib>

#include "audio/SimpleAudioEngine.h"

namespace audio {

namespace {

const int kChannels = 32;
const int kChunkSize = 1024;

// The sound library's own complaints while SDL looks for a device (several lines per attempt
// on a machine without sound) say nothing the one line of openDevice does not.
void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

PlatformAudioEngine* PlatformAudioEngine::s_pEngine = nullptr;
bool PlatformAudioEngine::s_bSilenceSaid = false;

PlatformAudioEngine* PlatformAudioEngine::sharedEngine()
{
    if (!s_pEngine) {
        s_pEngine = new PlatformAudioEngine();
    }
    return s_pEngine;
}

void PlatformAudioEngine::end()
{
    delete s_pEngine;
    s_pEngine = nullptr;
}

PlatformAudioEngine::PlatformAudioEngine()
    : m_bDeviceOpen(false), m_pMusic(nullptr), m_uLastSoundId(0)
{
    std::string reason;
    m_bDeviceOpen = openDevice(&reason);
    if (!m_bDeviceOpen) {
        if (!s_bSilenceSaid) {
            s_bSilenceSaid = true;
            std::fprintf(stderr,
                         "audio: no sound device could be opened (%s); the game runs silent\n",
                         reason.c_str());
        }
        return;
    }
    m_channelSounds.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
}

bool PlatformAudioEngine::openDevice(std::string* reason)
{
    snd_lib_error_set_handler(&ignoreSoundLibraryError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    // The game's music is MP3 and OGG. The mixer's MIDI synthesizer would otherwise be loaded when
    // a music file is first probed, with libraries and threads the game never uses.
    setenv("SDL_MIXER_DISABLE_FLUIDSYNTH", "1", 0);
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        *reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

PlatformAudioEngine::~PlatformAudioEngine()
{
    if (!m_bDeviceOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : m_effects) {
        Mix_FreeChunk(chunk);
    }
    if (m_pMusic) {
        Mix_FreeMusic(m_pMusic);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* PlatformAudioEngine::music(const std::string& path)
{
    if (!m_bDeviceOpen) {
        return nullptr;
    }
    if (m_pMusic && m_strMusicPath == path) {
        return m_pMusic;
    }
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        return nullptr;
    }
    if (m_pMusic) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_pMusic);
    }
    m_pMusic = loaded;
    m_strMusicPath = path;
    return m_pMusic;
}

void PlatformAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    music(path);
}

void PlatformAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (Mix_Music* track = music(path)) {
        Mix_PlayMusic(track, loop ? -1 : 0);
    }
}

void PlatformAudioEngine::stopBackgroundMusic()
{
    if (m_bDeviceOpen) {
        Mix_HaltMusic();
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
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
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
    Mix_Chunk* chunk = effect(path);
    if (!chunk) {
        return kInvalidSoundId;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelSounds.size()) {
        return kInvalidSoundId;
    }
    m_channelSounds[static_cast<size_t>(channel)] = nextSoundId();
    return m_channelSounds[static_cast<size_t>(channel)];
}

void PlatformAudioEngine::stopEffect(unsigned int soundId)
{
    if (soundId == 0 || soundId == kInvalidSoundId) {
        return;
    }
    for (size_t channel = 0; channel < m_channelSounds.size(); ++channel) {
        if (m_channelSounds[channel] == soundId) {
            Mix_HaltChannel(static_cast<int>(channel));
            m_channelSounds[channel] = 0;
        }
    }
}

void PlatformAudioEngine::preloadEffect(const std::string& path)
{
    effect(path);
}

void PlatformAudioEngine::unloadEffect(const std::string& path)
{
    auto found = m_effects.find(path);
    if (found == m_effects.end()) {
        return;
    }
    // A buffer must not be freed while a channel still reads it.
    for (size_t channel = 0; channel < m_channelSounds.size(); ++channel) {
        if (Mix_GetChunk(static_cast<int>(channel)) == found->second) {
            Mix_HaltChannel(static_cast<int>(channel));
            m_channelSounds[channel] = 0;
        }
    }
    Mix_FreeChunk(found->second);
    m_effects.erase(found);
}

void PlatformAudioEngine::stopAllEffects()
{
    if (m_bDeviceOpen) {
        Mix_HaltChannel(-1);
        m_channelSounds.assign(m_channelSounds.size(), 0);
    }
}

}  // namespace audio
