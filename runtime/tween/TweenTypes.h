// The small vocabulary shared by tweens, sequences and the manager: ids, target keys, loop and clock
// choices, and the value types a tween can drive (float, Vector2, Vector3, Color).
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace tween {

// A checked tween id: low 24 bits the slot index, high 40 bits the tween's serial (unique for the
// life of the process, never 0). 0 means "no tween".
using TweenId = std::uint64_t;

// What a tween animates, for killing every tween of a target and for replacing a running tween on
// the same property. Scene objects use their engine::ObjectId; 0 means "no target".
using TargetId = std::uint64_t;
// Which property of the target; 0 means "unnamed" (never replaced). The transform shortcuts use
// TransformProperty; other modules (UI fades, sizes) pick their own numbers on their own targets.
using TweenProperty = std::uint32_t;

enum class LoopType : std::uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the previous one ended (sequences: as Restart)
};
inline constexpr int kInfiniteLoops = -1;

enum class TweenClock : std::uint8_t {
    Game,  // scaled game time: stops while the time scale is 0
    Real,  // unscaled time: runs through pauses (pause menus, countdowns shown to the player)
};

enum class KillMode : std::uint8_t {
    Stop,      // leave the target as it is now; no completion callbacks
    Complete,  // jump to the end value first and call the completion callbacks
};

using TweenCallback = std::function<void()>;

// How a shake moves. Designated initialisers read well at the call site:
// {.strength = {20, 15, 0}, .vibrato = 10, .randomness = 90, .fadeOut = true}.
struct ShakeSettings {
    engine::Vector3 strength = engine::Vector3::One();  // largest offset per axis (units, scale or degrees)
    int vibrato = 10;          // direction changes per second
    float randomness = 90.0f;  // degrees, 0..180: how far each swing may stray from straight back
    bool fadeOut = true;       // the swings shrink to nothing by the end
};

template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
    std::is_same_v<T, engine::Color>;

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

}  // namespace tween
