// Particle steps: age and move, drop the dead (keeping birth order, so the draw order is stable),
// then emit for the time the step covered, cycle by cycle, with the rate's fractions carried over.
#include "runtime/engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Steps particles through time and turns them into quads. Simulate ages and moves the living first
// and emits afterwards, so newborns start at age 0; it splits its time into cycles and hands each
// slice to EmitFor, which turns bursts and rate into counts for Emit. Timed emission needs Play
// first, which rewinds the clock, the carry and the random stream. Simulate and Stop compare
// IsAlive before and after to decide whether the stopped signal fires.
constexpr float kMinDuration = 1e-3f;     // a shorter cycle counts as this long
constexpr int kMaxCyclesPerStep = 100;    // a looping effect emits for at most this many cycles per step

}  // namespace

// The seed is read from m_Settings because the parameter has been moved from; this relies on
// m_Settings being declared before m_Random.
ParticleSimulation::ParticleSimulation(ParticleEffectSettings settings)
    : m_Settings(std::move(settings)), m_Random(m_Settings.randomSeed) {}

void ParticleSimulation::Play() {
    if (m_Playing) return;
    m_Playing = true;
    m_Time = 0.0f;
    m_EmissionCarry = 0.0f;
    m_Random.InitState(m_Settings.randomSeed);
    // Clamping first stops a negative maximum from becoming a huge unsigned size.
    m_Particles.reserve(static_cast<std::size_t>(std::max(0, m_Settings.maxParticles)));
}

void ParticleSimulation::Stop(ParticleStopBehavior behavior) {
    const bool wasAlive = IsAlive();
    m_Playing = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_Particles.clear();
    NotifyIfStopped(wasAlive);
}

float ParticleSimulation::Draw(const ParticleRange& range) { return m_Random.Range(range.min, range.max); }

void ParticleSimulation::Emit(int count, Vector2 emitterPosition) {
    const ParticleEffectSettings& s = m_Settings;
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < s.maxParticles; ++i) {
        Particle p;
        // The order of the random draws is part of the result: swapping or skipping one changes
        // what a given seed produces.
        p.position = emitterPosition + m_Random.InsideUnitCircle() * s.shapeRadius;
        // Mean 90 with spread 60 gives 60 to 120 degrees.
        const float degrees = s.directionDegrees + m_Random.Range(-0.5f, 0.5f) * s.spreadDegrees;
        const float radians = degrees * Mathf::Deg2Rad;
        p.velocity = Vector2{std::cos(radians), std::sin(radians)} * Draw(s.startSpeed);
        p.lifetime = Draw(s.startLifetime);
        p.size = Draw(s.startSize);
        p.color = s.startColor;
        m_Particles.push_back(p);
    }
}

void ParticleSimulation::EmitFor(float from, float to, Vector2 emitterPosition) {
    // The range excludes its end, so a burst on the boundary between two steps fires once.
    for (const ParticleBurst& burst : m_Settings.bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count, emitterPosition);
    // Rate 2 over steps of 0.25 seconds adds 0.5 each time, so a particle is born every second
    // step.
    m_EmissionCarry += std::max(0.0f, m_Settings.emissionRate) * (to - from);
    const float whole = std::floor(m_EmissionCarry);
    m_EmissionCarry -= whole;
    Emit(static_cast<int>(whole), emitterPosition);
}

void ParticleSimulation::Simulate(float deltaSeconds, Vector2 emitterPosition) {
    const bool wasAlive = IsAlive();
    const Vector2 gravityStep = m_Settings.gravity * deltaSeconds;
    std::erase_if(m_Particles, [&](Particle& p) {
        p.age += deltaSeconds;
        if (p.age >= p.lifetime) return true;
        p.velocity += gravityStep;
        p.position += p.velocity * deltaSeconds;
        return false;
    });
    if (m_Playing) {
        const float duration = std::max(m_Settings.duration, kMinDuration);
        float from = m_Time;
        float to = m_Time + deltaSeconds;
        if (m_Settings.loop) {
            // With a 1 second cycle at time 0.9, a 1.3 second step emits for 0.9 to 1, then 0 to
            // 1, then 0 to 0.2.
            for (int cycle = 0; to >= duration && cycle < kMaxCyclesPerStep; ++cycle) {
                EmitFor(from, duration, emitterPosition);
                from = 0.0f;
                to -= duration;
            }
            // This matters only when the cycle cap ended the loop; time beyond one duration is
            // then dropped.
            to = std::min(to, duration);
            EmitFor(from, to, emitterPosition);
            m_Time = to;
        } else {
            to = std::min(to, duration);
            EmitFor(from, to, emitterPosition);
            m_Time = to;
            if (to >= duration) m_Playing = false;
        }
    }
    NotifyIfStopped(wasAlive);
}

void ParticleSimulation::NotifyIfStopped(bool wasAlive) {
    if (wasAlive && !IsAlive()) m_Stopped.Emit();
}

Color ParticleSimulation::ColorOf(const Particle& particle) const {
    if (!m_Settings.colorOverLifetime) return particle.color;
    // A zero lifetime cannot be divided by, so it counts as fully aged.
    const float t = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    return particle.color * Color::Lerp(m_Settings.lifeStartColor, m_Settings.lifeEndColor, t);
}

void ParticleSimulation::AppendGeometry(MeshBuffer& out, Color tint) const {
    for (const Particle& p : m_Particles) {
        const Color32 color = ColorOf(p) * tint;
        const float half = p.size * 0.5f;
        // v runs downwards, so the bottom corners take 1.
        const RenderIndex a = out.AddVertex(p.position + Vector2{-half, -half}, color, {0.0f, 1.0f});
        const RenderIndex b = out.AddVertex(p.position + Vector2{half, -half}, color, {1.0f, 1.0f});
        const RenderIndex c = out.AddVertex(p.position + Vector2{half, half}, color, {1.0f, 0.0f});
        const RenderIndex d = out.AddVertex(p.position + Vector2{-half, half}, color, {0.0f, 0.0f});
        out.AddQuad(a, b, c, d);
    }
}

}  // namespace engine
