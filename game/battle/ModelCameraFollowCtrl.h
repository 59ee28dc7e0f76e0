// The wardrobe's model camera: an orthographic camera far below the arena that follows a segment of the
// showcase snake, so that the wardrobe can show the snake through the camera's render texture.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace qk::main {

// A component on the scene camera "ModelCamera" (the player service finds and deactivates it at start;
// the wardrobe gives it its target and activates it). Main thread only. It steps in the late updates,
// after the showcase snake has moved, so it films the body of the same frame.
class ModelCameraFollowCtrl : public engine::Behaviour<ModelCameraFollowCtrl> {
public:
    static constexpr float OrthographicSize = 185.0f;  // half the filmed height, world units
    static constexpr float ViewerDistance = 15.0f;     // the camera stands this far toward the viewer

    engine::Ref<engine::Transform> playerSnakeHead;  // what the camera follows; none: it stays put
    bool canFollow = false;

    // The follower of that camera's object; null without one.
    static ModelCameraFollowCtrl* Of(const engine::Camera* camera);

    // Null stops following a target (the camera stays where it is).
    void SetPlayer(engine::Transform* target) { playerSnakeHead = target; }
    engine::Camera* GetCamera() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> camera;
};

}  // namespace qk::main
