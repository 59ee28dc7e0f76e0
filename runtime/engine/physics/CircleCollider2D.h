// CircleCollider2D: a circle trigger; the radius scales with the larger axis of the lossy scale.
// The game's head, food finder and body segment triggers.
#pragma once

#include "runtime/engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Behaviour<CircleCollider2D, Collider2D> {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);  // local units, not negative

    TriggerOutline Outline() const override { return TriggerOutline::Circle(m_Radius, Offset()); }

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
