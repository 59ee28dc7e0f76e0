// The dense follow and wave steps of a snake's body.
#include "game/battle/SnakeBodyChain.h"

#include <cmath>

#include "game/battle/SnakeRules.h"

namespace qk::main {

SnakeBodyChain::SnakeBodyChain() {
    const auto capacity = static_cast<std::size_t>(SnakeRules::MaxBodySegments);
    m_X.reserve(capacity);
    m_Y.reserve(capacity);
    m_RotZ.reserve(capacity);
    m_RotW.reserve(capacity);
    m_CurrentStep.reserve(capacity);
    m_Segments.reserve(capacity);
}

void SnakeBodyChain::Append(engine::Ref<SnakeBodyEntity> segment, engine::Vector3 position,
                            engine::Quaternion rotation, float currentStep) {
    if (m_X.empty()) m_Z = position.z;
    m_X.push_back(position.x);
    m_Y.push_back(position.y);
    m_RotZ.push_back(rotation.z);
    m_RotW.push_back(rotation.w);
    m_CurrentStep.push_back(currentStep);
    m_Segments.push_back(segment);
}

void SnakeBodyChain::PopBack() {
    m_X.pop_back();
    m_Y.pop_back();
    m_RotZ.pop_back();
    m_RotW.pop_back();
    m_CurrentStep.pop_back();
    m_Segments.pop_back();
}

void SnakeBodyChain::Clear() {
    m_X.clear();
    m_Y.clear();
    m_RotZ.clear();
    m_RotW.clear();
    m_CurrentStep.clear();
    m_Segments.clear();
}

void SnakeBodyChain::Follow(float headX, float headY, float fraction) {
    float* x = m_X.data();
    float* y = m_Y.data();
    float* rotZ = m_RotZ.data();
    float* rotW = m_RotW.data();
    const int count = Count();
    float targetX = headX;
    float targetY = headY;
    for (int i = 0; i < count; ++i) {
        const float dx = targetX - x[i];
        const float dy = targetY - y[i];
        const float lengthSquared = dx * dx + dy * dy;
        if (lengthSquared > 0.0f) {
            // FacingRotation inlined: half-angle of the turn from the up axis to (dx, dy).
            const float inverseLength = 1.0f / std::sqrt(lengthSquared);
            const float w = 1.0f + dy * inverseLength;
            const float z = -dx * inverseLength;
            const float norm = w * w + z * z;
            if (norm > 1e-12f) {
                const float inverseNorm = 1.0f / std::sqrt(norm);
                rotZ[i] = z * inverseNorm;
                rotW[i] = w * inverseNorm;
            } else {
                rotZ[i] = 1.0f;
                rotW[i] = 0.0f;
            }
        }
        x[i] += dx * fraction;
        y[i] += dy * fraction;
        targetX = x[i];
        targetY = y[i];
    }
}

float SnakeBodyChain::ShiftWave(float tailStep) {
    float carried = tailStep;
    for (int i = Count() - 1; i >= 0; --i) {
        const float own = m_CurrentStep[i];
        m_CurrentStep[i] = carried;
        carried = own;
    }
    return m_CurrentStep.empty() ? tailStep : m_CurrentStep[0];
}

}  // namespace qk::main
