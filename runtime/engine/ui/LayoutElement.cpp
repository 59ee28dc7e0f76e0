// LayoutElement: every change asks the layout above to run again.
#include "runtime/engine/ui/LayoutElement.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    const GameObject& object = gameObject();
    if (object.ActiveInHierarchy() && !object.IsDestroying()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
