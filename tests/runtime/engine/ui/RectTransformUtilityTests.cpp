// Screen points and UI rectangles: a camera canvas covers exactly its camera's view, and local points
// go to the screen and back unchanged through a camera or none, for turned and tilted rectangles.
#include <array>

#include "UITestSupport.h"
#include "runtime/engine/ui/RectTransformUtility.h"

namespace engine::test {
namespace {

constexpr float kEps = 2e-3f;

using RectTransformUtilityTest = UITest;

TEST_F(RectTransformUtilityTest, CameraCanvasCoversTheCameraView) {
    const View2D view{{5, -3}, 50.0f, {800, 600}};
    Canvas& canvas = CreateCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&canvas.gameObject().AddComponent<FixedCamera>(view));
    std::array<Vector3, 4> corners;
    canvas.rectTransform().GetWorldCorners(corners);
    ExpectNear(corners[0], {5 - 8, -3 - 6}, kEps, "bottom-left: half of 800 / 50 and 600 / 50 from the centre");
    ExpectNear(corners[2], {5 + 8, -3 + 6}, kEps, "top-right");
    ASSERT_TRUE(canvas.EventCamera().has_value());
    EXPECT_EQ(canvas.EventCamera()->pixelsPerUnit, 50.0f);
}

TEST_F(RectTransformUtilityTest, LocalPointsRoundTripThroughTheScreen) {
    const View2D view{{5, -3}, 50.0f, {800, 600}};
    Canvas& overlay = CreateCanvas("Overlay");
    Canvas& withCamera = CreateCanvas("Camera");
    withCamera.SetRenderMode(RenderMode::ScreenSpaceCamera);
    withCamera.SetWorldCamera(&withCamera.gameObject().AddComponent<FixedCamera>(view));

    struct Pose {
        const char* name;
        Vector3 euler;
    };
    const Pose poses[] = {{"flat", {0, 0, 0}}, {"turned", {0, 0, 30}}, {"tilted", {0, 40, 10}}};
    const Vector2 points[] = {{0, 0}, {-60, 25}, {49, -24}, {10, 70}};
    for (Canvas* canvas : {&overlay, &withCamera}) {
        const std::optional<View2D> eventCamera = canvas->EventCamera();
        const View2D* camera = eventCamera ? &*eventCamera : nullptr;
        for (const Pose& pose : poses) {
            RectTransform& rect = CreateUI(pose.name, canvas->transform(), {120, 60});
            rect.SetAnchoredPosition({40, -30});
            rect.transform().SetLocalEulerAngles(pose.euler);
            for (const Vector2 p : points) {
                const std::string what = canvas->gameObject().Name() + " / " + pose.name;
                const Vector3 world = rect.transform().TransformPoint(p);
                const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(camera, world);
                Vector2 back;
                ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, onScreen, camera, back));
                ExpectNear(back, p, kEps, what);
                const bool inside = p.x >= -60 && p.x < 60 && p.y >= -30 && p.y < 30;
                EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, onScreen, camera), inside) << what;
            }
        }
    }
}

TEST_F(RectTransformUtilityTest, EdgeOnRectangleHasNoPointUnderTheScreen) {
    Canvas& canvas = CreateCanvas();
    RectTransform& rect = CreateUI("EdgeOn", canvas.transform());
    rect.transform().SetLocalEulerAngles({0, 90, 0});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 300}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400, 300}, nullptr));
}

}  // namespace
}  // namespace engine::test
