// The goods icon's two tweened moves and its landing.
#include "game/menus/UIPropEffectEntity.h"

#include "game/menus/UIEffectEntityData.h"
#include "runtime/engine/math/Random.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main {
namespace {

const UIPropEffectEntityData* Goods(const UIGoldEffectEntityData* data) {
    return static_cast<const UIPropEffectEntityData*>(data);
}

}  // namespace

UIGoldEffectEntityData* UIPropEffectEntity::TakeData() { return dynamic_cast<UIPropEffectEntityData*>(GetEntityData()); }

std::string_view UIPropEffectEntity::IconSprite() const { return Goods(mData)->Icon; }

engine::Vector3 UIPropEffectEntity::IconSize() const {
    const float side = Goods(mData)->PropType == Coins ? 145.0f : 100.0f;
    return {side, side, 1.0f};
}

engine::Sequence UIPropEffectEntity::Fly() {
    const engine::Vector3 start = transform().Position();
    const engine::Vector3 jump(start.x + engine::Random::Range(-JumpReach, JumpReach),
                               start.y + engine::Random::Range(-JumpReach, JumpReach), start.z);
    // Without a tween manager (a bare entity world) the icon stays where it is and lands in time.
    const bool tweens = tween::TweenManager::Current() != nullptr;
    if (tweens) tween::Move(transform(), jump, JumpSeconds);
    co_await engine::WaitSeconds(JumpSeconds);
    if (tweens) tween::Move(transform(), mData->TargetPos, MoveSeconds);
    co_await engine::WaitSeconds(MoveWaitSeconds);
    Land();
    CloseEntity();
}

}  // namespace qk::main
