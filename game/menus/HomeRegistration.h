// The home screen's form logics and components under the names their templates give them: the home
// screen, mode selection, the unlock notice and the buttons' red dots.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk::main {

void RegisterHomeComponents(engine::ComponentRegistry& registry);

}  // namespace qk::main
