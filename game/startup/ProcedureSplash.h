// The splash procedure: passes on to the version check at its first update.
#pragma once

#include "game/startup/ProcedureBase.h"

namespace qk::main {

class ProcedureSplash final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace qk::main
