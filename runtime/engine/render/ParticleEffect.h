// ParticleEffect: a particle simulation as a component of its object: emits at the object's position
// on game time, draws its particles with its material, and tells listeners when it has stopped.
#pragma once

#include "runtime/engine/render/ParticleSimulation.h"
#include "runtime/engine/render/Renderer.h"

namespace engine {

// Plays when enabled if playOnAwake is set. Switching the object off clears the particles silently;
// a copy (Instantiate) starts with no particles and no listeners.
class ParticleEffect : public Behaviour<ParticleEffect, Renderer> {
public:
    explicit ParticleEffect(ParticleEffectSettings settings = {}) : m_Simulation(std::move(settings)) {}
    ParticleEffect(const ParticleEffect& other);

    const ParticleEffectSettings& Settings() const { return m_Simulation.Settings(); }
    ParticleEffectSettings& MutableSettings() { return m_Simulation.MutableSettings(); }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    void Play() { m_Simulation.Play(); }
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting) { m_Simulation.Stop(behavior); }
    bool IsPlaying() const { return m_Simulation.IsPlaying(); }
    bool IsAlive() const { return m_Simulation.IsAlive(); }
    int ParticleCount() const { return static_cast<int>(m_Simulation.Particles().size()); }
    const ParticleSimulation& Simulation() const { return m_Simulation; }

    // See ParticleSimulation::Stopped; fired from this component's Update.
    Signal<>& Stopped() { return m_Simulation.Stopped(); }

    void BuildGeometry(MeshBuffer& out, const RenderBackend& backend) override;

protected:
    void Update() override;
    void OnRendererEnable() override;
    void OnRendererDisable() override { m_Simulation.Clear(); }

private:
    ParticleSimulation m_Simulation;
    bool m_PlayOnAwake = true;
};

}  // namespace engine
