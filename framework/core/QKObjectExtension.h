// The one-line guard the game shows and hides scene objects with (the active state is only written when
// it changes, so no activation callbacks run for an object already in that state), and the layer of a
// whole object tree.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qk {

struct QKObjectExtension {
    // Sets the object's own active state when it differs. A null object (a checked reference whose
    // object is gone) is left alone.
    static void TrySetActive(engine::GameObject* go, bool set);
    // The object and all its descendants go to the layer (0..31).
    static void SetLayerRecursively(engine::Transform& root, int layer);
};

}  // namespace qk
