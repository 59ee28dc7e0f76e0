// One snake's body segments as contiguous arrays (positions, facings, walk-wave values, the segment
// objects), and the follow and wave steps that run over them every frame.
#pragma once

#include <vector>

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace qk::main {

class SnakeBodyEntity;

// Main thread only. Index 0 is the segment next to the head. The arrays are the truth for the follow
// step; the owning snake writes the segments' transforms from them. The segments and their transforms
// are held by plain pointer, so that the per-frame writes look nothing up: a segment tells its owner
// when it is given back or freed (SnakeBody::Forget), which empties its slot first. A rotation is about z only and is
// kept as the direction the segment faces (not normalised), turned into a quaternion only when asked:
// most segments write their rotation on one frame in three. Capacity is reserved once for the longest
// body, so a steady frame never allocates.
class SnakeBodyChain {
public:
    // A plane point or direction: both coordinates in one two-lane register, so that the follow step
    // does x and y in one instruction each (a GCC/Clang vector type).
    using Plane = float __attribute__((vector_size(8)));

    SnakeBodyChain();
    // A copy (a snake copied by Instantiate) holds no segment: each one is lent to a single body, the
    // one it tells when it goes.
    SnakeBodyChain(const SnakeBodyChain&);
    SnakeBodyChain(SnakeBodyChain&&) noexcept = default;
    SnakeBodyChain& operator=(const SnakeBodyChain&) = delete;

    int Count() const { return static_cast<int>(m_Position.size()); }
    bool Empty() const { return m_Position.empty(); }

    // A null segment takes a slot with nothing to write (the follow step's benches).
    void Append(SnakeBodyEntity* segment, engine::Vector3 position, engine::Quaternion rotation,
                float currentStep);
    void PopBack();
    void Clear();

    // The segment at i and its transform; null once it has been forgotten.
    SnakeBodyEntity* Segment(int i) const { return m_Segments[i]; }
    engine::Transform* SegmentTransform(int i) const { return m_Transforms[i]; }
    // Empties the slot holding this segment at i (the body keeps its length); false when it is not there.
    bool Forget(const SnakeBodyEntity& segment, int i);
    engine::Vector3 Position(int i) const { return {m_Position[i][0], m_Position[i][1], m_Z}; }
    // False while the segment lies exactly on its predecessor: it has no facing of its own then, and its
    // rotation (the identity) is not to be shown.
    bool Faces(int i) const { return m_Facing[i][0] != 0.0f || m_Facing[i][1] != 0.0f; }
    // The rotation about z whose up axis points along the segment's facing.
    engine::Quaternion Rotation(int i) const;
    // Rotation(i) of segments first, first + stride, ... below end into out, in that order: the same
    // values, worked out several at a time. Returns how many were written.
    int Rotations(int first, int end, int stride, engine::Quaternion* out) const;
    float CurrentStep(int i) const { return m_CurrentStep[i]; }

    // Each segment from the first faces its predecessor (the head for the first; the predecessor's
    // position after its own move) and moves toward it by `fraction` (0..1) of the distance.
    void Follow(float headX, float headY, float fraction);

    // The walk wave moves one segment toward the head: each segment takes the value of the part behind it,
    // the last one takes `tailStep`. Returns the first segment's new value (`tailStep` with no segment).
    float ShiftWave(float tailStep);

    // The smallest rectangle holding every segment's position (an empty rect at 0 with no segment).
    engine::Rect Extent() const { return Extent(0, Count()); }
    // The box of the positions of segments first .. first + count - 1 (a run of the body).
    engine::Rect Extent(int first, int count) const;

private:
    std::vector<Plane> m_Position;
    std::vector<Plane> m_Facing;
    std::vector<float> m_CurrentStep;
    std::vector<SnakeBodyEntity*> m_Segments;
    std::vector<engine::Transform*> m_Transforms;
    float m_Z = 0.0f;  // the plane the body lies in: the head's z when the first segment was added
};

}  // namespace qk::main
