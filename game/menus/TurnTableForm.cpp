// The lucky wheel's states, spins, prizes and countdowns.
#include "game/menus/TurnTableForm.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKMath.h"
#include "framework/core/QKTimeUtils.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKLuckyWheelInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

// Runs the lucky wheel, from a spin paid with a held spin or a video to its prize. RefreshData
// reads the saved times and spins and sets mBtnState and advancedRewards; turntableReward
// remembers the look on screen until ShowChangeBgAnim catches up. A click draws a slice by one
// weight column, StartTurn turns the wheel to it, and its finish step grants the prize, refreshes
// the state and reopens the offer. showAnim, changeBg and mAdOffer hold back further clicks
// meanwhile, while OnUpdate runs the countdowns and waits for the reward pop-up.
constexpr const char* Owner = "TurnTableForm";
constexpr int WheelSpinGoodsId = PlayerService::WheelSpinGoodsId;
constexpr int RollSound = 112;
constexpr int TickSound = 113;
constexpr int SkinRewardSource = 4;  // the skin service's source of a skin won as a reward
// Seconds from the start of the turn's sequence; StartTurn inserts a tick sound at each.
constexpr float TickTimes[] = {3.3f, 3.9f, 4.5f};

// The number of spins one turn takes, asked of SDKManager at each use and not kept here.
int SpinCost() { return SDKManager::Instance().UseTurnTableTime; }

void SetColor(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (engine::Image* shown = image.Get()) shown->SetColor(color);
}

}  // namespace

void TurnTableForm::ReadFields(engine::TemplateFields& fields) {
    // Both colours come from the form's template. mCloseColor serves the plain decoration and also
    // the pointer at rest.
    fields.Read("mShowColor", mShowColor);
    fields.Read("mCloseColor", mCloseColor);
}

void TurnTableForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mTurnTableTran = FormParts::Find<engine::Transform>(root, Owner, "Contain/TurnNode/Image_TurnTable");
    mPointTran = FormParts::Find<engine::Image>(root, Owner, "Contain/TurnNode/Pointer/Image1");
    mButton_Turn = FormParts::Find<engine::Button>(root, Owner, "Contain/TurnNode/Button_Turn");
    mFingerTran = FormParts::Find<engine::Transform>(root, Owner, "Contain/TurnNode/Button_Turn/Finger");
    mButton_Ad = FormParts::Find<engine::Button>(root, Owner, "Contain/TurnNode/Button_Ad");
    mNoTran = FormParts::Find<engine::Transform>(root, Owner, "Contain/TurnNode/Button_No");
    mText_No = FormParts::Find<engine::Text>(root, Owner, "Contain/TurnNode/Button_No/Text");
    mCountDown = FormParts::Find<engine::Transform>(root, Owner, "Contain/CountDown");
    mText_Time = FormParts::Find<LanguageChange>(root, Owner, "Contain/CountDown/Text_Time");
    mImage_Advance1 = FormParts::Find<engine::Image>(root, Owner, "Contain/TurnNode/Image_Bg/Image_Advance");
    mImage_Advance2 = FormParts::Find<engine::Image>(root, Owner, "Contain/TurnNode/Image_TurnTable/BgNode/Advance");
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnCloseBtnClick(); });
    FormParts::OnClick(root, Owner, "Contain/Button_Info", [this] { OnButtonInfoClick(); });
    if (engine::Button* button = mButton_Turn.Get()) button->OnClick().Subscribe([this] { OnButtonTurnClick(); });
    if (engine::Button* button = mButton_Ad.Get()) button->OnClick().Subscribe([this] { OnButtonAdClick(); });

    // Slices and table rows are paired by index, so both lists are emptied and refilled in order:
    // child i of the node shows row i of the table.
    mItemList.clear();
    if (engine::Transform* cells = FormParts::Find<engine::Transform>(root, Owner, "Contain/TurnNode/Image_TurnTable/ItemNode")) {
        for (int i = 0; i < cells->ChildCount(); ++i) mItemList.push_back(std::make_unique<TurnTableItem>(cells->GetChild(i)));
    }
    mInfos.clear();
    const auto* table = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKLuckyWheelInfo>() : nullptr;
    if (table) {
        // The list keeps plain pointers; the rows stay in the data table.
        for (const QKLuckyWheelInfo* row : table->GetAllDataRows()) mInfos.push_back(row);
    } else {
        QKDebug::Error("TurnTableForm: the lucky wheel table is not loaded.");
    }
    // A column summing to 0 (or with a negative weight) would leave a paid spin without a slice.
    mDrawable1 = LuckyWheel::IsDrawable(Column(false));
    // Both answers are worked out once here and asked again through ColumnDrawable before a spin
    // is taken or a video shown.
    mDrawable2 = LuckyWheel::IsDrawable(Column(true));
    if (!mDrawable1 || !mDrawable2)
        QKDebug::Error(std::string("TurnTableForm: the lucky wheel table cannot be drawn by ") +
                       (!mDrawable1 ? "Weight1" : "Weight2") + "; those spins are refused.");
    // RefreshItem fills as many pairs as exist: 10 rows for 8 slices would fill 8.
    if (mInfos.size() != mItemList.size())
        QKDebug::LogWarning("TurnTableForm: " + std::to_string(mInfos.size()) + " wheel rows for " +
                            std::to_string(mItemList.size()) + " slices.");
    FormParts::SetShown(mFingerTran, false);
}

void TurnTableForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    mAdOffer.Open();
    if (engine::Transform* wheel = mTurnTableTran.Get()) wheel->SetLocalEulerAngles(engine::Vector3::Zero());
    showAnim = changeBg = showAdCountDown = advancedRewards = false;
    mWaitRewardForm = false;
    rewardInfo = nullptr;
    SetColor(mPointTran, mCloseColor);
    // Drawing is held back because turntableReward still has its old value. It is set from the
    // fresh advancedRewards next, and ChangeState then draws buttons, colours and slices from
    // matching flags, with no fade.
    RefreshData(false);
    turntableReward = advancedRewards;
    ChangeState();
}

void TurnTableForm::OnClose(bool isShutdown, const std::any& userData) {
    // A video answering after this is dropped by the offer. A turn under way (the form closed from
    // outside: the close button waits for it) was paid for: its prize is granted without the pop-up.
    mAdOffer.Close();
    CancelFinger();
    // This has to come before the two steps below: the grant reads rewardInfo, and mTurn stops
    // being active once killed. A turn that has finished already cleared rewardInfo, so nothing is
    // paid twice.
    if (showAnim && mTurn.IsActive()) GrantDrawnPrize();
    rewardInfo = nullptr;
    mTurn.Kill();
    mChangeBg.Kill();
    StopRollSound();
    // The killed sequences no longer reach the callbacks that would lower these flags, so they are
    // lowered here; otherwise the buttons would stay dead.
    showAnim = changeBg = false;
    mWaitRewardForm = false;
    UGuiForm::OnClose(isShutdown, userData);
}

std::vector<int> TurnTableForm::Column(bool advancedColumn) const {
    std::vector<int> weights;
    // The weights keep the order of mInfos, so an index drawn from them is also the index of the
    // row and of its slice.
    for (const QKLuckyWheelInfo* row : mInfos) weights.push_back(advancedColumn ? row->Weight2() : row->Weight1());
    return weights;
}

bool TurnTableForm::ColumnDrawable(bool advancedColumn) const { return advancedColumn ? mDrawable2 : mDrawable1; }

// Rereads the saved times and chooses the button: enough spins give Spin; without them it is
// Cooldown until the next video time and Video from then on. Passing false updates the state
// alone, for callers that draw later or want the old look to stay for now.
void TurnTableForm::RefreshData(bool refresh) {
    CancelFinger();
    const GMUserData& saved = PlayerService::Instance().userData;
    countDownTime = saved.mLuckWheelNextFreeTime;
    nextShowAdTime = saved.mLuckWheelNextAdTime;
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    // The free spin is added before the stock is checked, so a spin that has just come due already
    // counts in the choice below.
    if (now >= countDownTime) PlayerService::Instance().AddLuckWheelTimes(1);
    if (PropService::Instance().IsEnough(WheelSpinGoodsId, SpinCost())) {
        advancedRewards = false;
        mBtnState = LuckyWheel::ButtonState::Spin;
    } else {
        advancedRewards = true;
        // At exactly nextShowAdTime the cooldown is over. OnUpdate uses the same comparison, so
        // the two agree on the moment the video returns.
        showAdCountDown = now < nextShowAdTime;
        mBtnState = showAdCountDown ? LuckyWheel::ButtonState::Cooldown : LuckyWheel::ButtonState::Video;
    }
    if (refresh) RefreshForm();
}

