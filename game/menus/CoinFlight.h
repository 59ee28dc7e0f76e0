// The path of a coin flying into a coin counter: an optional burst (shot out in a random direction,
// then pulled in) followed by a critically damped glide onto the target. Stepped once per frame.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Plain value state; world units and seconds. Positions are the caller's: Step takes the current one
// and answers the next, so the flight needs nothing but the frame's delta time.
class CoinFlight {
public:
    static constexpr float LaunchSpeed = 6000.0f;     // units/s of the random launch direction
    static constexpr float LaunchPull = 0.1f;         // share of the way to the target added to the launch
    static constexpr float BurstRate = 3.0f;          // progress per second: the burst lasts about 1/3 s
    static constexpr float HomingSpeed = 4000.0f;     // units/s of the pull toward the target at full progress
    static constexpr float HomingDelay = 0.2f;        // progress before the pull starts
    static constexpr float MaxSpeed = 4000.0f;        // units/s of the glide
    static constexpr float SmoothTime = 0.2f;         // s, glide after a plain start
    static constexpr float BurstSmoothTime = 0.3f;    // s, glide after a burst
    static constexpr float ArriveSquared = 1.0f;      // squared distance at which the coin is there
    static constexpr float SameSpotDistance = 0.00001f;  // no direction toward a target this close

    // A burst draws its direction from `insideUnitCircle` (a point within the unit circle).
    CoinFlight(engine::Vector3 position, engine::Vector3 target, bool burst, engine::Vector2 insideUnitCircle);

    // The position one frame of `deltaTime` later. During the burst the coin moves by its velocity even
    // when it started on the target; afterwards it glides and stops on the target.
    engine::Vector3 Step(engine::Vector3 position, engine::Vector3 target, float deltaTime);
    // The burst is over and the coin is on the target.
    bool Arrived(engine::Vector3 position, engine::Vector3 target) const;

    bool Bursting() const { return m_Bursting; }
    engine::Vector3 Velocity() const { return m_Velocity; }

private:
    engine::Vector3 m_Velocity;
    engine::Vector3 m_Launch;
    float m_Progress = 0.0f;
    bool m_Bursting = false;
    float m_SmoothTime = SmoothTime;
};

}  // namespace qk::main
