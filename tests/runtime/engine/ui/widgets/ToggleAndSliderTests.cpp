// Toggles in a group (one on, switching off allowed or not) and a slider set by presses and drags
// along its track (whole numbers, direction, the fill and handle anchors).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/engine/ui/widgets/Toggle.h"
#include "runtime/engine/ui/widgets/ToggleGroup.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Checks toggles that share a group and a slider that turns pointer positions into values, each
// with its own fixture on the shared test canvas. The toggle fixture places three tabs in a row
// and logs each change as index and sign, so "0-" means that the first went off. The slider
// fixture collects each reported value in order. In both, input is scripted first and takes effect
// when RunScript plays the frames, and the logs are cleared where setup would otherwise add
// entries.
class ToggleGroupTest : public WidgetTest {
protected:
    ToggleGroupTest() {
        group = &CreateUI("Tabs", Root(), {300, 100}).gameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Puts the tabs' centres at -100, 0 and 100 from the group's centre. At 90 wide they
            // leave gaps of 10, so a click on one cannot touch another.
            const Vector2 offset{-100.0f + 100.0f * i, 0};
            Image& image = CreateImage("Tab" + std::to_string(i), group->transform(), offset, {90, 90});
            Toggle& toggle = image.gameObject().AddComponent<Toggle>();
            Image& check = CreateImage("Check", image.transform(), {0, 0}, {40, 40});
            // The check mark lies over the middle of its tab, just where ClickTab presses. With
            // raycasts off, the press lands on the tab's own image.
            check.SetRaycastTarget(false);
            toggle.SetCheckGraphic(&check);
            toggle.SetGroup(group);
            toggle.OnValueChanged().Subscribe(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
        Frame();  // the group's Start switches the first tab on
    }
    // Uses the same offsets as the constructor, so the two must change together: tab 2 is clicked
    // at x 500.
    void ClickTab(int i) {
        Click(input.FrameIndex() + 1, kCenter + Vector2{-100.0f + 100.0f * i, 0});
        RunScript();
    }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles) on.push_back(t->IsOn());
        return on;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, ExactlyOneStaysOn) {
    EXPECT_THAT(States(), ElementsAre(true, false, false));
    EXPECT_TRUE(toggles[0]->CheckGraphic()->Enabled());
    EXPECT_FALSE(toggles[1]->CheckGraphic()->Enabled());
    // Drops what the group's start logged when it switched the first tab on.
    log.clear();
    ClickTab(1);
    EXPECT_THAT(States(), ElementsAre(false, true, false));
    // The tab that was on goes off before the new one reports on.
    EXPECT_THAT(log, ElementsAre("0-", "1+"));
    ClickTab(1);
    EXPECT_THAT(States(), ElementsAre(false, true, false)) << "the one that is on cannot switch itself off";
    // The refused click adds nothing to the log: no off followed by on.
    EXPECT_THAT(log, ElementsAre("0-", "1+"));
    // A change made from code obeys the group just as a click does.
    toggles[2]->SetIsOn(true);
    EXPECT_THAT(States(), ElementsAre(false, false, true));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    group->SetAllowSwitchOff(true);
    ClickTab(0);
    EXPECT_THAT(States(), ElementsAre(false, false, false));
    EXPECT_FALSE(group->AnyTogglesOn());
    ClickTab(2);
    EXPECT_THAT(States(), ElementsAre(false, false, true));
    // Tab 1 is off when it leaves the group. Switching it on afterwards neither turns tab 2 off
    // nor is undone by the group.
    toggles[1]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_THAT(States(), ElementsAre(false, true, true)) << "a toggle outside the group is on its own";
}

// The track runs from x 300 to 500 for values 0 to 10, so 20 units on the screen make one step of
// 1.
class SliderTest : public WidgetTest {
protected:
    // A 200-wide track centred on the screen: the fill area and the handle area both span it.
    SliderTest() {
        Image& background = CreateImage("Slider", Root(), {0, 0}, {200, 20});
        slider = &background.gameObject().AddComponent<Slider>();
        RectTransform& fillArea = CreateUI("Fill Area", background.transform(), {200, 20});
        RectTransform& handleArea = CreateUI("Handle Slide Area", background.transform(), {200, 20});
        // Given no size of its own, so what the fill covers comes from the anchors the slider
        // sets.
        fill = &CreateImage("Fill", fillArea.transform(), {0, 0}, {0, 0}).rectTransform();
        handle = &CreateImage("Handle", handleArea.transform(), {0, 0}, {20, 20}).rectTransform();
        handle->SetSizeDelta({20, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10);
        slider->OnValueChanged().Subscribe([this](float v) { values.push_back(v); });
        Frame();
    }
    // Screen x of a point `share` of the way along the track.
    static float Along(float share) { return kCenter.x - 100.0f + 200.0f * share; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    // The points are x 360, 364 and 600, which give 3, 3.2 and, past the right end, the maximum.
    script->Press(1, 0, {Along(0.3f), kCenter.y});
    script->Move(2, 0, {Along(0.32f), kCenter.y + 40});  // off the track, below the threshold: still drags
    script->Move(3, 0, {Along(1.5f), kCenter.y});
    script->Release(4, 0, {Along(1.5f), kCenter.y});
    RunScript();
    // Three values for four scripted steps: the release changes nothing and so reports nothing.
    ASSERT_THAT(values.size(), 3u);
    EXPECT_NEAR(values[0], 3.0f, 1e-4f);
    EXPECT_NEAR(values[1], 3.2f, 1e-4f);
    EXPECT_FLOAT_EQ(values[2], 10.0f) << "clamped to the maximum";
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndDirectionsReverse) {
    slider->SetWholeNumbers(true);
    struct Case {
        SliderDirection direction;
        float share;
        float value;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.25f, 2.0f},  // 2.5 rounds to even
        {SliderDirection::LeftToRight, 0.36f, 4.0f},
        {SliderDirection::RightToLeft, 0.36f, 6.0f},  // 6.4 from the right
    };
    // The slider is not reset between cases; each click sets the value afresh, wherever the last
    // one left the handle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        slider->SetDirection(c.direction);
        Click(input.FrameIndex() + 1, {Along(c.share), kCenter.y});
        RunScript();
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
        // The handle sits at the rounded value, not under the pointer. Right to left, the value 6
        // shows at 1 - 0.6 = 0.4, though the click was at 0.36.
        const float shown = c.direction == SliderDirection::LeftToRight ? c.value / 10.0f : 1.0f - c.value / 10.0f;
        EXPECT_NEAR(handle->AnchorMin().x, shown, 1e-5f);
    }
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
    // Brings the handle's centre to x 400; its width of 20 then covers 390 to 410, so the press at
    // 406 is on it.
    slider->SetValue(5);
    values.clear();
    script->Press(1, -1, {Along(0.5f) + 6, kCenter.y});  // on the handle, right of its centre
    script->Move(2, -1, {Along(0.6f) + 6, kCenter.y});
    script->Release(3, -1, {Along(0.6f) + 6, kCenter.y});
    RunScript();
    // The press itself reports nothing, and the 6 between pointer and centre is kept during the
    // drag. Without that, the press would give 5.3 and the move 6.3.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 6.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
