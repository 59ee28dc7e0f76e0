// The one-line guard the game shows and hides scene objects with: the active state is only written
// when it changes, so no activation callbacks run for an object already in that state.
#pragma once

namespace engine {
class GameObject;
}

namespace qk {

struct QKObjectExtension {
    // Sets the object's own active state when it differs. A null object (a checked reference whose
    // object is gone) is left alone.
    static void TrySetActive(engine::GameObject* go, bool set);
};

}  // namespace qk
