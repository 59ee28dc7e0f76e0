// The privacy page: the shipped text and the way out to the browser.
#include "game/menus/PrivacyForm.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/SystemBrowser.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Fills a scrolling text from a shipped asset and hands a configured web address to the system
// browser. OnInit finds the parts and connects both buttons; OnOpen sets the browser button's
// visibility at each opening but stops loading the text once that has worked. The address is not
// stored: ConfiguredAddress reads it afresh on opening and again on a press.
constexpr const char* Owner = "PrivacyForm";
constexpr const char* Rect = "ContentNode/PanelBg/Rect";

}  // namespace

void PrivacyForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mShowRect = FormParts::Find<engine::RectTransform>(root, Owner, Rect);
    mPageText = FormParts::Find<engine::Text>(root, Owner, std::string(Rect) + "/Scroll View/Viewport/Content/Text");
    // The same node is looked up twice: here as an object to show or hide, and below for its click
    // handler.
    mBrowserBtn = FormParts::Find<engine::GameObject>(root, Owner, "ContentNode/PanelBg/Button_Browser");
    FormParts::OnClick(root, Owner, "ContentNode/CloseBtn", [this] { OnCloseBtnClick(); });
    FormParts::OnClick(root, Owner, "ContentNode/PanelBg/Button_Browser", [this] { OnBrowserBtnClick(); });
}

void PrivacyForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Stands before the early return, so that later openings also follow the current
    // configuration.
    FormParts::SetShown(mBrowserBtn, !ConfiguredAddress().empty());
    if (m_PageShown) return;
    engine::Text* text = mPageText.Get();
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    const engine::TextAsset* page = assets ? assets->LoadNow<engine::TextAsset>(PageAsset) : nullptr;
    if (!page) {
        engine::Log::Error(std::string("PrivacyForm: the privacy page '") + PageAsset + "' can not be read.");
        // m_PageShown stays false here, so the next opening tries to load the page again. A
        // missing asset system ends here too.
        return;
    }
    if (text) text->SetText(page->Text());
    m_PageShown = true;
}

void PrivacyForm::OnCloseBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

void PrivacyForm::OnBrowserBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    const std::string address = ConfiguredAddress();
    // Tested again although OnOpen hides the button without an address, because the value is read
    // anew and the handler is public.
    if (address.empty()) {
        engine::Log::Warning(std::string("PrivacyForm: no address is configured (custom value \"") + AddressKey + "\").");
        return;
    }
    // The page is only ever a web page: a configured local path or other scheme is not followed.
    if (engine::SystemBrowser::Check(address).Kind != engine::OpenTargetKind::WebAddress) {
        engine::Log::Error("PrivacyForm: the configured address '" + address + "' is not an http or https address.");
        return;
    }
    engine::SystemBrowser::Open(address);
}

// Without a configuration component the result is empty, just as for an empty value, so callers
// need one test for both.
std::string PrivacyForm::ConfiguredAddress() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->CustomStr(AddressKey) : std::string();
}

}  // namespace qk::main
