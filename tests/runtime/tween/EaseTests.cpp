// Ease curves at sample points against reference values worked out from the textbook formulas, and
// exact ends for every curve.
#include <gtest/gtest.h>

#include <array>

#include "runtime/tween/Ease.h"

namespace tween {
namespace {

// Checks the ease curves at three inner points against a fixed table and at both ends for exact
// values. A single loop passes the rows through Evaluate with default shape options, and the row
// name in the trace tells which curve failed. A second test passes its own shape options to the
// back and elastic curves, whose form depends on them.
struct EaseCase {
    Ease ease;
    const char* name;
    std::array<float, 3> at;  // values at 0.25, 0.5, 0.75
};

// The rows can be checked against each other. An Out curve is its In curve turned round: OutQuad
// at 0.25 is 1 - InQuad at 0.75, or 1 - 0.5625 = 0.4375. Back and elastic values leave the range 0
// to 1, so code using them must accept that.
constexpr EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InSine, "InSine", {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InQuad, "InQuad", {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, "OutQuad", {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, "InOutQuad", {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, "InCubic", {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, "OutCubic", {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, "InQuart", {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, "OutQuart", {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, "InOutQuart", {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, "InQuint", {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, "OutQuint", {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, "InOutQuint", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InExpo, "InExpo", {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, "OutExpo", {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, "InOutExpo", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InCirc, "InCirc", {0.0317542f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, "OutCirc", {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, "InOutCirc", {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InBack, "InBack", {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, "InOutBack", {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InElastic, "InElastic", {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, "OutElastic", {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, "InOutElastic", {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBounce, "InBounce", {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, "OutBounce", {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5000000f, 0.8828125f}},
};
// Stops the build when an ease is added without a row. It compares counts only, not which eases
// the rows name.
static_assert(std::size(kCases) == static_cast<std::size_t>(kEaseCount), "one row per ease");

TEST(EaseTest, SamplePointsAndExactEnds) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly because a bare formula can miss them: InExpo as 2^(10(t -
        // 1)) gives about 0.00098 at 0, not 0.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        // The tolerance covers the seven decimals of the table and float rounding.
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at[0], 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at[1], 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.at[2], 1e-5f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        // It is the progress that is held, not the result, so back and elastic can still overshoot
        // inside the range.
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, ShapeChangesBackAndElastic) {
    // Without overshoot the back curve is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, {.overshoot = 0.0f}), 0.125f, 1e-6f);
    // A longer elastic period swings fewer times: the value at 0.75 differs from the default one.
    EXPECT_GT(std::abs(Evaluate(Ease::OutElastic, 0.75f, {.period = 0.6f}) - Evaluate(Ease::OutElastic, 0.75f)), 1e-3f);
    // Changed amplitude and period must not move the end of the curve.
    EXPECT_EQ(Evaluate(Ease::OutElastic, 1.0f, {.amplitude = 2.0f, .period = 0.6f}), 1.0f);
}

}  // namespace
}  // namespace tween
