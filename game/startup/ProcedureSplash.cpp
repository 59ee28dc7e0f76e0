// Splash: straight on to the version check.
#include "game/startup/ProcedureSplash.h"

#include "game/startup/ProcedureCheckVersion.h"

namespace qk::main {

void ProcedureSplash::OnUpdate(float, float) { ChangeProcedure<ProcedureCheckVersion>(); }

}  // namespace qk::main
