// Animation curves: interpolation between keys (linear, eased, stepped, explicit tangents) and the
// wrap modes outside the keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/engine/animation/AnimationCurve.h"
#include "runtime/engine/animation/AnimationJson.h"

namespace engine {
namespace {

// Builds one curve per interpolation or wrap mode and compares sampled values with a table, then
// checks key insertion. The table holds references, so the curves are named locals that outlive
// it. Wrapping folds the time back into the keys first: with keys at 0 and 2, Loop turns 2.5 into
// 0.5 and PingPong turns 3.5 into 0.5, both giving 0.25.
TEST(AnimationCurve, EvaluatesBetweenAndOutsideItsKeys) {
    AnimationCurve looped = AnimationCurve::Linear(0, 0, 2, 1);
    looped.PostWrapMode = CurveWrapMode::Loop;
    AnimationCurve bounced = AnimationCurve::Linear(0, 0, 2, 1);
    bounced.PostWrapMode = CurveWrapMode::PingPong;
    AnimationCurve stepped({{0, 1}, {1, 5}, {2, 9}});
    stepped.SetConstantTangents();
    // The first key leaves at the linear slope (0.2 - 1) / 4 = -0.2 and the second arrives flat,
    // so time 2 gives 0.6 - 0.1 = 0.5, where a straight line would give 0.6.
    const AnimationCurve scale = *ReadAnimationCurve(
        nlohmann::json::parse(
            R"({"keys": [[0, 1], {"time": 4, "value": 0.2, "inTangent": 0}], "interpolation": "linear"})"),
        "card scale");
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time, value;
    };
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 1);
    // Both ends are flat, so 0.1 gives 3 * 0.01 - 2 * 0.001 = 0.028.
    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve empty;
    const Case cases[] = {
        {"linear middle", linear, 1.0f, 0.5f},
        {"clamped before", linear, -1.0f, 0.0f},
        {"clamped after", linear, 5.0f, 1.0f},
        {"eased is slow at the start", eased, 0.1f, 0.028f},
        {"eased middle", eased, 0.5f, 0.5f},
        {"looped", looped, 2.5f, 0.25f},
        {"ping-pong comes back", bounced, 3.5f, 0.25f},
        {"stepped holds", stepped, 1.99f, 5.0f},
        {"stepped last key", stepped, 2.0f, 9.0f},
        {"explicit flat arrival", scale, 2.0f, 0.5f},
        {"no keys", empty, 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-3f) << c.name;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesRepeats) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1, 10}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    // A repeated time returns -1 and leaves the stored key's value at 10.
    EXPECT_EQ(curve.AddKey({1, 99}), -1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[1].Value, 10.0f);
}

}  // namespace
}  // namespace engine
