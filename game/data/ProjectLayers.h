// The project's layer set-up: the names of the object layers (the table the layer constants look up),
// the drawing order of the sorting layers, and which object layers meet in the trigger pass.
#pragma once

namespace qk::main::ProjectLayers {

// The object layers the game's objects sit on (templates name them by number).
inline constexpr int SnakeTail = 13;
inline constexpr int Food = 14;  // the snakes' food finders
inline constexpr int Prop = 15;  // pickups
inline constexpr int SnakeHead = 16;  // the snakes' head triggers

// Names the object layers and sets the sorting layers, back to front. Idempotent; main thread.
void NameLayers();

// Only these pairs meet: shapes of a layer that meets nothing of its own layer are never paired among
// themselves, so thousands of pickups cost the trigger pass only the food finders' queries. Set on the
// running physics (an error is logged when there is none).
void ApplyCollisions();

}  // namespace qk::main::ProjectLayers
