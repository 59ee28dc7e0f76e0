// The UI foundation's components under the names form templates give them.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk::main {

void RegisterUIFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace qk::main
