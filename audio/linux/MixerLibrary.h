#ifndef AUDIO_LINUX_MIXERLIBRARY_H
#define AUDIO_LINUX_MIXERLIBRARY_H

#include <SDL_mixer.h>

#include <string>

namespace audio {

// The functions of SDL_mixer the audio engine calls, from the library loaded when the device is
// first opened (on the engine's opening thread) rather than with the program.
struct MixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavFrom = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;

    // The library, loaded once a run; null, with the reason, when it cannot be.
    static const MixerLibrary* load(std::string* reason);
};

}  // namespace audio

#endif  // AUDIO_LINUX_MIXERLIBRARY_H
