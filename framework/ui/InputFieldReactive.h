// InputFieldReactive: a press on its input field closes the on-screen keyboard when the field hides
// the keyboard's text line (that line is what else would let the player leave the edit).
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/events/EventHandlers.h"
#include "runtime/engine/ui/widgets/InputField.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class InputFieldReactive : public engine::Behaviour<InputFieldReactive>, public engine::IPointerDownHandler {
public:
    InputFieldReactive() = default;
    // A copy takes the field of its own object when it wakes.
    InputFieldReactive(const InputFieldReactive& other) : Behaviour(other) {}

    // The input field on this object, taken when the component wakes unless set before.
    engine::Ref<engine::InputField> m_InputField;

    // Deactivates the field when it hides the mobile input line and its keyboard is open.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void ReadFields(engine::TemplateFields&) {}

protected:
    void Awake() override;
};

}  // namespace qk
