// FoundCollider: what an overlap query can hand back of a collider instead of the collider itself: its
// contact owner and transform, copied from a record the trigger physics keeps beside the collider's
// shape. A search that sorts hundreds of finds by owner then reads one line for each, rather than the
// collider's two, its transform's and the physics' own records.
#pragma once

#include "runtime/engine/physics/Collider2D.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {

class Transform;

struct alignas(32) FoundCollider {
    ContactOwner Owner;        // as the collider's is now
    Transform* Place = nullptr;  // the collider's transform, good for this frame
    Ref<Transform> PlaceRef;   // the same, checked, for holding past the frame
};
static_assert(sizeof(FoundCollider) == 32, "two records to a cache line: a find costs one");

}  // namespace engine