void TurnTableForm::RefreshForm() {
    // The buttons follow turntableReward, the look on screen, and not advancedRewards, which may
    // already have moved on while a turn or the reward pop-up is still running.
    const LuckyWheel::ButtonsShown shown = LuckyWheel::ButtonsFor(mBtnState, turntableReward);
    FormParts::SetShown(mButton_Turn, shown.spin);
    FormParts::SetShown(mButton_Ad, shown.video);
    FormParts::SetShown(mNoTran, shown.cooldownPlate);
    FormParts::SetShown(mCountDown, shown.nextSpinCountdown);
    if (mBtnState == LuckyWheel::ButtonState::Spin) ShowFingerLater();
}

void TurnTableForm::RefreshAd() { RefreshForm(); }

// Applies the state in one step: buttons, the colour of both decorations, and the slice contents.
// Colours and contents follow advancedRewards directly.
void TurnTableForm::ChangeState() {
    RefreshForm();
    SetColor(mImage_Advance1, advancedRewards ? mShowColor : mCloseColor);
    SetColor(mImage_Advance2, advancedRewards ? mShowColor : mCloseColor);
    RefreshItem();
}

void TurnTableForm::RefreshItem() {
    for (std::size_t i = 0; i < mInfos.size() && i < mItemList.size(); ++i)
        mItemList[i]->SetData(TurntableData(mInfos[i], advancedRewards));
}

void TurnTableForm::ShowChangeBgAnim() {
    // Equal flags mean the look already fits the state, so a repeated call ends here without a
    // fade.
    if (turntableReward == advancedRewards) return;
    turntableReward = advancedRewards;
    // The background change: the advanced decoration fades to its colour while the buttons switch.
    ShowAnimStart();
    // An earlier fade is dropped first, so two sequences do not work on the same images.
    mChangeBg.Kill();
    if (tween::TweenManager* tweens = tween::TweenManager::Current()) {
        tween::TweenSequence change = tweens->CreateSequence();
        const engine::Color to = advancedRewards ? mShowColor : mCloseColor;
        // Both fades are inserted at time 0 and run side by side; appended, they would run one
        // after the other.
        for (const engine::Ref<engine::Image>* image : {&mImage_Advance1, &mImage_Advance2})
            if (engine::Image* shown = image->Get()) change = change.Insert(0.0f, tween::ColorTo(*shown, to, ChangeBgSeconds));
        mChangeBg = change.AppendInterval(0.0f).AppendCallback([this] { ShowAnimFinish(); });
        // Without a usable sequence no callback would come, so the finish is called directly here
        // and in the branch below to match the start made above.
        if (!mChangeBg.IsValid()) ShowAnimFinish();
    } else {
        ShowAnimFinish();
    }
    RefreshForm();
}

bool TurnTableForm::GetPrizeGrade(bool advancedColumn) {
    const std::vector<int> weights = Column(advancedColumn);
    // The roll runs from 0 to sum - 1. Weights of 10, 30 and 60 give a sum of 100 and rolls of 0
    // to 99. A sum of 0 or less skips the roll and leaves the index empty.
    const std::int64_t sum = LuckyWheel::DrawableSum(weights);
    const std::optional<std::size_t> index =
        sum > 0 ? LuckyWheel::PickSlice(weights, QKMath::RandomRange(0, static_cast<int>(sum))) : std::nullopt;
    if (!index) {
        QKDebug::Error("TurnTableForm: no slice drawn; the spin is refused.");
        return false;
    }
    // Must be set before StartTurn: without a wheel or tweens, StartTurn finishes at once, and the
    // grant reads this row.
    rewardInfo = mInfos[*index];
    StartTurn(static_cast<int>(*index));
    return true;
}

