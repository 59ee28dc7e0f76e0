// The runtime's one reset of the process-wide settings that the game and the tests change (time,
// sorting layers, layer names, the screen size, the network override, the Java bridge's notes).
#pragma once

namespace engine {

// Main thread only, between frames. Back to what a fresh process has; registries of live objects
// (scenes, physics worlds, stand-in registrations, log handlers) belong to their owners and stay.
// The framework's GameEntryBase::ResetProcessState ends with it; the runtime's tests call it alone.
void ResetProcessState();

}  // namespace engine
