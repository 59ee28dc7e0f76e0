// The polygon button: presses count inside its polygon only (concave notches pass through), through
// the object's placement and the canvas's event camera, and it draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CustomEventHandler.h"
#include "framework/ui/UIPolygonButton.h"
#include "runtime/engine/physics/PolygonCollider2D.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {
namespace {

using engine::Vector2;

// A U of 200 x 200 canvas units about the object's origin: the notch is x in (-50, 50), y above 0.
const std::vector<Vector2> kU = {{-100, -100}, {100, -100}, {100, 100}, {50, 100},
                                 {50, 0},      {-50, 0},    {-50, 100}, {-100, 100}};

class UIPolygonButtonTest : public engine::test::WidgetTest {
protected:
    // The button on `parent`'s canvas at `offset` from its centre, scaled by `scale`.
    UIPolygonButton& CreateButton(engine::Transform& parent, Vector2 offset = {}, float scale = 1.0f) {
        engine::RectTransform& rect = CreateUI("Polygon", parent, {200, 200});
        rect.SetAnchoredPosition(offset);
        rect.transform().SetLocalScale({scale, scale, 1.0f});
        rect.gameObject().AddComponent<engine::PolygonCollider2D>().SetPoints(kU);
        return rect.gameObject().AddComponent<UIPolygonButton>();
    }
};

TEST_F(UIPolygonButtonTest, HitTestFollowsThePolygonThroughPlacementAndEventCamera) {
    engine::Camera& camera = CreateCamera({10, 5, -10}, 3);
    engine::Canvas& cameraCanvas = CreateCameraCanvas("CameraCanvas", camera);
    struct Case {
        std::string name;
        Vector2 offset;  // of the button from the canvas centre, canvas units
        float scale;
        Vector2 point;  // screen point, from the screen centre
        bool hit;
    };
    const std::vector<Case> cases = {
        {"inside the base", {0, 0}, 1, {0, -50}, true},
        {"inside the left arm", {0, 0}, 1, {-75, 75}, true},
        {"inside the right arm", {0, 0}, 1, {75, 75}, true},
        {"in the concave notch", {0, 0}, 1, {0, 50}, false},
        {"outside beside it", {0, 0}, 1, {150, 0}, false},
        {"moved and halved: base", {100, 50}, 0.5f, {100, 25}, true},
        {"moved and halved: notch", {100, 50}, 0.5f, {100, 75}, false},
        {"moved and halved: right arm", {100, 50}, 0.5f, {137, 87}, true},
        {"moved and halved: where the unmoved base was", {100, 50}, 0.5f, {0, -50}, false},
    };
    for (engine::Canvas* onCanvas : {canvas, &cameraCanvas}) {
        const engine::Camera* eventCamera = onCanvas->EventCamera();
        for (const Case& c : cases) {
            UIPolygonButton& button = CreateButton(onCanvas->transform(), c.offset, c.scale);
            Frame();
            EXPECT_EQ(button.IsRaycastLocationValid(kCenter + c.point, eventCamera), c.hit)
                << c.name << (eventCamera ? " (event camera)" : " (overlay)");
            engine::Destroy(button.gameObject());
        }
    }
}

TEST_F(UIPolygonButtonTest, APressInTheNotchGoesToWhatLiesBelow) {
    engine::Image& below = CreateImage("Below", Root(), {0, 0}, {300, 300});
    UIPolygonButton& button = CreateButton(Root());
    std::vector<std::string> pressed;
    below.gameObject().AddComponent<CustomEventHandler>().ActionPointerDown = [&](engine::PointerEventData&) {
        pressed.push_back("below");
    };
    button.gameObject().AddComponent<CustomEventHandler>().ActionPointerDown = [&](engine::PointerEventData&) {
        pressed.push_back("button");
    };
    Frame();
    EXPECT_EQ(button.Polygon(), button.gameObject().GetComponent<engine::PolygonCollider2D>());
    Click(1, kCenter + Vector2{0, 50});
    Click(3, kCenter + Vector2{0, -50});
    RunScript();
    EXPECT_EQ(pressed, (std::vector<std::string>{"below", "button"}));
}

TEST_F(UIPolygonButtonTest, DrawsNothingAndWithoutPolygonTakesNoPress) {
    engine::RectTransform& rect = CreateUI("Bare", Root(), {200, 200});
    UIPolygonButton& button = rect.gameObject().AddComponent<UIPolygonButton>();
    Frame();
    EXPECT_EQ(button.Mesh().CurrentVertCount(), 0);
    EXPECT_TRUE(backend.draws.empty());
    EXPECT_EQ(button.Polygon(), nullptr);
    EXPECT_FALSE(button.IsRaycastLocationValid(kCenter, nullptr));

    // Found on first use once it is there.
    rect.gameObject().AddComponent<engine::PolygonCollider2D>().SetPoints(kU);
    EXPECT_TRUE(button.IsRaycastLocationValid(kCenter + Vector2{0, -50}, nullptr));
}

}  // namespace
}  // namespace qk::test
