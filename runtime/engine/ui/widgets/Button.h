// Button: a selectable that announces a click (press and release over it while interactable).
#pragma once

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/ui/widgets/Selectable.h"

namespace engine {

class TemplateFields;

class Button final : public Behaviour<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    // A copy has no click listeners: those were bound to the original's neighbours.
    Button(const Button& other) : Behaviour(other) {}

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    Signal<>& OnClick() { return m_OnClick; }
    // Fires OnClick as a click would, when active, enabled and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Signal<> m_OnClick;
};

}  // namespace engine
