// The joystick's arithmetic, apart from its form so that it can be checked by table: screen pixels to
// canvas units and back, the knob on its rim, the base sliding after the finger, the steering direction.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

struct JoystickMath {
    static constexpr float DirectionEpsilon = 1e-5f;  // a knob this close to its base steers nowhere

    // Where the knob sits after a drag, and where the base is pulled (canvas units).
    struct Knob {
        engine::Vector2 Center;     // the knob's local position on the base
        engine::Vector2 PullTarget;  // the base position the base is pulled toward (only when Beyond)
        bool Beyond = false;         // the finger is past the rim
    };

    // The canvas size in reference units for a canvas that matches the reference height:
    // (referenceHeight / screen height x screen width, referenceHeight). Zero for an empty screen.
    static engine::Vector2 CanvasSize(float referenceHeight, engine::Vector2 screenPixels);
    // Screen pixels (origin bottom-left) to canvas units and back; zero for an empty screen or canvas.
    static engine::Vector2 ToCanvas(engine::Vector2 screen, engine::Vector2 canvasSize, engine::Vector2 screenPixels);
    static engine::Vector2 ToScreen(engine::Vector2 canvas, engine::Vector2 canvasSize, engine::Vector2 screenPixels);

    // The knob for a finger `offset` from the base (canvas units) on a rim of `radius`: inside it the
    // knob is under the finger; beyond it the knob stops at the rim in the finger's direction (whatever
    // that direction, straight up and down included) and the base is pulled by the overshoot.
    static Knob SetJoyCenterPos(engine::Vector2 offset, float radius, engine::Vector2 baseAnchored);
    // The base's next position: `share` (clamped to 0..1) of the way from `current` to `target`.
    static engine::Vector2 FollowStep(engine::Vector2 current, engine::Vector2 target, float share);
    // The steering direction for a knob `delta` from its base (world units): a unit vector, or zero
    // when the knob lies DirectionEpsilon or closer.
    static engine::Vector3 MoveDir(engine::Vector3 delta);
};

}  // namespace qk::main
