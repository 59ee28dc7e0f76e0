// CanvasGroup: alpha clamping and the walk that combines the groups above an object.
#include "runtime/engine/ui/CanvasGroup.h"

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

// Keeps each factor in [0, 1], so the product in Resolve can only stay or shrink on the way up.
void CanvasGroup::SetAlpha(float alpha) { m_Alpha = Mathf::Clamp01(alpha); }

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
    CanvasGroupState state;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        bool stop = false;
        for (int i = 0; i < o.ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&o.GetComponentAt(i));
            if (!group || !group->IsActiveAndEnabled()) continue;
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false flag settles the
            // other two.
            state.alpha *= group->m_Alpha;
            state.interactable = state.interactable && group->m_Interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->m_BlocksRaycasts;
            stop = stop || group->m_IgnoreParentGroups;
        }
        // Tested after all components of the object, so other groups beside the ignoring one still
        // count and only ancestors are left out.
        if (stop) break;
    }
    return state;
}

}  // namespace engine
