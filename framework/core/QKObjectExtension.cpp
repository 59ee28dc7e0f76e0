// Show and hide of scene objects without redundant activation.
#include "framework/core/QKObjectExtension.h"

#include "runtime/engine/scene/GameObject.h"

namespace qk {

void QKObjectExtension::TrySetActive(engine::GameObject* go, bool set) {
    if (go != nullptr && go->ActiveSelf() != set) go->SetActive(set);
}

}  // namespace qk
