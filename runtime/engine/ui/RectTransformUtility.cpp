// Screen-point conversions: an orthographic line of sight (along z) meets the rectangle's plane, then
// the point goes into the rectangle's local space.
#include "runtime/engine/ui/RectTransformUtility.h"

#include <cmath>

#include "runtime/engine/render/Camera.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where the line of sight through the screen point is, in world x and y.
Vector2 ScreenToWorld(const Camera* camera, Vector2 screenPoint) {
    if (!camera) return screenPoint;
    const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {world.x, world.y};
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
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
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace engine
