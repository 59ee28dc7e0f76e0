// Screen-point conversions: an orthographic line of sight (along z) meets the rectangle's plane, then
// the point goes into the rectangle's local space.
#include "runtime/engine/ui/RectTransformUtility.h"

#include <cmath>

#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

// The screen point as a world point on the z = 0 plane.
Vector2 ScreenToWorld(const View2D* camera, Vector2 screenPoint) {
    if (!camera) return screenPoint;
    return camera->PixelToWorld({screenPoint.x, static_cast<float>(camera->outputSize.height) - screenPoint.y});
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const View2D* camera, Vector3& worldPoint) {
    const Vector2 onScreen = ScreenToWorld(camera, screenPoint);
    const Transform& t = rect.transform();
    const AffineMatrix& toWorld = t.LocalToWorldMatrix();
    const Vector3 origin = toWorld.Translation();
    // The plane the rectangle's x and y axes span in the world (scales above it included).
    const Vector3 normal = Vector3::Cross(toWorld.MultiplyVector(Vector3::Right()), toWorld.MultiplyVector(Vector3::Up()));
    if (std::fabs(normal.z) <= 1e-6f * normal.Magnitude()) return false;
    const float z = origin.z - (normal.x * (onScreen.x - origin.x) + normal.y * (onScreen.y - origin.y)) / normal.z;
    worldPoint = {onScreen.x, onScreen.y, z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const View2D* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const View2D* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const View2D* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector2 pixel = camera->WorldToPixel({worldPoint.x, worldPoint.y});
    return {pixel.x, static_cast<float>(camera->outputSize.height) - pixel.y};
}

}  // namespace engine
