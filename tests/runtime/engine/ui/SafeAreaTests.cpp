// Safe area for UI: a fitter under the root canvas covers the screen's safe area and follows it when
// the insets or the screen change, through the screen notices the UI system passes on.
#include <array>

#include "UITestSupport.h"
#include "runtime/engine/ui/SafeAreaFitter.h"

namespace engine::test {
namespace {

using SafeAreaTest = UITest;

TEST_F(SafeAreaTest, FitterCoversTheSafeAreaAndFollowsTheScreen) {
    Canvas& canvas = CreateCanvas();
    RectTransform& safe = CreateUI("Safe", canvas.transform());
    safe.gameObject().AddComponent<SafeAreaFitter>();
    int orientationNotices = 0;
    ui.GetScreen().OrientationChanged().Subscribe([&](ScreenOrientation) { ++orientationNotices; });
    const auto corners = [&] {
        std::array<Vector3, 4> c;
        safe.GetWorldCorners(c);
        return std::array<Vector2, 2>{Vector2(c[0]), Vector2(c[2])};
    };

    Frame();
    ExpectNear(corners()[0], {0, 0}, 1e-3f, "no insets: the whole screen");
    ExpectNear(corners()[1], {800, 600}, 1e-3f, "no insets: the whole screen");

    screen.SetSafeAreaInsets(40, 30, 0, 0);  // a notch on the left and the top
    Frame();
    ExpectNear(corners()[0], {40, 0}, 1e-3f, "left inset");
    ExpectNear(corners()[1], {800, 570}, 1e-3f, "top inset");

    SetScreen(600, 800);
    Frame();
    EXPECT_EQ(orientationNotices, 1);
    ExpectNear(corners()[0], {40, 0}, 1e-3f, "portrait, left inset");
    ExpectNear(corners()[1], {600, 770}, 1e-3f, "portrait, top inset");
}

}  // namespace
}  // namespace engine::test
