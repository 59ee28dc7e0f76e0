// The small widgets: the screenshot trigger's path and capture request, the render-order setter on UI
// and on renderers, the alpha button's threshold, and the pointer-event relay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CustomEventHandler.h"
#include "framework/ui/ScreenShot.h"
#include "framework/ui/UIAlphaButton.h"
#include "framework/ui/UIDepth.h"
#include "runtime/engine/platform/ScreenCapture.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"
#include "tests/support/LogRecorder.h"

namespace qk::test {
namespace {

// Each test builds widgets in the fixture's scene, runs at least a frame where components need
// one, and reads the outcome back from the components or from ScreenCapture's pending list. That
// list is reached through a static accessor and outlives a single test, so SetUp and TearDown both
// empty it; a leftover request would upset the counts and the entry at index 0. The enlargement
// test works on plain image data, needs no scene and therefore does without the fixture.
class SmallWidgetTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::ScreenCapture::Pending().clear();
        Frame();
    }
    void TearDown() override {
        engine::ScreenCapture::Pending().clear();
        WidgetTest::TearDown();
    }
};

TEST_F(SmallWidgetTest, ScreenShotAddsTheExtensionOnceAndAsksForTheCapture) {
    ScreenShot& shot = scene.CreateGameObject("Shot").AddComponent<ScreenShot>();
    shot.Path = "shot";
    shot.SuperSize = 2;
    shot.Shot();
    EXPECT_EQ(shot.Path, "shot.png");
    shot.Shot();
    EXPECT_EQ(shot.Path, "shot.png") << "kept on the second call";
    // Held by reference, so the size check after the third Shot sees the live list and not a copy
    // from here.
    const auto& pending = engine::ScreenCapture::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].path, "shot.png");
    EXPECT_EQ(pending[0].superSize, 2);

    // Created only now, so the two successful shots above cannot add to the single line expected
    // below.
    support::LogRecorder log;
    shot.Path.clear();
    shot.Shot();
    EXPECT_EQ(pending.size(), 2u) << "nothing asked for without a path";
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Message, "Path IsNullOrEmpty");
    EXPECT_EQ(lines[0].Type, engine::LogType::Error);
}

TEST(ScreenCaptureTest, AnEnlargedPictureRepeatsEveryPixel) {
    engine::RgbaImage frame;
    frame.Resize({2, 1});
    // Four bytes per pixel: red, then blue. A factor of 3 turns 2 x 1 into 6 x 3, so columns 0 to
    // 2 are red and 3 to 5 blue in all three rows.
    frame.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    const engine::RgbaImage big = engine::ScreenCapture::Enlarged(frame, 3);
    ASSERT_EQ(big.size, (engine::PixelSize{6, 3}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.PixelAt(x, y), x < 3 ? (engine::Color32{255, 0, 0, 255}) : (engine::Color32{0, 0, 255, 255}));
}

TEST_F(SmallWidgetTest, UIDepthSortsACanvasOrEveryRendererBelowIt) {
    engine::RectTransform& ui = CreateUI("Popup", Root());
    UIDepth& uiDepth = ui.gameObject().AddComponent<UIDepth>();
    uiDepth.isUI = true;
    uiDepth.order = 35;

    engine::GameObject& effect = scene.CreateGameObject("Effect");
    engine::GameObject& hidden = scene.CreateGameObject("Spark", &effect.transform());
    auto& top = effect.AddComponent<engine::SpriteRenderer>();
    auto& below = hidden.AddComponent<engine::SpriteRenderer>();
    // Switched off before UIDepth is added, so the order has to reach a renderer that is already
    // inactive.
    hidden.SetActive(false);
    // isUI stays at its default here, which sends the order to the renderers instead of a canvas.
    effect.AddComponent<UIDepth>().order = 12;
    // The order is assigned after AddComponent returns, so results are checked only once a frame
    // has run with the final values.
    Frame();

    const auto* canvas = ui.gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << "a canvas is added";
    EXPECT_NE(ui.gameObject().GetComponent<engine::GraphicRaycaster>(), nullptr) << "with its raycaster";
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 35);
    EXPECT_EQ(top.SortingOrder(), 12);
    EXPECT_EQ(below.SortingOrder(), 12) << "inactive renderers too";
}

TEST_F(SmallWidgetTest, AlphaButtonAndEventRelay) {
    engine::Image& image = CreateImage("Button", Root(), {0, 0}, {100, 100});
    image.gameObject().AddComponent<UIAlphaButton>();
    auto& relay = image.gameObject().AddComponent<CustomEventHandler>();
    std::vector<std::string> events;
    relay.ActionPointerDown = [&](engine::PointerEventData&) { events.push_back("down"); };
    relay.ActionPointerUp = [&](engine::PointerEventData&) { events.push_back("up"); };
    relay.ActionPointerClick = [&](engine::PointerEventData&) { events.push_back("click"); };
    Frame();
    EXPECT_EQ(image.AlphaHitTestMinimumThreshold(), UIAlphaButton::kAlphaThreshold);
    Click(3, kCenter);
    RunScript();
    // Comparing the whole list fixes the order too: the click is reported after the release.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"})) << "unset callbacks are skipped";
}

}  // namespace
}  // namespace qk::test
