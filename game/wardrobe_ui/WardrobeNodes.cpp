// The wardrobe nodes' visibility and the face-tab switch.
#include "game/wardrobe_ui/WardrobeNodes.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {

WardrobeNode::WardrobeNode(engine::Transform& node) : mNode(&node.gameObject()) {}

void WardrobeNode::SetActive(bool active) {
    if (engine::GameObject* node = mNode.Get()) node->SetActive(active);
}

bool WardrobeNode::IsActive() const {
    const engine::GameObject* node = mNode.Get();
    return node && node->ActiveSelf();
}

bool StaticFaceNode::TakesFaceTab() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config && config->CustomBool(ConfigKey);
}

}  // namespace qk::main
