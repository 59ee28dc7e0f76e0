// The linked resolution switch and its reset.
#include "game/ui/ScreenResolution.h"

#include <string>

#include "framework/core/ProcessStateResets.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

// Passes a size request to a linked function and reports whether it was accepted. Link stores the
// function in s_Switch and Set calls it. The reset registered here empties it again, so after a
// reset Link has to run once more before Set can succeed.
const bool ScreenResolution::s_ResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "ScreenResolution", [] { ScreenResolution::s_Switch = nullptr; });

void ScreenResolution::Link(Switch change) { s_Switch = std::move(change); }

bool ScreenResolution::Set(int width, int height, bool fullScreen) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (!s_Switch) {
        engine::Log::Warning("ScreenResolution: no resolution service is linked; " + size + " is not set.");
        return false;
    }
    if (s_Switch(width, height, fullScreen)) return true;
    engine::Log::Warning("ScreenResolution: the screen refused " + size + ".");
    return false;
}

}  // namespace qk::main
