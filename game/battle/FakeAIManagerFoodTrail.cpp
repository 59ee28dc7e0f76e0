// A dead snake's body turned into a trail of food, one pickup a frame, each trail with its own values.
#include <algorithm>
#include <climits>
#include <cmath>

#include "game/battle/FakeAIManager.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeRules.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// Turns a dead snake's sampled body into food: one rule is worked out up front, then a coroutine
// places a pickup per sample over successive frames. The coroutine owns its rule and positions, so
// trails can overlap. Position buffers circulate between finished and new trails.
constexpr float kSizePerScale = 1.0f / 54.0f;
constexpr float kMaxSize = 2.0f;

}  // namespace

FakeAIManager::FoodTrailRule FakeAIManager::TrailRule(float scale, float score, int foodCount, std::size_t samples) {
    FoodTrailRule rule;
    rule.Size = std::min(scale * kSizePerScale, kMaxSize);
    // A tuning value of 0 or below would divide by zero; it counts as 1.
    const int multi = std::max(1, BattleTuning::Instance().PropOfMultiScore);
    // Example: score 7000 over 100 samples with multi 1 gives 7000 / 100 / 7 = 10. The clamp comes
    // before the cast because converting an out-of-range double to int is undefined.
    const double perFood = static_cast<double>(score) / static_cast<double>(std::max<std::size_t>(samples, 1)) / 7.0 / multi;
    int factor = static_cast<int>(std::clamp(perFood, 0.0, static_cast<double>(INT_MAX)));
    switch (foodCount) {
        // Dividing first drops the remainder: a factor of 10 becomes 2 * 3 = 6 here, 5 at level 3
        // and 2 at level 4.
        case 2: factor = factor / 4 * 3; rule.Spread = 40.0f; break;
        case 3: factor /= 2; rule.Spread = 60.0f; break;
        case 4: factor /= 4; rule.Spread = 85.0f; break;
        default: break;
    }
    rule.Factor = factor <= 0 ? 1 : factor;
    return rule;
}

void FakeAIManager::SnakeTurnToFood(float scale, float score, int foodCount, std::span<const engine::Vector3> bodyPos) {
    if (bodyPos.empty()) return;
    const FoodTrailRule rule = TrailRule(scale, score, foodCount, bodyPos.size());
    std::vector<engine::Vector3> trail;
    if (m_SpareTrails.empty()) {
        trail.reserve(static_cast<std::size_t>(SnakeRules::MaxBodySegments));  // room for any body's samples
    } else {
        trail = std::move(m_SpareTrails.back());
        m_SpareTrails.pop_back();
    }
    // Copies in reverse order; the caller's span need not outlive this call.
    trail.assign(bodyPos.rbegin(), bodyPos.rend());
    StartSequence(FoodTrail(rule, std::move(trail)));
}

engine::Sequence FakeAIManager::FoodTrail(FoodTrailRule rule, std::vector<engine::Vector3> trail) {
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (i > 0) co_await engine::NextFrame();
        const engine::Vector2 offset = engine::Random::InsideUnitCircle() * rule.Spread;
        const engine::Vector3 at(trail[i].x + offset.x, trail[i].y + offset.y, trail[i].z);
        PropsMgr::Instance().AddProps(PlayerService::Instance().GetFoodId(), FoodBirthType::FromPlayer, BuffType::Food, at,
                                      nullptr, rule.Size, rule.Factor, false);
    }
    // Reached only when the trail runs to its end; a sequence stopped earlier does not give its
    // buffer back.
    m_SpareTrails.push_back(std::move(trail));
}

}  // namespace qk::main
