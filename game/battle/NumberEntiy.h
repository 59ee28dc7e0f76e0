// A floating score number of the battle: shown under the HUD at the screen point of the player's head,
// it grows from nothing while it flies off in one of 12 directions, then hides itself.
#pragma once

#include <array>

#include "framework/core/Entity.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk::main {

class NumberData;

// Shown by EffectService::ShowNum with a NumberData (type 8002); main thread only. Positions are in
// the local units of the UI object it is shown under, whatever the canvas's scale.
class NumberEntiy : public engine::Behaviour<NumberEntiy, qk::Entity> {
public:
    static constexpr float MinRadius = 200.0f;    // canvas units of the flight at Times 1 or less
    static constexpr float FlightSeconds = 1.0f;  // growth and flight both
    // The most numbers in flight at once: one each score hint interval (never under 0.05 s) through a
    // flight, twice over for a burst of gains.
    static int MostInFlight();
    static constexpr std::array<float, 12> m_DirArray{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};

    NumberData* m_NumberData = nullptr;      // the payload while shown
    engine::Ref<engine::Text> m_ScoreHintText;  // the child "ScoreHintText"
    float m_Radius = MinRadius;                // flight distance of this show

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnRecycle() override;
};

}  // namespace qk::main
