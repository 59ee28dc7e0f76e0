// UIBehaviour: the cached, checked lookup of the object's RectTransform.
#include "runtime/engine/ui/UIBehaviour.h"

#include "runtime/engine/ui/RectTransform.h"

namespace engine {

RectTransform& UIBehaviour::rectTransform() const {
    if (RectTransform* cached = m_RectTransform.Get(); cached && !cached->IsDestroying()) return *cached;
    RectTransform* found = GetComponent<RectTransform>();
    if (!found) found = &gameObject().AddComponent<RectTransform>();
    m_RectTransform = found;
    return *found;
}

}  // namespace engine
