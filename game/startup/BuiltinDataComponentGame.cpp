// Building the dialog templates.
#include "game/startup/BuiltinDataComponentGame.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/startup/ConfirmForm.h"
#include "game/startup/GameEntry.h"
#include "game/startup/UpdateResourceForm.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"

namespace qk::main {
namespace {

// Loads a dialog's object template by asset path, builds it into the scene that holds this
// component, and returns the dialog component found on the new root object. Both public methods go
// through this one path and keep no record of the result, so each successful call builds another
// dialog. GameEntry::Registry and the resource component must be in place beforehand, and callers
// have to handle null.
template <class T>
T* Create(const std::string& templatePath, engine::Scene& scene) {
    const engine::ComponentRegistry* registry = GameEntry::Registry;
    // An empty path or an absent resource component skips the load, so these cases share the error
    // below with a template that fails to load.
    const engine::ObjectTemplate* objectTemplate =
        GameEntryBase::Resource && !templatePath.empty()
            ? GameEntryBase::Resource->Assets().LoadNow<engine::ObjectTemplate>(templatePath)
            : nullptr;
    if (!registry || !objectTemplate) {
        QKDebug::Error("BuiltinDataComponentGame: the dialog template '" + templatePath + "' can not be built.");
        return nullptr;
    }
    engine::GameObject& root = engine::InstantiateTemplate(*objectTemplate, *registry, scene);
    T* form = root.GetComponent<T>();
    if (!form) {
        QKDebug::Error("BuiltinDataComponentGame: the dialog template '" + templatePath + "' has no dialog component.");
        // The object is already in the scene by now; returning null alone would leave it there
        // with no caller able to reach it.
        engine::Destroy(root);
    }
    return form;
}

}  // namespace

ConfirmForm* BuiltinDataComponentGame::CreateConfirmForm() const {
    return Create<ConfirmForm>(m_ConfirmFormTemplate, gameObject().GetScene());
}

UpdateResourceForm* BuiltinDataComponentGame::CreateUpdateResourceForm() const {
    return Create<UpdateResourceForm>(m_UpdateResourceFormTemplate, gameObject().GetScene());
}

void BuiltinDataComponentGame::ReadFields(engine::TemplateFields& fields) {
    fields.Read("UpdateResourceFormTemplate", m_UpdateResourceFormTemplate);
    fields.Read("ConfirmFormTemplate", m_ConfirmFormTemplate);
}

}  // namespace qk::main
