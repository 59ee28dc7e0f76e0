// Rigidbody2D: the kinematic body trigger colliders on its object and below attach to. It never moves
// by itself; its one switch, simulated, takes all its colliders out of the trigger pass while off.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    // Read at every trigger pass (default on): off ends the contacts of its colliders at the next pass.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated) { m_Simulated = simulated; }

protected:
    // Colliders already enabled on this object or below attach to the body when it arrives and look
    // for another one when it goes.
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_Simulated = true;
};

}  // namespace engine
