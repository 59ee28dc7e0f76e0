// The model camera's size and its follow of the showcase snake.
#include "game/battle/ModelCameraFollowCtrl.h"

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {

// The lookup goes through the camera's game object, so a camera whose object carries no follower
// also gives null.
ModelCameraFollowCtrl* ModelCameraFollowCtrl::Of(const engine::Camera* camera) {
    return camera ? camera->gameObject().GetComponent<ModelCameraFollowCtrl>() : nullptr;
}

engine::Camera* ModelCameraFollowCtrl::GetCamera() const { return camera.Get(); }

void ModelCameraFollowCtrl::Awake() {
    canFollow = false;
    camera = GetComponent<engine::Camera>();
    if (engine::Camera* view = camera.Get()) view->SetOrthographicSize(OrthographicSize);
}

// Position is copied, rotation is not. A segment at (40, 5, 0) puts the camera at (40, 5, -15);
// when the target reference no longer resolves, the camera keeps its last place.
void ModelCameraFollowCtrl::LateUpdate() {
    if (!canFollow) return;
    if (const engine::Transform* target = playerSnakeHead.Get())
        transform().SetPosition(target->Position() + engine::Vector3(0.0f, 0.0f, -ViewerDistance));
}

}  // namespace qk::main
