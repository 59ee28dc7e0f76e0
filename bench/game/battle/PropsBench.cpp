// Pickups in a steady battle: 3,000 pickups shown through the framework's entity component on fixed
// frames. "Idle" frames only update them (a few drift); "Churn" frames also eat some (flights and hides),
// let creators hide others and show as many new ones, dropped ones with their ring and lifetime among
// them. "allocs_per_frame" counts the heap allocations of a frame (the aim is 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "tests/game/battle/PropsTestWorld.h"

namespace qk::main {
namespace {

constexpr int kPickups = 3000;
constexpr int kEatenPerFrame = 20;
constexpr int kHiddenPerFrame = 5;
constexpr int kDroppedEvery = 4;     // every fourth new pickup is dropped food (ring and lifetime)
constexpr int kDriftingEvery = 100;  // every hundredth drifts
// Churn warms up past the first lifetimes, so that every pool has reached its size; idle frames start
// early, while every pickup is still there.
constexpr int kWarmUpFrames = 1500;

class PickupField {
public:
    PickupField() { m_Live.reserve(kPickups * 2); }

    void Fill() {
        while (static_cast<int>(m_Live.size()) < kPickups) Add();
    }
    // Eats the oldest pickups that can be eaten, hides a few more as their creators would, and refills.
    void Churn() {
        PropsMgr& manager = PropsMgr::Instance();
        int eaten = 0;
        for (std::size_t i = 0; i < m_Live.size() && eaten < kEatenPerFrame; ++i) {
            PropsEntity* pickup = manager.GetPropsEntity(m_Live[i]);
            if (!pickup || pickup->IsDead()) continue;
            pickup->EatDead(pickup->transform().Position() + engine::Vector3(30.0f, 0.0f, 0.0f));
            ++eaten;
        }
        for (int i = 0; i < kHiddenPerFrame && !m_Live.empty(); ++i) {
            const int id = m_Live.back();
            if (manager.GetPropsEntity(id) && !manager.GetPropsEntity(id)->IsDead()) manager.HidePropsEntity(id, nullptr);
        }
        Fill();
    }

private:
    void Add() {
        ++m_Added;
        const bool dropped = m_Added % kDroppedEvery == 0;
        const bool drifting = m_Added % kDriftingEvery == 0;
        // Spread over the 15 x 15 tiles of a map; most lie out of view, so they appear at full size.
        const engine::Vector3 pos(static_cast<float>((m_Added * 37) % 15360 - 7680),
                                  static_cast<float>((m_Added * 91) % 15360 - 7680), 0.0f);
        const int id = PropsMgr::Instance().AddProps(
            drifting ? PropsEntity::DriftingPropId : 1 + m_Added % 9,
            dropped ? FoodBirthType::FromPlayer : FoodBirthType::FromMap,
            drifting ? BuffType::Skill : BuffType::Food, pos,
            [this](int entityId, bool) { Forget(entityId); }, 1.0f, 1, false);
        m_Live.push_back(id);
    }
    void Forget(int id) {
        for (std::size_t i = 0; i < m_Live.size(); ++i) {
            if (m_Live[i] != id) continue;
            m_Live[i] = m_Live.back();
            m_Live.pop_back();
            return;
        }
    }

    std::vector<int> m_Live;  // ids whose creator has not heard of their end
    int m_Added = 0;
};

void BM_Pickups(benchmark::State& state, bool churn) {
    testing::PropsTestWorld world(SNAKE_BENCH_ASSET_DIR);
    if (!world.Problems().empty()) {
        state.SkipWithError("the pickup world could not be set up");
        return;
    }
    world.PreloadTemplates();
    PickupField field;
    field.Fill();
    for (int i = 0; i < (churn ? kWarmUpFrames : 60); ++i) {
        if (churn) field.Churn();
        world.Frames(1);
    }
    const bench::AllocationCounter allocations;
    for (auto _ : state) {
        if (churn) field.Churn();
        world.Frames(1);
    }
    allocations.Report(state, "allocs_per_frame");
    state.counters["pickups"] = static_cast<double>(PropsMgr::Instance().Props().size());
    PropsMgr::Instance().CleanmPropsDic();
}

BENCHMARK_CAPTURE(BM_Pickups, IdleFrame, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pickups, ChurnFrame, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qk::main
