// Input field text rules (content types, limit), focus, and typing from the keys of the frame.
#include "runtime/engine/ui/widgets/InputField.h"

#include <array>
#include <cctype>
#include <utility>

#include "runtime/engine/input/Input.h"
#include "runtime/engine/ui/events/EventSystem.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 is
// 80, while C3 & C0 is C0.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The keys that type a character, with that character (letters as lower case).
constexpr std::array<std::pair<KeyCode, char>, 6> kPunctuation = {{
    {KeyCode::Space, ' '},
    {KeyCode::Minus, '-'},
    {KeyCode::Period, '.'},
    {KeyCode::Comma, ','},
    {KeyCode::Slash, '/'},
    {KeyCode::Equals, '='},
}};

// Relies on the KeyCode values of the letters, of the main row digits and of the keypad digits
// each being consecutive.
KeyCode Offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }

}  // namespace

InputField::InputField(const InputField& other)
    : Behaviour(other),
      m_Text(other.m_Text),
      m_TextComponent(other.m_TextComponent),
      m_Placeholder(other.m_Placeholder),
      m_CharacterLimit(other.m_CharacterLimit),
      m_ContentType(other.m_ContentType),
      m_ShouldHideMobileInput(other.m_ShouldHideMobileInput) {}

bool InputField::Accepts(const std::string& before, char c) const {
    // The character functions of the C library are undefined for negative values, which a plain
    // char above 0x7F may have.
    const auto u = static_cast<unsigned char>(c);
    switch (m_ContentType) {
        case InputContentType::Standard:
            // Bytes from 0x80 up start a multi-byte character and pass; isprint turns away line
            // breaks and tabs.
            return u >= 0x80 || std::isprint(u);
        case InputContentType::IntegerNumber:
            return std::isdigit(u) || (c == '-' && before.empty());
        case InputContentType::DecimalNumber:
            return std::isdigit(u) || (c == '-' && before.empty()) ||
                   (c == '.' && before.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return std::isalnum(u) != 0;
    }
    return false;
}

// The filter sees the text kept so far, not the raw text: as an integer, "a-5" loses the "a", and
// "-" then still counts as first, giving "-5". With a limit of 2, "aéb" gives "aé", three bytes
// but two characters.
std::string InputField::Accepted(const std::string& text) const {
    std::string result;
    int characters = 0;
    bool kept = false;  // whether the character the next continuation bytes belong to was kept
    for (const char c : text) {
        if (IsContinuationByte(c)) {
            if (kept) result += c;
            continue;
        }
        kept = (m_CharacterLimit == 0 || characters < m_CharacterLimit) && Accepts(result, c);
        if (!kept) continue;
        result += c;
        ++characters;
    }
    return result;
}

void InputField::Set(const std::string& text, bool sendCallback) {
    // Built apart from m_Text, because `text` may be m_Text itself, as in the two setters below.
    // Comparing after the filter means a rejected key raises no event.
    std::string accepted = Accepted(text);
    if (accepted == m_Text) return;
    m_Text = std::move(accepted);
    UpdateDisplay();
    if (sendCallback) m_OnValueChanged.Emit(m_Text);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    SetText(m_Text);
}

// The current text goes through the new rules at once: "12.5" turned to IntegerNumber becomes
// "125", and listeners hear of it.
void InputField::SetContentType(InputContentType type) {
    m_ContentType = type;
    SetText(m_Text);
}

void InputField::SetTextComponent(engine::Text* text) {
    m_TextComponent = text;
    UpdateDisplay();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    m_Placeholder = placeholder;
    UpdateDisplay();
}

void InputField::UpdateDisplay() const {
    if (engine::Text* display = m_TextComponent.Get()) display->SetText(m_Text);
    if (GameObject* placeholder = m_Placeholder.Get()) placeholder->SetActive(m_Text.empty());
}

void InputField::ActivateInputField() {
    if (m_Focused || !MayAct()) return;
    // Set before Select, so that an OnSelect arriving from it finds the field focused and does not
    // start the edit again.
    m_Focused = true;
    m_TextAtFocus = m_Text;
    Select();
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::EndEdit() {
    if (!m_Focused) return;
    // Cleared before the signal, so a listener that deselects or deactivates the field cannot
    // raise OnEndEdit twice.
    m_Focused = false;
    m_TouchKeyboardOpen = false;
    m_OnEndEdit.Emit(m_Text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    EndEdit();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!m_Focused) return;
    EventSystem* system = EventSystem::Current();
    const Input* input = system ? system->GetInput() : nullptr;
    if (!input) return;
    eventData.Use();
    const bool submit = input->GetKeyDown(KeyCode::Return) || input->GetKeyDown(KeyCode::KeypadEnter);
    if (submit || input->GetKeyDown(KeyCode::Escape)) {
        // On Escape the restored text raises OnValueChanged first, then OnEndEdit carries that
        // text.
        if (submit)
            m_OnSubmit.Emit(m_Text);
        else
            SetText(m_TextAtFocus);
        EndEdit();
        // Listeners may have moved the selection by now, so it is cleared only if it is still this
        // object and no selection change is under way.
        if (system->CurrentSelectedGameObject() == &gameObject() && !system->AlreadySelecting())
            system->SetSelectedGameObject(nullptr);
        return;
    }
    // Edits gather in a copy and pass through SetText once, so a frame's keys meet the filter and
    // limit together. Backspace comes first: at a limit of 3, "abc" with Backspace and D gives
    // "abd".
    std::string text = m_Text;
    if (input->GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    const bool shift = input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift);
    for (int i = 0; i < 26; ++i)
        if (input->GetKeyDown(Offset(KeyCode::A, i))) text += static_cast<char>((shift ? 'A' : 'a') + i);
    for (int i = 0; i < 10; ++i)
        if (input->GetKeyDown(Offset(KeyCode::Alpha0, i)) || input->GetKeyDown(Offset(KeyCode::Keypad0, i)))
            text += static_cast<char>('0' + i);
    for (const auto& [key, c] : kPunctuation)
        if (input->GetKeyDown(key)) text += c;
    SetText(text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // ReadFields stores the text without touching the display, so it is brought up to date here.
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Ends the edit while the base class has yet to disable, so a disabled field never stays
    // focused.
    EndEdit();
    Selectable::OnDisable();
}

}  // namespace engine
