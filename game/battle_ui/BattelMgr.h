// The battle's small singleton through which the screens reach the battle camera's controller: found
// on the framework's main camera, looked up again whenever the cached one is gone.
#pragma once

#include "framework/core/QKInstance.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class CameraFollowCtrl;

// Created on first use, lives until the process state is reset. Main thread only.
class BattelMgr : public QKInstance<BattelMgr> {
public:
    // The controller on GameEntryBase::MainCamera; null while there is no main camera or it has none.
    // Valid for this frame: callers keep no pointer.
    qk::main::CameraFollowCtrl* CameraFollowCtrl();
    void UpdataComplete() {}

private:
    engine::Ref<qk::main::CameraFollowCtrl> mCameraFollowCtrl;
};

}  // namespace qk::main
