// The command line's looking runs (--battle, --open-form) play as a player past the guided first battle,
// so that a fresh data folder's start-up does not start that battle under what they show.
#pragma once

namespace engine {
class GameObject;
}

namespace snake {

// Call on every frame until it answers true. On the frame the main procedure is current it has loaded
// the player record and dispatches its end of loading later in the frame: marked then, the start-up takes
// the run for a returning player. True once marked.
bool MarkReturningPlayerInMain();

// The start-up scene's loading layer enters no home screen once loading has finished: the run shows a
// screen of its own (a battle, or the one form asked for, the home screen included).
void KeepHomeScreenClosed(engine::GameObject& startupScene);

}  // namespace snake
