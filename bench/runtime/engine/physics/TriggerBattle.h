// A seeded battle for the trigger-pass benchmarks: 200 snakes of 150 segments (a trigger on every
// fourth), their heads and 3,000 food pellets in a 200 x 200 world, all of them moving every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/math/Vector2.h"

namespace engine::bench {

inline constexpr int SnakeCount = 200;
inline constexpr int SegmentsPerSnake = 150;
inline constexpr int TriggerEverySegments = 4;
inline constexpr int FoodCount = 3000;
inline constexpr float WorldSize = 200.0f;
inline constexpr float HeadRadius = 0.6f;
inline constexpr float SegmentRadius = 0.5f;
inline constexpr float FoodRadius = 0.3f;
inline constexpr int HeadLayer = 9;
inline constexpr int BodyLayer = 10;
inline constexpr int FoodLayer = 14;

// Heads meet heads, body segments and food; segments and food meet nothing else.
constexpr bool LayersMeet(int a, int b) { return a == HeadLayer || b == HeadLayer; }

class TriggerBattle {
public:
    TriggerBattle();

    // One frame: snakes glide along their heading and turn back at the walls, food drifts to and fro.
    void Advance();

    std::size_t Count() const { return m_Positions.size(); }
    // Per trigger, heads first, then each snake's triggered segments, then food.
    const std::vector<Vector2>& Positions() const { return m_Positions; }
    const std::vector<float>& Radii() const { return m_Radii; }
    const std::vector<int>& Layers() const { return m_Layers; }

private:
    std::vector<Vector2> m_Positions;
    std::vector<float> m_Radii;
    std::vector<int> m_Layers;
    std::vector<int> m_Snake;              // per trigger: its snake, or -1 for food
    std::vector<Vector2> m_SnakeVelocity;  // world units per frame
    std::vector<Vector2> m_FoodVelocity;
    int m_Frame = 0;
};

}  // namespace engine::bench
