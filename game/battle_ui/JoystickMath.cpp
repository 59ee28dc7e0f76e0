// The joystick's conversions, rim, base follow and direction.
#include "game/battle_ui/JoystickMath.h"

#include <algorithm>

namespace qk::main {

// Width follows the screen's shape: 1280 high on 1080 x 1920 pixels gives 720 x 1280.
engine::Vector2 JoystickMath::CanvasSize(float referenceHeight, engine::Vector2 screenPixels) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return {};
    return {referenceHeight / screenPixels.y * screenPixels.x, referenceHeight};
}

// Each axis is scaled by itself. On a 720 x 1280 canvas and a 1080 x 1920 screen, pixel (540, 960)
// becomes (360, 640).
engine::Vector2 JoystickMath::ToCanvas(engine::Vector2 screen, engine::Vector2 canvasSize, engine::Vector2 screenPixels) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return {};
    return {canvasSize.x * screen.x / screenPixels.x, canvasSize.y * screen.y / screenPixels.y};
}

engine::Vector2 JoystickMath::ToScreen(engine::Vector2 canvas, engine::Vector2 canvasSize, engine::Vector2 screenPixels) {
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return {};
    return {canvas.x * screenPixels.x / canvasSize.x, canvas.y * screenPixels.y / canvasSize.y};
}

JoystickMath::Knob JoystickMath::SetJoyCenterPos(engine::Vector2 offset, float radius, engine::Vector2 baseAnchored) {
    Knob knob;
    // Compared as squares to spare the root. The rim itself counts as inside, and so does a zero
    // offset, which therefore never reaches the division below.
    if (offset.SqrMagnitude() <= radius * radius) {
        knob.Center = offset;
        return knob;
    }
    // Beyond the rim the offset is longer than the radius (at least 0), so it has a direction.
    const float length = offset.Magnitude();
    const engine::Vector2 unit = offset / length;
    knob.Center = unit * radius;
    // Offset (0, 150) with radius 90: the knob stops at (0, 90) and the target lies 60 above the
    // base.
    knob.PullTarget = unit * (length - radius) + baseAnchored;
    knob.Beyond = true;
    return knob;
}

engine::Vector2 JoystickMath::FollowStep(engine::Vector2 current, engine::Vector2 target, float share) {
    // The clamp keeps the base from passing its target or moving away from it.
    return current + (target - current) * std::clamp(share, 0.0f, 1.0f);
}

engine::Vector3 JoystickMath::MoveDir(engine::Vector3 delta) {
    const float length = delta.Magnitude();
    // The threshold avoids dividing by a length near zero.
    return length > DirectionEpsilon ? delta / length : engine::Vector3();
}

}  // namespace qk::main
