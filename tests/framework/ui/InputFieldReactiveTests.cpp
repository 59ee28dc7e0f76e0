// The input-field helper: a press closes the on-screen keyboard only when the field exists, hides
// the mobile input line and has its keyboard open; any one missing leaves the edit going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/InputFieldReactive.h"
#include "runtime/engine/ui/widgets/InputField.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {
namespace {

// Adds nothing to the widget fixture and only gives these tests a suite of their own.
class InputFieldReactiveTest : public engine::test::WidgetTest {};

TEST_F(InputFieldReactiveTest, APressDeactivatesOnlyAHiddenLineFieldWithItsKeyboardOpen) {
    struct Case {
        std::string name;
        bool linked;
        bool hideMobileInput;
        bool keyboardOpen;
        bool deactivated;
    };
    const std::vector<Case> cases = {
        {"no input field", false, true, true, false},
        {"mobile input line shown", true, false, true, false},
        {"keyboard closed", true, true, false, false},
        {"all three", true, true, true, true},
    };
    for (const Case& c : cases) {
        engine::RectTransform& rect = CreateUI(c.name, Root(), {200, 40});
        auto& field = rect.gameObject().AddComponent<engine::InputField>();
        auto& reactive = rect.gameObject().AddComponent<InputFieldReactive>();
        Frame();
        EXPECT_EQ(reactive.m_InputField.Get(), &field) << c.name << ": the field on its object is taken";
        // The link is cut after the frame above, in which the component takes the field on its own
        // object.
        if (!c.linked) reactive.m_InputField = nullptr;
        field.SetShouldHideMobileInput(c.hideMobileInput);
        // The field has to be focused first, because opening the keyboard on an unfocused field
        // does nothing.
        field.ActivateInputField();
        if (c.keyboardOpen) field.OpenTouchKeyboard();
        ASSERT_EQ(field.TouchKeyboardOpen(), c.keyboardOpen) << c.name;

        engine::PointerEventData press;
        // The handler is called directly, so the field itself receives no press that could change
        // its focus.
        reactive.OnPointerDown(press);
        EXPECT_EQ(field.IsFocused(), !c.deactivated) << c.name;
        // In the last case the keyboard was open and closes with the edit; in the others it stays
        // as it was.
        EXPECT_EQ(field.TouchKeyboardOpen(), c.keyboardOpen && !c.deactivated) << c.name;
        // Each case builds a field of its own, and the old one gets a frame to go away before the
        // next.
        engine::Destroy(rect.gameObject());
        Frame();
    }
}

TEST_F(InputFieldReactiveTest, TheKeyboardOpensOnlyOnAFocusedField) {
    auto& field = CreateUI("Field", Root(), {200, 40}).gameObject().AddComponent<engine::InputField>();
    Frame();
    field.OpenTouchKeyboard();
    EXPECT_FALSE(field.TouchKeyboardOpen()) << "not focused";
    field.ActivateInputField();
    EXPECT_FALSE(field.TouchKeyboardOpen()) << "the desktop opens none by itself";
    // The field is focused now, so this call opens the keyboard, as the table test asserts; ending
    // the edit must then close it.
    field.OpenTouchKeyboard();
    field.DeactivateInputField();
    EXPECT_FALSE(field.TouchKeyboardOpen()) << "the edit ending closes it";
}

}  // namespace
}  // namespace qk::test
