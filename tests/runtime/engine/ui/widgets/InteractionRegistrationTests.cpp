// Interaction components from a form template: fields and references of the selectables, the scroll
// view and an animator with its controller inline; a click through the template's own event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/engine/ui/widgets/Toggle.h"
#include "runtime/engine/ui/widgets/ToggleGroup.h"
#include "tests/runtime/engine/scene/SceneTestSupport.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace engine::test {
namespace {

// Builds a whole shop form from a JSON template and checks that the controls come out configured,
// wired to each other and usable. The text is parsed into an object template, then instantiated
// into the fixture's scene through a registry that must already know the component types used.
// References between objects are written as paths from the template's root, such as
// "Tabs/Skins/Check", even when the component sits deeper. The slider's "Sideways" direction is
// wrong on purpose, to show that a bad value is reported and the rest still loads. The second test
// copies the result and checks where the references point.
constexpr const char* kShop = R"({
    "name": "Shop",
    "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}, {"type": "GraphicRaycaster"},
                   {"type": "Animator", "fields": {"updateMode": "UnscaledTime", "controller": {
                       "clips": [{"name": "Pop", "length": 0.2, "tracks": [{"path": "Buy", "property": "localScale.x",
                                                                            "keys": [[0, 0], [0.2, 1]]}]}],
                       "states": [{"name": "Open", "clip": "Pop"}]}}}],
    "children": [
        {"name": "Buy", "rectTransform": {"sizeDelta": [200, 80]},
         "components": [{"type": "Image"},
                        {"type": "Button", "fields": {"transition": "Scale", "pressedScale": 0.8,
                                                      "targetGraphic": "Buy"}}]},
        {"name": "Tabs", "rectTransform": {"anchoredPosition": [0, 200]},
         "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}],
         "children": [
            {"name": "Skins", "rectTransform": {},
             "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": "Tabs",
                                                                              "graphic": "Tabs/Skins/Check"}}],
             "children": [{"name": "Check", "rectTransform": {}, "components": [{"type": "Image"}]}]}
         ]},
        {"name": "Volume", "rectTransform": {"anchoredPosition": [0, -200], "sizeDelta": [200, 20]},
         "components": [{"type": "Slider", "fields": {"minValue": 1, "maxValue": 5, "wholeNumbers": true,
                                                      "value": 4.4, "handleRect": "Volume/Handle",
                                                      "direction": "Sideways"}}],
         "children": [{"name": "Handle", "rectTransform": {}, "components": [{"type": "Image"}]}]},
        {"name": "List", "rectTransform": {"anchoredPosition": [250, 0]},
         "components": [{"type": "ScrollRect", "fields": {"content": "List/Content", "horizontal": false,
                                                          "movementType": "Clamped", "decelerationRate": 0.5}}],
         "children": [{"name": "Content", "rectTransform": {}}]}
    ]
})";

