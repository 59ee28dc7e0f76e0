// Advancing an animated object once per frame on its clock, and the colour and sprite it shows.
#include "runtime/skeleton/SkeletonComponent.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"

namespace skeleton {

// Moves the animation state on by one frame and derives what is drawn from the pose sampled
// afterwards. The world variant keeps the local transform found in Awake and rebuilds the object's
// transform from it in each Update, so pose offsets, turns and scales do not pile up from frame to
// frame.
void SkeletonComponent::Update() {
    m_State.Update(m_Clock == AnimationClock::Real ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

std::string_view SkeletonComponent::SpriteName() const {
    const SkeletonData* data = m_State.Data();
    return data ? data->SpriteName(Pose().sprite) : std::string_view();
}

engine::Color SkeletonComponent::Color() const {
    engine::Color color = m_Tint;
    // A tint alpha of 0.5 with a pose alpha of 0.5 gives 0.25.
    color.a *= Pose().alpha;
    return color;
}

void SkeletonAnimation::Awake() {
    const engine::Transform& t = transform();
    m_RestPosition = t.LocalPosition();
    m_RestRotation = t.LocalRotation();
    m_RestScale = t.LocalScale();
}

void SkeletonAnimation::Update() {
    // Runs first, so the pose below is this frame's.
    SkeletonComponent::Update();
    const SkeletonPose pose = Pose();
    engine::Transform& t = transform();
    t.SetLocalPosition(m_RestPosition + engine::Vector3{pose.offset.x, pose.offset.y, 0.0f});
    t.SetLocalRotation(m_RestRotation * engine::Quaternion::Euler(0.0f, 0.0f, pose.rotation));
    t.SetLocalScale({m_RestScale.x * pose.scale.x, m_RestScale.y * pose.scale.y, m_RestScale.z});
}

}  // namespace skeleton
