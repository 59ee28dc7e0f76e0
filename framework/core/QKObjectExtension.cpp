// Show and hide of scene objects without redundant activation.
#include "framework/core/QKObjectExtension.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk {

void QKObjectExtension::TrySetActive(engine::GameObject* go, bool set) {
    if (go != nullptr && go->ActiveSelf() != set) go->SetActive(set);
}

void QKObjectExtension::SetLayerRecursively(engine::Transform& root, int layer) {
    root.gameObject().SetLayer(layer);
    for (int i = 0; i < root.ChildCount(); ++i) SetLayerRecursively(root.GetChild(i), layer);
}

}  // namespace qk
