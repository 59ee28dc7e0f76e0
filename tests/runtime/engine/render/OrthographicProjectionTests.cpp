// Orthographic camera maths: world, viewport and screen points agree for two target sizes, two
// orthographic sizes and a partial viewport, and the drawing view puts world points on the same pixels.
#include <gtest/gtest.h>

#include "runtime/engine/render/OrthographicProjection.h"

namespace engine {
namespace {

// One camera setup: the target size in pixels, half the visible height in world units, and the
// viewport as fractions of the target measured from its bottom left.
struct ProjectionCase {
    PixelSize target;
    float orthographicSize;
    Rect viewport;
};

class OrthographicProjectionTest : public testing::TestWithParam<ProjectionCase> {
protected:
    OrthographicProjection Make() const {
        OrthographicProjection p;
        p.targetSize = GetParam().target;
        p.orthographicSize = GetParam().orthographicSize;
        p.viewport = GetParam().viewport;
        // The camera stands away from the origin on every axis, so a conversion that drops its
        // position fails. At z = -10, a world point at z = 0 has a screen depth of 10.
        p.position = {300.0f, -120.0f, -10.0f};
        return p;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_P(OrthographicProjectionTest, CameraPositionSitsAtTheViewportMiddleAndTheTopEdgeIsOneSizeUp) {
    const OrthographicProjection p = Make();
    const Rect pixels = p.PixelRect();
    ExpectNear(p.WorldToScreenPoint({300.0f, -120.0f, 0.0f}), {pixels.Center().x, pixels.Center().y, 10.0f}, 1e-3f);
    // Half the view's width is its half height times the aspect. In the partial viewport case that
    // is 185 * 2 = 370, so the world corner (670, 65) must land on screen (768, 512).
    const Vector3 topRight{300.0f + p.orthographicSize * p.Aspect(), -120.0f + p.orthographicSize, 0.0f};
    ExpectNear(p.WorldToScreenPoint(topRight), {pixels.XMax(), pixels.YMax(), 10.0f}, 1e-2f);
    EXPECT_NEAR(p.Aspect(), pixels.width / pixels.height, 1e-6f);
}

// Some of these points lie far outside the view, so the conversions must not clamp, and z must
// survive both directions: world z 4 becomes screen depth 14 and comes back as 4.
TEST_P(OrthographicProjectionTest, RoundTripsBetweenWorldScreenAndViewport) {
    const OrthographicProjection p = Make();
    for (const Vector3 world : {Vector3{300.0f, -120.0f, 0.0f}, Vector3{-1234.5f, 987.0f, 4.0f}, Vector3{310.25f, -100.0f, -2.0f}}) {
        ExpectNear(p.ScreenToWorldPoint(p.WorldToScreenPoint(world)), world, 1e-2f);
        ExpectNear(p.ViewportToWorldPoint(p.WorldToViewportPoint(world)), world, 1e-2f);
    }
    for (const Vector3 screen : {Vector3{0.0f, 0.0f, 10.0f}, Vector3{77.0f, 411.0f, 0.0f}}) {
        ExpectNear(p.WorldToScreenPoint(p.ScreenToWorldPoint(screen)), screen, 1e-2f);
        ExpectNear(p.ViewportToScreenPoint(p.ScreenToViewportPoint(screen)), screen, 1e-3f);
    }
}

TEST_P(OrthographicProjectionTest, DrawingViewMapsWorldToTheScreenPointsPixels) {
    const OrthographicProjection p = Make();
    const View2D view = p.ToView();
    for (const Vector3 world : {Vector3{300.0f, -120.0f, 0.0f}, Vector3{280.0f, -90.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0f}}) {
        const Vector3 screen = p.WorldToScreenPoint(world);
        const Vector2 pixel = view.WorldToPixel(world);
        EXPECT_NEAR(pixel.x, screen.x, 1e-2f);
        // The flip uses the height of the whole target, not of the viewport. In the partial
        // viewport case the camera's position is at screen y 384, which is pixel row 512 - 384 =
        // 128.
        EXPECT_NEAR(pixel.y, p.targetSize.height - screen.y, 1e-2f) << "pixel rows run down, screen y up";
    }
    const Rect visible = p.VisibleWorldRect();
    EXPECT_NEAR(visible.height, 2.0f * p.orthographicSize, 1e-3f);
    EXPECT_NEAR(visible.width, 2.0f * p.orthographicSize * p.Aspect(), 1e-2f);
}

// A landscape target, a portrait one whose aspect is below 1, and a viewport that starts away from
// the target's corner, so that its offset and its size both count.
INSTANTIATE_TEST_SUITE_P(
    TargetsAndSizes, OrthographicProjectionTest,
    testing::Values(ProjectionCase{{1280, 720}, 450.0f, {0, 0, 1, 1}}, ProjectionCase{{720, 1280}, 5.0f, {0, 0, 1, 1}},
                    ProjectionCase{{1024, 512}, 185.0f, {0.25f, 0.5f, 0.5f, 0.5f}}));

// The width asked for is 0.75 * 200 = 150 pixels from x = 100, of which 100 fit. The viewport
// fills the bottom half, so its top row is 100 - 50 = 50. The aspect follows the clamped size, 100
// / 50, and not 150 / 50.
TEST(OrthographicProjection, ViewportPixelsAreTopLeftBasedAndClampedToTheTarget) {
    OrthographicProjection p;
    p.targetSize = {200, 100};
    p.viewport = {0.5f, 0.0f, 0.75f, 0.5f};  // runs past the right edge: clamped
    EXPECT_EQ(p.ViewportPixels(), (PixelRect{100, 50, 100, 50}));
    EXPECT_FLOAT_EQ(p.Aspect(), 2.0f);
}

}  // namespace
}  // namespace engine
