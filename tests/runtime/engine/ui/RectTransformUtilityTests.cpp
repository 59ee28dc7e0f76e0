// Screen points and UI rectangles: a camera canvas covers exactly its camera's view, and local points
// go to the screen and back unchanged through a camera or none, for turned and tilted rectangles.
#include <array>

#include "UITestSupport.h"
#include "runtime/engine/ui/RectTransformUtility.h"

namespace engine::test {
namespace {

// Checks the conversions between canvas units, world space and screen pixels. The first test fixes
// where a camera canvas lies in the world, and the second sends local points to the screen and
// back on an overlay and a camera canvas. The last covers the pose in which a screen point has no
// answer.
constexpr float kEps = 2e-3f;

using RectTransformUtilityTest = UITest;

TEST_F(RectTransformUtilityTest, CameraCanvasCoversTheCameraView) {
    // A half height of 6 shows 12 units over 600 pixels, which gives the 50 pixels per unit and a
    // half width of 8.
    Camera& camera = CreateCamera({5, -3, -10}, 6);  // 50 pixels per unit on the 800 x 600 output
    Canvas& canvas = CreateCameraCanvas("Canvas", camera);
    std::array<Vector3, 4> corners;
    canvas.rectTransform().GetWorldCorners(corners);
    ExpectNear(corners[0], {5 - 8, -3 - 6}, kEps, "bottom-left: half of 800 / 50 and 600 / 50 from the centre");
    ExpectNear(corners[2], {5 + 8, -3 + 6}, kEps, "top-right");
    EXPECT_NEAR(corners[0].z, -10 + 100, kEps) << "the plane distance in front of the camera";
    ExpectNear(canvas.rectTransform().GetRect().Size(), {800, 600}, kEps, "one canvas unit per pixel");
    EXPECT_EQ(canvas.EventCamera(), &camera);

    camera.SetEnabled(false);
    EXPECT_EQ(canvas.EventCamera(), nullptr) << "without its camera the canvas is an overlay";
}

TEST_F(RectTransformUtilityTest, LocalPointsRoundTripThroughTheScreen) {
    Canvas& overlay = CreateCanvas("Overlay");
    Canvas& withCamera = CreateCameraCanvas("Camera", CreateCamera({5, -3, -10}, 6));

    struct Pose {
        const char* name;
        Vector3 euler;
    };
    const Pose poses[] = {{"flat", {0, 0, 0}}, {"turned", {0, 0, 30}}, {"tilted", {0, 40, 10}}};
    // The 120 x 60 rectangle spans -60..60 by -30..30 around its pivot. The first three points lie
    // inside and (10, 70) outside, so the round trip must also work beyond the edges. None sits on
    // an edge, where rounding could flip the containment result.
    const Vector2 points[] = {{0, 0}, {-59, 25}, {49, -24}, {10, 70}};
    for (Canvas* canvas : {&overlay, &withCamera}) {
        // Null for the overlay, which makes the utility calls below treat world space as the
        // screen.
        const Camera* camera = canvas->EventCamera();
        for (const Pose& pose : poses) {
            RectTransform& rect = CreateUI(pose.name, canvas->transform(), {120, 60});
            rect.SetAnchoredPosition({40, -30});
            rect.transform().SetLocalEulerAngles(pose.euler);
            for (const Vector2 p : points) {
                const std::string what = canvas->gameObject().Name() + " / " + pose.name;
                const Vector3 world = rect.transform().TransformPoint(p);
                const Vector2 onScreen = RectTransformUtility::WorldToScreenPoint(camera, world);
                Vector2 back;
                // Fatal on failure, since back holds a meaningful point only when the conversion
                // succeeds.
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
    // Turned a quarter about y, the rectangle's plane runs parallel to the viewing direction, so
    // no single point on it matches a screen position. The query aims at the rectangle's own
    // centre, (400, 300), and must still fail.
    rect.transform().SetLocalEulerAngles({0, 90, 0});
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 300}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400, 300}, nullptr));
}

}  // namespace
}  // namespace engine::test
