// The localised text marker: the cached text component and the dictionary look-up.
#include "framework/ui/UILocalization.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/Text.h"

namespace qk {

// Connects a dictionary key to the text component on the same object, looking the component up
// again whenever the cached reference is empty.
engine::Text* UILocalization::Text() {
    if (!m_Text) m_Text = GetComponent<engine::Text>();
    return m_Text.Get();
}

void UILocalization::SetKey(std::string key) {
    m_Key = std::move(key);
    SetText();
}

void UILocalization::SetText() {
    if (m_Key.empty()) {
        QKDebug::Error("Key is null or empty!");
        return;
    }
    engine::Text* text = Text();
    // Returning here leaves the shown text unchanged, but the key is kept for a later SetText.
    if (!text || !GameEntryBase::Localization) return;
    text->SetText(GameEntryBase::Localization->GetString(m_Key));
}

void UILocalization::ReadFields(engine::TemplateFields& fields) { fields.Read("m_Key", m_Key); }

void UILocalization::Awake() {
    m_Text = GetComponent<engine::Text>();
    // Disabling does not stop SetText, which never checks the enabled state.
    SetEnabled(false);
}

}  // namespace qk
