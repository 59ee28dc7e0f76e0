// The wardrobe nodes' visibility.
#include "game/wardrobe_ui/WardrobeNodes.h"

#include "runtime/engine/scene/Transform.h"

namespace qk::main {

// Holds the node's object by reference and looks it up again on each call, so that once the object
// is gone ShowNode does nothing and the queries answer false or null.
WardrobeNode::WardrobeNode(engine::Transform& node) : mNode(&node.gameObject()) {}

void WardrobeNode::ShowNode(bool active) {
    if (engine::GameObject* node = mNode.Get()) node->SetActive(active);
}

bool WardrobeNode::IsActive() const {
    const engine::GameObject* node = mNode.Get();
    return node && node->ActiveSelf();
}

engine::Transform* WardrobeNode::Transform() const {
    engine::GameObject* node = mNode.Get();
    return node ? &node->transform() : nullptr;
}

}  // namespace qk::main
