// Renderer basics: sorting settings with their checks, shared and private materials, and joining
// the draw lists while enabled.
#include "runtime/engine/render/Renderer.h"

#include <algorithm>
#include <limits>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

// Keeps a renderer's sorting, material and override settings, and keeps its draw-list entry in
// step with them. Enabling joins the list and disabling leaves it; in between, a new material or
// cull group is passed on to the entry, since culling reads that and not the renderer. Looks and
// floats are resolved from the material and property blocks at each call, so they need no such
// update.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_Material(other.m_Material),
      m_OwnsMaterial(false),
      m_Block(other.m_Block),
      m_SortingLayerId(other.m_SortingLayerId),
      m_SortingOrder(other.m_SortingOrder) {
    // A copy shares its original's private material until it asks for its own (as copies of objects do),
    // and reads no shared block until bound to one.
}

void Renderer::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Log::Error("Renderer: no sorting layer has the id " + std::to_string(id) + "; using Default");
        id = SortingLayer::kDefaultId;
    }
    m_SortingLayerId = id;
}

const std::string& Renderer::SortingLayerName() const {
    const std::string& name = SortingLayer::IDToName(m_SortingLayerId);
    // An id without a name reads as Default here, while the stored id stays unchanged.
    return name.empty() ? SortingLayer::IDToName(SortingLayer::kDefaultId) : name;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Error("Renderer: no sorting layer is named '" + std::string(name) + "'; using Default");
        m_SortingLayerId = SortingLayer::kDefaultId;
        return;
    }
    m_SortingLayerId = id;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    // Makes the next GetMaterial copy again instead of handing out a material that others may
    // share.
    m_OwnsMaterial = false;
    ShapeChanged();
}

Material& Renderer::GetMaterial() {
    if (!m_OwnsMaterial) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        m_OwnsMaterial = true;
        // The list entry holds the raw material pointer, which the copy has just replaced.
        ShapeChanged();
    }
    return *m_Material;
}

PropertyOverrides Renderer::Overrides() const {
    // The shared block is looked up by id on each call, so no pointer to it is kept.
    return {m_Block.IsEmpty() ? nullptr : &m_Block, m_SharedBlock ? SharedPropertyBlock::Find(m_SharedBlock) : nullptr};
}

SurfaceLook Renderer::Look(TextureId ownTexture, Color color) const {
    return ResolveSurface(m_Material.get(), Overrides(), ownTexture, color);
}

float Renderer::ShownFloat(int id, float fallback) const {
    return ResolveFloat(m_Material.get(), Overrides(), id, fallback);
}

bool Renderer::CullBounds(Rect& bounds) const {
    // False means unknown rather than empty, so the renderer is not culled early.
    if (m_Material && m_Material->Kind() == ShaderKind::CircleRing) return false;  // the ring has its own extent
    Box2D local;
    if (!LocalCullRect(local)) return false;
    bounds = WorldRectOf(local, WorldPlacement());
    return true;
}

void Renderer::SetCullGroup(const CullGroup* group) {
    m_CullGroup = group ? group->Id() : 0;
    RenderWorld::RegroupRenderer(*this, m_CullGroup);
}

void Renderer::OnEnable() {
    // Joining first gives the hook a listed renderer, so a ShapeChanged call there reaches the
    // entry.
    RenderWorld::Join(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    RenderWorld::Leave(*this);
    OnRendererDisable();
}

}  // namespace engine
