// The start-up confirm dialog: a message with a confirm and (optionally) a cancel button, made from
// the built-in template when start-up needs the player's answer before any form of the game exists.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace qk::main {

// Main thread only. Answered once: the answer goes to the handler, which is then forgotten, and the
// dialog destroys itself.
class ConfirmForm : public engine::Behaviour<ConfirmForm> {
public:
    void SetText(std::string_view message, std::string_view confirm, std::string_view cancel);
    void InitForm(std::function<void(bool)> onClick) { InitForm(false, std::move(onClick)); }
    // Moves the dialog under the framework's "UI Form Instances" at local position zero; the cancel
    // button shows when the flag is set.
    void InitForm(bool isSingle, std::function<void(bool)> onClick);
    void OnClick(bool isConfirm);

    // ReferenceFields.
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::Text> ConfirmText;
    engine::Ref<engine::Text> CancelText;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CancelButton;
    std::function<void(bool)> m_OnClick;

public:
    // The texts (the cancel button is the cancel text's parent) and the buttons, by path in the dialog.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"messageText", &ConfirmForm::MessageText},
        engine::ReferenceField{"confirmText", &ConfirmForm::ConfirmText},
        engine::ReferenceField{"cancelText", &ConfirmForm::CancelText},
        engine::ReferenceField{"confirmButton", &ConfirmForm::m_ConfirmButton},
        engine::ReferenceField{"cancelButton", &ConfirmForm::m_CancelButton}};
};

}  // namespace qk::main
