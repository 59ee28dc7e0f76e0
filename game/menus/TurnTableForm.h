// The lucky wheel (form 142): eight slices drawn by weight, one spin held at most (granted every 2 h),
// and a video spin every 5 minutes in the advanced state, whose slices show and grant more.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/menus/LuckyWheelRules.h"
#include "game/menus/TurnTableItem.h"
#include "game/ui/CellList.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class LanguageChange;
class QKLuckyWheelInfo;

// Main thread only. The draw uses the column of the state the player pressed in (a free spin the
// normal weights, a video spin the advanced ones), whatever the state becomes once the spin is paid.
// A column that cannot be drawn from (checked when the form is made) refuses its spins before
// anything is spent.
class TurnTableForm : public engine::Behaviour<TurnTableForm, UGuiForm> {
public:
    static constexpr float TurnSeconds = 3.0f;
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr int BlinkCount = 5;
    static constexpr float FingerDelaySeconds = 1.5f;
    static constexpr float ChangeBgSeconds = 0.5f;
    static constexpr std::int64_t AdCooldownMillis = 5 * 60 * 1000;
    static constexpr const char* AdPlacement = "sp15";

    engine::Color mShowColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color mCloseColor{1.0f, 1.0f, 1.0f, 0.0f};

    // The two colours may be set in the layout.
    void ReadFields(engine::TemplateFields& fields);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Grants a spin when its time has come, then works out the button state; `refresh` redraws the buttons.
    void RefreshData(bool refresh);
    void RefreshForm();
    void RefreshAd();
    void ChangeState();
    void RefreshItem();
    void ShowChangeBgAnim();
    void ShowAnimStart() { changeBg = true; }
    void ShowAnimFinish() { changeBg = false; }
    // Draws by the given column and starts the turn; false (nothing started) for a column that cannot be drawn.
    bool GetPrizeGrade(bool advancedColumn);
    void StartTurn(int index);
    // Grants the drawn slice's prize and shows it in the reward pop-up.
    void ShowReward();

    void OnButtonTurnClick();
    void OnButtonAdClick();
    void OnButtonInfoClick();
    void OnCloseBtnClick();

    bool IsSpinning() const { return showAnim; }
    bool IsAdvanced() const { return advancedRewards; }
    LuckyWheel::ButtonState BtnState() const { return mBtnState; }
    const CellList<TurnTableItem>& Items() const { return mItemList; }

private:
    // The drawn slice's prize, granted; none without a draw or for a slice that gives nothing.
    std::optional<SlicePrize> GrantDrawnPrize();
    void OnRewardFormClosed();
    void ShowFingerLater();
    void CancelFinger();
    void StopRollSound();
    bool ColumnDrawable(bool advancedColumn) const;
    std::vector<int> Column(bool advancedColumn) const;

    engine::Ref<engine::Transform> mTurnTableTran;
    engine::Ref<engine::Image> mPointTran;
    engine::Ref<engine::Button> mButton_Turn;
    engine::Ref<engine::Transform> mFingerTran;
    engine::Ref<engine::Button> mButton_Ad;
    engine::Ref<engine::Transform> mNoTran;
    engine::Ref<engine::Text> mText_No;
    engine::Ref<engine::Transform> mCountDown;
    engine::Ref<LanguageChange> mText_Time;
    engine::Ref<engine::Image> mImage_Advance1;
    engine::Ref<engine::Image> mImage_Advance2;

    std::vector<const QKLuckyWheelInfo*> mInfos;
    CellList<TurnTableItem> mItemList;
    bool mDrawable1 = false;
    bool mDrawable2 = false;

    std::int64_t countDownTime = 0;
    std::int64_t nextShowAdTime = 0;
    bool showAnim = false;
    bool changeBg = false;
    bool advancedRewards = false;
    bool turntableReward = false;
    bool showAdCountDown = false;
    bool mWaitRewardForm = false;  // the reward pop-up of the last spin was asked for and has not closed
    LuckyWheel::ButtonState mBtnState = LuckyWheel::ButtonState::Spin;
    const QKLuckyWheelInfo* rewardInfo = nullptr;  // drawn and not yet granted
    std::optional<int> rollSoundId;

    RewardAdOffer mAdOffer;
    tween::TweenSequence mShowFinger;
    tween::TweenSequence mTurn;
    tween::TweenSequence mChangeBg;
};

}  // namespace qk::main
