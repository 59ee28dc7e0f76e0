// The battle camera's follow, zoom and shake.
#include "game/battle/CameraFollowCtrl.h"

#include "game/battle/PlayerEntity.h"

namespace qk::main {

void CameraFollowCtrl::Awake() { Instance = this; }

void CameraFollowCtrl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraFollowCtrl::SetPlayer(PlayerEntity* entity) {
    if (!entity) PlayerSnakeHead.Reset();
}

void CameraFollowCtrl::ZoomCamera(CameraZoomType) {}

void CameraFollowCtrl::ShakePosition() {}

}  // namespace qk::main
