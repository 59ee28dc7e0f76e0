// The battle camera: follows the player's head, zooms out as the snake grows and while the vision
// power-up runs, shakes at the player's death, and sizes the map's tile window to what it shows.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
}

namespace qk::main {

class PlayerEntity;

enum class CameraZoomType { Large = 0, Normal = 1 };

// A component on the main camera; Instance is set while it is awake. Main thread only. It steps in the
// late updates, after every snake has moved, so it follows the head of the same frame.
class CameraFollowCtrl : public engine::Behaviour<CameraFollowCtrl> {
public:
    static constexpr int kWindowCheckPeriod = 30;  // calls between two tile-window checks

    static inline CameraFollowCtrl* Instance = nullptr;

    engine::Ref<engine::Transform> PlayerSnakeHead;  // what the camera follows
    bool CanFollow = false;

    // The snake whose size drives the zoom; the size jumps to its zoom at once. Null stops following.
    void SetPlayer(PlayerEntity* entity);
    // Large: the vision power-up's zoom pair; Normal: back. Other values change nothing.
    void ZoomCamera(CameraZoomType zoomType);
    // Shakes the camera for 1 s; follow and zoom wait meanwhile.
    void ShakePosition();

    // The camera's orthographic size = max(size, basisSize); the map light follows.
    void SetMainCameraSize(float size);
    // The tile window (rows, columns) a camera of that orthographic size needs; acts on every 30th call.
    void ChangeSize(float zoom);

    float TargetZoom() const { return temp_zoom; }
    bool IsShaking() const { return shake; }
    bool IsVisionZoom() const { return mEatProp; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float ZoomFor(const PlayerEntity& entity);

    engine::Ref<PlayerEntity> player;
    engine::Ref<engine::Camera> camera;
    float temp_zoom = 0.0f;
    float zoomFactor = 1.0f;  // the player's M_Scale / 54
    bool mEatProp = false;
    engine::Vector2 mPixelSize;
    float basisSize = 0.0f;
    int num = 0;
    int num1 = 0;  // rows at the last check
    int num2 = 0;  // columns at the last check
    bool shake = false;
};

}  // namespace qk::main
