// Component: behaviour attached to a GameObject, with the engine's life cycle and step sequences;
// Behaviour<T>: the base every concrete component derives from (gives it cloning and update flags).
#pragma once

#include <cassert>
#include <concepts>
#include <memory>
#include <type_traits>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {

class Collider2D;
class Scene;

// Which per-frame calls a component type overrides; only those get a place in the scene's update lists.
enum ComponentCallbacks : unsigned {
    kCallbackUpdate = 1u << 0,
    kCallbackLateUpdate = 1u << 1,
};

// Life cycle, as a game developer expects it:
// - Awake once, when the object is (or first becomes) active in the hierarchy, even if disabled.
// - OnEnable / OnDisable each time the component becomes / stops being enabled on an active object.
// - Start once, before the first Update, in the update stage of the frame after it was enabled
//   (or of the same frame when enabled before that stage); never in the middle of an update pass.
// - Update / LateUpdate each frame while enabled on an active object, from the frame Start ran.
// - Destroy is deferred to the end of the frame: updates and sequences stop at once, then OnDisable,
//   OnDestroy (only if Awake ran) and the component is freed.
// - Deactivating the object stops the component's sequences; disabling the component does not.
// The object is owned by its GameObject; gameObject() is valid from Awake on (not in the constructor).
class Component : public Object {
public:
    ~Component() override;

    // Lower-case like the game's code reads them (`transform().Up()`); they never dangle: the
    // component lives inside its object.
    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const { return m_GameObject->transform(); }

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_Live; }
    // Destroy was called; the component is freed at the end of the frame.
    bool IsDestroying() const { return m_Destroying; }

    template <class T> T* GetComponent() const { return m_GameObject->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return m_GameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        return m_GameObject->GetComponentInParent<T>(includeInactive);
    }

    // Runs the sequence at once up to its first wait, then steps it in the frame's sequence stage.
    // Refused (error logged, empty handle) when the object is inactive or being destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    bool StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Trigger contacts, called by the 2D trigger physics on the components of both objects.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

protected:
    Component() = default;
    // A copy (made by Instantiate) keeps the enabled flag and the derived fields; it is a new object
    // with a fresh life cycle, attached to the copied GameObject.
    Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Called on each copy made by Instantiate, after the whole tree is copied and before any Awake, so
    // that references into the copied tree point at the copies (a Ref to the original's own child becomes
    // a Ref to the copy's child). Behaviour<T> remaps T's ReferenceFields (ReferenceFieldList.h); a
    // component with other references overrides this and calls the base.
    virtual void RemapReferences(const ReferenceRemap& remap) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class SequenceRunner;
    friend class detail::TreeCloner;

    // Provided by Behaviour<T>.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual unsigned Callbacks() const = 0;

    // Brings awake/enabled state in line with the flags and the object; delivers Awake, OnEnable and
    // OnDisable as needed. Safe to call again from inside those callbacks.
    void SyncState();
    // Updates and sequences stop; OnDisable/OnDestroy follow at the end of the frame.
    void MarkDestroying();
    Scene& GetScene() const;

    GameObject* m_GameObject = nullptr;
    int m_ListIndex[2] = {-1, -1};  // place in the scene's update / late-update list
    int m_SequenceCount = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false;  // OnEnable delivered and OnDisable not yet
    bool m_Started = false;
    bool m_PendingStart = false;
    bool m_Destroying = false;
    bool m_Dead = false;  // end-of-frame destruction under way
};

namespace detail {
template <class M> struct MemberClass;
template <class C, class R, class... A> struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
}  // namespace detail

// Derive concrete components from Behaviour<Self> (or Behaviour<Self, SomeComponentBase> to extend a
// component class): it copy-constructs Self for Instantiate and finds out, at compile time, whether
// Self overrides Update / LateUpdate. Self must be copy-constructible.
template <class Derived, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

protected:
    using Base::Base;

    void RemapReferences(const ReferenceRemap& remap) override {
        Base::RemapReferences(remap);
        if constexpr (HasOwnReferenceFields<Derived>)
            Derived::ReferenceFields.Remap(static_cast<Derived&>(*this), remap);
    }

private:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned Callbacks() const override {
        return (OverridesUpdate() ? kCallbackUpdate : 0u) | (OverridesLateUpdate() ? kCallbackLateUpdate : 0u);
    }
    // An override declared private or protected in Derived cannot be named from here, and that alone
    // shows it was redeclared; one that can be named is an override unless it is Component's own.
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &Derived::Update; })
            return !std::is_same_v<typename detail::MemberClass<decltype(&Derived::Update)>::Type, Component>;
        else
            return true;
    }
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &Derived::LateUpdate; })
            return !std::is_same_v<typename detail::MemberClass<decltype(&Derived::LateUpdate)>::Type, Component>;
        else
            return true;
    }
};

// Instantiate for a component: copies the component's whole object (see Instantiate in GameObject.h) and
// returns the copy of `original`.
template <class T>
    requires std::derived_from<T, Component>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    assert(!original.IsDestroying());
    ReferenceRemap remap;
    detail::TreeCloner::Copy(original.gameObject(), parent, remap);
    return static_cast<T&>(*remap.FindCopy(original.Id()));
}

}  // namespace engine
