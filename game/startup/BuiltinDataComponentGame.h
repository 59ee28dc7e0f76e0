// The start-up scene's two dialog templates (the confirm dialog and the resource progress form),
// made into scene objects on demand before any form of the game can open.
#pragma once

#include <string>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace qk::main {

class ConfirmForm;
class UpdateResourceForm;

// Reached as GameEntry::BuiltinDataGame. Main thread only. The templates are asset paths set in the
// scene, read through the registry's resource component and built with the game's component registry.
class BuiltinDataComponentGame : public engine::Behaviour<BuiltinDataComponentGame> {
public:
    std::string m_UpdateResourceFormTemplate;
    std::string m_ConfirmFormTemplate;

    // A new dialog in the active scene; null (logged) when the template or its component is missing.
    ConfirmForm* CreateConfirmForm() const;
    UpdateResourceForm* CreateUpdateResourceForm() const;

    // "UpdateResourceFormTemplate", "ConfirmFormTemplate": asset paths.
    void ReadFields(engine::TemplateFields& fields);
};

}  // namespace qk::main
