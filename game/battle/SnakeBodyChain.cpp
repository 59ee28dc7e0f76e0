// The dense follow and wave steps of a snake's body.
#include "game/battle/SnakeBodyChain.h"

#include <algorithm>
#include <cassert>

#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeRules.h"

namespace qk::main {

SnakeBodyChain::SnakeBodyChain() {
    const auto capacity = static_cast<std::size_t>(SnakeRules::MaxBodySegments);
    m_Position.reserve(capacity);
    m_Facing.reserve(capacity);
    m_CurrentStep.reserve(capacity);
    m_Segments.reserve(capacity);
    m_Transforms.reserve(capacity);
}

SnakeBodyChain::SnakeBodyChain(const SnakeBodyChain&) : SnakeBodyChain() {}

void SnakeBodyChain::Append(SnakeBodyEntity* segment, engine::Vector3 position,
                            engine::Quaternion rotation, float currentStep) {
    if (m_Position.empty()) m_Z = position.z;
    m_Position.push_back(Plane{position.x, position.y});
    // The up axis of a rotation about z by angle a is (-sin a, cos a) = (-2zw, 1 - 2z^2).
    m_Facing.push_back(Plane{-2.0f * rotation.z * rotation.w, 1.0f - 2.0f * rotation.z * rotation.z});
    m_CurrentStep.push_back(currentStep);
    m_Segments.push_back(segment);
    m_Transforms.push_back(segment ? &segment->transform() : nullptr);
}

bool SnakeBodyChain::Forget(const SnakeBodyEntity& segment, int i) {
    if (i < 0 || i >= Count() || m_Segments[i] != &segment) return false;
    m_Segments[i] = nullptr;
    m_Transforms[i] = nullptr;
    return true;
}

void SnakeBodyChain::PopBack() {
    m_Position.pop_back();
    m_Facing.pop_back();
    m_CurrentStep.pop_back();
    m_Segments.pop_back();
    m_Transforms.pop_back();
}

void SnakeBodyChain::Clear() {
    m_Position.clear();
    m_Facing.clear();
    m_CurrentStep.clear();
    m_Segments.clear();
    m_Transforms.clear();
}

engine::Quaternion SnakeBodyChain::Rotation(int i) const {
    return SnakeRules::FacingRotation(m_Facing[i][0], m_Facing[i][1]);
}

int SnakeBodyChain::Rotations(int first, int end, int stride, engine::Quaternion* out) const {
    // The facings are gathered into lanes a block at a time, for SnakeRules::FacingRotations.
    constexpr int Block = 16;
    float x[Block];
    float y[Block];
    assert(first >= 0 && stride > 0);
    int written = 0;
    int i = first;
    end = std::min(end, Count());
    while (i < end) {
        int lanes = 0;
        for (; lanes < Block && i < end; ++lanes, i += stride) {
            x[lanes] = m_Facing[i][0];
            y[lanes] = m_Facing[i][1];
        }
        SnakeRules::FacingRotations(x, y, lanes, out + written);
        written += lanes;
    }
    return written;
}

// Each new position is p[i] = (1 - f) x[i] + f p[i-1]: a chain through the whole body. Four segments at a
// time, the part that does not depend on the block before (q) is summed first, so that the chain from
// block to block is one multiply and one add instead of four of each.
void SnakeBodyChain::Follow(float headX, float headY, float fraction) {
    Plane* __restrict position = m_Position.data();
    Plane* __restrict facing = m_Facing.data();
    const int count = Count();
    const Plane f1{fraction, fraction};
    const Plane a = Plane{1.0f, 1.0f} - f1;
    const Plane f2 = f1 * f1;
    const Plane f3 = f2 * f1;
    const Plane f4 = f2 * f2;
    Plane p{headX, headY};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const Plane x0 = position[i], x1 = position[i + 1], x2 = position[i + 2], x3 = position[i + 3];
        const Plane q0 = a * x0;
        const Plane q1 = a * x1 + f1 * q0;
        const Plane q2 = a * x2 + f1 * q1;
        const Plane q3 = a * x3 + f1 * q2;
        const Plane n0 = q0 + f1 * p, n1 = q1 + f2 * p, n2 = q2 + f3 * p, n3 = q3 + f4 * p;
        facing[i] = p - x0;
        facing[i + 1] = n0 - x1;
        facing[i + 2] = n1 - x2;
        facing[i + 3] = n2 - x3;
        position[i] = n0;
        position[i + 1] = n1;
        position[i + 2] = n2;
        position[i + 3] = n3;
        p = n3;
    }
    for (; i < count; ++i) {
        const Plane x0 = position[i];
        facing[i] = p - x0;
        p = a * x0 + f1 * p;
        position[i] = p;
    }
}

engine::Rect SnakeBodyChain::Extent(int first, int count) const {
    if (first < 0 || count <= 0 || first + count > Count()) return {};
    const auto begin = m_Position.begin() + first;
    float x0 = (*begin)[0], x1 = x0, y0 = (*begin)[1], y1 = y0;
    for (auto p = begin; p != begin + count; ++p) {
        x0 = std::min(x0, (*p)[0]);
        x1 = std::max(x1, (*p)[0]);
        y0 = std::min(y0, (*p)[1]);
        y1 = std::max(y1, (*p)[1]);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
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
