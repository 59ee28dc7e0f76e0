// Holds one SDL subsystem (video, audio, ...) initialised for as long as the object lives; SDL counts
// nested initialisations, so several holders of the same subsystem are fine.
#pragma once

#include <SDL.h>

namespace engine {

class SdlSubsystem {
public:
    // flags: SDL_INIT_* bits. Logs when SDL refuses (no display for video, for instance).
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool IsReady() const { return m_Ready; }

private:
    Uint32 m_Flags;
    bool m_Ready;
};

}  // namespace engine
