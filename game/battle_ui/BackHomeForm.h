// The leave dialog (form 151), opened by the joystick's back button: "Yes" leaves the battle for the
// home screen after an interstitial, without results or rewards; "No" goes back to the battle, which
// runs on meanwhile.
#pragma once

#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace qk::main {

// Its template holds the buttons "Contain/Button_Yes" and "Contain/Button_No". The form is pooled.
// Main thread only. One press settles an opening: a second "Yes" (or a "No" after it) does nothing,
// and an interstitial answer that arrives after the dialog closed is dropped.
class BackHomeForm : public engine::Behaviour<BackHomeForm, UGuiForm> {
public:
    static constexpr const char* InterstitialPlacement = "cp02";

    void OnInit(const std::any& userData) override;
    // The user data is not used.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnConfirmClick();
    void OnBtnCloseClick();

    bool Settled() const { return m_Offer.GetState() == RewardAdOffer::State::Settled; }

private:
    // After the interstitial: the battle ends for the home screen, the camera lets the player go.
    void LeaveBattle();

    RewardAdOffer m_Offer;  // settled by either press; the interstitial's answer is kept to its opening
};

}  // namespace qk::main
