// The sine curve along which the preview snakes wave their bodies.
#pragma once

#include <cmath>
#include <numbers>

namespace qk::main {

// A plain value: minp .. maxp over one period of zhouqi seconds (2 when not above 0).
class Curvy_Sin {
public:
    Curvy_Sin(float zhouqi, float minp, float maxp) : m_Period(zhouqi > 0.0f ? zhouqi : 2.0f), m_Min(minp), m_Max(maxp) {}

    // minp + (maxp - minp) / 2 x (1 + sin(2 pi x / period)).
    float GetZhengXianValue(float x) const {
        const float angle = 2.0f * std::numbers::pi_v<float> * x / m_Period;
        return m_Min + (m_Max - m_Min) * 0.5f * (1.0f + std::sin(angle));
    }

private:
    float m_Period;
    float m_Min;
    float m_Max;
};

}  // namespace qk::main
