// The scroll list and its cell marker as template component types ("ScrollList", "UICell").
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk {

void RegisterScrollListComponents(engine::ComponentRegistry& registry);

}  // namespace qk
