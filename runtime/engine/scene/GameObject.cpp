// GameObject activation (propagated down the hierarchy), component attachment and the marking of a
// subtree for deferred destruction.
#include "runtime/engine/scene/GameObject.h"

#include <cassert>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/LayerMask.h"
#include "runtime/engine/scene/ObjectSlab.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_Scene(scene), m_Transform(*this), m_Name(std::move(name)) {}

GameObject::~GameObject() = default;

namespace {

ObjectSlab& Slab() {
    // Never destroyed: objects freed during the program's exit still give their blocks back to it.
    static ObjectSlab& slab = *new ObjectSlab(sizeof(GameObject), alignof(GameObject));
    return slab;
}

}  // namespace

void* GameObject::operator new(std::size_t size, std::align_val_t alignment) {
    if (size > Slab().BlockSize() || std::size_t(alignment) > alignof(GameObject)) {
        return ::operator new(size, alignment);
    }
    return Slab().Allocate();
}

void GameObject::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    if (size > Slab().BlockSize() || std::size_t(alignment) > alignof(GameObject)) {
        ::operator delete(block, alignment);
        return;
    }
    Slab().Free(block);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActive();
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < LayerMask::kLayerCount);
    if (layer >= 0 && layer < LayerMask::kLayerCount && layer != m_Layer) {
        m_Layer = layer;
        ++s_LayerChanges;
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->m_GameObject);
    Component& added = *component;
    added.m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (m_Destroying) added.MarkDestroying();
    added.SyncState();
    return added;
}

Component& GameObject::GetComponentAt(int index) const {
    assert(index >= 0 && index < ComponentCount());
    return *m_Components[static_cast<std::size_t>(index)];
}

bool GameObject::IsFindable(const Component& component) { return !component.m_Destroying; }

void GameObject::RefreshActive() {
    const GameObject* parent = ParentObject();
    const bool active = m_ActiveSelf && (!parent || parent->m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = active;
    // Index loops: the callbacks may add components or children.
    if (!active) {
        for (std::size_t i = 0; i < m_Components.size(); ++i) m_Scene.m_Sequences.StopAll(*m_Components[i]);
    }
    for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->SyncState();
    for (std::size_t i = 0; i < m_Transform.m_Children.size(); ++i) m_Transform.m_Children[i]->RefreshActive();
}

void GameObject::MarkDestroying() {
    // Anything attached below a destroying object is marked on arrival, so a marked object has a
    // marked subtree.
    if (m_Destroying) return;
    m_Destroying = true;
    for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->MarkDestroying();
    for (std::size_t i = 0; i < m_Transform.m_Children.size(); ++i) m_Transform.m_Children[i]->MarkDestroying();
}

}  // namespace engine
