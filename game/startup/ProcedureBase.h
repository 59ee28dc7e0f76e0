// Base of the game's procedures (launch, splash, version check, preload, main): the framework's
// procedure plus whether the procedure would use the platform's own dialogs.
#pragma once

#include "runtime/appfw/procedure/ProcedureBase.h"

namespace qk::main {

class ProcedureBase : public appfw::ProcedureBase {
public:
    // True for the start-up procedures before the main one; nothing reads it.
    virtual bool UseNativeDialog() const = 0;
};

}  // namespace qk::main
