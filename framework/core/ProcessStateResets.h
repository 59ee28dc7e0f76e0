// The resets of the process-wide state kept outside the registry and the service singletons (queues,
// flags, caches, captured pointers), added by their owners and run by GameEntryBase::ResetProcessState.
#pragma once

#include <string_view>
#include <vector>

namespace qk {

// The layer an owner of state sits in. Upper layers are reset first: their state may name the lower
// layers' things, never the reverse.
enum class ResetLayer { Game, Framework };

// A cache holds nothing that could not be made again, so the framework's shutdown for a restart or a
// quit empties it too.
enum class ResetKind { State, Cache };

// Main thread only. An owner adds its reset once, from a namespace-scope constant initialised by Add
// in the .cpp that changes the state: the state can only change when that file is linked, and then
// its reset is added with it. Add keeps the list sorted, so static initialisation order is no matter.
class ProcessStateResets {
public:
    using Reset = void (*)();

    // Adds the reset under its name (a second Add under a name is ignored). Always true, to initialise
    // the owner's constant.
    static bool Add(ResetLayer layer, std::string_view name, Reset reset, ResetKind kind = ResetKind::State);

    // Order rule: layer by layer from the top (the game's, then the framework's), and within a layer by
    // name, so the order hangs on neither the link nor the first use. A reset leaves its own state as a
    // fresh process has it and relies on no other reset having run; the registry is empty by then.
    static void RunAll();
    // The caches only, in the same order.
    static void RunCaches();

    // The names in run order.
    static std::vector<std::string_view> Names();
};

}  // namespace qk
