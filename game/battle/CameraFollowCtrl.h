// The battle camera: follows the player's head, zooms out as the snake grows and while the vision
// power-up runs, shakes at the player's death, and sizes the map's tile window to what it shows.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace qk::main {

class PlayerEntity;

enum class CameraZoomType { Large = 0, Normal = 1 };

// A component on the main camera; Instance is set while it is awake. Main thread only.
class CameraFollowCtrl : public engine::Behaviour<CameraFollowCtrl> {
public:
    static inline CameraFollowCtrl* Instance = nullptr;

    engine::Ref<engine::Transform> PlayerSnakeHead;  // what the camera follows
    bool CanFollow = false;

    // The snake whose size drives the zoom; the size jumps to its zoom at once. Null stops following.
    void SetPlayer(PlayerEntity* entity);
    void ZoomCamera(CameraZoomType zoomType);
    void ShakePosition();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qk::main
