// How the challenge forms find their parts: the component on the node at a path under the form.
#pragma once

#include <string_view>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main::challenge_parts {

// Null when the node or its component is missing.
template <class T>
T* FindPart(const engine::Transform& root, std::string_view path) {
    engine::Transform* node = root.Find(path);
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace qk::main::challenge_parts
