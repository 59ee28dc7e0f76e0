// Collider life cycle against the owning Physics2D: enable attaches the shape, disable switches it
// off, destroy ends its contacts and removes it. Outline setters reach the world at once.
#include "runtime/engine/physics/Collider2D.h"

#include <cassert>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"

namespace engine {

// The physics keeps a plain pointer to each live collider, so its entry must be given up before
// the memory goes; Detach and the physics' own destructor both reset m_Entry to -1.
Collider2D::~Collider2D() { assert(m_Entry < 0 && "a live collider was freed without OnDestroy"); }

Physics2D* Collider2D::OwningPhysics() const {
    return m_PhysicsSerial ? Physics2D::Find(m_PhysicsSerial) : nullptr;
}

void Collider2D::SetOffset(Vector2 offset) {
    m_Offset = offset;
    OutlineChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const Physics2D* physics = OwningPhysics();
    return physics ? physics->BodyOf(*this) : GetComponentInParent<Rigidbody2D>();
}

void Collider2D::SetContactOwner(ContactOwner owner) {
    m_ContactOwner = owner;
    // Without a physics nothing is lost: Attach reads the stored owner when it makes the shape.
    if (Physics2D* physics = OwningPhysics()) {
        physics->OwnerChanged(*this);
    }
}

void Collider2D::OutlineChanged() {
    if (Physics2D* physics = OwningPhysics()) {
        // Reaches a disabled collider's shape too, which must happen now because Attach reuses a
        // valid shape without setting its outline again.
        physics->Reshape(*this);
    }
}

void Collider2D::OnEnable() {
    Physics2D* physics = OwningPhysics();
    // The owning physics comes first, so enabling again finds the shape kept there.
    if (!physics) {
        physics = Physics2D::Current();
    }
    if (!physics) {
        Log::Error("Collider2D on '" + gameObject().Name() +
                   "': no trigger physics is running, it meets nothing");
        return;
    }
    physics->Attach(*this);
}

void Collider2D::OnDisable() {
    // Detach asserts a live entry, and an enable that found no physics left none.
    if (Physics2D* physics = OwningPhysics(); physics && m_Entry >= 0) {
        physics->Detach(*this);
    }
}

void Collider2D::OnDestroy() {
    if (Physics2D* physics = OwningPhysics()) {
        // Disabling keeps the shape, so it is removed here; Remove detaches first if the collider
        // is still live.
        physics->Remove(*this);
    }
}

}  // namespace engine
