// The base of the wardrobe's nodes that the form makes from template children (the face-part page, the
// reaction-group page and the single reactions): the node's object and its cell wrappers.
#pragma once

#include <map>
#include <memory>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace qk::main {

// Main thread only; owned by the wardrobe form, on its template node.
class WardrobeNode {
public:
    explicit WardrobeNode(engine::Transform& node);
    virtual ~WardrobeNode() = default;
    WardrobeNode(const WardrobeNode&) = delete;
    WardrobeNode& operator=(const WardrobeNode&) = delete;

    bool IsActive() const;

protected:
    void ShowNode(bool active);
    // The node's transform; null once the form's objects are gone.
    engine::Transform* Transform() const;

    // The cell wrapper of a list cell object, made on first use; wrappers live as long as the node.
    template <class Item, class... Args>
    static Item& CellOf(std::map<engine::ObjectId, std::unique_ptr<Item>>& cells, engine::Transform& child, Args&&... args) {
        std::unique_ptr<Item>& cell = cells[child.gameObject().Id()];
        if (!cell) cell = std::make_unique<Item>(child, std::forward<Args>(args)...);
        return *cell;
    }

private:
    engine::Ref<engine::GameObject> mNode;
};

}  // namespace qk::main
