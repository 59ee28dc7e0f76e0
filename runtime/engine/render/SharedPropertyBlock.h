// SharedPropertyBlock: property overrides that many renderers read (a snake's glow and visibility on
// all of its body segments), so that a value they all show is written once instead of into each.
#pragma once

#include <cstdint>

#include "runtime/engine/render/Material.h"

namespace engine {

// 0: none. Low 32 bits: slot in the process-wide block table; high 32 bits: the slot's generation, so
// that a renderer still bound to a block that is gone reads no values instead of another owner's.
using SharedBlockId = std::uint64_t;

// Main thread only. Owned by what sets the values (a snake); renderers bind it with
// Renderer::SetSharedPropertyBlock and read it only when they are built. A copy is a block of its own
// with the same values: a copied owner must not write into its original's renderers.
class SharedPropertyBlock {
public:
    SharedPropertyBlock();
    ~SharedPropertyBlock();
    SharedPropertyBlock(const SharedPropertyBlock& other);
    // Copies the values; the id stays, so the renderers bound to this block show the new values.
    SharedPropertyBlock& operator=(const SharedPropertyBlock& other);

    SharedBlockId Id() const { return m_Id; }
    MaterialPropertyBlock& Values() { return m_Values; }
    const MaterialPropertyBlock& Values() const { return m_Values; }

    // The values of the live block with that id; null for 0 and for a block since destroyed.
    static const MaterialPropertyBlock* Find(SharedBlockId id);

private:
    MaterialPropertyBlock m_Values;
    SharedBlockId m_Id;
};

}  // namespace engine
