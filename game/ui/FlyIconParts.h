// The parts of a flying icon entity (entity row 8001: the coins and goods icons that fly into a
// counter): the icon "Circle", every renderer under the entity and the particle trail.
#pragma once

#include <vector>

#include "runtime/engine/scene/Ref.h"

namespace engine {
class Component;
class ParticleEffect;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

// Found once per entity instance (the instances are pooled); checked references, so a missing part
// reads as none. Main thread only.
struct FlyIconParts {
    engine::Ref<engine::SpriteRenderer> Icon;             // the sprite renderer of the child "Circle"
    std::vector<engine::Ref<engine::Renderer>> Renderers;  // every renderer below, inactive ones too
    engine::Ref<engine::ParticleEffect> Trail;             // the first particle effect below

    // The parts below `entity`'s object.
    static FlyIconParts Find(const engine::Component& entity);
    void SetSortingOrders(int order) const;
    // The flight's end: the trail stops and the icon hides; answers how long the trail still shows (s).
    float Land() const;
};

}  // namespace qk::main
