// Camera: projection from the transform and the target, the enabled-camera list and Main.
#include "runtime/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

// Tags are compared afresh on each call and nothing is cached, so a changed tag counts from the
// next call. Depth plays no part in the choice.
Camera* Camera::Main() {
    const std::span<Camera* const> cameras = RenderWorld::Cameras();
    for (Camera* camera : cameras)
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

std::span<Camera* const> Camera::AllCameras() { return RenderWorld::Cameras(); }

void Camera::SetOrthographicSize(float size) { m_OrthographicSize = std::max(size, 1e-4f); }

// Built anew on every call, so the point conversions follow the transform, viewport and target as
// they are now. While no target texture is created, the screen's size is used.
OrthographicProjection Camera::Projection() const {
    OrthographicProjection p;
    p.orthographicSize = m_OrthographicSize;
    p.position = transform().Position();
    p.viewport = m_Viewport;
    p.targetSize = HasTargetTexture() ? m_Target.size : RenderWorld::ScreenSize();
    return p;
}

// Rounds to the nearest pixel: a width of 639.99 gives 640, where a plain cast would give 639.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

// Joining here is what makes Main and AllCameras see the camera.
void Camera::OnEnable() { RenderWorld::Join(*this); }
void Camera::OnDisable() { RenderWorld::Leave(*this); }

}  // namespace engine
