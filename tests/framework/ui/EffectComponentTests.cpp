// The effect components at work over frames: the shine's material while it runs and after (stopped
// early too), the blockers with a hole, and the lightning line's subdivision.
#include <gtest/gtest.h>

#include "framework/ui/HollowGraphicRect.h"
#include "framework/ui/SetFlowTexMaterial.h"
#include "framework/ui/UVChainLightning.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/ui/Image.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {
namespace {

using engine::Vector2;

// Tests step frames by hand through Frame, so a check can fall before, during or after a shine.
// One frame is already spent in SetUp, before any test object exists.
class EffectComponentTest : public engine::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Frame();  // the canvas takes the screen's size
    }

    // A shine on a 200 x 100 image at the canvas centre, started `moveTime` seconds long.
    SetFlowTexMaterial& MakeShine(float moveTime) {
        engine::Image& image = CreateImage("Button", Root(), {0, 0}, {200, 100});
        // The object is inactive while the component is added, so moveTime is in place before the
        // shine can start; on an active object it could start with the default time.
        image.gameObject().SetActive(false);
        SetFlowTexMaterial& shine = image.gameObject().AddComponent<SetFlowTexMaterial>();
        shine.moveTime = moveTime;
        image.gameObject().SetActive(true);
        return shine;
    }
};

