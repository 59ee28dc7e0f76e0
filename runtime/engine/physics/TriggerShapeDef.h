// How a trigger shape is described to the physics world: its outline in local units and the pose of
// its transform. Geometry follows the transform: offset and size scale with the lossy scale.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"

namespace engine {

enum class TriggerShapeType : std::uint8_t { Circle, Box };

// Where a transform puts its shapes: world position, rotation about z and lossy scale. The rotation
// is kept as the turned x axis, which is what a transform's matrix gives without trigonometry.
struct TriggerPose {
    Vector2 Position;
    Vector2 Right = Vector2::Right();  // unit length; boxes turn with it, circles only turn their offset
    Vector2 Scale = Vector2::One();    // signed; a circle's radius scales by max(|x|, |y|), a box per axis

    // Counter-clockwise degrees.
    static TriggerPose FromDegrees(Vector2 position, float degrees, Vector2 scale = Vector2::One());
};

// A circle or box outline in the transform's local units.
struct TriggerOutline {
    TriggerShapeType Type = TriggerShapeType::Circle;
    Vector2 Offset;                 // centre relative to the transform's origin
    float Radius = 0.5f;            // circles
    Vector2 Size = Vector2::One();  // boxes: full width and height

    static TriggerOutline Circle(float radius, Vector2 offset = {}) {
        return {TriggerShapeType::Circle, offset, radius, Vector2::One()};
    }
    static TriggerOutline Box(Vector2 size, Vector2 offset = {}) {
        return {TriggerShapeType::Box, offset, 0.0f, size};
    }
};

struct TriggerShapeDef {
    TriggerOutline Outline;
    TriggerPose Pose;
    int Layer = 0;             // 0..31, looked up in the world's layer matrix
    bool Enabled = true;       // disabled shapes meet nothing and are not found by queries
    std::uint64_t UserId = 0;  // the owner's own id, handed back in events; the world never reads it
    // Whom the shape belongs to, for queries that leave one owner's shapes out (0: no one). The world
    // only compares it.
    std::uint64_t Owner = 0;
};

}  // namespace engine
