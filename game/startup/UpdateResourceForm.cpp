// The progress form's bar and text.
#include "game/startup/UpdateResourceForm.h"

#include <string>

#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {

// Shows progress on a bar and a text, switching both on when the text is still inactive. Each
// reference is checked by itself, so a form without the bar still gets its text, and the other way
// round.
void UpdateResourceForm::SetProgress(float progress, std::string_view description) {
    engine::Text* text = m_DescriptionText.Get();
    engine::Slider* slider = m_ProgressSlider.Get();
    if (text && !text->gameObject().ActiveSelf()) {
        text->gameObject().SetActive(true);
        if (slider) slider->gameObject().SetActive(true);
    }
    if (slider) slider->SetValue(progress);
    if (text) text->SetText(std::string(description));
}

void UpdateResourceForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

}  // namespace qk::main
