// One snake's body segments as contiguous arrays (positions, plane rotations, walk-wave values, the
// segment objects), and the follow and wave steps that run over them every frame.
#pragma once

#include <vector>

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class SnakeBodyEntity;

// Main thread only. Index 0 is the segment next to the head. The arrays are the truth for the follow
// step; the owning snake writes the segments' transforms from them. Rotations are about z only and kept
// as the (z, w) halves of their quaternions. Capacity is reserved once for the longest body, so a
// steady frame never allocates.
class SnakeBodyChain {
public:
    SnakeBodyChain();

    int Count() const { return static_cast<int>(m_X.size()); }
    bool Empty() const { return m_X.empty(); }

    void Append(engine::Ref<SnakeBodyEntity> segment, engine::Vector3 position, engine::Quaternion rotation,
                float currentStep);
    void PopBack();
    void Clear();

    engine::Ref<SnakeBodyEntity> Segment(int i) const { return m_Segments[i]; }
    engine::Vector3 Position(int i) const { return {m_X[i], m_Y[i], m_Z}; }
    engine::Quaternion Rotation(int i) const { return {0.0f, 0.0f, m_RotZ[i], m_RotW[i]}; }
    float CurrentStep(int i) const { return m_CurrentStep[i]; }

    // Each segment from the first turns to face its predecessor (the head for the first; the
    // predecessor's position after its own move) and moves toward it by `fraction` of the distance.
    // A segment lying exactly on its predecessor keeps its rotation.
    void Follow(float headX, float headY, float fraction);

    // The walk wave moves one segment toward the head: each segment takes the value of the part behind it,
    // the last one takes `tailStep`. Returns the first segment's new value (`tailStep` with no segment).
    float ShiftWave(float tailStep);

private:
    std::vector<float> m_X, m_Y;
    std::vector<float> m_RotZ, m_RotW;
    std::vector<float> m_CurrentStep;
    std::vector<engine::Ref<SnakeBodyEntity>> m_Segments;
    float m_Z = 0.0f;  // the plane the body lies in: the head's z when the first segment was added
};

}  // namespace qk::main
