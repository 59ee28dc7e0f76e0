// The animator playing a form-like controller read from JSON: state timing and sampling, exit-time
// and trigger transitions, bool transitions from any state, events once per pass, enter callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/animation/AnimationJson.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "tests/runtime/engine/scene/SceneTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A controller is read from JSON, handed to an Animator on a small scene, and advanced by hand or
// by scene frames; the tests then compare the current state, the sampled properties and a log of
// callbacks. A track without a path drives the animator's own object, one with a path drives the
// child of that name. The first state, Open, is where playing starts. Each test gets its own scene
// and animator, so triggers and bools set in one do not reach the next. The last test feeds the
// reader faulty documents instead.
constexpr const char* kPopupController = R"({
  "parameters": [{"name": "Close", "type": "trigger"}, {"name": "Shown", "type": "bool", "default": true}],
  "clips": [
    {"name": "PopIn", "length": 0.5,
     "tracks": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]},
                {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
     "events": [{"time": 0, "function": "Started"}, {"time": 0.25, "function": "Half", "int": 7}]},
    {"name": "Spin", "length": 1, "loop": true,
     "tracks": [{"path": "Content", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}],
     "events": [{"time": 0.5, "function": "Tick"}]},
    {"name": "Shrink", "length": 0.3,
     "tracks": [{"path": "Content", "property": "localScale.x", "keys": [[0, 1], [0.3, 0]]}]}
  ],
  "states": [{"name": "Open", "clip": "PopIn"}, {"name": "Idle", "clip": "Spin"},
             {"name": "Close", "clip": "Shrink"}, {"name": "Hidden"}],
  "transitions": [
    {"from": "Open", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Close", "exitTime": 0.5, "conditions": [{"parameter": "Close"}]},
    {"from": "*", "to": "Hidden", "conditions": [{"parameter": "Shown", "mode": "ifNot"}]}
  ]
})";

// The group alpha of the pop-up, as a canvas group would take it.
class FadeTarget : public Behaviour<FadeTarget>, public IAnimatedAlpha {
public:
    float AnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float value) override { alpha = value; }
    // Starts outside the clip's 0 to 1 range, so reading 0 after set-up proves that the animator
    // has written it.
    float alpha = -1.0f;
};

