// The game's procedures by name, as the start-up scene lists them: made for the procedure manager,
// and the entrance one started by name.
#pragma once

#include <memory>
#include <string_view>

#include "game/startup/ProcedureBase.h"
#include "runtime/appfw/procedure/ProcedureManager.h"

namespace qk::main {

class StartupProcedures {
public:
    // "ProcedureLaunch", "ProcedureSplash", "ProcedureCheckVersion", "ProcedurePreload", "ProcedureMain";
    // null for any other name.
    static std::unique_ptr<ProcedureBase> Make(std::string_view name);
    // Starts the procedure of that name; false (the manager logs why) when it is not held or unknown.
    static bool Start(appfw::ProcedureManager& procedures, std::string_view name);
};

}  // namespace qk::main
