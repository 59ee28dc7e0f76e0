// The leave dialog's banner and analytics, its two buttons and the way home.
#include "game/battle_ui/BackHomeForm.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle_ui/BattelMgr.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"

namespace qk::main {

// Asks whether to leave the battle and carries out the answer. Each opening starts a new offer
// that one press settles, so later presses do nothing. "Yes" goes through an interstitial to
// LeaveBattle, while "No" closes the dialog.
void BackHomeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Contain/Button_Yes", [this] { OnBtnConfirmClick(); });
    AddButtonListener("Contain/Button_No", [this] { OnBtnCloseClick(); });
}

void BackHomeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Offer.Open();
    SDKManager& sdk = SDKManager::Instance();
    sdk.ShowNativeBanner(UIFormId::BackHomeForm);
    // The dictionary belongs to the SDK singleton; entries left from another event would otherwise
    // be sent with this one.
    sdk.ParameDict.clear();
    sdk.ParameDict.emplace("game_event", "1");
    sdk.OnEventCount("game_pause_show", sdk.ParameDict);
}

void BackHomeForm::OnBtnConfirmClick() {
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // WhileOpening ties the answer to this opening, so a late one cannot end a battle begun since.
    SDKManager::Instance().ShowInterstitialAd(InterstitialPlacement, m_Offer.WhileOpening(this, [this] { LeaveBattle(); }));
}

void BackHomeForm::LeaveBattle() {
    BattleOffers::FireGameState(this, GameState::BackToMain);
    BattleOffers::SendCount("game_pause_quit");
    if (CameraFollowCtrl* camera = BattelMgr::Instance().CameraFollowCtrl()) {
        // The camera drops its player and stops following as the battle is left.
        camera->SetPlayer(nullptr);
        camera->CanFollow = false;
    }
}

void BackHomeForm::OnBtnCloseClick() {
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::PressSound);
    BattleOffers::SendCount("game_pause_back");
    FormParts::CloseAnimated(*this);
}

void BackHomeForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
    SDKManager::Instance().CloseNativeBanner(UIFormId::BackHomeForm);
}

}  // namespace qk::main
