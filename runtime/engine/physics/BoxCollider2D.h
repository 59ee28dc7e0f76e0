// BoxCollider2D: a box trigger that turns with its transform and scales per axis.
// The game's pickups and walls.
#pragma once

#include "runtime/engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Behaviour<BoxCollider2D, Collider2D> {
public:
    // Full width and height in local units, not negative.
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);

    TriggerOutline Outline() const override { return TriggerOutline::Box(m_Size, Offset()); }

private:
    Vector2 m_Size = Vector2::One();
};

}  // namespace engine
