// The wardrobe screens' component types for the templates.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk::main {

// The wardrobe form and its page components.
void RegisterWardrobeComponents(engine::ComponentRegistry& registry);

}  // namespace qk::main