// Sets up a pop-up with a Content child and an animator already in Open. The log collects state
// and event callbacks in the order they arrive, which lets tests check order as well as
// occurrence.
class AnimatorTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The second argument is the label that the reader puts in front of its error messages.
        controller = ReadAnimatorController(kPopupController, "popup.controller.json");
        ASSERT_NE(controller, nullptr);
        popup.AddComponent<FadeTarget>();
        animator = &popup.AddComponent<Animator>();
        animator->StateEntered().Subscribe([this](const std::string& s) { log.push_back("enter " + s); });
        animator->StateExited().Subscribe([this](const std::string& s) { log.push_back("exit " + s); });
        // The integer is appended only when it is not zero: Half logs as "event Half 7", Started
        // as "event Started".
        animator->EventFired().Subscribe([this](const AnimationEvent& e) {
            log.push_back("event " + e.FunctionName + (e.IntParameter ? " " + std::to_string(e.IntParameter) : ""));
        });
        // Comes after the subscriptions because setting the controller enters Open at once;
        // subscribing later would lose "event Started" and "enter Open".
        animator->SetController(controller);
    }

    // Advances in steps of `step` seconds until `seconds` have passed.
    void Play(float seconds, float step = kStep) {
        // The small margin absorbs the rounding that builds up in t; without it a sum just short
        // of `seconds` would add one step too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) animator->Advance(step);
    }
    float ContentScale() const { return content.transform().LocalScale().x; }

    std::shared_ptr<const AnimatorController> controller;
    GameObject& popup = scene.CreateGameObject("Popup");
    // Needs `popup` to be initialised first, so the order of these two members matters.
    GameObject& content = scene.CreateGameObject("Content", &popup.transform());
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, OpeningStatePlaysForItsLengthThenMovesOnByExitTime) {
    EXPECT_TRUE(animator->IsInState("Open"));
    // No frame has run yet: entering the state already samples the clip at time 0.
    EXPECT_FLOAT_EQ(ContentScale(), 0.0f);
    EXPECT_FLOAT_EQ(popup.GetComponent<FadeTarget>()->alpha, 0.0f);

    // 15 frames of 1/60 s make 0.25 s, half of the 0.5 s clip.
    Frames(15);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(ContentScale(), 0.5f, 1e-3f);
    EXPECT_NEAR(popup.GetComponent<FadeTarget>()->alpha, 0.5f, 1e-3f);
    // 29 frames reach about 0.97 of the clip, still short of exit time 1. The next two frames,
    // rather than one, leave room for rounding at the boundary.
    Frames(14);
    EXPECT_TRUE(animator->IsInState("Open")) << animator->NormalizedTime();
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The event at time 0 comes before the enter callback of its own state. Tick is absent because
    // Idle has barely begun.
    EXPECT_THAT(log, ElementsAre("event Started", "enter Open", "event Half 7", "exit Open", "enter Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsForTheExitTimeOfTheLoopingState) {
    // Play moves straight to the state, without a transition or its conditions.
    animator->Play("Idle");
    Play(0.1f);
    animator->SetTrigger("Close");
    Play(0.3f);  // normalised 0.4: the exit time 0.5 is not reached yet
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Normalised time goes from 0.4 to 0.6 and crosses 0.5 with the trigger still set, so the
    // transition is taken and the trigger used up.
    Play(0.2f);
    EXPECT_TRUE(animator->IsInState("Close"));

    // Consumed: a new pass of Idle passes 0.5 without closing; set after 0.5, it waits for the next loop.
    animator->Play("Idle");
    Play(0.7f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Close");
    Play(0.7f);  // normalised 1.4
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The exit time repeats in each loop, so the next crossing is at 1.5, between 1.4 and 1.6.
    Play(0.2f);
    EXPECT_TRUE(animator->IsInState("Close"));
    // Shrink lasts 0.3 s and does not loop, so its last value, scale 0, is kept.
    Play(0.4f);
    EXPECT_TRUE(animator->IsInState("Close")) << "a state that holds its end stays until something moves it";
    EXPECT_GE(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(ContentScale(), 0.0f);
}

TEST_F(AnimatorTest, BoolTransitionFromAnyStateEntersOnce) {
    animator->SetBool("Shown", false);
    // Cleared after SetBool, yet "exit Open" still shows up below: the transition is taken while
    // advancing, not inside the setter.
    log.clear();
    Play(0.5f);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    // The condition stays true for the whole half second, but the transition from any state does
    // not enter Hidden again once it is current.
    EXPECT_THAT(log, ElementsAre("exit Open", "enter Hidden"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f) << "an empty state has length 0";
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheStepSize) {
    struct Case {
        float step;
        float seconds;
        int ticks;
    };
    // Tick sits at 0.5 of a one-second loop. 3.2 s crosses 0.5, 1.5 and 2.5; steps of 0.5 land
    // exactly on those times and count each once; a single step of 2 covers two passes and fires
    // twice; two steps of 0.25 end on the event, which counts.
    for (const Case c : {Case{kStep, 3.2f, 3}, Case{0.5f, 3.0f, 3}, Case{2.0f, 2.0f, 2}, Case{0.25f, 0.5f, 1}}) {
        SCOPED_TRACE(c.step);
        animator->Play("Idle");
        log.clear();
        Play(c.seconds, c.step);
        EXPECT_EQ(std::count(log.begin(), log.end(), "event Tick"), c.ticks);
        EXPECT_TRUE(animator->IsInState("Idle"));
    }
    // The last case stops at 0.5 s, and half of the turn to 90 degrees is 45.
    EXPECT_NEAR(content.transform().LocalEulerAngles().z, 45.0f, 1e-2f) << "looping clip sampled at 0.5";
}

TEST_F(AnimatorTest, PlayAndDisableAndBadNames) {
    ErrorCapture errors;
    animator->Play("Close", 0.5f);
    // Nothing was advanced: Play samples at the given normalised time, here halfway from 1 to 0.
    EXPECT_NEAR(ContentScale(), 0.5f, 1e-4f);
    animator->Play("Missing");
    animator->SetTrigger("Shown");  // a bool, not a trigger
    EXPECT_TRUE(animator->IsInState("Close"));
    // One error for the unknown state and one for the parameter of the wrong type; neither call
    // changes the state.
    EXPECT_EQ(errors.Errors().size(), 2u);

    // Moved away from its default of true, so that the check after enabling shows a real reset.
    animator->SetBool("Shown", false);
    popup.SetActive(false);
    popup.SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open")) << "enabling starts from the default state";
    EXPECT_TRUE(animator->GetBool("Shown")) << "and the parameters from their defaults";
}

TEST_F(AnimatorTest, CustomSetterPlaysUnknownProperties) {
    auto clip = ReadAnimationClip(R"({"name": "Glow", "length": 1,
        "tracks": [{"path": "Content", "property": "glow", "keys": [[0, 2], [1, 4]]}]})", "glow.json");
    ASSERT_NE(clip, nullptr);
    auto glowing = std::make_shared<AnimatorController>();
    AnimatorState state;
    state.Name = "Glow";
    state.Clip = clip;
    glowing->AddState(state);
    float glow = 0.0f;
    // The setter is found by the same path and property as the track. It keeps a reference to the
    // local `glow`, which must live as long as the animator plays.
    animator->SetPropertySetter("Content", "glow", [&glow](float value) { glow = value; });
    animator->SetController(glowing);
    Play(0.5f);
    // Halfway between 2 and 4.
    EXPECT_NEAR(glow, 3.0f, 1e-3f);
}

// Without setter interfaces of their own, UI objects are animated through their canvas group, graphic
// and rect transform.
using AnimatorUiTest = SceneTest;

// One clip reaches three kinds of component, each track sampled at its middle: alpha 0.5, green
// 0.5, and y halfway between -50 and 50. Animating green alone must leave red at 1.
TEST_F(AnimatorUiTest, DrivesCanvasGroupsGraphicsAndRectangles) {
    const auto clip = ReadAnimationClip(R"({"name": "Show", "length": 1, "tracks": [
        {"property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Icon", "property": "color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Icon", "property": "anchoredPosition.y", "keys": [[0, -50], [1, 50]]}]})", "show.json");
    ASSERT_NE(clip, nullptr);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Show", clip});
    GameObject& form = scene.CreateGameObject("Form");
    CanvasGroup& group = form.AddComponent<CanvasGroup>();
    Image& icon = scene.CreateGameObject("Icon", &form.transform()).AddComponent<Image>();
    Animator& animator = form.AddComponent<Animator>();
    animator.SetController(controller);
    animator.Advance(0.5f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(icon.GetColor().g, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(icon.GetColor().r, 1.0f);
    EXPECT_NEAR(icon.rectTransform().AnchoredPosition().y, 0.0f, 1e-3f);
}

// One faulty document, with the place that its error has to name.
struct BadInput {
    const char* name;
    const char* json;
    const char* where;  // part of the logged error
};

// Each input has a single fault. A transition with neither exit time nor conditions is refused,
// and a clip is checked even when no state uses it, as in the bad interpolation case.
TEST(AnimatorControllerReader, RejectsFaultyControllersNamingThePlace) {
    const BadInput inputs[] = {
        {"not JSON", "{", "not valid JSON"},
        {"no states", R"({"states": []})", "states"},
        {"unknown target state",
         R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to"},
        {"never taken", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transitions[0]"},
        {"repeated state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]"},
        {"unknown parameter", R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
            "conditions": [{"parameter": "Go"}]}]})", "transitions[0].conditions[0]"},
        {"unknown clip", R"({"states": [{"name": "A", "clip": "Pop"}]})", "states[0].clip"},
        {"keys out of order",
         R"({"clips": [{"name": "C", "tracks": [{"property": "alpha", "keys": [[1, 0], [0.5, 1]]}]}],
            "states": [{"name": "A", "clip": "C"}]})", "clips[0].tracks[0].keys[1]"},
        {"bad interpolation", R"({"clips": [{"name": "C", "tracks": [{"property": "alpha", "keys": [[0, 0]],
            "interpolation": "cubic"}]}], "states": [{"name": "A"}]})", "clips[0].tracks[0].interpolation"},
    };
    for (const BadInput& input : inputs) {
        SCOPED_TRACE(input.name);
        ErrorCapture errors;
        EXPECT_EQ(ReadAnimatorController(input.json, "bad.json"), nullptr);
        // Exactly one error: the fault is reported once, with no follow-up messages.
        ASSERT_EQ(errors.Errors().size(), 1u);
        EXPECT_THAT(errors.Errors()[0], ::testing::HasSubstr("bad.json: "));
        EXPECT_THAT(errors.Errors()[0], ::testing::HasSubstr(input.where));
    }
}

}  // namespace
}  // namespace engine::test
