// A hook on a particle effect: when its particles stop, the snake it names turns its body into food.
#pragma once

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/core/Signal.h"

namespace qk::main {

class BaseCharacterEntity;

// On an object with a ParticleEffect; main thread only. `body` comes from the asset; the snake is looked
// up on it when the component wakes.
class DeadEffect : public engine::Behaviour<DeadEffect> {
public:
    engine::Ref<engine::Transform> body;
    engine::Ref<BaseCharacterEntity> bodyEntity;

    // "body" (path).
    void ReadFields(engine::TemplateFields& fields);
    static constexpr engine::ReferenceFieldList ReferenceFields{engine::ReferenceField{"body", &DeadEffect::body}};

    // The particles stopped: the snake's HideMyBody (which does nothing unless the snake is dead).
    void OnParticleSystemStopped();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionToken m_Stopped = 0;
};

}  // namespace qk::main
