// The scroll view: drags move the content, inertia glides on and stops, elastic edges pull back,
// clamped edges hold, the wheel steps, and normalised positions map onto the content's range.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace engine::test {
namespace {

// A vertical list: a 200 x 200 view centred on the screen over a 200 x 1000 content hung from its top.
// The content's y runs from 0 (top shown) to 800 (bottom shown).
class ScrollRectTest : public WidgetTest {
protected:
    ScrollRectTest() {
        Image& view = CreateImage("List", Root(), {0, 0}, {200, 200});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &CreateUI("Content", view.transform(), {200, 1000});
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().Subscribe([this](Vector2 p) { notices.push_back(p.y); });
        Frame();
        notices.clear();
    }
    // A finger pressing at the centre and moving `step` in y on each of `steps` frames, then lifting.
    void Drag(float step, int steps) {
        int frame = input.FrameIndex() + 1;
        Vector2 at = kCenter;
        script->Press(frame++, 0, at);
        for (int i = 0; i < steps; ++i) {
            at.y += step;
            script->Move(frame++, 0, at);
        }
        script->Release(frame, 0, at);
        RunScript();
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kStep) Frame();
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> notices;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaGlidesToAStop) {
    Drag(20, 5);
    // The drag begins at the first move (past the threshold); the four moves after it carry the content.
    const float released = Y();
    EXPECT_GT(released, 80.0f) << "a frame of gliding follows the release";
    EXPECT_LT(released, 120.0f);
    EXPECT_GT(scroll->Velocity().y, 500.0f);
    EXPECT_GE(notices.size(), 4u) << "a notice for every frame that moved the content";
    Seconds(6);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    const float rest = Y();
    EXPECT_GT(rest, released + 200.0f);
    EXPECT_LE(rest, 800.0f);
    Seconds(1);
    EXPECT_EQ(Y(), rest) << "at rest it stays";
}

TEST_F(ScrollRectTest, ElasticEdgesStretchThenSpringBack) {
    Drag(-25, 5);  // pulls the top of the list down, past its edge
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -100.0f) << "the pull beyond the edge shows less than the finger moved";
    Seconds(1);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());

    scroll->SetVelocity({0, 6000});  // a fling past the bottom
    Seconds(3);
    EXPECT_NEAR(Y(), 800.0f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
}

TEST_F(ScrollRectTest, ClampedEdgesHold) {
    scroll->SetMovementType(ScrollMovementType::Clamped);
    Drag(-25, 5);
    EXPECT_EQ(Y(), 0.0f);
    scroll->SetVelocity({0, 6000});
    Seconds(2);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsOntoTheContentRange) {
    struct Case {
        float normalized, y;
    };
    for (const Case c : {Case{0.0f, 800.0f}, Case{1.0f, 0.0f}, Case{0.25f, 600.0f}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-3f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    Frame();
    ASSERT_EQ(notices.size(), 1u) << "one notice for the frame in which it moved";
    EXPECT_NEAR(notices[0], 0.25f, 1e-5f);
    Frame();
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ScrollRectTest, WheelStepsTheContent) {
    scroll->SetScrollSensitivity(30);
    script->Move(1, -1, kCenter);
    script->Scroll(2, {0, -2});  // turned toward the player: the list moves on down
    RunScript();
    EXPECT_NEAR(Y(), 60.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
