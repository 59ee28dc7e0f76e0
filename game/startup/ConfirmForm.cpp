// The confirm dialog's texts, placement and answer.
#include "game/startup/ConfirmForm.h"

#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {

// Shows a question with up to two buttons and passes the answer to a single handler. The creator
// supplies the texts with SetText and the handler with InitForm, while Start connects the buttons
// to OnClick, with true for confirm and false for cancel. Widget references are tested before use,
// so a dialog lacking one still works with the rest.
void ConfirmForm::SetText(std::string_view message, std::string_view confirm, std::string_view cancel) {
    if (engine::Text* text = MessageText.Get()) text->SetText(std::string(message));
    if (engine::Text* text = ConfirmText.Get()) text->SetText(std::string(confirm));
    if (engine::Text* text = CancelText.Get()) text->SetText(std::string(cancel));
}

void ConfirmForm::InitForm(bool isSingle, std::function<void(bool)> onClick) {
    if (engine::GameObject* instances = gameObject().GetScene().Find("UI Form Instances")) {
        transform().SetParent(&instances->transform(), false);
        transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (engine::Text* cancel = CancelText.Get()) {
        // The InitForm overload without a flag passes false, which hides the cancel button.
        if (engine::Transform* button = cancel->transform().Parent()) button->gameObject().SetActive(isSingle);
    }
    m_OnClick = std::move(onClick);
}

void ConfirmForm::OnClick(bool isConfirm) {
    // The handler is taken out before it runs, so a second click, or a call to OnClick from inside
    // the handler, finds nothing to run.
    const std::function<void(bool)> onClick = std::move(m_OnClick);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_OnClick = nullptr;
    if (onClick) onClick(isConfirm);
    engine::Destroy(gameObject());
}

void ConfirmForm::Start() {
    if (engine::Button* button = m_ConfirmButton.Get()) button->OnClick().Subscribe([this] { OnClick(true); });
    if (engine::Button* button = m_CancelButton.Get()) button->OnClick().Subscribe([this] { OnClick(false); });
}

void ConfirmForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

}  // namespace qk::main
