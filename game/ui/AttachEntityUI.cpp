// The entity-carrying form's list and its exit.
#include "game/ui/AttachEntityUI.h"

#include "game/ui/UIEntity.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {

engine::RectTransform* AttachEntityUI::rectTransform() const { return m_RectTransform.Get(); }

void AttachEntityUI::SetRectTransform(engine::RectTransform* rect) { m_RectTransform = rect; }

void AttachEntityUI::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    SetRectTransform(GetComponent<engine::RectTransform>());
    AttachEntity().clear();
}

void AttachEntityUI::ClearAttachEntity() {
    // Each despawn takes its entity off the list; a copy keeps the walk steady.
    const std::vector<engine::Ref<UIEntity>> entities = AttachEntity();
    for (auto it = entities.rbegin(); it != entities.rend(); ++it)
        if (UIEntity* entity = it->Get()) entity->Despawn();
    AttachEntity().clear();
}

void AttachEntityUI::Exit() {
    ClearAttachEntity();
    Close(true);
}

}  // namespace qk::main
