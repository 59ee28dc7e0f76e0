// The registry's platform entry reached as the core's diagnostics hooks, without the platform's header.
#include "framework/core/NativeDiagnostics.h"

#include "framework/core/GameEntryBase.h"
#include "runtime/engine/scene/Object.h"

namespace qk {

NativeDiagnostics* NativeDiagnostics::Registered() {
    return dynamic_cast<NativeDiagnostics*>(engine::Object::Find(GameEntryBase::Platform.Id()));
}

}  // namespace qk
