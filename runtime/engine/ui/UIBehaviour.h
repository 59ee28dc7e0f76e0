// UIBehaviour: the base of the UI toolkit's components. It finds (or adds) the RectTransform of its
// object and hears when that rectangle changes size, so graphics and layouts can mark themselves dirty.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // The RectTransform of this object. UI components need one: the first that asks adds it when the
    // object has none. Lives as long as the object.
    RectTransform& rectTransform() const;

protected:
    UIBehaviour() = default;
    // A copy looks its RectTransform up again on its own object.
    UIBehaviour(const UIBehaviour& other) : Component(other) {}

    // The object's rectangle changed size or shape (anchors, pivot, size delta, the parent's size);
    // not sent for moves. May arrive in the middle of a layout pass: mark dirty, do not rebuild here.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class RectTransform;
    mutable Ref<RectTransform> m_RectTransform;
};

}  // namespace engine
