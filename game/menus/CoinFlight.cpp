// The coin's burst and glide, one frame at a time.
#include "game/menus/CoinFlight.h"

#include <algorithm>

namespace qk::main {

// Moves a coin in two phases that share one velocity: a timed burst, in which a fading launch
// gives way to a growing pull, then a damped glide that starts from the burst's last velocity. The
// coin's position is not kept here, so the caller must pass the result of each Step into the next
// one and into Arrived.
CoinFlight::CoinFlight(engine::Vector3 position, engine::Vector3 target, bool burst, engine::Vector2 insideUnitCircle)
    : m_Launch(engine::Vector3(insideUnitCircle.x, insideUnitCircle.y, 0.0f) * LaunchSpeed + (target - position) * LaunchPull),
      m_Bursting(burst), m_SmoothTime(burst ? BurstSmoothTime : SmoothTime) {}

engine::Vector3 CoinFlight::Step(engine::Vector3 position, engine::Vector3 target, float deltaTime) {
    if (m_Bursting) {
        m_Progress += BurstRate * deltaTime;
        const engine::Vector3 toTarget = target - position;
        const float distance = toTarget.Magnitude();
        const engine::Vector3 direction = distance > SameSpotDistance ? toTarget / distance : engine::Vector3::Zero();
        // At progress 0.5 the pull is 4000 * 0.3 = 1200 units/s and the launch is down to half.
        m_Velocity = direction * (HomingSpeed * std::max(m_Progress - HomingDelay, 0.0f)) +
                     m_Launch * std::clamp(1.0f - m_Progress, 0.0f, 1.0f);
        if (m_Progress >= 1.0f) m_Bursting = false;
        return position + m_Velocity * deltaTime;
    }
    if ((target - position).SqrMagnitude() <= ArriveSquared) return position;
    return engine::Vector3::SmoothDamp(position, target, m_Velocity, m_SmoothTime, MaxSpeed, deltaTime);
}

bool CoinFlight::Arrived(engine::Vector3 position, engine::Vector3 target) const {
    return !m_Bursting && (target - position).SqrMagnitude() <= ArriveSquared;
}

}  // namespace qk::main
