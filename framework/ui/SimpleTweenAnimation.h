// SimpleTweenAnimation: a form-opening animation record (duration and easing) that form templates
// may name; opening with it moves nothing and only writes a debug line.
#pragma once

#include "runtime/tween/Ease.h"

namespace engine {
class Transform;
}

namespace qk {

class SimpleTweenAnimation {
public:
    virtual ~SimpleTweenAnimation() = default;

    // Writes "Open In SimpleTweenAnimation" (gated debug log).
    virtual void Open(engine::Transform& transform);

    float time = 0.5f;
    tween::Ease ease = tween::Ease::OutBack;
};

}  // namespace qk
