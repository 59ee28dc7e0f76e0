// The decoration a pickup carries: the spinning ring of a dropped pickup (7101) or the glow of a skill
// buff (7102), attached to the pickup and hidden with it.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

// Shown with a PropEffectData naming its pickup; main thread only.
class PropsEffectEntity : public engine::Behaviour<PropsEffectEntity, qk::Entity> {
public:
    static constexpr float RingTurnSeconds = 4.0f;  // s per turn of the ring, clockwise
    static constexpr float GlowScale = 160.0f;
    static constexpr float RingScale = 120.0f;

    // Attaches itself to its pickup, or hides itself at once when the pickup is already gone.
    void OnShow(EntityUserData userData) override;
    void OnAttachTo(appfw::EntityLogic& parentEntity, engine::Transform& parentTransform,
                    EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
};

}  // namespace qk::main
