// SDL_mixer, opened when the device backend opens instead of by the program loader: it and the
// decoders it pulls in were a fifth of the loader's work before main, and a headless or silent run
// never plays a sound.
#pragma once

#include <string>

#include <SDL_mixer.h>

namespace engine {

// The calls the device backend makes, by the library's own names.
struct MixerLibrary {
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_Quit) Mix_Quit;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_Pause) Mix_Pause;
    decltype(&::Mix_Resume) Mix_Resume;
    decltype(&::Mix_Volume) Mix_Volume;
};

// Main thread. Opens the library on the first call; nullptr, with the reason in `error` (each call),
// when it or one of its calls is missing.
const MixerLibrary* LoadMixer(std::string& error);

}  // namespace engine
