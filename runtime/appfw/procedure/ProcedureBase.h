// Base of the game's procedures (launch, splash, preload, main, ...): the states of the procedure
// manager's state machine, one object per procedure type.
#pragma once

#include "runtime/appfw/fsm/Fsm.h"

namespace appfw {

class ProcedureManager;

class ProcedureBase : public FsmState<ProcedureManager> {
protected:
    // Moves on to procedure T at once (this procedure leaves, T enters); only while this is current.
    template <class T>
    void ChangeProcedure() {
        ChangeState<T>();
    }
};

}  // namespace appfw
