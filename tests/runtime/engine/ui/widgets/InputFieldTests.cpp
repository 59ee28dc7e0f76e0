// The input field: focus by a press, typing from keys, the limit and content types, submit, cancel,
// and the end of an edit when the press goes elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/ui/widgets/InputField.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Drives a text field with scripted clicks and keys and checks its text, its focus and the order
// of its events. The fixture builds a 300 x 60 box at the screen's centre with a text and a
// placeholder child, and writes value, submit and end events into one shared log, so their order
// relative to each other can be checked. Typing reaches the field after a click on the box has
// focused it, so scripts click first.
class InputFieldTest : public WidgetTest {
protected:
    InputFieldTest() {
        Image& box = CreateImage("Name", Root(), {0, 0}, {300, 60});
        field = &box.gameObject().AddComponent<InputField>();
        shown = &CreateUI("Text", box.transform()).gameObject().AddComponent<Text>();
        placeholder = &CreateUI("Placeholder", box.transform()).gameObject();
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().Subscribe([this](const std::string& t) { log.push_back("value " + t); });
        field->OnSubmit().Subscribe([this](const std::string& t) { log.push_back("submit " + t); });
        field->OnEndEdit().Subscribe([this](const std::string& t) { log.push_back("end " + t); });
        Frame();
    }
    // Keys pressed and released within frame `frame`.
    void Type(int frame, std::initializer_list<KeyCode> keys) {
        // The keys of one call all go down in the same frame and come up in the next, which is why
        // the tests leave two frames between calls.
        for (KeyCode key : keys) script->KeyDown(frame, key);
        for (KeyCode key : keys) script->KeyUp(frame + 1, key);
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, TypesWhileFocusedAndSubmitsOnReturn) {
    EXPECT_TRUE(placeholder->ActiveSelf());
    Type(1, {KeyCode::A});  // not focused yet: nothing
    Click(3, kCenter);
    script->KeyDown(5, KeyCode::LeftShift);
    Type(5, {KeyCode::H});
    script->KeyUp(6, KeyCode::LeftShift);
    // Two keys in one frame make one change, logged once as "value Hi7".
    Type(7, {KeyCode::I, KeyCode::Alpha7});
    Type(9, {KeyCode::Backspace});
    Type(11, {KeyCode::Return});
    RunScript();
    EXPECT_EQ(field->Text(), "Hi");
    EXPECT_EQ(shown->GetText(), "Hi");
    EXPECT_FALSE(placeholder->ActiveSelf());
    EXPECT_THAT(log, ElementsAre("value H", "value Hi7", "value Hi", "submit Hi", "end Hi"));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, EscapeRestoresAndAPressElsewhereEndsTheEdit) {
    // Sets the text that Escape must bring back without adding a line to the log.
    field->SetTextWithoutNotify("ok");
    Click(1, kCenter);
    Type(3, {KeyCode::Alpha1});
    Type(5, {KeyCode::Escape});
    RunScript();
    EXPECT_EQ(field->Text(), "ok");
    // Escape reports the restored text as a change and ends the edit without a submit.
    EXPECT_THAT(log, ElementsAre("value ok1", "value ok", "end ok"));

    log.clear();
    Click(input.FrameIndex() + 1, kCenter);
    Type(input.FrameIndex() + 3, {KeyCode::Space});
    // At y 500, well off the box, which spans 270 to 330.
    Click(input.FrameIndex() + 5, kCenter + Vector2{0, 200});
    RunScript();
    EXPECT_THAT(log, ElementsAre("value ok ", "end ok "));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterText) {
    struct Case {
        InputContentType type;
        int limit;
        const char* in;
        const char* out;
    };
    // A limit of 0 means no limit. In the integer case the letter, the second minus and the point
    // are dropped; in the decimal one the second point and the x. The last case shows that
    // characters are filtered before they are counted: "a b-c9" becomes "abc", where cutting to
    // three first would leave "ab".
    const Case cases[] = {
        {InputContentType::Standard, 0, "any text: 1!", "any text: 1!"},
        {InputContentType::Standard, 4, "héllo", "héll"},  // the limit counts characters
        {InputContentType::Standard, 2, "aéb", "aé"},
        {InputContentType::Standard, 1, "aéb", "a"},
        {InputContentType::IntegerNumber, 0, "-12a-3.5", "-1235"},
        {InputContentType::DecimalNumber, 0, "-1.2.5x", "-1.25"},
        {InputContentType::Alphanumeric, 3, "a b-c9", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        field->SetContentType(c.type);
        // Type and limit are set before the text, because SetText is the step whose filtering is
        // checked here.
        field->SetCharacterLimit(c.limit);
        field->SetText(c.in);
        EXPECT_EQ(field->Text(), c.out);
    }
}

}  // namespace
}  // namespace engine::test
