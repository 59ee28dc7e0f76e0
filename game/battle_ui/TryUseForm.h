// The skin-trial offer between battles (form 150): a rewarded video gives the skin on the preview for a
// trial; either way closing it opens the loading screen for the next battle.
#pragma once

#include "game/ui/Curvy_Sin.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class UISnakeEntity;

// Opened by the results screen with a boxed int skin id. Its template holds "Contain" with the preview
// "RawImageBg/SnakeNode" and the buttons "Button_Ad" and "Button_Later". Pooled; main thread only. The
// first of the two presses that succeeds decides: later presses and a video answer after it are ignored.
class TryUseForm : public engine::Behaviour<TryUseForm, UGuiForm> {
public:
    static constexpr const char* AdPlacement = "sp03";
    static constexpr int TrialPieces = 1;  // one piece: a 12-hour trial, worn at once


    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnAdBtnClick();
    void OnLaterBtnClick();
    // The close animation, then this form closes and the loading screen opens unless it is open already.
    void CloseForm();

    int CurrSkinId() const { return m_CurrSkinId; }
    UISnakeEntity* Preview() const;

private:
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    int m_CurrSkinId = 0;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