void TurnTableForm::StartTurn(int index) {
    engine::Transform* wheel = mTurnTableTran.Get();
    tween::TweenManager* tweens = tween::TweenManager::Current();
    // One jitter value serves both the pointer's tilt and the wheel's target angle, so the two
    // stay matched. The + 1 makes JitterMax itself possible.
    const int jitter = QKMath::RandomRange(LuckyWheel::JitterMin, LuckyWheel::JitterMax + 1);
    if (engine::Image* pointer = mPointTran.Get()) {
        pointer->SetColor(mCloseColor);
        pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(jitter)});
    }
    if (GameEntryBase::Sound) rollSoundId = SoundExtension::PlaySoundById(*GameEntryBase::Sound, RollSound, nullptr, true);
    // The order matters. ShowReward comes first, as it grants the drawn row and sets
    // mWaitRewardForm, which the last step tests. The offer is reopened because both click
    // handlers demand an open one, and RefreshData has to run before ChangeState, which draws from
    // its result.
    const auto finish = [this] {
        StopRollSound();
        ShowReward();
        showAnim = false;
        mAdOffer.Open();
        RefreshData(true);
        ChangeState();
        // Without a pop-up to wait for, the buttons follow the new state now.
        if (!mWaitRewardForm) ShowChangeBgAnim();
    };
    // The spin is paid for by now, so when nothing can be animated the prize is still granted,
    // straight away.
    if (!wheel || !tweens) {
        finish();
        return;
    }
    // The target is worked out from the present angle, so a later spin goes on from where the
    // wheel last stopped.
    const float target = LuckyWheel::SpinTarget(wheel->LocalEulerAngles().z, index, jitter);
    // Beyond360 lets the wheel make full turns instead of taking the short way to the angle, and
    // OutQuad slows it towards the end.
    tween::TweenSequence turn = tweens->CreateSequence().Append(
        tween::LocalRotate(*wheel, {0.0f, 0.0f, target}, TurnSeconds, tween::RotateMode::Beyond360).SetEase(tween::Ease::OutQuad));
    // The rolling sound ends when the wheel stands still, before the pointer blinks. The stop in
    // the finish step covers the path without animation.
    turn = turn.InsertCallback(TurnSeconds, [this] { StopRollSound(); });
    if (engine::Image* pointer = mPointTran.Get())
        turn = turn.Append(tween::ColorTo(*pointer, engine::Color::White(), BlinkSeconds).SetLoops(BlinkCount, tween::LoopType::Yoyo));
    else
        turn = turn.AppendInterval(BlinkSeconds * BlinkCount);
    // These times are absolute within the sequence, so the ticks play alongside the turn and do
    // not delay it.
    for (const float at : TickTimes) turn = turn.InsertCallback(at, [] { FormParts::PlaySound(TickSound); });
    // The handle is kept so that OnClose can tell a turn under way and kill it.
    mTurn = turn.AppendCallback(finish);
}

std::optional<SlicePrize> TurnTableForm::GrantDrawnPrize() {
    if (!rewardInfo) return std::nullopt;
    std::optional<SlicePrize> prize;
    // The slice is found by the row's id, not by index. The cells are asked in turn, and the last
    // one that answers counts.
    for (const std::unique_ptr<TurnTableItem>& cell : mItemList)
        if (std::optional<SlicePrize> found = cell->ShowReward(rewardInfo->Id())) prize = found;
    rewardInfo = nullptr;  // granted once
    if (!prize || !prize->shown) return std::nullopt;
    switch (prize->grant) {
        // Goods are granted from the shown reward itself, while skins and faces go by
        // correspondingId.
        case SlicePrize::Kind::Goods: PropService::Instance().AddProp(*prize->shown); break;
        case SlicePrize::Kind::Skin: SkinService::Instance().AddSkin(prize->correspondingId, SkinRewardSource, false); break;
        case SlicePrize::Kind::Face: SkinService::Instance().BuyFace(prize->correspondingId, false); break;
        case SlicePrize::Kind::None: return std::nullopt;
    }
    return prize;
}

void TurnTableForm::ShowReward() {
    // The wheel grants the prize here, once, whatever becomes of the pop-up; the pop-up only shows it.
    const std::optional<SlicePrize> prize = GrantDrawnPrize();
    if (!prize) return;
    const std::optional<int> opened = UIExtension::OpenUIForm(
        GameEntryBase::UI, UIFormId::RewardForm,
        RewardData(UIFormId::TurnTableForm, {*prize->shown}, "", prize->showDouble, prize->exchangeTip, RewardGrant::ByCaller));
    // An empty result means no pop-up came, so the finish step changes the background itself
    // instead of leaving it to OnUpdate.
    mWaitRewardForm = opened.has_value();
}

void TurnTableForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    if (showAdCountDown) {
        if (now < nextShowAdTime) {
            if (engine::Text* text = mText_No.Get()) text->SetText(LuckyWheel::MinutesSeconds(nextShowAdTime - now));
        } else {
            // Lowered before RefreshData, which raises it again if a cooldown still applies;
            // otherwise this branch would run on later frames too.
            showAdCountDown = false;
            if (engine::Text* text = mText_No.Get()) text->SetText("00:00");
            RefreshData(false);
            RefreshAd();
        }
    }
    // Set while too few spins are held, so this block counts down to the next free one.
    if (advancedRewards) {
        if (now < countDownTime) {
            if (LanguageChange* label = mText_Time.Get()) label->InsertLanguage(LuckyWheel::HoursMinutesSeconds(countDownTime - now));
        } else {
            advancedRewards = false;
            if (LanguageChange* label = mText_Time.Get()) label->InsertLanguage("00:00:00");
            FormParts::SetShown(mCountDown, false);
            // RefreshData adds the free spin now due and decides afresh: advancedRewards goes back
            // to true if the spins held still do not cover the cost.
            RefreshData(false);
            // Idle, the wheel takes the normal look at once: decoration, amounts and buttons together.
            if (!showAnim) {
                // During a turn both calls are left to the finish step, so the slices do not
                // change under a moving wheel.
                ShowChangeBgAnim();
                ChangeState();
            }
        }
    }
    // The reward pop-up (form 141) asked for by the last spin has closed.
    if (mWaitRewardForm && !UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::RewardForm) &&
        !UIExtension::IsLoadingUIForm(GameEntryBase::UI, UIFormId::RewardForm))
        OnRewardFormClosed();
}

