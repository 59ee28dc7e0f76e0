// The input-field helper: finding its field and closing the keyboard on a press.
#include "framework/ui/InputFieldReactive.h"

#include "runtime/engine/scene/GameObject.h"

namespace qk {

void InputFieldReactive::Awake() {
    if (!m_InputField.Get()) m_InputField = GetComponent<engine::InputField>();
}

void InputFieldReactive::OnPointerDown(engine::PointerEventData&) {
    engine::InputField* field = m_InputField.Get();
    if (field && field->ShouldHideMobileInput() && field->TouchKeyboardOpen()) field->DeactivateInputField();
}

}  // namespace qk
