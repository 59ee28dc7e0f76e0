// The coin's flight: a seeded launch direction, the burst and the glide, then the trail's fade.
#include "game/menus/UIGoldEffectEntity.h"

#include "game/menus/CoinFlight.h"
#include "game/menus/UIEffectEntityData.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {

UIGoldEffectEntityData* UIGoldEffectEntity::TakeData() {
    // Either payload class flies as a coin; a goods payload is a UIGoldEffectEntityData too.
    return dynamic_cast<UIGoldEffectEntityData*>(GetEntityData());
}

engine::Sequence UIGoldEffectEntity::Fly() {
    const engine::Vector3 target = mData->TargetPos;
    CoinFlight flight(transform().Position(), target, mData->Burst, engine::Random::InsideUnitCircle());
    while (!flight.Arrived(transform().Position(), target)) {
        co_await engine::NextFrame();
        transform().SetPosition(flight.Step(transform().Position(), target, engine::Time::DeltaTime()));
    }
    co_await engine::WaitSeconds(Land());
    CloseEntity();
}

}  // namespace qk::main
