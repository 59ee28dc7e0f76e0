// The wardrobe's nodes that the form makes from template children: the face-part page (page 3 when the
// configuration value "StaticFace" is on), the single reactions and the reaction-group page (page 4). For
// now each only shows and hides; their lists come with the face-part and reaction work.
#pragma once

#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only; owned by the wardrobe form, on its template node.
class WardrobeNode {
public:
    explicit WardrobeNode(engine::Transform& node);
    virtual ~WardrobeNode() = default;
    WardrobeNode(const WardrobeNode&) = delete;
    WardrobeNode& operator=(const WardrobeNode&) = delete;

    void SetActive(bool active);
    bool IsActive() const;

private:
    engine::Ref<engine::GameObject> mNode;
};

class StaticFaceNode : public WardrobeNode {
public:
    static constexpr const char* ConfigKey = "StaticFace";

    using WardrobeNode::WardrobeNode;
    // The configuration value "StaticFace": the face-part page replaces the face page on tab 3.
    static bool TakesFaceTab();
};

// The single reactions; no page shows them.
class ReactionNode : public WardrobeNode {
public:
    using WardrobeNode::WardrobeNode;
};

class ReactionGroupNode : public WardrobeNode {
public:
    using WardrobeNode::WardrobeNode;
};

}  // namespace qk::main
