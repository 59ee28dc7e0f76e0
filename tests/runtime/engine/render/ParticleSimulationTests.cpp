// Particle effects: equal seeds replay equal particles, bursts and rate emit the right counts, the
// stopped notice comes once when the last particle of a finished effect dies, and stopping works.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/render/ParticleSimulation.h"

namespace engine {
namespace {

// Step counts below turn into time through this: 30 steps are 0.5 s and 90 steps are 1.5 s.
constexpr float kStep = 1.0f / 60.0f;

// One cycle emits 45 particles: 30 from the rate over its second, 5 at the start and 10 halfway.
// None lives longer than 0.5 s, so a cycle played once has died out about 1.5 s after Play. Tests
// change single settings and rely on these totals.
ParticleEffectSettings Spray(std::uint32_t seed) {
    ParticleEffectSettings s;
    s.duration = 1.0f;
    s.loop = false;
    s.startLifetime = {0.25f, 0.5f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.1f, 0.3f};
    s.gravity = {0.0f, -9.8f};
    s.emissionRate = 30.0f;
    s.bursts = {{0.0f, 5}, {0.5f, 10}};
    s.shapeRadius = 0.5f;
    s.randomSeed = seed;
    return s;
}

// Steps the effect; returns the particles after each step.
std::vector<std::vector<Particle>> Steps(ParticleSimulation& effect, int steps) {
    std::vector<std::vector<Particle>> history;
    for (int i = 0; i < steps; ++i) {
        effect.Simulate(kStep, {2.0f, 3.0f});
        // The particles are copied out because the next step changes the effect's own.
        history.emplace_back(effect.Particles().begin(), effect.Particles().end());
    }
    return history;
}

// Sizes are compared before elements, which keeps the indexing in range. Particles are matched by
// index, so a replay must also keep their order.
bool Same(const std::vector<std::vector<Particle>>& a, const std::vector<std::vector<Particle>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (std::size_t j = 0; j < a[i].size(); ++j) {
            const Particle& p = a[i][j];
            const Particle& q = b[i][j];
            if (!(p.position == q.position && p.velocity == q.velocity && p.lifetime == q.lifetime && p.size == q.size))
                return false;
        }
    }
    return true;
}

TEST(ParticleSimulation, EqualSeedsReplayEqualParticlesAndOtherSeedsDiffer) {
    ParticleSimulation first(Spray(7));
    ParticleSimulation second(Spray(7));
    ParticleSimulation other(Spray(8));
    first.Play();
    second.Play();
    other.Play();
    // Ninety steps cover the second of emission and the longest life after it, so the effect has
    // finished by the time it is played again below.
    const auto a = Steps(first, 90);
    EXPECT_TRUE(Same(a, Steps(second, 90)));
    EXPECT_FALSE(Same(a, Steps(other, 90)));

    // Playing again restarts the stream: the replay matches the first run.
    ASSERT_FALSE(first.IsAlive());
    first.Play();
    EXPECT_TRUE(Same(a, Steps(first, 90)));
}

TEST(ParticleSimulation, BurstsAndRateEmitTheirCounts) {
    ParticleEffectSettings s = Spray(1);
    s.startLifetime = {10.0f, 10.0f};  // nothing dies during the count
    ParticleSimulation effect(s);
    effect.Play();
    effect.Simulate(0.25f, {});
    EXPECT_EQ(effect.Particles().size(), 5u + 7u);  // the burst at 0 and 7.5 from the rate (the half carried)
    effect.Simulate(0.25f, {});
    // This step ends exactly at 0.5 s, and the burst due at that moment is left to the next step.
    // The carried half makes the rate give 8 here, 15 in all.
    EXPECT_EQ(effect.Particles().size(), 5u + 15u);
    effect.Simulate(0.5f, {});
    EXPECT_EQ(effect.Particles().size(), 5u + 10u + 30u);
    EXPECT_FALSE(effect.IsPlaying()) << "a cycle that does not loop ends after its duration";
    effect.Simulate(0.5f, {});
    // All 45 are still there, as they live 10 s, and the ended cycle adds none.
    EXPECT_EQ(effect.Particles().size(), 45u);

    // The same second in a single step would emit 45 particles, but the cap holds the count at 8.
    s.maxParticles = 8;
    ParticleSimulation capped(s);
    capped.Play();
    capped.Simulate(1.0f, {});
    EXPECT_EQ(capped.Particles().size(), 8u);
}

TEST(ParticleSimulation, StoppedNoticeComesOnceWhenTheLastParticleOfAFinishedEffectDies) {
    ParticleEffectSettings s = Spray(3);
    s.startLifetime = {0.5f, 0.5f};
    ParticleSimulation effect(s);
    int notices = 0;
    // A negative start makes the time check fail if no notice comes.
    float noticedAt = -1.0f;
    float elapsed = 0.0f;
    effect.Stopped().Subscribe([&] {
        ++notices;
        noticedAt = elapsed;
    });
    effect.Play();
    // Running for 3 s, twice the expected time, leaves room for a wrongly repeated notice to be
    // counted.
    for (int i = 0; i < 180; ++i) {
        // Time moves on before the step, so a notice raised inside Simulate records the time at
        // which that step ends.
        elapsed += kStep;
        effect.Simulate(kStep, {});
    }
    EXPECT_EQ(notices, 1);
    // Emission ends at 1 s; the last particles, born then, live 0.5 s more.
    EXPECT_NEAR(noticedAt, 1.5f, 2.5f * kStep);
}

TEST(ParticleSimulation, StopEndsEmissionAndClearEndsAtOnce) {
    ParticleEffectSettings s = Spray(4);
    // A looping effect does not finish by itself, so both notices counted here come from the calls
    // to Stop.
    s.loop = true;
    ParticleSimulation effect(s);
    int notices = 0;
    effect.Stopped().Subscribe([&] { ++notices; });

    effect.Play();
    Steps(effect, 30);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive()) << "live particles finish their lives";
    const std::size_t left = effect.Particles().size();
    effect.Simulate(kStep, {});
    EXPECT_LE(effect.Particles().size(), left) << "no more are born";
    // Sixty steps last 1 s, longer than the 0.5 s a particle can live, so the last one dies here
    // and the first notice follows.
    Steps(effect, 60);
    EXPECT_EQ(notices, 1);

    effect.Play();
    Steps(effect, 10);
    effect.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(effect.IsAlive());
    // Clearing raises the notice within Stop itself, as no step runs between the two. Playing
    // again after the first notice has made a second one possible.
    EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace engine
