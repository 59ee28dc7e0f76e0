// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree of UI objects; groups
// multiply down the hierarchy unless one ignores its parents.
#pragma once

#include "runtime/engine/ui/RaycastFilter.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// The combined effect of every enabled group on an object and above it.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup final : public Behaviour<CanvasGroup, UIBehaviour>, public ICanvasRaycastFilter {
public:
    float Alpha() const { return m_Alpha; }  // [0, 1], default 1; multiplies the vertex colours below
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    // False lets pointers through to whatever lies under the subtree.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    // This group starts afresh: the groups above it have no effect on its subtree.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override {
        return m_BlocksRaycasts;
    }

    // Walks from `object` up to the first group that ignores its parents (or the root).
    static CanvasGroupState Resolve(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
