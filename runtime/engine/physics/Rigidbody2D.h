// Rigidbody2D: the kinematic body trigger colliders on its object and below attach to. It never moves
// by itself; its one switch, simulated, takes all its colliders out of the trigger pass while off.
#pragma once

#include <cstdint>

#include "runtime/engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    // Default on: off ends the contacts of its colliders at the next pass.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated) {
        s_SwitchChanges += simulated != m_Simulated;
        m_Simulated = simulated;
    }
    // Grows with every change of any body's simulated switch: the trigger pass reads the switches
    // again only once it moved.
    static std::uint32_t SwitchChangeCount() { return s_SwitchChanges; }

protected:
    // Colliders already enabled on this object or below attach to the body when it arrives and look
    // for another one when it goes.
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_Simulated = true;
    static inline std::uint32_t s_SwitchChanges = 0;
};

}  // namespace engine
