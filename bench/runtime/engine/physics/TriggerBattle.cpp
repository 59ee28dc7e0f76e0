// The benchmark battle's layout and motion. The standard Mersenne twister seeded with 7 and its uniform
// float distribution lay the scene out, so that every run and every contender sees the same frames.
#include "bench/runtime/engine/physics/TriggerBattle.h"

#include <cmath>

namespace engine::bench {

namespace {

constexpr float SegmentSpacing = 40.0f;  // between neighbouring segments, triggered or not
constexpr float SnakeSpeed = 300.0f;     // per second
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr std::uint32_t Seed = 7;

}  // namespace

TriggerBattle::TriggerBattle(BattleSize size) : m_Size(size) {
    std::mt19937 random(Seed);
    std::uniform_real_distribution<float> place(-ArenaSize / 2, ArenaSize / 2);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831f);
    for (int s = 0; s < size.Snakes; ++s) {
        // Each draw is its own statement because the order of draws fixes the scene: one more or
        // one fewer here would shift every later snake and all the food.
        const float x = place(random);
        const float y = place(random);
        const float heading = angle(random);
        m_Heads.push_back({x, y});
        m_Headings.push_back({std::cos(heading), std::sin(heading)});
        for (int k = 1; k <= size.Segments; ++k) {
            m_Segments.push_back(m_Heads.back() - m_Headings.back() * SegmentSpacing * float(k));
        }
    }
    // Heads go in first, so trigger s is snake s's head, which Advance relies on when it writes
    // positions back.
    for (int s = 0; s < size.Snakes; ++s) Add(m_Heads[std::size_t(s)], HeadRadius, HeadLayer);
    for (int s = 0; s < size.Snakes; ++s) {
        // With 50 segments k runs 3, 7, ... 47, giving 12 triggers and leaving the last two
        // segments without one.
        for (int k = TriggerEverySegments - 1; k < size.Segments; k += TriggerEverySegments) {
            Add(m_Segments[std::size_t(s * size.Segments + k)], SegmentRadius, BodyLayer);
        }
    }
    for (int f = 0; f < size.Food; ++f) {
        const float x = place(random);
        const float y = place(random);
        Add({x, y}, FoodRadius, FoodLayer);
    }
}

// Keeps the three arrays parallel: one index names the same trigger in each.
void TriggerBattle::Add(Vector2 position, float radius, int layer) {
    m_Positions.push_back(position);
    m_Radii.push_back(radius);
    m_Layers.push_back(layer);
}

void TriggerBattle::Advance() {
    // Body triggers start right after the heads and are rewritten in the order the constructor
    // added them.
    std::size_t trigger = std::size_t(m_Size.Snakes);
    for (int s = 0; s < m_Size.Snakes; ++s) {
        const float turn = 0.02f * std::sin(0.01f * float(m_Frame) + float(s));
        const Vector2 d = m_Headings[std::size_t(s)];
        Vector2& heading = m_Headings[std::size_t(s)];
        heading = {d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn)};
        Vector2& head = m_Heads[std::size_t(s)];
        // The rotation keeps the heading's length at one, so a head covers 300 / 60 = 5 units a
        // frame.
        head += heading * SnakeSpeed * FrameSeconds;
        if (std::fabs(head.x) > ArenaSize / 2) heading.x = -heading.x;
        if (std::fabs(head.y) > ArenaSize / 2) heading.y = -heading.y;
        m_Positions[std::size_t(s)] = head;
        Vector2 ahead = head;
        for (int k = 0; k < m_Size.Segments; ++k) {
            Vector2& segment = m_Segments[std::size_t(s * m_Size.Segments + k)];
            const Vector2 gap = ahead - segment;
            const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
            // At distance 45 the segment moves 5/45 of the gap, ending 40 away. Closer segments
            // stay put, which also keeps a zero distance out of the division.
            if (distance > SegmentSpacing) segment += gap * ((distance - SegmentSpacing) / distance);
            // Uses the segment's new place, so a pull can run down the whole snake within one
            // frame.
            ahead = segment;
            if (k % TriggerEverySegments == TriggerEverySegments - 1) m_Positions[trigger++] = segment;
        }
    }
    ++m_Frame;
}

}  // namespace engine::bench
