// The first gift pack's countdown, its animated close and the purchase that grants it.
#include "game/menus/FirstChargeForm.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/ValueText.h"
#include "game/menus/PurchaseGrants.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/StorePurchase.h"
#include "game/services/OtherDataService.h"
#include "game/menus/GoodsIds.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

using GoodsIds::NoAds;

// Sells the first gift pack while its offer lasts. Opening reads the end time and, if there is
// one, checks it at once and then by a repeating timer; expiry, the close button, a pack already
// bought and a completed purchase all end in ShowCloseAnim. m_Closing marks that the close has
// begun and blocks a second close or a purchase during it. The opening and closing animations
// share m_Scale, so starting one has to stop the other.
constexpr float TipSeconds = 2.0f;
constexpr const char* Panel = "Contain/UIBg";

}  // namespace

std::int64_t FirstChargeForm::ConfiguredFinishTime() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    const std::string text = config ? config->CustomStr(FinishTimeKey) : std::string();
    // A missing value is a normal setup without an end and is not logged; only text that is not a
    // valid time is reported.
    if (text.empty()) return 0;
    const std::optional<std::int64_t> millis = ValueText::ToLong(text);
    if (!millis || *millis < 0) {
        engine::Log::Error("FirstChargeForm: the custom value \"" + std::string(FinishTimeKey) +
                           "\" is not a time in Unix milliseconds: '" + text + "'; the offer does not end.");
        return 0;
    }
    return *millis;
}

// Integer division drops the remainder at every step. For 93,780,000 ms that gives 1 day, 26 % 24
// = 2 hours and 1563 % 60 = 3 minutes, so "1 day 2:3"; less than a minute shows as "0 day 0:0".
std::string FirstChargeForm::TimeLeftText(std::int64_t leftMillis) {
    constexpr std::int64_t Minute = 60'000;
    constexpr std::int64_t Hour = 60 * Minute;
    constexpr std::int64_t Day = 24 * Hour;
    return std::to_string(leftMillis / Day) + " day " + std::to_string(leftMillis / Hour % 24) + ":" +
           std::to_string(leftMillis / Minute % 60);
}

void FirstChargeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mContent = FormParts::Find<engine::Transform>(root, "FirstChargeForm", Panel);
    mText_Time = FormParts::Find<engine::Text>(root, "FirstChargeForm", std::string(Panel) + "/BtnBuy/Image/TextTime");
    FormParts::OnClick(root, "FirstChargeForm", "Contain/Btn_Close", [this] { OnBtnCloseClick(); });
    FormParts::OnClick(root, "FirstChargeForm", std::string(Panel) + "/BtnBuy", [this] { OnBtnBuyClick(); });
}

void FirstChargeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Offer.Open();
    // Must be reset before CheckFinishTime below, which sets it again when the offer has already
    // expired.
    m_Closing = false;
    finishTime = ConfiguredFinishTime();
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (timers) timers->Cancel(mFimishTimer);
    mFimishTimer = {};
    // The label's parent is switched, so the image around the time disappears with it when the
    // offer has no end.
    if (engine::Text* time = mText_Time.Get()) time->transform().Parent()->gameObject().SetActive(finishTime > 0);
    if (finishTime > 0) {
        // Checked at once, because the timer first fires after CheckSeconds and the label would
        // show old text until then.
        CheckFinishTime();
        if (timers && !m_Closing)
            mFimishTimer = timers->Repeat(CheckSeconds, timer::RepeatForever, [this] { CheckFinishTime(); },
                                          timer::TimerClock::Game, *this);
    }
    // Skipped when the check above has started the close: killing m_Scale here would drop the
    // shrink tween together with the completion that closes the form.
    if (engine::Transform* panel = mContent.Get(); panel && !m_Closing) {
        panel->SetLocalScale(engine::Vector3::Zero());
        m_Scale.Kill();
        m_Scale = tween::Scale(*panel, 1.0f, ScaleInSeconds).SetClock(tween::TweenClock::Real);
    }
}

void FirstChargeForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(mFimishTimer);
    mFimishTimer = {};
    m_Scale.Kill();
    UGuiForm::OnClose(isShutdown, userData);
    if (!isShutdown) OtherDataService::Instance().ShowForm();
}

void FirstChargeForm::CheckFinishTime() {
    if (finishTime <= 0) return;
    const std::int64_t left = finishTime - QKTimeUtils::CurrentTimeMillis();
    if (left <= 0) {
        UIManager::ShowTip(MsgDialogData(ExpiredTip, "", TipSeconds));
        ShowCloseAnim();
        return;
    }
    if (engine::Text* time = mText_Time.Get()) time->SetText(TimeLeftText(left));
}

void FirstChargeForm::ShowCloseAnim() {
    if (m_Closing) return;
    m_Closing = true;
    // Another tick during the shrink would show the expiry toast again, since CheckFinishTime
    // shows it before the m_Closing guard is reached.
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(mFimishTimer);
    engine::Transform* panel = mContent.Get();
    // Without a panel there is no tween whose completion could close the form, so it closes
    // directly.
    if (!panel) {
        Close(true);
        return;
    }
    m_Scale.Kill();
    m_Scale = tween::Scale(*panel, 0.0f, ScaleOutSeconds).SetClock(tween::TweenClock::Real).OnComplete([this] {
        // The form is looked up again because the tween ends later than the call that started it.
        if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::FirstChargeForm)) Close(true);
    });
}

void FirstChargeForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    ShowCloseAnim();
}

void FirstChargeForm::OnBtnBuyClick() {
    if (m_Closing || !m_Offer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Asked at the moment of the press, before the store is involved, so a pack already bought
    // leads to the close and not to another payment.
    if (!PlayerService::Instance().IsFirstGiftAvailable()) {
        engine::Log::Warning("FirstChargeForm: the first gift was bought already; it is not sold again.");
        m_Offer.Settle();
        ShowCloseAnim();
        return;
    }
    // The grant captures nothing from the form; only the callback after it uses the form, to open
    // the reward form and start the close.
    m_Offer.Purchase(this, StorePurchase(PurchaseGrants::FirstGiftProduct), [] { PurchaseGrants::GrantFirstGift(); },
                     [this] {
                         // ByCaller, because GrantFirstGift is what grants the pack and the reward
                         // form is only there to show it.
                         UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                                 RewardData(UIFormId::ShopForm, {GoodsData(NoAds, 1)}, "", false,
                                                            false, RewardGrant::ByCaller));
                         ShowCloseAnim();
                     });
}

}  // namespace qk::main
