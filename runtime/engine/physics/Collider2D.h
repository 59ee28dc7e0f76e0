// Collider2D: the base of the trigger colliders a game object carries (circle, box). While enabled on
// an active object it has a shape in the running Physics2D that follows the transform at every pass.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/physics/TriggerShapeDef.h"
#include "runtime/engine/physics/TriggerShapeId.h"
#include "runtime/engine/scene/Component.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

// What the game ties to a collider so that a contact with it leads to the owner in one step, without a
// lookup: a kind in the game's own numbering (0: none), which tells the owner's type, and the owner by
// checked reference, so an owner freed before the collider's last contact reads as none.
struct ContactOwner {
    std::uint32_t Kind = 0;
    Ref<Object> Owner;
};

// Every collider is a trigger. Its shape is made when it is first enabled (in the Physics2D running
// then), switched off while it is disabled or its object inactive, and removed when it is destroyed;
// a collider whose attached body is not simulated takes no part either. Contacts are reported to the
// components of both objects (and of the attached bodies' objects) as OnTriggerEnter2D and
// OnTriggerExit2D in the frame's physics stage; a destroyed collider's contacts end when it is freed
// at the end of the frame, and both sides are told then.
class Collider2D : public Component {
public:
    ~Collider2D() override;  // after OnDestroy, so the shape is gone already

    // Centre of the shape in the transform's local units.
    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    // The Rigidbody2D on this object or the nearest parent, looked up when the collider is enabled or
    // a body is added or removed there; nullptr when there is none.
    Rigidbody2D* AttachedRigidbody() const;

    // The outline in local units, offset included.
    virtual TriggerOutline Outline() const = 0;

    // None until the game binds one; a copy starts with none, its owner binds it. The owner is the
    // shape's too, by which an overlap query can leave one owner's colliders out.
    const ContactOwner& GetContactOwner() const { return m_ContactOwner; }
    void SetContactOwner(ContactOwner owner);

protected:
    Collider2D() = default;
    // A copy keeps the outline; it gets its own shape once enabled.
    Collider2D(const Collider2D& other) : Component(other), m_Offset(other.m_Offset) {}

    // Derived setters call this after changing the outline.
    void OutlineChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;

    // The Physics2D the shape lives in; nullptr before the first enable or once that physics is gone.
    Physics2D* OwningPhysics() const;

    Vector2 m_Offset;
    std::uint32_t m_PhysicsSerial = 0;  // checked reference to the owning Physics2D
    TriggerShapeId m_Shape;
    int m_Entry = -1;  // place in the physics' list of live colliders; -1 while not live
    ContactOwner m_ContactOwner;
};

}  // namespace engine
