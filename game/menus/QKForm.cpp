// The developer panel's buttons.
#ifdef SNAKE_DEV_TOOLS

#include "game/menus/QKForm.h"

#include "game/menus/GoodsIds.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/ui/FormParts.h"
#include "game/ui/ScreenResolution.h"

namespace qk::main {
namespace {

// Wires the buttons found by name under "Contain" to handlers that go straight to the services for
// coins, the player record and the screen size; the panel itself keeps no state between presses.
constexpr const char* Owner = "QKForm";
constexpr int kAddedCoins = 1000;

}  // namespace

void QKForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    // The click lambda holds this and the member pointer by value, since it runs after OnInit has
    // returned; bind's own by-reference captures are used only during the calls below. The path
    // prefix is added here, so a button placed outside "Contain" would not be found.
    const auto bind = [&](const char* name, void (QKForm::*handler)()) {
        FormParts::OnClick(root, Owner, std::string("Contain/") + name, [this, handler] { (this->*handler)(); });
    };
    bind("CloseBtn", &QKForm::OnCloseBtnClick);
    bind("AddGoldBtn", &QKForm::OnAddGoldBtnClick);
    bind("LoadADBtn", &QKForm::OnLoadADBtnClick);
    bind("ShowADBtn", &QKForm::OnShowADBtnClick);
    bind("Btn_1920x1080", &QKForm::On19601080BtnClick);
    bind("Btn_1600x900", &QKForm::On1600900BtnClick);
    bind("Btn_1366x768", &QKForm::On1366768BtnClick);
    bind("Btn_1280x720", &QKForm::On1280720BtnClick);
    bind("RefreshGuideBtn", &QKForm::OnRefreshGuideData);
}

void QKForm::OnCloseBtnClick() { Close(true); }

void QKForm::OnAddGoldBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    PropService::Instance().AddProp(GoodsIds::Coins, kAddedCoins);
}

void QKForm::On19601080BtnClick() { ScreenResolution::Set(1920, 1080, true); }
void QKForm::On1600900BtnClick() { ScreenResolution::Set(1600, 900, true); }
void QKForm::On1366768BtnClick() { ScreenResolution::Set(1366, 768, true); }
void QKForm::On1280720BtnClick() { ScreenResolution::Set(1280, 720, true); }

void QKForm::OnRefreshGuideData() { PlayerService::Instance().SetNoviceGuide(false); }

}  // namespace qk::main

#endif
