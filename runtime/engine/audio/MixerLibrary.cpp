// Opens SDL_mixer once and takes its calls by name.
#include "runtime/engine/audio/MixerLibrary.h"

#include "runtime/engine/core/RuntimeLibrary.h"

namespace engine {
namespace {

// Opens the SDL_mixer shared library at run time and fills a table of its functions, once for the
// whole process. Each lookup runs only if those before it succeeded, so the first failure ends the
// work and its reason is the one kept.
bool Open(MixerLibrary& mixer, std::string& error) {
    RuntimeLibrary library;
    bool ok = library.Open("libSDL2_mixer-2.0.so.0", error);
#define SNAKE_TAKE_MIX(name) ok = ok && library.Take(#name, mixer.name, error)
    SNAKE_TAKE_MIX(Mix_Init);
    SNAKE_TAKE_MIX(Mix_Quit);
    SNAKE_TAKE_MIX(Mix_OpenAudio);
    SNAKE_TAKE_MIX(Mix_QuerySpec);
    SNAKE_TAKE_MIX(Mix_CloseAudio);
    SNAKE_TAKE_MIX(Mix_AllocateChannels);
    SNAKE_TAKE_MIX(Mix_LoadWAV_RW);
    SNAKE_TAKE_MIX(Mix_FreeChunk);
    SNAKE_TAKE_MIX(Mix_PlayChannel);
    SNAKE_TAKE_MIX(Mix_HaltChannel);
    SNAKE_TAKE_MIX(Mix_Pause);
    SNAKE_TAKE_MIX(Mix_Resume);
    SNAKE_TAKE_MIX(Mix_Volume);
#undef SNAKE_TAKE_MIX
    return ok;
}

}  // namespace

const MixerLibrary* LoadMixer(std::string& error) {
    static MixerLibrary mixer;
    static std::string failure;
    // Runs on the first call only. A failure is remembered too: later calls do not try again but
    // hand out the stored reason.
    static const bool opened = Open(mixer, failure);
    if (!opened) error = failure;
    return opened ? &mixer : nullptr;
}

}  // namespace engine