void TurnTableForm::OnRewardFormClosed() {
    // Lowered first, or OnUpdate would call this again on each frame after the pop-up closed.
    mWaitRewardForm = false;
    ShowChangeBgAnim();
}

void TurnTableForm::OnButtonTurnClick() {
    // Three things refuse a press: a turn under way, a running background change, and an offer
    // that is not open, as while a video plays.
    if (showAnim || changeBg || !mAdOffer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    if (!PropService::Instance().IsEnough(WheelSpinGoodsId, SpinCost())) return;
    // A spin held is a normal spin: drawn by the normal weights even when it is the last one.
    if (!ColumnDrawable(false)) {
        QKDebug::Error("TurnTableForm: the normal weights cannot be drawn; the spin is kept.");
        return;
    }
    // Stock and weights were both checked above, so the spin is taken only when a draw is
    // possible. The flag goes up before the payment, which keeps a second press from paying again.
    showAnim = true;
    PlayerService::Instance().AddLuckWheelTimes(-SpinCost());
    // Updates the state without drawing. After the last spin advancedRewards becomes true here,
    // but the wheel keeps its normal look until the finish step.
    RefreshData(false);
    FormParts::SetShown(mFingerTran, false);
    GetPrizeGrade(false);
}

void TurnTableForm::OnButtonAdClick() {
    if (showAnim || changeBg || !mAdOffer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Asked before the video starts, so the player does not watch one for a spin that cannot be
    // drawn.
    if (!ColumnDrawable(true)) {
        QKDebug::Error("TurnTableForm: the advanced weights cannot be drawn; no video is shown.");
        return;
    }
    // While the video plays the form may be closed; its answer is then dropped.
    mAdOffer.ShowRewardAd(engine::Ref<engine::Component>(this), RewardVideo(AdPlacement), [this] {
        showAnim = true;
        // The cooldown counts from the video's answer, not from the press. It is stored before
        // RefreshData(true), which reads it back and can then show the cooldown plate during the
        // turn.
        PlayerService::Instance().ShowLuckWheelTime(QKTimeUtils::CurrentTimeMillis() + AdCooldownMillis);
        RefreshData(true);
        GetPrizeGrade(true);
    });
}

void TurnTableForm::OnButtonInfoClick() {
    FormParts::PlaySound(FormParts::PressSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::InformationForm, UIFormId::TurnTableForm);
}

void TurnTableForm::OnCloseBtnClick() {
    // The close button is refused during a turn or a background change, so closing by hand does
    // not cut off a spin.
    if (showAnim || changeBg) return;
    FormParts::PlaySound(FormParts::CloseSound);
    // A video still playing is given up: its answer, even during the close animation, pays nothing.
    mAdOffer.Withdraw();
    FormParts::CloseAnimated(*this);
}

void TurnTableForm::ShowFingerLater() {
    // Drops an earlier wait, so repeated refreshes restart the delay and do not pile up.
    CancelFinger();
    tween::TweenManager* tweens = tween::TweenManager::Current();
    if (!tweens) return;
    mShowFinger = tweens->CreateSequence().AppendInterval(FingerDelaySeconds).AppendCallback([this] {
        // Tested again after the delay, because a spin may have begun or the state may have
        // changed since the wait was started.
        if (mBtnState == LuckyWheel::ButtonState::Spin && !showAnim) FormParts::SetShown(mFingerTran, true);
    });
}

// Stops the pending wait; a finger already on screen stays until it is hidden separately.
void TurnTableForm::CancelFinger() { mShowFinger.Kill(); }

void TurnTableForm::StopRollSound() {
    if (GameEntryBase::Sound) SoundExtension::StopSound(*GameEntryBase::Sound, rollSoundId);
    // The id is forgotten after the stop, because the finish step and OnClose may both call this
    // when the sound has already ended.
    rollSoundId.reset();
}

}  // namespace qk::main
