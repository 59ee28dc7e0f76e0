// The benchmark battle's layout and motion: a small linear congruential generator keeps every run and
// every benchmark on exactly the same positions.
#include "bench/runtime/engine/physics/TriggerBattle.h"

#include <cmath>

namespace engine::bench {

namespace {

class Seeded {
public:
    float Uniform(float low, float high) {
        m_State = m_State * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * float(m_State >> 40) / float(1u << 24);
    }

private:
    std::uint64_t m_State = 20240611;
};

constexpr float SegmentSpacing = 0.3f;  // between neighbouring segments, triggered or not
constexpr float SnakeSpeed = 0.15f;     // per frame
constexpr float FoodDrift = 0.02f;      // per frame
constexpr int FoodTurnFrames = 30;

}  // namespace

TriggerBattle::TriggerBattle() {
    Seeded random;
    struct Body {
        Vector2 head;
        float heading;
        float bend;
    };
    std::vector<Body> snakes;
    for (int s = 0; s < SnakeCount; ++s) {
        snakes.push_back({{random.Uniform(20, WorldSize - 20), random.Uniform(20, WorldSize - 20)},
                          random.Uniform(0, 6.2831853f),
                          random.Uniform(-0.03f, 0.03f)});
        const Body& snake = snakes.back();
        m_Positions.push_back(snake.head);
        m_Radii.push_back(HeadRadius);
        m_Layers.push_back(HeadLayer);
        m_Snake.push_back(s);
        m_SnakeVelocity.push_back(Vector2{std::cos(snake.heading), std::sin(snake.heading)} * SnakeSpeed);
    }
    for (int s = 0; s < SnakeCount; ++s) {
        // The body trails behind the head on a gentle curve.
        Vector2 point = snakes[s].head;
        float direction = snakes[s].heading + 3.14159265f;
        for (int segment = 1; segment <= SegmentsPerSnake; ++segment) {
            direction += snakes[s].bend;
            point += Vector2{std::cos(direction), std::sin(direction)} * SegmentSpacing;
            if (segment % TriggerEverySegments == 0) {
                m_Positions.push_back(point);
                m_Radii.push_back(SegmentRadius);
                m_Layers.push_back(BodyLayer);
                m_Snake.push_back(s);
            }
        }
    }
    for (int f = 0; f < FoodCount; ++f) {
        m_Positions.push_back({random.Uniform(0, WorldSize), random.Uniform(0, WorldSize)});
        m_Radii.push_back(FoodRadius);
        m_Layers.push_back(FoodLayer);
        m_Snake.push_back(-1);
        m_FoodVelocity.push_back(
            {random.Uniform(-FoodDrift, FoodDrift), random.Uniform(-FoodDrift, FoodDrift)});
    }
}

void TriggerBattle::Advance() {
    ++m_Frame;
    for (int s = 0; s < SnakeCount; ++s) {
        const Vector2 head = m_Positions[std::size_t(s)];
        Vector2& velocity = m_SnakeVelocity[std::size_t(s)];
        if ((head.x < 0 && velocity.x < 0) || (head.x > WorldSize && velocity.x > 0))
            velocity.x = -velocity.x;
        if ((head.y < 0 && velocity.y < 0) || (head.y > WorldSize && velocity.y > 0))
            velocity.y = -velocity.y;
    }
    const bool foodTurns = m_Frame % FoodTurnFrames == 0;
    std::size_t food = 0;
    for (std::size_t i = 0; i < m_Positions.size(); ++i) {
        if (m_Snake[i] >= 0) {
            m_Positions[i] += m_SnakeVelocity[std::size_t(m_Snake[i])];
            continue;
        }
        Vector2& velocity = m_FoodVelocity[food++];
        if (foodTurns) velocity = -velocity;
        m_Positions[i] += velocity;
    }
}

}  // namespace engine::bench
