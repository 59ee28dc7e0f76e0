// A goods icon flying across the home screens to its counter: it jumps to a random nearby point, then
// moves onto its target.
#pragma once

#include "game/menus/UIFlyEffectEntity.h"

namespace qk::main {

class UIPropEffectEntityData;

// Shown with a UIPropEffectEntityData (EntityExtension::ShowUIPropEntity). Main thread only.
class UIPropEffectEntity : public engine::Behaviour<UIPropEffectEntity, UIFlyEffectEntity> {
public:
    static constexpr int Coins = 11001;
    static constexpr float JumpReach = 400.0f;  // units either way of the start, in x and in y
    static constexpr float JumpSeconds = 0.3f;
    static constexpr float MoveSeconds = 0.7f;
    static constexpr float MoveWaitSeconds = 0.8f;

protected:
    UIGoldEffectEntityData* TakeData() override;
    std::string_view IconSprite() const override;
    // 145 units for coins, 100 for any other goods.
    engine::Vector3 IconSize() const override;
    engine::Sequence Fly() override;
};

}  // namespace qk::main
