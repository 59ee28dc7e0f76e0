// The resource progress form of the start-up scene's built-in data: a bar and a description, shown
// the first time progress is set. No start-up step opens it today (there is no resource update).
#pragma once

#include <string_view>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class UpdateResourceForm : public engine::Behaviour<UpdateResourceForm> {
public:
    // progress 0..1.
    void SetProgress(float progress, std::string_view description);

    // "progressSlider", "descriptionText".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void RemapReferences(const engine::ReferenceRemap& remap) override;

private:
    engine::Ref<engine::Slider> m_ProgressSlider;
    engine::Ref<engine::Text> m_DescriptionText;
};

}  // namespace qk::main
