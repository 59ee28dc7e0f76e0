// UI shortcuts: fades keep the colour channels they don't own, single-axis moves leave the other
// axis free, and a destroyed widget ends its tweens.
#include <gtest/gtest.h>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/UITweens.h"

namespace tween {
namespace {

// Checks the UI shortcuts on components of a real scene object, with the manager attached to a
// frame loop and steps of 0.25 s. Several tweens run at once on one widget, and each may change
// only the channel or axis it was made for. The second test destroys the widget halfway and
// expects the tween to end by itself.
class UITweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        manager.AttachTo(loop);
    }
    void TearDown() override { engine::Time::Reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(kStep);
    }

    engine::FrameLoop loop;
    // Declared after the loop it is attached to, so it is destroyed first.
    TweenManager manager;
};

TEST_F(UITweenTest, FadesAndMovesTouchOnlyTheirChannels) {
    engine::GameObject& object = loop.ActiveScene().CreateGameObject("Widget");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    rect.SetAnchoredPosition({10.0f, 20.0f});

    Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Fade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
    AnchorPosX(rect, 110.0f, 1.0f).SetEase(Ease::Linear);
    SizeDelta(rect, {300.0f, 50.0f}, 1.0f).SetEase(Ease::Linear);
    // Halfway, the image alpha has gone from 1 to 0.5, the group's from 1 to 0.75, and x from 10
    // to 60. Green and y have no tween of their own and must keep 0.4 and 20.
    Frames(2);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(image.GetColor().g, 0.4f, 1e-6f);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 20.0f, 1e-4f);
    // One frame more than the tweens need, so this also shows that the end values stay put.
    Frames(3);
    EXPECT_NEAR(image.GetColor().a, 0.0f, 1e-6f);
    EXPECT_NEAR(rect.SizeDelta().x, 300.0f, 1e-3f);
}

TEST_F(UITweenTest, DestroyedWidgetEndsItsTweens) {
    engine::GameObject& object = loop.ActiveScene().CreateGameObject("Widget");
    auto& image = object.AddComponent<engine::Image>();
    const Tween fade = ColorTo(image, engine::Color::Black(), 1.0f);
    Frames(1);
    engine::Destroy(object);
    // `image` must not be used after this, as its object is gone; the handle can still be asked.
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace tween
