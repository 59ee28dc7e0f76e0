// The owners the battle's colliders lead to: the kinds of bound colliders with their owners' types, the
// binding, and the one-step read of a touched collider's owner.
#pragma once

#include <cstdint>

#include "runtime/engine/physics/Collider2D.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

class BaseCharacterEntity;
class PropsEntity;

// Kept in the collider's engine::ContactOwner. The layer tells the same, but anyone may move a layer; a
// kind is only ever stored by Bind with an owner of its type, which is what makes Find's cast safe.
enum class ContactKind : std::uint32_t {
    None = 0,
    SnakeHead,  // a snake's head collider; owner: the snake, bound at each show
    SnakeBody,  // a body segment; owner: the snake it is lent to, none while back in the pool
    Pickup,     // a pickup; owner: the pickup while PropsMgr has it registered, else none
};

template <ContactKind> struct ContactOwnerType;
template <> struct ContactOwnerType<ContactKind::SnakeHead> { using Type = BaseCharacterEntity; };
template <> struct ContactOwnerType<ContactKind::SnakeBody> { using Type = BaseCharacterEntity; };
template <> struct ContactOwnerType<ContactKind::Pickup> { using Type = PropsEntity; };

// Main thread only, like the trigger pass that reads them.
namespace ContactOwners {

template <ContactKind K>
using OwnerOf = typename ContactOwnerType<K>::Type;

// Marks `collider` as kind K with `owner`; a null owner keeps the kind and leads nowhere.
template <ContactKind K>
void Bind(engine::Collider2D& collider, OwnerOf<K>* owner) {
    collider.SetContactOwner({static_cast<std::uint32_t>(K), engine::Ref<engine::Object>(owner)});
}

// Every collider on `object` now; one added later is bound by whoever adds it.
template <ContactKind K>
void Bind(engine::GameObject& object, OwnerOf<K>* owner) {
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (auto* collider = dynamic_cast<engine::Collider2D*>(&object.GetComponentAt(i))) Bind<K>(*collider, owner);
}

template <ContactKind K>
bool Is(const engine::ContactOwner& bound) {
    return bound.Kind == static_cast<std::uint32_t>(K);
}
template <ContactKind K>
bool Is(const engine::Collider2D& collider) {
    return Is<K>(collider.GetContactOwner());
}

// The live owner `collider` is bound to as kind K; null for another kind, no owner, or a freed owner.
template <ContactKind K>
OwnerOf<K>* Find(const engine::Collider2D& collider) {
    const engine::ContactOwner& bound = collider.GetContactOwner();
    if (!Is<K>(bound)) return nullptr;
    // Bound from an OwnerOf<K>, and an id never names another object.
    return static_cast<OwnerOf<K>*>(bound.Owner.Get());
}

// The owner of a kind-K binding, held by checked reference and resolved only when read: a holder of
// many (a scan's finds) touches none of them until it needs one. Get gives what Find gave then, or
// null once the owner is freed.
template <ContactKind K>
class OwnerRef {
public:
    OwnerRef() = default;
    // Empty for a binding of another kind or without an owner.
    explicit OwnerRef(const engine::ContactOwner& bound) {
        if (Is<K>(bound)) m_Owner = bound.Owner;
    }
    // Taken only from a kind-K binding, so from an OwnerOf<K>, and an id never names another object.
    OwnerOf<K>* Get() const { return static_cast<OwnerOf<K>*>(m_Owner.Get()); }

private:
    engine::Ref<engine::Object> m_Owner;
};

}  // namespace ContactOwners
}  // namespace qk::main
