// Instantiate: the deep copy of an object tree, the remapping of references into the copy, and the
// copy's entry into the scene (Awake and OnEnable once everything is in place).
#include <cassert>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    ReferenceRemap remap;
    return detail::TreeCloner::Copy(original, parent, remap);
}

namespace detail {

GameObject& TreeCloner::Copy(const GameObject& original, Transform* parent, ReferenceRemap& remap) {
    assert(!original.IsDestroying());
    Scene& scene = parent ? parent->gameObject().GetScene() : original.GetScene();
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> owned = CopyNode(original, scene, parent, remap, copies);
    remap.Seal();
    for (Component* c : copies) c->RemapReferences(remap);

    GameObject& copy = *owned;
    copy.m_Name += "(Clone)";
    if (parent) {
        // Size before the push, hence the index the copy is about to take: with three children
        // already there it gets 3.
        copy.m_Transform.m_SiblingHint = std::uint32_t(parent->m_Children.size());
        parent->m_Children.push_back(std::move(owned));
        // Must precede RefreshActive: SyncState wakes no component that is already marked, so a
        // copy placed under a dying parent never runs Awake.
        if (parent->gameObject().IsDestroying()) copy.MarkDestroying();
    } else {
        // A root's local values are its world values, so the ones CopyNode took are replaced. An
        // original at local x 2 under an unrotated, unscaled parent at x 10 gives a copy at x 12.
        // The scale stays the original's local scale.
        copy.m_Transform.m_LocalPosition = original.transform().Position();
        copy.m_Transform.m_LocalRotation = original.transform().Rotation();
        copy.m_Transform.m_SiblingHint = std::uint32_t(scene.m_Roots.size());
        scene.m_Roots.push_back(std::move(owned));
    }
    // Every copied node has been inactive in the hierarchy until now, so no callback has run yet.
    // If the copy's own flag is off or its parent is inactive, nothing changes here and Awake
    // waits for a later activation.
    copy.RefreshActive();
    return copy;
}

std::unique_ptr<GameObject> TreeCloner::CopyNode(const GameObject& original, Scene& scene, Transform* parent,
                                                 ReferenceRemap& remap, std::vector<Component*>& copies) {
    std::unique_ptr<GameObject> copy(new GameObject(scene, original.m_Name));
    copy->m_Tag = original.m_Tag;
    copy->m_Layer = original.m_Layer;
    copy->m_ActiveSelf = original.m_ActiveSelf;
    Transform& t = copy->m_Transform;
    const Transform& from = original.m_Transform;
    // Children keep the address of this transform as their parent. It stays valid because only the
    // owning pointer moves, not the heap object.
    t.m_Parent = parent;
    t.m_LocalPosition = from.m_LocalPosition;
    t.m_LocalRotation = from.m_LocalRotation;
    t.m_LocalScale = from.m_LocalScale;
    remap.Add(original.Id(), *copy);
    remap.Add(from.Id(), t);

    for (const auto& component : original.m_Components) {
        if (component->IsDestroying()) continue;
        std::unique_ptr<Component> c = component->Clone();
        // Clone leaves this pointer null, since Component's copy constructor carries over just the
        // enabled flag.
        c->m_GameObject = copy.get();
        remap.Add(component->Id(), *c);
        copies.push_back(c.get());
        copy->m_Components.push_back(std::move(c));
    }
    for (const auto& child : from.m_Children) {
        if (child->IsDestroying()) continue;
        t.m_Children.push_back(CopyNode(*child, scene, &t, remap, copies));
        t.m_Children.back()->m_Transform.m_SiblingHint = std::uint32_t(t.m_Children.size() - 1);
    }
    return copy;
}

}  // namespace detail
}  // namespace engine
