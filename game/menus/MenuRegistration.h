// The menu screens' form logics under the names their templates give them.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk::main {

void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace qk::main
