// A body arriving or leaving makes the colliders on its object and below look up their body again,
// so that its simulated switch reaches them.
#include "runtime/engine/physics/Rigidbody2D.h"

#include "runtime/engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::Awake() { Physics2D::RefreshBodies(gameObject()); }

void Rigidbody2D::OnDestroy() { Physics2D::RefreshBodies(gameObject()); }

}  // namespace engine
