// The privacy page (form 145): the privacy policy shipped with the game, shown as rich text in a
// scroll view, and a button that opens the configured address of the policy in the system browser.
#pragma once

#include <string>

#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace qk::main {

// Main thread only.
class PrivacyForm : public engine::Behaviour<PrivacyForm, UGuiForm> {
public:
    // The shipped page (rich text), read once.
    static constexpr const char* PageAsset = "Assets/GameMain/Configs/local_www/privacy.txt";
    // The configuration value (custom value of the start-up scene) holding the policy's web address.
    static constexpr const char* AddressKey = "PrivacyPolicyUrl";

    void OnInit(const std::any& userData) override;
    // The page's text on the first opening; the browser button only while an address is configured.
    void OnOpen(const std::any& userData) override;

    // Sound 201; the form closes at once.
    void OnCloseBtnClick();
    // Sound 201; the configured address goes to the system browser (http and https only).
    void OnBrowserBtnClick();

private:
    static std::string ConfiguredAddress();

    engine::Ref<engine::RectTransform> mShowRect;
    engine::Ref<engine::Text> mPageText;
    engine::Ref<engine::GameObject> mBrowserBtn;
    bool m_PageShown = false;
};

}  // namespace qk::main
