// Particle effect component: steps the simulation on game time at the object's world position.
#include "runtime/engine/render/ParticleEffect.h"

#include "runtime/engine/time/Time.h"

namespace engine {

// Connects a particle simulation to its object. Update feeds it game time and the object's world x
// and y, and BuildGeometry draws the particles without a transform, as they are already in world
// units. Of the simulation, a copy takes only the settings.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Behaviour(other), m_Simulation(other.m_Simulation.Settings()), m_PlayOnAwake(other.m_PlayOnAwake) {}

void ParticleEffect::OnRendererEnable() {
    if (m_PlayOnAwake) m_Simulation.Play();
}

void ParticleEffect::Update() {
    const Vector3 position = transform().Position();
    m_Simulation.Simulate(Time::DeltaTime(), {position.x, position.y});
}

void ParticleEffect::BuildGeometry(MeshBuffer& out, const RenderBackend&) {
    // Leaving before BeginPart keeps an empty part out of the buffer.
    if (m_Simulation.Particles().empty()) return;
    const SurfaceLook look = Look({}, Color::White());
    if (!look.IsVisible()) return;
    out.BeginPart(look.texture, look.blend);
    m_Simulation.AppendGeometry(out, look.color);
    AppendOverlayPass(out, look);
}

}  // namespace engine
