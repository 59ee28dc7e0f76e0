// Readers of animation data from JSON: curves, clips and controllers. Any fault rejects the whole
// input (a half-read controller would play wrong states without anyone noticing); it is logged.
//
// Curve: {"keys": [[time, value], ...], "interpolation": "linear", "preWrap": "clamp", "postWrap": "clamp"}
//   A key is [time, value] or {"time": t, "value": v, "inTangent": a, "outTangent": b}; tangents given
//   on a key win over the interpolation ("linear" default, "smooth", "constant"). Wrap modes: "clamp"
//   (default), "loop", "pingPong".
// Clip: {"name": "Open", "length": 0.3, "loop": false,
//        "tracks": [{"path": "Content", "property": "localScale.x", <curve members>}, ...],
//        "events": [{"time": 0.3, "function": "Opened", "float": 0, "int": 0, "string": ""}, ...]}
//   "length" defaults to the last key or event time, "loop" to false, "path" to "" (the animator's own
//   object); property names are listed in AnimatedProperty.h. Times are seconds >= 0.
// Controller: {"parameters": [{"name": "Close", "type": "trigger"}, {"name": "Shown", "type": "bool",
//                               "default": true}],
//              "clips": [<clip>, ...],
//              "states": [{"name": "Open", "clip": "Open", "speed": 1},
//                         {"name": "Idle", "length": 0, "loop": false}],
//              "defaultState": "Open",
//              "transitions": [{"from": "Open", "to": "Idle", "exitTime": 1},
//                              {"from": "*", "to": "Close", "conditions": [{"parameter": "Close"}]},
//                              {"from": "Idle", "to": "Gone",
//                               "conditions": [{"parameter": "Shown", "mode": "ifNot"}]}]}
//   "from": "*" is any state ("canTransitionToSelf": false by default). A transition has an exit time
//   exactly when it gives "exitTime" (normalised). Condition "mode": "if" (default) or "ifNot" (bools).
//   A state's "clip" names a clip of "clips" or of the clips passed to the reader. "defaultState"
//   defaults to the first state. Names of parameters, clips and states are unique and not empty.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/AnimationCurve.h"
#include "runtime/engine/animation/AnimatorController.h"

namespace engine {

// Each logs "<sourceName>: <where> <what>" as an error and returns nothing on a fault.
std::optional<AnimationCurve> ReadAnimationCurve(const nlohmann::json& value, std::string_view sourceName);
std::shared_ptr<const AnimationClip> ReadAnimationClip(std::string_view jsonText, std::string_view sourceName);
std::shared_ptr<const AnimatorController> ReadAnimatorController(
    std::string_view jsonText, std::string_view sourceName,
    std::span<const std::shared_ptr<const AnimationClip>> clips = {});
// The same for a controller already parsed (a template field).
std::shared_ptr<const AnimatorController> ReadAnimatorController(
    const nlohmann::json& root, std::string_view sourceName,
    std::span<const std::shared_ptr<const AnimationClip>> clips = {});

}  // namespace engine
