// The text and graphic effects, the inline-image text and the small widgets as template component
// types (each under its class name).
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk {

void RegisterEffectComponents(engine::ComponentRegistry& registry);

}  // namespace qk
