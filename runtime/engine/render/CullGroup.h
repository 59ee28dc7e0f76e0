// CullGroup: renderers that their owner culls together by one world rectangle (a snake's body
// segments), so that a group no camera can see is skipped without reading any of its members.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Rect.h"

namespace engine {

// 0: no group. Low 32 bits: slot in the group table; high 32 bits: the slot's generation, so that a
// renderer that outlives its group reads as ungrouped.
using CullGroupId = std::uint64_t;

// Main thread only. Renderers join with Renderer::SetCullGroup; the group may go first (its members
// are then culled one by one). A copy is a new, empty group, as a copied component needs its own.
class CullGroup {
public:
    CullGroup();
    ~CullGroup();
    CullGroup(const CullGroup&) : CullGroup() {}
    CullGroup& operator=(const CullGroup&) { return *this; }

    CullGroupId Id() const { return m_Id; }

    // A world rectangle that holds everything the members draw in the next frame drawn. Good for that
    // frame only: once it is drawn, the members are culled one by one again until the bounds are set
    // anew, so an owner that stops setting them (a hidden snake) can never hide its members wrongly.
    void SetBounds(const Rect& bounds);
    // Grows this frame's bounds to hold `bounds` too; does nothing when none are set for this frame.
    void Encapsulate(const Rect& bounds);
    // The bounds set for the last frame drawn hold for the next one too: for an owner whose members
    // have not moved since (a frozen snake out of play), so that they stay skipped without being
    // placed again. Nothing when none were set for that frame: a gap is never bridged.
    void KeepBounds();

private:
    CullGroupId m_Id;
};

}  // namespace engine
