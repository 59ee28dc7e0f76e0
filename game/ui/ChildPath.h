// Finding a form's or a cell's parts by child path: the one lookup the menu and progression screens share.
#pragma once

#include <string_view>
#include <type_traits>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main::ChildPath {

// The component of that type on the node at `path` under `root` (or the node's object, or its
// transform); null when either is missing.
template <class T>
T* Find(const engine::Transform& root, std::string_view path) {
    engine::Transform* node = root.Find(path);
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, engine::Transform>) {
        return node;
    } else if constexpr (std::is_same_v<T, engine::GameObject>) {
        return &node->gameObject();
    } else {
        return node->gameObject().GetComponent<T>();
    }
}

}  // namespace qk::main::ChildPath
