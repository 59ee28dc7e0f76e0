// Finding a flying icon's parts, its drawing order and its landing.
#include "game/ui/FlyIconParts.h"

#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

FlyIconParts FlyIconParts::Find(const engine::Component& entity) {
    FlyIconParts parts;
    const engine::Transform* circle = entity.transform().Find("Circle");
    // Without a "Circle" child the icon stays empty, and Land then skips hiding it.
    parts.Icon = circle ? circle->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    std::vector<engine::Renderer*> renderers;
    entity.gameObject().GetComponentsInChildren<engine::Renderer>(true, renderers);
    // The search fills plain pointers; they are stored as checked references because the parts are
    // kept after this call and a renderer may be gone by then.
    parts.Renderers.assign(renderers.begin(), renderers.end());
    parts.Trail = entity.gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
    return parts;
}

void FlyIconParts::SetSortingOrders(int order) const {
    for (const engine::Ref<engine::Renderer>& renderer : Renderers)
        if (engine::Renderer* shown = renderer.Get()) shown->SetSortingOrder(order);
}

float FlyIconParts::Land() const {
    float trailSeconds = 0.0f;
    if (engine::ParticleEffect* trail = Trail.Get()) {
        trail->Stop();
        trailSeconds = trail->Settings().duration;
    }
    // Only the icon's object is switched off, not the entity, so that the trail can run out. The
    // caller waits the returned seconds, 0 without a trail.
    if (engine::SpriteRenderer* icon = Icon.Get()) icon->gameObject().SetActive(false);
    return trailSeconds;
}

}  // namespace qk::main
