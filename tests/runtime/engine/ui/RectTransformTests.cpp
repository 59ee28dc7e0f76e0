// Rect transforms: anchors, pivots and offsets under a scaled root canvas at two screen sizes, world
// corners under a rotated and scaled parent, edge and size helpers, and how Transform edits, parent
// resizes and re-parenting reach the anchored position.
#include <array>
#include <cmath>

#include "UITestSupport.h"
#include "runtime/engine/ui/CanvasScaler.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected lower-left and upper-right corners in canvas units: fraction of the canvas size plus offset.
    Vector2 minFraction, minOffset, maxFraction, maxOffset;
};

const AnchorCase kAnchorCases[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
     {0.5f, 0.5f}, {-40, -5}, {0.5f, 0.5f}, {60, 45}},
    {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
     {0, 0}, {10, 20}, {1, 1}, {-10, -20}},
    {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50},
     {1, 1}, {-105, -55}, {1, 1}, {-5, -5}},
    {"bottom bar, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80},
     {0, 0}, {0, 10}, {1, 0}, {0, 90}},
    {"left column, off-centre pivot", {0, 0}, {0, 1}, {0.25f, 0.5f}, {30, 0}, {40, -100},
     {0, 0}, {20, 50}, {0, 1}, {60, -50}},
};

struct ScreenCase {
    int width, height;
    float scale;  // by the scaler: reference 800 x 600, match 0.5 on the log scale
};

const ScreenCase kScreens[] = {{800, 600, 1.0f}, {3200, 600, 2.0f}};

using RectTransformTest = UITest;

TEST_F(RectTransformTest, AnchorsAndPivotsUnderAScaledCanvasAtTwoScreenSizes) {
    Canvas& canvas = CreateCanvas();
    CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 600});
    scaler.SetMatchWidthOrHeight(0.5f);
    RectTransform& child = CreateUI("Child", canvas.transform());

    for (const ScreenCase& s : kScreens) {
        SetScreen(s.width, s.height);
        Frame();
        const Vector2 canvasSize{s.width / s.scale, s.height / s.scale};
        EXPECT_NEAR(canvas.ScaleFactor(), s.scale, kEps);
        ExpectNear(canvas.rectTransform().GetRect().Size(), canvasSize, kEps, "canvas size");
        for (const AnchorCase& c : kAnchorCases) {
            const std::string what = std::string(c.name) + " at " + std::to_string(s.width);
            child.SetAnchors(c.anchorMin, c.anchorMax);
            child.SetPivot(c.pivot);
            child.SetSizeDelta(c.sizeDelta);
            child.SetAnchoredPosition(c.anchoredPosition);
            const Vector2 min = Vector2::Scale(c.minFraction, canvasSize) + c.minOffset;
            const Vector2 max = Vector2::Scale(c.maxFraction, canvasSize) + c.maxOffset;
            const Rect rect = child.GetRect();
            ExpectNear(rect.Size(), max - min, kEps, what + ": size");
            ExpectNear(rect.Min(), -Vector2::Scale(c.pivot, max - min), kEps, what + ": local rect");
            std::array<Vector3, 4> corners;
            child.GetWorldCorners(corners);
            // Overlay world space is the screen: canvas units times the scale.
            ExpectNear(corners[0], min * s.scale, kEps, what + ": bottom-left on screen");
            ExpectNear(corners[2], max * s.scale, kEps, what + ": top-right on screen");
            ExpectNear(child.OffsetMin(), min - Vector2::Scale(c.anchorMin, canvasSize), kEps, what + ": offset min");
            ExpectNear(child.OffsetMax(), max - Vector2::Scale(c.anchorMax, canvasSize), kEps, what + ": offset max");
        }
    }
}

