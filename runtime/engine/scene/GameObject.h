// GameObject: a named node of the scene with a transform, a tag, a layer, an active flag and the
// components it owns; plus Destroy and Instantiate, the deferred free and the deep copy of objects.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/engine/scene/Object.h"
#include "runtime/engine/scene/Transform.h"

namespace engine {

class Component;
class ReferenceRemap;

namespace detail {
// Instantiate's machinery: copies a tree and reports every original -> copy pair to `remap`.
class TreeCloner {
public:
    static GameObject& Copy(const GameObject& original, Transform* parent, ReferenceRemap& remap);

private:
    static std::unique_ptr<GameObject> CopyNode(const GameObject& original, Scene& scene, Transform* parent,
                                                ReferenceRemap& remap, std::vector<Component*>& copies);
};
}  // namespace detail

// Created through Scene::CreateGameObject or Instantiate; owned by its parent's transform or by the
// scene; freed only at the end of the frame after Destroy. Lookups (GetComponent..., Find) skip
// components and objects that are being destroyed.
class GameObject : public Object {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;
    // Game objects come from a slab of their own (see ObjectSlab): those made together lie together.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // Lower-case like the game's code reads it; part of the object, never dangles.
    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene& GetScene() const { return m_Scene; }

    // Activating runs Awake (first time) and OnEnable on the components of every object below that
    // becomes active in the hierarchy, parents first; deactivating runs OnDisable and stops their sequences.
    void SetActive(bool active);
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Destroy was called on this object or an ancestor; it is freed at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

    const std::string& Tag() const { return m_Tag; }  // "Untagged" unless set
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);  // 0..31
    // Grows with every change of any object's layer: code that follows layers (the trigger pass)
    // looks at them again only once it moved.
    static std::uint32_t LayerChangeCount() { return s_LayerChanges; }

    // ---- Components
    // Constructs T(args...) on this object; on an active object Awake and OnEnable run before it returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        AddComponent(std::move(owned));
        return component;
    }
    // For component factories (templates attach components by type name).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&m_Transform);
        } else {
            for (const auto& c : m_Components)
                if (T* found = dynamic_cast<T*>(c.get()); found && IsFindable(*c)) return found;
            return nullptr;
        }
    }
    // Clears `out`, then adds every T on this object in component order.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        out.clear();
        CollectComponents(out);
    }
    // This object first, then its descendants depth first; objects inactive in the hierarchy are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : m_Transform.m_Children)
            if (T* found = child->template GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        CollectInChildren(includeInactive, out);
    }
    // This object first, then its ancestors; objects inactive in the hierarchy are skipped (the walk
    // goes on above them) unless includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->m_ActiveInHierarchy)
                if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component& GetComponentAt(int index) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class detail::TreeCloner;

    GameObject(Scene& scene, std::string name);
    static bool IsFindable(const Component& component);
    const GameObject* ParentObject() const {
        return m_Transform.m_Parent ? &m_Transform.m_Parent->m_GameObject : nullptr;
    }
    template <class T> void CollectComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components)
            if (T* found = dynamic_cast<T*>(c.get()); found && IsFindable(*c)) out.push_back(found);
    }
    template <class T> void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        CollectComponents(out);
        for (const auto& child : m_Transform.m_Children) child->CollectInChildren(includeInactive, out);
    }
    // Recomputes ActiveInHierarchy from the parent and, where it changed, tells the components and
    // the children. Safe to re-enter from the callbacks it triggers.
    void RefreshActive();
    void MarkDestroying();

    // The transform is aligned to a cache line: the fields before it fill the object's first line.
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroying = false;
    bool m_Unlinked = false;  // OnDestroy ran in this end-of-frame pass; freed when the pass ends
    Scene& m_Scene;
    Transform m_Transform;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    std::vector<std::unique_ptr<Component>> m_Components;
    static inline std::uint32_t s_LayerChanges = 0;
};

// Deferred destruction: the target stops getting updates and sequence steps at once; at the end of
// the frame its components get OnDisable and OnDestroy and it is freed (with everything below it),
// which is when Refs to it read empty. Calling it again, or with nullptr, does nothing.
void Destroy(GameObject& object);
void Destroy(Component& component);
inline void Destroy(GameObject* object) {
    if (object) Destroy(*object);
}
inline void Destroy(Component* component) {
    if (component) Destroy(*component);
}

// Deep copy of `original` and everything below it: names, active flags, tags, layers, local
// transforms and components (copy-constructed; then RemapReferences points their Refs into the copy).
// The copy is named "<name>(Clone)". Under `parent` it keeps the original's local values; without one
// it becomes a root of the original's scene at the original's world position and rotation. Awake and
// OnEnable of the copies run (if it is active) once the copy is complete.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
