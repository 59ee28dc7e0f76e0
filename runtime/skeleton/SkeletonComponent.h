// The animated object as scene components: SkeletonAnimation for the world (faces, tails and
// reactions in battle) and SkeletonGraphic for the UI canvas (previews, event boxes), with one API.
// Each advances its animation state every frame and exposes the pose the renderer draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/skeleton/AnimationState.h"

namespace skeleton {

enum class AnimationClock : std::uint8_t {
    Game,  // scaled game time: the animation stops while the time scale is 0
    Real,  // unscaled time
};

// The shared part of both variants. A copy (Instantiate) shows the same data with the same tint,
// clock and time scale, and starts with an empty track.
class SkeletonComponent : public engine::Component {
public:
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { m_State.SetData(std::move(data)); }
    const SkeletonData* Data() const { return m_State.Data(); }
    // Set, add and clear animations, completion callbacks and the time scale here.
    AnimationState& State() { return m_State; }
    const AnimationState& State() const { return m_State; }

    // Multiplies every colour of the object; white by default.
    void SetTint(engine::Color tint) { m_Tint = tint; }
    engine::Color Tint() const { return m_Tint; }
    void SetClock(AnimationClock clock) { m_Clock = clock; }
    AnimationClock Clock() const { return m_Clock; }

    // ---- What the renderer draws, at the time of the last update.
    SkeletonPose Pose() const { return m_State.Pose(); }
    // The sprite frame to draw; "" for none.
    std::string_view SpriteName() const;
    // The tint with the pose's alpha applied.
    engine::Color Color() const;

protected:
    SkeletonComponent() = default;
    SkeletonComponent(const SkeletonComponent&) = default;

    void Update() override;

private:
    AnimationState m_State;
    engine::Color m_Tint = engine::Color::White();
    AnimationClock m_Clock = AnimationClock::Game;
};

// The world variant, drawn by the sprite renderers of its object and children: every frame the pose
// moves, turns and scales its object from the local transform it had when it woke (offset added, the
// rotation turned about z, the scale multiplied), so the children follow.
class SkeletonAnimation final : public engine::Behaviour<SkeletonAnimation, SkeletonComponent> {
public:
    SkeletonAnimation() = default;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 m_RestPosition;
    engine::Quaternion m_RestRotation;
    engine::Vector3 m_RestScale = engine::Vector3::One();
};

// The canvas variant, drawn by the UI.
class SkeletonGraphic final : public engine::Behaviour<SkeletonGraphic, SkeletonComponent> {
public:
    SkeletonGraphic() = default;
};

}  // namespace skeleton