class InteractionRegistrationTest : public WidgetTest {
protected:
    // Both sets are needed: the template mixes plain UI types, such as Canvas and Image, with the
    // interaction types. They must be in the registry before InstantiateShop runs.
    InteractionRegistrationTest() {
        RegisterUIComponents(registry, nullptr);
        RegisterUIInteractionComponents(registry);
    }
    // Finds the object by its path from the root and returns its component of type T. The path has
    // to exist, since the result of Find is used directly. A missing component is reported with
    // its path through EXPECT, because ASSERT can only be used in functions that return void.
    template <class T>
    T& Get(GameObject& root, const char* path) {
        T* found = root.transform().Find(path)->gameObject().GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    GameObject& InstantiateShop() {
        std::string error;
        std::vector<std::string> problems;
        // The parsed template is kept in the fixture, so it outlives this call and lasts as long
        // as the test does. A second call would replace it.
        m_Shop = ParseObjectTemplate(kShop, "Assets/GameMain/QKResources/UI/Shop.template", error, problems);
        EXPECT_TRUE(m_Shop) << error;
        return InstantiateTemplate(*m_Shop, registry, scene);
    }

    ComponentRegistry registry;

private:
    std::unique_ptr<ObjectTemplate> m_Shop;
};

TEST_F(InteractionRegistrationTest, ShopTemplateBuildsWorkingControls) {
    // Set up before the template is instantiated, so that it catches the errors raised while
    // fields are applied.
    ErrorCapture errors;
    GameObject& root = InstantiateShop();
    Frame();
    // An ASSERT, since the next check reads the first entry.
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_NE(errors.Errors()[0].find("direction"), std::string::npos) << "the unknown direction is reported";

    Button& buy = Get<Button>(root, "Buy");
    EXPECT_EQ(buy.Transition(), SelectableTransition::Scale);
    EXPECT_FLOAT_EQ(buy.Scales().PressedScale, 0.8f);
    EXPECT_EQ(buy.TargetGraphic(), root.transform().Find("Buy")->gameObject().GetComponent<Image>());

    Toggle& skins = Get<Toggle>(root, "Tabs/Skins");
    EXPECT_TRUE(skins.IsOn());
    EXPECT_TRUE(skins.Group()->AllowSwitchOff());
    EXPECT_TRUE(skins.CheckGraphic()->Enabled());

    Slider& volume = Get<Slider>(root, "Volume");
    EXPECT_FLOAT_EQ(volume.Value(), 4.0f) << "rounded to a whole number when enabled";
    // The range is 1 to 5, so the value 4 lies (4 - 1) / (5 - 1) = 0.75 of the way along. Measured
    // from the left, this also shows that the unknown direction left the slider running left to
    // right.
    EXPECT_NEAR(volume.HandleRect()->AnchorMin().x, 0.75f, 1e-5f);

    ScrollRect& list = Get<ScrollRect>(root, "List");
    EXPECT_EQ(list.Content(), root.transform().Find("List/Content")->gameObject().GetComponent<RectTransform>());
    EXPECT_FALSE(list.Horizontal());
    EXPECT_EQ(list.MovementType(), ScrollMovementType::Clamped);
    EXPECT_FLOAT_EQ(list.DecelerationRate(), 0.5f);

    Animator& animator = *root.GetComponent<Animator>();
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_EQ(animator.UpdateMode(), AnimatorUpdateMode::UnscaledTime);

    // The shop's canvas (order 5) over the fixture's own: a press on the buy button scales it down.
    script->Press(input.FrameIndex() + 1, -1, kCenter);
    // The press has no release, so the button stays pressed through the frames that follow.
    RunScript();
    EXPECT_EQ(buy.CurrentSelectionState(), SelectionState::Pressed);
    for (int i = 0; i < 12; ++i) Frame();  // past the 0.2 s pop and the 0.1 s scale fade
    // Only y is checked, because the "Pop" clip animates localScale.x of the same object. The y
    // scale is left to the button's transition, which settles at the pressed scale of 0.8.
    EXPECT_NEAR(buy.transform().LocalScale().y, 0.8f, 1e-4f);
}

// Each control's own references and a shared base's (the selectable's target graphic) follow the copy.
TEST_F(InteractionRegistrationTest, ACopiedShopRefersToItsOwnObjects) {
    // The template still holds the unknown direction, so its error is captured here as well.
    ErrorCapture errors;
    GameObject& original = InstantiateShop();
    // Copied straight after instantiation, with no frame run in between, so the references must be
    // right without waiting for one.
    GameObject& copy = Instantiate(original);
    // Collects what the components point at, read from the components themselves.
    const auto references = [this](GameObject& root) {
        Toggle& tab = Get<Toggle>(root, "Tabs/Skins");
        return std::vector<const Object*>{Get<Button>(root, "Buy").TargetGraphic(), tab.Group(), tab.CheckGraphic(),
                                          Get<Slider>(root, "Volume").HandleRect(),
                                          Get<ScrollRect>(root, "List").Content()};
    };
    // Looks up by path the objects that should be pointed at, under the same root. Both lists must
    // keep the same order, as they are compared entry by entry.
    const auto targets = [this](GameObject& root) {
        return std::vector<const Object*>{&Get<Image>(root, "Buy"), &Get<ToggleGroup>(root, "Tabs"),
                                          &Get<Image>(root, "Tabs/Skins/Check"),
                                          &Get<RectTransform>(root, "Volume/Handle"),
                                          &Get<RectTransform>(root, "List/Content")};
    };
    // Checking the original first tells a reference that was wrong from the start apart from one
    // that the copy got wrong.
    EXPECT_EQ(references(original), targets(original));
    // The comparison is by address, so a copied component still pointing into the original shop
    // would fail here, although the object there has the same name and path.
    EXPECT_EQ(references(copy), targets(copy));
}

}  // namespace
}  // namespace engine::test
