// The particle hook that turns a dead snake's body into food.
#include "game/battle/DeadEffect.h"

#include "game/battle/BaseCharacterEntity.h"
#include "runtime/engine/render/ParticleEffect.h"

namespace qk::main {

// Ties a particle effect's stop signal to a snake: waking looks the snake up on the object `body`
// names and subscribes, and destruction gives the subscription back.
void DeadEffect::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void DeadEffect::Awake() {
    if (const engine::Transform* snake = body.Get()) bodyEntity = snake->gameObject().GetComponent<BaseCharacterEntity>();
    if (engine::ParticleEffect* particles = GetComponent<engine::ParticleEffect>())
        m_Stopped = particles->Stopped().Subscribe([this] { OnParticleSystemStopped(); });
}

void DeadEffect::OnDestroy() {
    if (engine::ParticleEffect* particles = GetComponent<engine::ParticleEffect>(); particles && m_Stopped)
        particles->Stopped().Unsubscribe(m_Stopped);
    m_Stopped = 0;
}

void DeadEffect::OnParticleSystemStopped() {
    // The snake is held by checked reference, so one already freed or not found at waking is
    // skipped.
    if (BaseCharacterEntity* snake = bodyEntity.Get()) snake->HideMyBody();
}

}  // namespace qk::main
