// The resource progress form of the start-up scene's built-in data: a bar and a description, shown
// the first time progress is set. No start-up step opens it today (there is no resource update).
#pragma once

#include <string_view>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class UpdateResourceForm : public engine::Behaviour<UpdateResourceForm> {
public:
    // progress 0..1.
    void SetProgress(float progress, std::string_view description);

    // ReferenceFields.
    void ReadFields(engine::TemplateFields& fields);

private:
    engine::Ref<engine::Slider> m_ProgressSlider;
    engine::Ref<engine::Text> m_DescriptionText;

public:
    // Paths in the form: the bar and the description.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"progressSlider", &UpdateResourceForm::m_ProgressSlider},
        engine::ReferenceField{"descriptionText", &UpdateResourceForm::m_DescriptionText}};
};

}  // namespace qk::main
