// Advancing an animated object once per frame on its clock, and the colour and sprite it shows.
#include "runtime/skeleton/SkeletonComponent.h"

#include "runtime/engine/time/Time.h"

namespace skeleton {

void SkeletonComponent::Update() {
    m_State.Update(m_Clock == AnimationClock::Real ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

std::string_view SkeletonComponent::SpriteName() const {
    const SkeletonData* data = m_State.Data();
    return data ? data->SpriteName(Pose().sprite) : std::string_view();
}

engine::Color SkeletonComponent::Color() const {
    engine::Color color = m_Tint;
    color.a *= Pose().alpha;
    return color;
}

}  // namespace skeleton
