/*
 * Binds the SDL_mixer functions the audio engine uses from the shared library, once per run. The
 * library object and the outcome live in function statics, so later calls get the same table or
 * the same failure without loading again.
 */
#include "audio/linux/MixerLibrary.h"

#include <mutex>

#include "engine/platform/linux/CCSharedLibrary.h"

namespace audio {

namespace {

// The name the library is installed under for programs of this major version.
const char* const kMixerFile = "libSDL2_mixer-2.0.so.0";

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string* reason)
{
    static MixerLibrary functions;
    static std::string failure;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        // Static so the library stays loaded, and the bound pointers valid, for the rest of the
        // run.
        static engine::CCSharedLibrary library(kMixerFile);
        library.bind("Mix_Init", functions.init);
        library.bind("Mix_Quit", functions.quit);
        library.bind("Mix_OpenAudio", functions.openAudio);
        library.bind("Mix_CloseAudio", functions.closeAudio);
        library.bind("Mix_AllocateChannels", functions.allocateChannels);
        library.bind("Mix_LoadMUS", functions.loadMusic);
        library.bind("Mix_FreeMusic", functions.freeMusic);
        library.bind("Mix_PlayMusic", functions.playMusic);
        library.bind("Mix_HaltMusic", functions.haltMusic);
        library.bind("Mix_LoadWAV_RW", functions.loadWavFrom);
        library.bind("Mix_FreeChunk", functions.freeChunk);
        library.bind("Mix_PlayChannelTimed", functions.playChannelTimed);
        library.bind("Mix_HaltChannel", functions.haltChannel);
        library.bind("Mix_GetChunk", functions.getChunk);
        // Checked after all the binds; a failure is kept and handed to every later caller.
        if (!library.usable()) {
            failure = "the sound mixer library cannot be used: " + library.error();
        }
    });
    if (!failure.empty()) {
        *reason = failure;
        return nullptr;
    }
    return &functions;
}

}  // namespace audio
