// The form logic's default life cycle: open and resume show the form, pause and close hide it, and
// visibility changes are refused while the form is not open.
#include "runtime/appfw/ui/UIFormLogic.h"

#include "runtime/engine/core/Log.h"

namespace appfw {

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available) {
        engine::Log::Warning("UI form '" + Name() + "' is not available.");
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::OnOpen(const std::any& userData) {
    m_Available = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool isShutdown, const std::any& userData) {
    SetVisible(false);
    m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }

void UIFormLogic::OnResume() { SetVisible(true); }

void UIFormLogic::InternalSetVisible(bool visible) { gameObject().SetActive(visible); }

}  // namespace appfw
