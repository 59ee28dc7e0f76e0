// The score-unlock pop-up after a battle (form 162): the battles' scores add up toward a target skin;
// below the target it counts up the last battle's progress and closes itself, at the target it offers
// the skin for a rewarded video.
#pragma once

#include <cstdint>

#include "game/ui/Curvy_Sin.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace qk::main {

class UnlockSnakeEntity;

// Opened by the results screen without user data; it reads TaskService's score-unlock record. Its
// template holds "Contain" with "Btn_Close", "Btn_Ad", "Text_Slider" and the preview
// "RawImageBg/SnakeNode". Pooled; main thread only.
class UnlockSkinForm : public engine::Behaviour<UnlockSkinForm, UGuiForm> {
public:
    static constexpr const char* AdPlacement = "sp04";
    static constexpr float CountFromSeconds = 0.5f;   // opening to the first counted percent
    static constexpr float CloseAfterSeconds = 3.0f;  // opening to the close animation, below the target


    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // A reached target that was not taken is lost (TaskService::ClearData).
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnAdBtnClick();
    void OnBtnCloseClick();
    // The progress: after 0.5 s counts the percentage up one a frame, stores the shown total, and at
    // 3 s closes the pop-up.
    engine::Sequence CloseForm();
    // The close animation, then the form closes.
    void DoClose();

    // score as a whole percentage of target, in 64-bit; 0 for a target of 0 or less.
    static int Percent(std::int64_t score, std::int64_t target);

private:
    void SetPercent(int percent);

    engine::Ref<engine::Button> mBtnClose;
    engine::Ref<engine::Button> mBtnAd;
    engine::Ref<engine::Text> mText_Slider;
    engine::Ref<UnlockSnakeEntity> mUISnakeEntity;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
