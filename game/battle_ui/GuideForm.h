// The first battle's tutorial (form 136): five tips, each over a frozen battle with short stretches of
// free play between them; at the end, or on skip, the tutorial is stored as done and a normal battle
// starts through the loading screen.
#pragma once

#include <string_view>

#include "game/data/events/ShowBottomHintEventArgs.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class Button;
}

namespace qk::main {

// Its template holds "TipNode" with "Tip1" .. "Tip5", "SpeedUpNode", "JoystickNode", "MiniMapForm" with
// "MiniMapSelect", "Image_Mask" (with the mask button), "Text_Tip" and "ButtonSkip". Pooled: OnInit runs
// once, the rest on every opening. Main thread only.
//
// One opening: 1 s of play, Tip1; each tip freezes the battle and may be tapped away 1 s after it
// shows; then 2 s of play before Tip2, 3 s before Tip3, 5 s before Tip4, none before Tip5; the tap on
// Tip5 completes the tutorial. The tutorial counts as done however the form closes.
class GuideForm : public engine::Behaviour<GuideForm, UGuiForm> {
public:
    static constexpr float TipCloseDelaySeconds = 1.0f;  // a tip shows this long before a tap continues


    void OnInit(const std::any& userData) override;
    // The user data (the HUD passes Tip1) is not used.
    void OnOpen(const std::any& userData) override;
    // Stores the tutorial as done.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The mask tapped: the tip goes and the battle runs on to the next one.
    void OnButtonClick();
    // Ends the tutorial early: done, the score carried over, the next battle loaded. Once only.
    void OnSkipBtnClick();
    // The same end as skipping, for a template to bind (reported as "guide_dead"); no sound.
    void FinishGuide();
    // Hides the tips, the highlights, the mini-map picture, the mask and the continue hint, and disables
    // the mask button; the skip button stays as it is.
    void OnHide();

    // Seconds of play before the tip that follows `shown` (None: before Tip1).
    static float WaitBefore(GuideType shown);

    GuideType CurrentTip() const { return mGuideType; }
    bool Skipped() const { return skip; }

private:
    engine::Sequence ContinueNext();
    engine::Sequence SuspendGame();
    void ShowTip();
    void Complete();
    // Skip and FinishGuide: `eventName` reports the tip on screen or shown last.
    void EndEarly(std::string_view eventName);
    // Hides the player's snake, opens the loading screen for the next battle, closes at once.
    void LeaveForNextBattle();

    engine::Ref<engine::Transform> mTipNode[5];
    engine::Ref<engine::Transform> mSpeedUpNode;
    engine::Ref<engine::Transform> mJoystickNode;
    engine::Ref<engine::Transform> mMiniMapForm;
    engine::Ref<engine::Transform> mMiniMapSelectTran;
    engine::Ref<engine::Transform> mImage_Mask;
    engine::Ref<engine::Button> mBtnMask;
    engine::Ref<engine::Transform> mText_Tip;
    engine::Ref<engine::Button> mSkipBtn;
    GuideType mGuideType = GuideType::None;
    bool skip = false;
};

}  // namespace qk::main
