// InputField: a selectable line of text the player types into: focus by pressing it, keys typed
// while focused, a character limit and a content type, submit on Return, cancel on Escape.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Selectable.h"

namespace engine {

class TemplateFields;

// What a field accepts: any text, an integer ("-" first), a decimal number (one "."), or letters
// and digits only.
enum class InputContentType : std::uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

// Typing: Input has no text events, so the keys stand for what they type: letters (upper case with
// a shift key held), digits of the main row and the keypad, space, "-", ".", ",", "/", "=". Keys that
// went down in one frame are typed in key-code order. Backspace removes the last character; the
// caret always stands at the end of the text. Return or keypad Enter submits (OnSubmit, then the edit
// ends); Escape restores the text the field had when it gained focus and ends the edit. An edit also
// ends when the field loses the selection (a press elsewhere): OnEndEdit with the text.
// On-screen keyboard: no platform of ours opens one (the desktop types on its keys); a platform that
// shows one, or a test, opens it on a focused field, and the edit ending closes it.
class InputField final : public Behaviour<InputField, Selectable>, public IUpdateSelectedHandler {
public:
    InputField() = default;
    // A copy keeps text and settings and its display objects (remapped into the copied tree), not
    // focus or listeners.
    InputField(const InputField& other);

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    const std::string& Text() const { return m_Text; }
    // Filtered by the content type and cut to the character limit; OnValueChanged when it changed.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    // Characters (code points); 0, the default, is no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return m_ContentType; }
    void SetContentType(InputContentType type);

    // The UI text that shows the field's text.
    engine::Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(engine::Text* text);
    // Shown (active) while the text is empty, hidden otherwise.
    GameObject* Placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(GameObject* placeholder);

    bool IsFocused() const { return m_Focused; }
    // Whether the on-screen keyboard hides the text line it would show above itself.
    bool ShouldHideMobileInput() const { return m_ShouldHideMobileInput; }
    void SetShouldHideMobileInput(bool value) { m_ShouldHideMobileInput = value; }
    bool TouchKeyboardOpen() const { return m_TouchKeyboardOpen; }
    // Only while focused.
    void OpenTouchKeyboard() { m_TouchKeyboardOpen = m_Focused; }
    // Focus as a press gives it (when interactable); DeactivateInputField ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    Signal<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    Signal<const std::string&>& OnSubmit() { return m_OnSubmit; }
    Signal<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool sendCallback);
    // `text` filtered and cut as Set stores it.
    std::string Accepted(const std::string& text) const;
    bool Accepts(const std::string& before, char c) const;
    void UpdateDisplay() const;
    void EndEdit();

    std::string m_Text;
    std::string m_TextAtFocus;
    Ref<engine::Text> m_TextComponent;
    Ref<GameObject> m_Placeholder;
    Signal<const std::string&> m_OnValueChanged;
    Signal<const std::string&> m_OnSubmit;
    Signal<const std::string&> m_OnEndEdit;
    int m_CharacterLimit = 0;
    InputContentType m_ContentType = InputContentType::Standard;
    bool m_Focused = false;
    bool m_ShouldHideMobileInput = false;
    bool m_TouchKeyboardOpen = false;

public:
    // Template references: read by ReadFields, remapped on every copy.
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"textComponent", &InputField::m_TextComponent},
        ReferenceField{"placeholder", &InputField::m_Placeholder}};
};

}  // namespace engine
