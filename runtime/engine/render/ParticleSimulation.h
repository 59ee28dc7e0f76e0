// A simple particle effect: timed emission (rate and bursts) over a duration that may loop, particles
// with lifetime, start speed, size and colour, colour over life and gravity, simulated in world space
// from a seeded random stream (equal seeds and steps give equal particles), and a stopped notice.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/MeshBuffer.h"

namespace engine {

// A value drawn uniformly between min and max for each particle (equal: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 1;
};

struct ParticleEffectSettings {
    float duration = 5.0f;                  // seconds of one emission cycle
    bool loop = true;                       // cycles repeat until Stop
    ParticleRange startLifetime{5.0f, 5.0f};  // seconds
    ParticleRange startSpeed{5.0f, 5.0f};     // world units per second
    ParticleRange startSize{1.0f, 1.0f};      // world units, the particle's square side
    Color startColor = Color::White();
    bool colorOverLifetime = false;         // multiply by a gradient from lifeStartColor to lifeEndColor
    Color lifeStartColor = Color::White();
    Color lifeEndColor = Color::White();
    Vector2 gravity;                        // world units per second squared
    float emissionRate = 10.0f;             // particles per second while emitting
    std::vector<ParticleBurst> bursts;      // in time order
    int maxParticles = 1000;                // emission pauses while this many live
    float shapeRadius = 0.0f;               // born inside a disc of this radius around the emitter
    float directionDegrees = 90.0f;         // mean direction of travel (90 = up)
    float spreadDegrees = 360.0f;           // directions spread evenly over this arc about the mean
    std::uint32_t randomSeed = 0;           // the stream restarts from it at each Play
};

struct Particle {
    Vector2 position;  // world units
    Vector2 velocity;  // world units per second
    float age = 0.0f;  // seconds
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;       // start colour
};

enum class ParticleStopBehavior : std::uint8_t {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // live particles vanish at once
};

// Main thread. Storage is reserved for maxParticles at Play, so a playing effect allocates nothing.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleEffectSettings settings = {});

    const ParticleEffectSettings& Settings() const { return m_Settings; }
    // Changes take effect at the next Play (maxParticles, seed) or step (the rest).
    ParticleEffectSettings& MutableSettings() { return m_Settings; }

    // Starts a cycle from time 0 with the seed's stream; particles still alive from before stay.
    // Playing an effect that is playing does nothing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Stops and removes every particle without a stopped notice (the effect's object was switched off).
    void Clear() {
        m_Playing = false;
        m_Particles.clear();
    }
    // Emitting: between Play and Stop (or the end of a cycle that does not loop).
    bool IsPlaying() const { return m_Playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    float Time() const { return m_Time; }

    // Advances by deltaSeconds: ages and moves particles, removes dead ones, then emits at
    // `emitterPosition` (world units). A stopped notice fires at the end of the step in which the
    // effect stops being alive.
    void Simulate(float deltaSeconds, Vector2 emitterPosition);
    // Emits `count` particles now (bursts use it too), up to maxParticles.
    void Emit(int count, Vector2 emitterPosition);

    std::span<const Particle> Particles() const { return m_Particles; }
    // Colour of a particle now: start colour times the colour over life.
    Color ColorOf(const Particle& particle) const;

    // One axis-aligned quad per particle (full texture), into the current part, tinted.
    void AppendGeometry(MeshBuffer& out, Color tint) const;

    // Fires once each time the effect stops being alive: all particles dead after Stop, after a
    // cycle that does not loop, or at once on StopEmittingAndClear.
    Signal<>& Stopped() { return m_Stopped; }

private:
    float Draw(const ParticleRange& range);
    void EmitFor(float from, float to, Vector2 emitterPosition);
    void NotifyIfStopped(bool wasAlive);

    ParticleEffectSettings m_Settings;
    RandomStream m_Random;
    std::vector<Particle> m_Particles;
    float m_Time = 0.0f;            // seconds into the current cycle
    float m_EmissionCarry = 0.0f;   // fraction of a particle owed by the rate
    bool m_Playing = false;
    Signal<> m_Stopped;
};

}  // namespace engine
