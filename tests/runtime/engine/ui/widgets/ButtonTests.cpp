// Clicks through a real canvas and its graphic raycaster: the topmost graphic takes the click,
// canvas groups block raycasts or interaction, sorting orders rank canvases, and the tint follows.
#include <gtest/gtest.h>

#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/SelectableTint.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace engine::test {
namespace {

// Exercises a button by sending scripted pointer presses through the canvas's raycaster and event
// system. The fixture puts a 200 x 100 image with the button at the centre of a 400 x 400 panel
// that has no graphic of its own, and a subscription counts the clicks. Tests change what lies
// over, around or above the button, then ask how many clicks got through at a screen point. The
// button covers x 300 to 500 and y 250 to 350 on screen, which the offsets in the tests rely on.
class ButtonTest : public WidgetTest {
protected:
    ButtonTest() {
        panel = &CreateUI("Panel", Root(), {400, 400});
        image = &CreateImage("Ok", panel->transform(), {0, 0}, {200, 100});
        button = &image->gameObject().AddComponent<Button>();
        button->OnClick().Subscribe([this] { ++clicks; });
    }
    // Resets the count first, so each result stands for one click alone. The press goes to the
    // next frame and the release to the one after; RunScript plays both and one frame more before
    // the count is read.
    int ClicksAt(Vector2 at) {
        clicks = 0;
        Click(input.FrameIndex() + 1, at);
        RunScript();
        return clicks;
    }

    RectTransform* panel = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickHitsTheTopmostGraphicOnly) {
    Frame();
    EXPECT_EQ(ClicksAt(kCenter), 1);
    EXPECT_EQ(ClicksAt(kCenter + Vector2{150, 0}), 0) << "outside the button's rectangle";

    // Spans 0 to 100 right of the centre, which is exactly the button's right half. It is the
    // button's sibling, not its child, so a click it takes does not belong to the button.
    Image& cover = CreateImage("Cover", panel->transform(), {50, 0}, {100, 100});  // drawn after the button
    EXPECT_EQ(ClicksAt(kCenter + Vector2{50, 0}), 0) << "the cover lies over the button there";
    EXPECT_EQ(ClicksAt(kCenter + Vector2{-50, 0}), 1) << "the uncovered half still clicks";
    cover.SetRaycastTarget(false);
    EXPECT_EQ(ClicksAt(kCenter + Vector2{50, 0}), 1) << "a graphic that takes no pointers lets them through";
    // Made a raycast target again, so that the group added next is the sole reason the click gets
    // through.
    cover.SetRaycastTarget(true);
    cover.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(ClicksAt(kCenter + Vector2{50, 0}), 1) << "a group that blocks no raycasts lets them through";
}

TEST_F(ButtonTest, CanvasGroupsBlockRaycastsAndInteraction) {
    Frame();
    CanvasGroup& group = panel->gameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(ClicksAt(kCenter), 0);
    // The pointer still rests at the centre after the release, yet the panel's group hides the one
    // graphic there.
    EXPECT_FALSE(system->IsPointerOverGameObject());

    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    EXPECT_EQ(ClicksAt(kCenter), 0);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    group.SetInteractable(true);
    Frame();
    EXPECT_NE(button->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(ClicksAt(kCenter), 1);
}

TEST_F(ButtonTest, MaskedOutPartsDoNotClick) {
    // The mask takes the panel's rectangle, now 50 to each side of the centre, while the button
    // still reaches 100. So 30 is visible and 80 is cut off.
    panel->SetSizeDelta({100, 100});
    panel->gameObject().AddComponent<RectMask2D>();
    Frame();
    EXPECT_EQ(ClicksAt(kCenter + Vector2{30, 0}), 1);
    EXPECT_EQ(ClicksAt(kCenter + Vector2{80, 0}), 0) << "inside the button, outside the mask";
}

TEST_F(ButtonTest, HigherSortingOrderCanvasWins) {
    Canvas& popup = CreateCanvas("Popup");
    popup.SetSortingOrder(10);
    popup.gameObject().AddComponent<GraphicRaycaster>();
    CreateImage("Shade", popup.transform(), {0, 0}, {800, 600});
    Frame();
    EXPECT_EQ(ClicksAt(kCenter), 0) << "the pop-up's shade covers the screen";
    // The shade stays in place and active; the order alone now puts it behind the button's canvas.
    popup.SetSortingOrder(-10);
    EXPECT_EQ(ClicksAt(kCenter), 1);
}

TEST_F(ButtonTest, TintFollowsTheStateWithoutChangingTheGraphicColour) {
    ColorBlock colors;
    // With no fade, the tint is at its final colour as soon as the script ends.
    colors.FadeDuration = 0.0f;
    button->SetColors(colors);
    image->SetColor(Color::Red());
    Frame();
    // No release is scheduled, so the button is still held down when its state is read.
    script->Press(input.FrameIndex() + 1, -1, kCenter);
    RunScript();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    const auto* tint = image->gameObject().GetComponent<SelectableTint>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->Tint(), colors.PressedColor);
    EXPECT_EQ(image->GetColor(), Color::Red());
    // The tint is multiplied in when the vertices are coloured, so the mesh shows red times the
    // pressed colour while the image's own colour stays red.
    EXPECT_EQ(image->Mesh().Vertices()[0].color, Color32(Color::Red() * colors.PressedColor));

    script->Release(input.FrameIndex() + 1, -1, kCenter);
    RunScript();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected) << "a pressed button stays selected";
    // Lands at (700, 550): on the screen, but outside both panel and button.
    script->Press(input.FrameIndex() + 1, -1, kCenter + Vector2{300, 250});
    RunScript();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal) << "a press elsewhere deselects it";
    EXPECT_EQ(tint->Tint(), colors.NormalColor);
}

}  // namespace
}  // namespace engine::test