TEST_F(EffectComponentTest, AShineRunsItsTimeThenGivesTheImageItsPlainMaterialBack) {
    SetFlowTexMaterial& shine = MakeShine(2.0f);
    const auto& image = *shine.GetComponent<engine::Image>();
    Frame();  // Start: the shine begins
    ASSERT_TRUE(shine.IsShining());
    ASSERT_NE(shine.ImageMat(), nullptr);
    EXPECT_EQ(image.GetMaterial(), shine.ImageMat());
    EXPECT_EQ(shine.ImageMat()->Kind(), engine::ShaderKind::FlowLight);
    EXPECT_EQ(shine.ImageMat()->GetColor("_FlowlightColor"), (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    // The band is drawn over the image, additively, while the shine runs.
    for (int i = 0; i < 20; ++i) Frame();
    // One draw for the image and one for the band. The list holds the latest frame only, which is
    // why the plain image is counted after one more frame at the end.
    ASSERT_EQ(backend.draws.size(), 2u);
    EXPECT_EQ(backend.draws[1].blend, engine::BlendMode::Additive);
    EXPECT_GT(shine.ImageMat()->GetFloat("_MoveTime"), 0.3f);

    int frames = 21;
    // The cap ends the loop even if the shine never does; the material check below would then
    // fail.
    while (shine.IsShining() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 2.0f / kStep, 3.0f) << "about two seconds of frames";
    EXPECT_EQ(image.GetMaterial(), nullptr);
    Frame();
    EXPECT_EQ(backend.draws.size(), 1u) << "the plain image alone";
}

TEST_F(EffectComponentTest, AShineStoppedByDisablingRestoresThePlainImage) {
    SetFlowTexMaterial& shine = MakeShine(2.0f);
    const auto& image = *shine.GetComponent<engine::Image>();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(image.GetMaterial(), shine.ImageMat());
    // No frame is stepped from here on, so stopping, restoring and starting over must all happen
    // inside SetEnabled.
    shine.SetEnabled(false);
    EXPECT_FALSE(shine.IsShining());
    EXPECT_EQ(image.GetMaterial(), nullptr) << "no half-swept band left on the image";
    shine.SetEnabled(true);
    EXPECT_TRUE(shine.IsShining()) << "enabling starts the shine over";
    EXPECT_EQ(image.GetMaterial(), shine.ImageMat());
}

TEST_F(EffectComponentTest, SettingsAreClampedWhenWritten) {
    SetFlowTexMaterial& shine = MakeShine(0.0f);
    Frame();
    EXPECT_FALSE(shine.IsShining()) << "moveTime 0: no automatic shine";
    shine.length = 0.9f;
    shine.skewRadio = -1.0f;
    // One value lies above its range and one below. SetShader writes the limits back into the
    // fields, 0.9 becoming 0.5 and -1 becoming 0, and hands the material the limited length.
    shine.SetShader();
    EXPECT_EQ(shine.length, 0.5f);
    EXPECT_EQ(shine.skewRadio, 0.0f);
    EXPECT_EQ(shine.ImageMat()->GetFloat("_Lengthlitandlar"), 0.5f);
}

TEST_F(EffectComponentTest, BlockersLetPointersThroughTheirHoleOnly) {
    // A 400 x 300 blocker at the centre of the 800 x 600 screen, holes of 100 x 100 and radius 50.
    engine::RectTransform& rectBlocker = CreateUI("RectBlocker", Root(), {400, 300});
    auto& rect = rectBlocker.gameObject().AddComponent<RectHollowGraphicRect>();
    engine::RectTransform& hole = CreateUI("Hole", rectBlocker.transform(), {100, 100});
    rect.Hollow = &hole;
    engine::RectTransform& circleBlocker = CreateUI("CircleBlocker", Root(), {400, 300});
    auto& circle = circleBlocker.gameObject().AddComponent<CircleHollowGraphicRect>();
    circle.Radius = 50;
    Frame();

    struct Case {
        Vector2 at;
        bool rectHit, circleHit;
    };
    // Both blockers cover x 200 to 600 and y 150 to 450, the square hole x 350 to 450 and y 250 to
    // 350. The point (440, 340) is 40 off the centre on each axis, so about 56.6 away: beyond the
    // radius of 50 but within the square.
    const Case cases[] = {
        {{400, 300}, false, false},  // in both holes
        {{440, 340}, false, true},   // in the square hole's corner, outside the circle
        {{450, 300}, true, false},   // on the circle's edge passes; the square's right edge is outside it
        {{560, 400}, true, true},    // inside the blockers, off the holes
        {{700, 300}, false, false},  // outside the blockers' rectangles
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.IsRaycastLocationValid(c.at, nullptr), c.rectHit) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(circle.IsRaycastLocationValid(c.at, nullptr), c.circleHit) << c.at.x << ", " << c.at.y;
    }
    hole.gameObject().SetActive(false);
    EXPECT_TRUE(rect.IsRaycastLocationValid({400, 300}, nullptr)) << "an inactive hole: the whole rectangle blocks";
    // A point on the circle's edge counts as inside the hole, so at radius 0 the exact centre, at
    // distance 0, would still pass if that radius were not treated as no hole.
    circle.Radius = 0;
    EXPECT_TRUE(circle.IsRaycastLocationValid({400, 300}, nullptr)) << "radius 0: no hole";
    EXPECT_EQ(rect.Mesh().CurrentVertCount(), 0) << "blockers draw nothing";
}

// Runs a lightning line between two objects 40 apart on the x axis, with both ends raised by
// yOffset. The inner points are random, so tests that compare shapes either seed the generator or
// stop time.
class LightningTest : public engine::test::UITest {
protected:
    UVChainLightning& MakeLightning() {
        engine::GameObject& from = scene.CreateGameObject("From");
        engine::GameObject& to = scene.CreateGameObject("To");
        to.transform().SetPosition({40, 0, 0});
        engine::GameObject& object = scene.CreateGameObject("Lightning");
        line = &object.AddComponent<engine::LineRenderer>();
        UVChainLightning& lightning = object.AddComponent<UVChainLightning>();
        lightning.start = &from.transform();
        lightning.target = &to.transform();
        lightning.yOffset = 2;
        return lightning;
    }
    engine::LineRenderer* line = nullptr;
};

TEST_F(LightningTest, TheDefaultsHalveTheLineFourTimes) {
    engine::Random::InitState(7);
    UVChainLightning& lightning = MakeLightning();
    Frame();
    // Each halving doubles the segments: four give 2^4 = 16 and so 17 points. Fatal, since index
    // 16 is read below.
    ASSERT_EQ(lightning.Points().size(), 17u) << "15, 7.5, 3.75, 1.875 halve; 0.9375 stops: 16 segments";
    ASSERT_EQ(line->PositionCount(), 17);
    EXPECT_EQ(line->GetPosition(0), (engine::Vector3{0, 2, 0}));
    EXPECT_EQ(line->GetPosition(16), (engine::Vector3{40, 2, 0}));
    // The same seed draws the same bolt.
    const std::vector<engine::Vector3> first = lightning.Points();
    // The line is built anew each frame, hence the copy above. Without reseeding, its inner points
    // would take the next random numbers and differ.
    engine::Random::InitState(7);
    Frame();
    EXPECT_EQ(lightning.Points(), first);
}

TEST_F(LightningTest, ADetailOfZeroOrLessStillEnds) {
    UVChainLightning& lightning = MakeLightning();
    // Halving a positive number does not bring it to zero or below in any useful count, and even
    // 1e-9 would take 34 halvings from 15. The limit kMaxHalvings ends the work instead and fixes
    // the number of points.
    for (const float detail : {0.0f, -1.0f, 1e-9f}) {
        lightning.detail = detail;
        Frame();
        EXPECT_EQ(lightning.Points().size(), (1u << UVChainLightning::kMaxHalvings) + 1) << detail;
    }
}

TEST_F(LightningTest, APausedGameKeepsTheLastBolt) {
    UVChainLightning& lightning = MakeLightning();
    Frame();
    // Index 8 is the middle of the 17 points and is placed at random. The ends stay put anyway, so
    // comparing them would not show a redraw.
    const engine::Vector3 middle = line->GetPosition(8);
    engine::Time::SetTimeScale(0.0f);
    Frame();
    EXPECT_EQ(line->GetPosition(8), middle);
    EXPECT_EQ(lightning.Points().size(), 17u);
}

}  // namespace
}  // namespace qk::test
