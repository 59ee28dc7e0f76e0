// What a snake's body holds: its segments in dense arrays, how far it has grown, the sorting order
// for the next segment, and the walk wave; with the growth and the per-frame follow step.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/battle/SnakeBodyChain.h"
#include "game/battle/SnakeRules.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/CullGroup.h"
#include "runtime/engine/scene/AffineMatrix.h"
#include "runtime/engine/scene/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace qk::main {

class BaseCharacterEntity;
class SnakeBodyEntity;
class SnakeTail;

// Owned by its snake, which passes itself to every operation. Segments are lent by the segment pool
// (PoolComponent) and held by plain pointer in the chain; each one calls Forget when it is given back
// or freed, so a held pointer is always live. Main thread only.
class SnakeBody {
public:
    int CreatedLength = 0;
    float CreatTime = 0.0f;    // engine time at which the next segment may be created
    short OrderValue = 32767;  // sorting order of the next segment: each one lies under the one before
    float currentStep = 0.0f;  // the head's walk-wave value this frame
    float nextStep = 0.0f;
    float m_EachStep = 1.0f;   // direction of the wave source on the tail, +1 or -1
    int updateIndex = 0;       // the interleaved group written this frame, 0..2
    engine::Vector3 TailLookAtPos;
    float followLerpK = 0.0f;  // share of the way to its predecessor each part moves this frame

    const SnakeBodyChain& Chain() const { return m_Chain; }

    // One segment every SnakeCreateBodySectionTime s (at once for a model and for the start length)
    // while the body is shorter than the snake's TargetLength.
    void Grow(BaseCharacterEntity& snake);
    void CreateBody(BaseCharacterEntity& snake);
    // Longer: a new TargetLength to grow to. Shorter: segments go from the tail end at once.
    void ChangeBodyLength(BaseCharacterEntity& snake, int temp_Length);
    void ClearOneBody();
    void ClearAll();
    // The follow step: every segment toward its predecessor, the tail after the last, the walk wave.
    void Follow(BaseCharacterEntity& snake, float deltaSeconds);
    // Asks the cache for the transforms the follow step writes first, early in the snake's frame: a
    // short body's few transforms then arrive together, while the head steers, instead of one by one.
    void FetchFirstSegments() const;
    // For a frame without the follow step (a snake frozen out of play): the body's cull bounds of the
    // last frame drawn hold again, grown by the segments added since, while the pool root has not
    // moved, so the segments stay skipped unread.
    void KeepCullBounds();

    // A new life: no segment, the wave at rest.
    void Reset();

    // Told by a segment that is given back or freed while it may still be at `index` of this body: its
    // slot is emptied, so the frame's writes never reach it. Nothing when the slot holds another.
    void Forget(const SnakeBodyEntity& segment, int index) { m_Chain.Forget(segment, index); }

private:
    void SetSnakeBodyEntity(BaseCharacterEntity& snake, SnakeBodyEntity& segment);
    // Every segment's place, its facing on its frame (the first few every frame) and its walk-wave
    // scale on its frame, in one sweep over the transforms.
    void WriteSegmentTransforms(BaseCharacterEntity& snake);
    // The first segment, counted from the head, of the walk wave's interleaved group that takes its
    // scale this frame (0..Groups-1; every Groups-th segment from it belongs to the group).
    int FirstScaledSegment(int count) const;
    // The follow step's head and tail, handed on: each lookup goes through two checked handles.
    void StepWalkWave(BaseCharacterEntity& snake, engine::GameObject& head, SnakeTail& tail);
    // How far a segment's drawing reaches from its position, per unit of the segment's scale: the
    // largest seen this life (0: not known, the body is then culled segment by segment).
    void MeasureReach(const SnakeBodyEntity& segment);
    // The body's bounds for this frame's drawing: every segment's position, widened by the reach at
    // the largest scale a segment may still show.
    void PlaceCullBounds(BaseCharacterEntity& snake);
    // The pool root the segments live under, found through the first of them (null: none).
    const engine::Transform* PoolRoot() const;
    // How many cull runs hold segments.
    int UsedCullRuns() const { return std::min(CullRuns, (m_Chain.Count() + CullRun - 1) / CullRun); }

    // The cull group of the segment at `index`: runs of CullRun segments, the last run holding the rest.
    engine::CullGroup& CullOf(int index) { return m_Cull[static_cast<std::size_t>(std::min(index / CullRun, CullRuns - 1))]; }

    static constexpr int CullRun = 16;
    static constexpr int CullRuns = 16;

    // The pool root's world-to-local change as of its world change count, kept from frame to frame:
    // the root seldom moves, and every snake's sweep needs it.
    struct RootPlacement {
        engine::ObjectId id = 0;  // 0: none kept
        std::uint32_t changes = 0;
        engine::AffineMatrix toLocal = engine::AffineMatrix::Identity();
        engine::Quaternion unrotate = engine::Quaternion::Identity();
    };

    SnakeBodyChain m_Chain;
    RootPlacement m_Root;
    // The segments' sprites, culled in runs along the body: a snake out of every camera's view costs a
    // test a run, and of a snake crossing the view only the runs on screen are read.
    std::array<engine::CullGroup, CullRuns> m_Cull;
    // This frame's rotations of the segments that write one, in body order (WriteSegmentTransforms):
    // room for the longest body from the start, grown only for a longer one.
    std::vector<engine::Quaternion> m_Turns = std::vector<engine::Quaternion>(SnakeRules::MaxBodySegments);
    float m_Reach = 0.0f;
    // Segments the runs' bounds hold, from the first: -1 when they were not placed by the last follow
    // step (or kept since).
    int m_CullHeld = -1;
    float m_RecentScales[3] = {};  // the snake's scale of the last frames: segments show it late
};

}  // namespace qk::main
