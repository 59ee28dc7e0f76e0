// The camera controller looked up on the main camera and cached by checked handle.
#include "game/battle_ui/BattelMgr.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/CameraFollowCtrl.h"
#include "runtime/engine/render/Camera.h"

namespace qk::main {

CameraFollowCtrl* BattelMgr::CameraFollowCtrl() {
    if (!mCameraFollowCtrl) {
        const engine::Camera* camera = GameEntryBase::MainCamera.Get();
        mCameraFollowCtrl = camera ? camera->GetComponent<qk::main::CameraFollowCtrl>() : nullptr;
    }
    return mCameraFollowCtrl.Get();
}

}  // namespace qk::main
