// Button clicks.
#include "runtime/engine/ui/widgets/Button.h"

namespace engine {

// The MayAct check sits here, so calls from code and pointer clicks both pass it.
void Button::Press() {
    if (MayAct()) m_OnClick.Emit();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (IsPressingButton(eventData)) Press();
}

}  // namespace engine
