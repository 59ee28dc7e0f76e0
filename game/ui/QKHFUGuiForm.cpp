// The host form's one binding by name.
#include "game/ui/QKHFUGuiForm.h"

#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/ui/UIComponent.h"

namespace qk::main {

// Opens the host under a name given at run time; the stored name doubles as the done mark, set
// before OnInit so a nested call returns.
void QKHFUGuiForm::OnHotfixInit(std::string_view hotfixUGuiFormName, const std::any& userData) {
    if (!m_HotfixUGuiFormName.empty()) return;
    m_HotfixUGuiFormName = std::string(hotfixUGuiFormName);
    OnInit(userData);
    OnOpen(userData);
    if (appfw::UIComponent* ui = GameEntryBase::UI) ui->RefocusUIForm(*this);
}

}  // namespace qk::main
