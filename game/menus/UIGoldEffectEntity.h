// A coin flying across the home screens to the coin counter: in burst mode it first shoots out in a
// random direction and is then pulled in, otherwise it glides straight in.
#pragma once

#include "game/menus/UIFlyEffectEntity.h"

namespace qk::main {

// Shown with a UIGoldEffectEntityData (EntityExtension::ShowUIGoldEntity). Main thread only.
class UIGoldEffectEntity : public engine::Behaviour<UIGoldEffectEntity, UIFlyEffectEntity> {
public:
    static constexpr int TypeId = 8001;  // the entity row the home screens ask for

protected:
    UIGoldEffectEntityData* TakeData() override;
    std::string_view IconSprite() const override { return "Common/ui_Common_gold_7"; }
    engine::Vector3 IconSize() const override { return {80.0f, 80.0f, 1.0f}; }
    // The burst and the glide (CoinFlight), one step a frame in world positions, then the trail fades.
    engine::Sequence Fly() override;
};

}  // namespace qk::main
