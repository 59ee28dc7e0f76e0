// A seeded battle for the trigger-pass benchmarks: snakes of many segments (a trigger on every fourth),
// their heads and food pellets in a 6,000 x 6,000 arena, every snake moving every frame.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/engine/math/Vector2.h"

namespace engine::bench {

inline constexpr int TriggerEverySegments = 4;  // segments 3, 7, 11, ... of a snake carry a trigger
inline constexpr float ArenaSize = 6000.0f;     // centred on the origin
inline constexpr float HeadRadius = 50.0f;
inline constexpr float SegmentRadius = 60.0f;
inline constexpr float FoodRadius = 30.0f;
inline constexpr int HeadLayer = 9;
inline constexpr int BodyLayer = 10;
inline constexpr int FoodLayer = 14;

// Heads meet heads, body segments and food; segments and food meet nothing else.
constexpr bool LayersMeet(int a, int b) { return a == HeadLayer || b == HeadLayer; }

// The size of a battle; the benchmarks run the four the trigger pass is measured on.
struct BattleSize {
    int Snakes = 0;
    int Segments = 0;  // per snake
    int Food = 0;
};

class TriggerBattle {
public:
    explicit TriggerBattle(BattleSize size);

    // One frame: each head turns a little and glides on, bouncing off the arena's edges, and every
    // segment closes up on the one before it. Food lies still.
    void Advance();

    std::size_t Count() const { return m_Positions.size(); }
    int Snakes() const { return m_Size.Snakes; }
    // Per trigger, heads first, then each snake's triggered segments, then food.
    const std::vector<Vector2>& Positions() const { return m_Positions; }
    const std::vector<float>& Radii() const { return m_Radii; }
    const std::vector<int>& Layers() const { return m_Layers; }

private:
    void Add(Vector2 position, float radius, int layer);

    BattleSize m_Size;
    std::vector<Vector2> m_Heads;     // per snake
    std::vector<Vector2> m_Headings;  // per snake, unit length
    std::vector<Vector2> m_Segments;  // every segment, snake by snake
    std::vector<Vector2> m_Positions;
    std::vector<float> m_Radii;
    std::vector<int> m_Layers;
    int m_Frame = 0;
};

}  // namespace engine::bench
