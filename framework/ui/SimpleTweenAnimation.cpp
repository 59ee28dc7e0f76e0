// The animation record's open: a debug line only.
#include "framework/ui/SimpleTweenAnimation.h"

#include "framework/core/QKDebug.h"

namespace qk {

void SimpleTweenAnimation::Open(engine::Transform&) { QKDebug::Log("Open In SimpleTweenAnimation"); }

}  // namespace qk
