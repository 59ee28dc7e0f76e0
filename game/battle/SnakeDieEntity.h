// The effect shown where a snake died: its animation plays once and it hides itself 3 s after its last
// show.
#pragma once

#include "framework/core/Entity.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/timer/TimerHandle.h"

namespace skeleton {
class SkeletonAnimation;
}

namespace qk::main {

// Shown by EffectService::ShowSnakeDie with an EffectData (type 10002); main thread only. The hide timer
// is owned by the entity, so it never reaches a freed one.
class SnakeDieEntity : public engine::Behaviour<SnakeDieEntity, qk::Entity> {
public:
    static constexpr float HideSeconds = 3.0f;
    static constexpr float LocalZ = -8.0f;  // in front of the snakes
    static constexpr const char* AnimationName = "wait_1";

    engine::Ref<skeleton::SkeletonAnimation> mSkeleton;  // among its children; none: nothing plays
    timer::TimerHandle mTimer;

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;

private:
    void CancelHide();
};

}  // namespace qk::main