TEST_F(RectTransformTest, WorldCornersUnderARotatedAndScaledParent) {
    Canvas& canvas = CreateCanvas();
    RectTransform& parent = CreateUI("Parent", canvas.transform(), {200, 200});
    parent.SetAnchoredPosition({100, 50});  // screen (500, 350): the canvas is centred at (400, 300)
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    RectTransform& child = CreateUI("Child", parent.transform(), {40, 20});
    child.SetAnchors({1, 0.5f}, {1, 0.5f});  // the parent's right edge middle: local (100, 0)
    child.SetPivot({0, 0});
    child.SetAnchoredPosition({-10, 0});  // child's lower-left at parent-local (90, 0)

    std::array<Vector3, 4> corners;
    child.GetWorldCorners(corners);
    // Parent-local p maps to (500, 350) + 2 * (-p.y, p.x).
    const auto world = [](Vector2 p) { return Vector2{500 - 2 * p.y, 350 + 2 * p.x}; };
    ExpectNear(corners[0], world({90, 0}), kEps, "bottom-left");
    ExpectNear(corners[1], world({90, 20}), kEps, "top-left");
    ExpectNear(corners[2], world({130, 20}), kEps, "top-right");
    ExpectNear(corners[3], world({130, 0}), kEps, "bottom-right");
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesWithCurrentAnchors) {
    Canvas& canvas = CreateCanvas();
    RectTransform& parent = CreateUI("Parent", canvas.transform(), {400, 300});
    RectTransform& child = CreateUI("Child", parent.transform());
    const auto cornersInParent = [&](Vector2& min, Vector2& max) {
        std::array<Vector3, 4> corners;
        child.GetWorldCorners(corners);
        const Vector3 a = parent.transform().InverseTransformPoint(corners[0]);
        const Vector3 b = parent.transform().InverseTransformPoint(corners[2]);
        min = {a.x, a.y};
        max = {b.x, b.y};
    };
    Vector2 min, max;

    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
    cornersInParent(min, max);
    ExpectNear(min, {-200 + 20, 150 - 10 - 50}, kEps, "top-left placement");
    ExpectNear(max, {-200 + 80, 150 - 10}, kEps, "top-left placement");

    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 100);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 5, 30);
    cornersInParent(min, max);
    ExpectNear(min, {100, -145}, kEps, "bottom-right placement");
    ExpectNear(max, {200, -115}, kEps, "bottom-right placement");

    // Stretched across the parent: the size delta takes up the difference.
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_NEAR(child.GetRect().width, 250, kEps);
    EXPECT_NEAR(child.SizeDelta().x, -150, kEps);
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-30, -20});
    cornersInParent(min, max);
    ExpectNear(min, {-190, -140}, kEps, "offsets");
    ExpectNear(max, {170, 130}, kEps, "offsets");
}

TEST_F(RectTransformTest, TransformEditsParentResizesAndReparentingReachTheAnchoredPosition) {
    Canvas& canvas = CreateCanvas();
    RectTransform& panel = CreateUI("Panel", canvas.transform(), {200, 200});
    RectTransform& other = CreateUI("Other", canvas.transform(), {400, 100});
    other.SetAnchoredPosition({0, -200});
    RectTransform& item = CreateUI("Item", panel.transform(), {20, 20});
    item.SetAnchors({1, 1}, {1, 1});  // the panel's top-right corner, local (100, 100)
    item.SetAnchoredPosition({-10, -10});
    ExpectNear(item.transform().LocalPosition(), {90, 90}, kEps, "placed from the anchors");

    // A parent resize keeps the anchored position and moves the child with its anchor.
    panel.SetSizeDelta({300, 200});
    ExpectNear(item.transform().LocalPosition(), {140, 90}, kEps, "after the parent grew");
    ExpectNear(item.AnchoredPosition(), {-10, -10}, kEps, "anchored position kept");

    // A direct Transform move (a tween, say) is read back.
    item.transform().SetLocalPosition({100, 50, 3});
    ExpectNear(item.AnchoredPosition(), {-50, -50}, kEps, "read back from the Transform");
    EXPECT_EQ(item.transform().LocalPosition().z, 3.0f);

    // Keeping local values keeps the anchored position in the new parent.
    item.transform().SetParent(&other.transform(), false);
    ExpectNear(item.AnchoredPosition(), {-50, -50}, kEps, "re-parented keeping local values");
    ExpectNear(item.transform().LocalPosition(), {150, 0}, kEps, "placed in the new parent");

    // Keeping the world position reads the new anchored position from it.
    const Vector3 world = item.transform().Position();
    item.transform().SetParent(&panel.transform(), true);
    ExpectNear(item.transform().Position(), world, kEps, "world position kept");
    const Vector3 local = item.transform().LocalPosition();
    ExpectNear(item.AnchoredPosition(), Vector2{local.x - 150, local.y - 100}, kEps, "anchored from the world pose");
}

}  // namespace
}  // namespace engine::test
