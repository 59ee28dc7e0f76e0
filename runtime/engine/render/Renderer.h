// Renderer: the base of every component that draws in the world (sprites, meshes, lines, particles):
// sorting layer and order, the shared material, the per-renderer property block, and the geometry
// it hands the render system each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/engine/render/Affine2D.h"
#include "runtime/engine/render/CullGroup.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/MeshBuffer.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SharedPropertyBlock.h"
#include "runtime/engine/render/SurfaceLook.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Transform.h"

namespace engine {

// Object space to world of a transform's world matrix (z dropped).
inline Affine2D WorldPlacementOf(const Transform& transform) {
    const AffineMatrix& m = transform.LocalToWorldMatrix();
    return {{m.m[0][0], m.m[1][0]}, {m.m[0][1], m.m[1][1]}, {m.m[0][3], m.m[1][3]}};
}

// Drawn while enabled on an active object, by every camera whose culling mask holds the object's
// layer. Order: sorting layer (its place in SortingLayer's list), then sorting order, then world z
// (larger is farther, drawn first), then the order renderers were enabled in.
class Renderer : public Component {
public:
    int SortingLayerID() const { return m_SortingLayerId; }
    void SetSortingLayerID(int id);
    // An unknown name logs an error and leaves the renderer on "Default".
    const std::string& SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    std::int32_t SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The material as shared with other renderers; null draws like a default sprite material.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces the shared one with a private copy, so
    // that changes to it show on this renderer only.
    Material& GetMaterial();

    // Copies the block in; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_Block = block; }
    // One float override set in place, the others kept: a value that changes every frame costs no
    // copy of the whole block.
    void SetPropertyBlockFloat(int id, float value) { m_Block.SetFloat(id, value); }
    // Copies this renderer's overrides into `block` (empty when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_Block; }
    bool HasPropertyBlock() const { return !m_Block.IsEmpty(); }
    // Room for `entries` overrides of each kind, made ahead so that a pooled renderer's first block
    // does not allocate during play.
    void ReservePropertyBlock(int entries) { m_Block.Reserve(entries); }
    // Also reads `block`'s values, after its own block's and before the material's: a value that
    // many renderers show (a snake's glow on all its segments) is then written once, not into each.
    // Held by its checked id, so a block that is gone reads as none. Null unbinds; a copy starts
    // unbound.
    void SetSharedPropertyBlock(const SharedPropertyBlock* block) { m_SharedBlock = block ? block->Id() : 0; }
    // A float as this renderer draws it: its own block's, else the shared block's, else the
    // material's, else `fallback`.
    float ShownFloat(int id, float fallback) const;

    // Called by the render system once per frame for renderers some camera may show: appends this
    // frame's geometry in world units (nothing when there is nothing to draw). `backend` answers
    // texture sizes.
    virtual void BuildGeometry(MeshBuffer& out, const RenderBackend& backend) = 0;
    // A world rectangle that holds everything BuildGeometry would add, when it is cheaper to find
    // than the geometry: renderers that no camera could show are then not built at all. False when
    // unknown (the geometry's own bounds decide). The local rectangle placed in the world, unless the
    // material draws a circle ring instead.
    bool CullBounds(Rect& bounds) const;

    // Culled with `group` as well (null: on its own): while the group's bounds for the frame lie
    // outside every camera's view, this renderer is not even looked at. The owner's bounds must hold
    // what this renderer draws. A copy starts on its own.
    void SetCullGroup(const CullGroup* group);

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

    // The own and the shared block's overrides, as the shader-kind helpers take them.
    PropertyOverrides Overrides() const;
    // The look of the material and block over the renderer's own texture and colour.
    SurfaceLook Look(TextureId ownTexture, Color color) const;
    // Object space to world, from the transform (z dropped).
    Affine2D WorldPlacement() const { return WorldPlacementOf(transform()); }

    // An object-space box that holds everything BuildGeometry adds (a circle ring material aside);
    // false when unknown. The render system keeps it beside its draw list: a subclass calls
    // ShapeChanged whenever what it returns may have changed.
    virtual bool LocalCullRect(Box2D& local) const { return false; }
    void ShapeChanged() const { RenderWorld::ReshapeRenderer(*this); }

    // For subclasses: enabling and disabling already join and leave the draw lists.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    friend class RenderWorld;

    void OnEnable() final;
    void OnDisable() final;

    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;  // m_Material is this renderer's private copy
    MaterialPropertyBlock m_Block;
    SharedBlockId m_SharedBlock = 0;
    int m_SortingLayerId = 0;
    std::int32_t m_SortingOrder = 0;
    RenderSlot m_RenderSlot;
    CullGroupId m_CullGroup = 0;
};

}  // namespace engine
