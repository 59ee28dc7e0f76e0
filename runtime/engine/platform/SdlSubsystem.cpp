// SDL subsystem lifetime: SDL_InitSubSystem on construction, the matching SDL_QuitSubSystem on
// destruction, only when the first succeeded.
#include "runtime/engine/platform/SdlSubsystem.h"

#include <string>

#include "runtime/engine/core/Log.h"

namespace engine {

SdlSubsystem::SdlSubsystem(Uint32 flags) : m_Flags(flags), m_Ready(SDL_InitSubSystem(flags) == 0) {
    if (!m_Ready) Log::Error(std::string("SDL: cannot initialise (") + SDL_GetError() + ")");
}

SdlSubsystem::~SdlSubsystem() {
    if (m_Ready) SDL_QuitSubSystem(m_Flags);
}

}  // namespace engine
