// Ref<T>: a checked reference to a game object, transform or component that reads as empty once its
// target has been freed. Hold one wherever the holder can outlive the target (tweens, timers, forms).
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <utility>
#include <vector>

#include "runtime/engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : m_Id(target ? target->Id() : 0) {}  // NOLINT: implicit, like assigning a reference
    Ref(T& target) : m_Id(target.Id()) {}                 // NOLINT
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : m_Id(other.Id()) {}  // NOLINT

    // The target, or nullptr when there is none or it has been freed. A target that Destroy was called on
    // stays reachable until the end of the frame, when it is freed.
    T* Get() const {
        // The id was taken from a T, and a freed slot never gives the same id again.
        return static_cast<T*>(Object::Find(m_Id));
    }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref used after its target was freed");
        return target;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return m_Id; }
    void Reset() { m_Id = 0; }
    bool operator==(const Ref&) const = default;

private:
    friend class ReferenceRemap;
    // Only for the remap: the copy of a T is a T, so it is named by its id and T may be incomplete.
    static Ref FromId(ObjectId id) {
        Ref ref;
        ref.m_Id = id;
        return ref;
    }

    ObjectId m_Id = 0;
};

// The map from originals to copies that Instantiate hands to every copied component, so that the
// component can point its references into the copy (see Component::RemapReferences).
class ReferenceRemap {
public:
    // Points `ref` at the copy of its target when the target is part of the copied tree; references to
    // anything outside the tree are left as they are.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Object* copy = FindCopy(ref.Id())) ref = Ref<T>::FromId(copy->Id());
    }

    // The copy of the original with this id, or nullptr when it is not part of the copied tree.
    Object* FindCopy(ObjectId original) const {
        const auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), original,
                                         [](const Pair& p, ObjectId id) { return p.first < id; });
        return it != m_Pairs.end() && it->first == original ? it->second : nullptr;
    }

    // Filled by Instantiate: Add every pair, then Seal once before the first lookup.
    void Add(ObjectId original, Object& copy) { m_Pairs.emplace_back(original, &copy); }
    void Seal() {
        std::sort(m_Pairs.begin(), m_Pairs.end(), [](const Pair& a, const Pair& b) { return a.first < b.first; });
    }

private:
    using Pair = std::pair<ObjectId, Object*>;
    std::vector<Pair> m_Pairs;
};

}  // namespace engine
