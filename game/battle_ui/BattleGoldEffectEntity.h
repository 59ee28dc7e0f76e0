// The event-item coin that flies to the battle form's counter: a coin or event-item picture with a
// particle trail, flown by a critically damped spring to its target, hidden once the trail has faded.
#pragma once

#include "framework/core/Entity.h"
#include "game/ui/FlyIconParts.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Sequence.h"

namespace qk::main {

class BattleGoldEffectEntityData;

// Shown in the "UI" group with a BattleGoldEffectEntityData; pooled by the entity component. Main thread
// only. Its template holds the picture "Circle" (a sprite renderer) and one particle effect.
class BattleGoldEffectEntity : public engine::Behaviour<BattleGoldEffectEntity, qk::Entity> {
public:
    static constexpr int TypeId = 8001;          // the entity table row
    static constexpr int CoinEffect = 1;         // EffectType of the coin picture; any other: the event item
    static constexpr int EventItemEffect = 2;
    static constexpr float SmoothTime = 0.2f;    // s, of the spring
    static constexpr float MaxSpeed = 4000.0f;   // units per second
    static constexpr float ArriveDistance = 1.0f;  // units: closer than this is there

    engine::Vector3 startScale{1.2f, 1.2f, 1.0f};  // resting scale of the entity

    void OnInit(EntityUserData userData) override;
    // Without show data the entity hides at once; otherwise the flight starts.
    void OnShow(EntityUserData userData) override;
    // Stops the flight and puts the sorting orders back.
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnRecycle() override;

    // Ends the effect: the flight stops, the entity hides while the entity component still has it.
    void CloseEntity();
    // Between the show and the arrival (the trail may still be fading afterwards).
    bool Flying() const { return m_Flying; }

private:
    engine::Sequence Move();

    FlyIconParts m_Parts;  // the picture "Circle", every renderer and the trail
    BattleGoldEffectEntityData* mData = nullptr;
    bool m_Flying = false;
};

}  // namespace qk::main
