// UIBehaviour: the cached, checked lookup of the object's RectTransform.
#include "runtime/engine/ui/UIBehaviour.h"

#include "runtime/engine/ui/RectTransform.h"

namespace engine {

RectTransform& UIBehaviour::rectTransform() const {
    // A RectTransform being destroyed still serves until it is freed (its object's OnDisable calls).
    if (RectTransform* cached = m_RectTransform.Get()) return *cached;
    RectTransform* found = GetComponent<RectTransform>();
    if (!found) found = &gameObject().AddComponent<RectTransform>();
    m_RectTransform = found;
    return *found;
}

}  // namespace engine
