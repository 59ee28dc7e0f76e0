// Shortcut tweens on transforms: move, per-axis move, scale, rotate, endless spin and shakes. Each is
// made on TweenManager::Current(), targets the transform (property below) and dies with it.
// Other modules add shortcuts the same way (UI fades and sizes): a TweenManager::To over a getter and
// setter, SetTarget(the component's id, their own property number) and SetLink(the component).
#pragma once

#include "runtime/engine/scene/Transform.h"
#include "runtime/tween/Tween.h"

namespace tween {

// The property numbers the shortcuts put on their tweens, for Replace and for telling tweens apart.
enum class TransformProperty : TweenProperty {
    Position = 1,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Scale,  // local scale
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    LocalRotation,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
};

enum class RotateMode : std::uint8_t {
    Shortest,   // the end angles are reached the short way round (at most 180 degrees per axis)
    Beyond360,  // the whole difference is turned: from 0 to -720 is two turns
};

// Positions in world units; `Local...` relative to the parent.
Tween Move(engine::Transform& transform, engine::Vector3 to, float duration);
Tween MoveX(engine::Transform& transform, float to, float duration);
Tween MoveY(engine::Transform& transform, float to, float duration);
Tween MoveZ(engine::Transform& transform, float to, float duration);
Tween LocalMove(engine::Transform& transform, engine::Vector3 to, float duration);
Tween LocalMoveX(engine::Transform& transform, float to, float duration);
Tween LocalMoveY(engine::Transform& transform, float to, float duration);
Tween LocalMoveZ(engine::Transform& transform, float to, float duration);

// The local scale.
Tween Scale(engine::Transform& transform, engine::Vector3 to, float duration);
Tween Scale(engine::Transform& transform, float uniform, float duration);
Tween ScaleX(engine::Transform& transform, float to, float duration);
Tween ScaleY(engine::Transform& transform, float to, float duration);
Tween ScaleZ(engine::Transform& transform, float to, float duration);

// Euler angles in degrees (z is the 2D turn; positive is counter-clockwise).
Tween Rotate(engine::Transform& transform, engine::Vector3 to, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(engine::Transform& transform, engine::Vector3 to, float duration,
                  RotateMode mode = RotateMode::Shortest);
// Turns by `degreesPerTurn` every `secondsPerTurn`, linearly, without end and without a jump
// between turns (the glows behind rewards, rotating pickups).
Tween LocalSpin(engine::Transform& transform, engine::Vector3 degreesPerTurn, float secondsPerTurn);

// Shakes of the local position, local scale or local Euler angles; each ends exactly where it began.
Tween ShakePosition(engine::Transform& transform, float duration, const ShakeSettings& settings = {});
Tween ShakeScale(engine::Transform& transform, float duration, const ShakeSettings& settings = {});
Tween ShakeRotation(engine::Transform& transform, float duration, const ShakeSettings& settings = {});

// Kills every tween made with this transform as target; returns how many.
int KillTweens(const engine::Transform& transform, KillMode mode = KillMode::Stop);

}  // namespace tween
