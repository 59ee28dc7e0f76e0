// The time-up offer's figures, its clock and its two ways out.
#include "game/battle/BattleTuning.h"
#include "game/battle_ui/TimeUpForm.h"

#include <climits>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {

// Fills the time-up offer from the player's roster entry, runs its clock and turns its outcome
// into a restarted battle or the results. OnOpen arms the offer, and OnUpdate and the two buttons
// then compete to resolve it; the state of m_Offer decides which one acts. mFakeAIData is kept
// from opening so that either path to the results hands on the same entry.
void TimeUpForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void TimeUpForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Btn_Close", [this] { OnBtnCloseClick(); });
    AddButtonListener("Btn_AD", [this] { OnBtnADClick(); });
}

void TimeUpForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Offer.Open();
    // No whole second equals INT_MIN, so the first update writes the clock even on a reused form.
    m_ShownClock = INT_MIN;
    CloseCountDown = BattleTuning::Instance().TimeUpFormCountDown;
    mFakeAIData = BattleOffers::EntryOf(userData, "TimeUpForm");
    const FakeAIData* entry = mFakeAIData.get();
    // Without an entry the three figures read 0.
    BattleOffers::ShowNumber(Text_RankValue, entry ? entry->Rank : 0);
    BattleOffers::ShowNumber(Text_WeightValue, entry ? entry->Score : 0);
    BattleOffers::ShowNumber(Text_GainedValue, entry ? entry->Gold : 0);
}

void TimeUpForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Offer.IsOpen()) return;
    if (CloseCountDown <= 0.0f) {
        // Settled before anything closes, so a later press or update finds the offer no longer
        // open.
        m_Offer.Settle();
        BattleOffers::ShowNumber(Text_CountDown, 0);
        UIExtension::CloseUIForm(GameEntryBase::UI, *this);
        GameService::Instance().ShowResultForm(mFakeAIData);
        return;
    }
    CloseCountDown -= elapseSeconds;
    // The cast drops the fraction and the text is set only when the whole second changes: 5.0 less
    // a 0.02 s frame shows 4, then stays untouched until below 4.0.
    if (const int whole = static_cast<int>(CloseCountDown); whole != m_ShownClock) {
        m_ShownClock = whole;
        BattleOffers::ShowNumber(Text_CountDown, whole);
    }
}

void TimeUpForm::OnBtnADClick() {
    if (!m_Offer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // No video: the clock runs on. A video settles the offer before the battle's clock restarts, so that
    // this clock must not end it now.
    m_Offer.ShowRewardAd(this, RewardVideo(AdPlacement), [this] {
        BattleOffers::FireGameState(this, GameState::ReSetTime);
        OnCloseForm();
    });
}

void TimeUpForm::OnBtnCloseClick() {
    if (!m_Offer.Withdraw()) return;
    FormParts::PlaySound(FormParts::CloseSound);
    GameService::Instance().ShowResultForm(mFakeAIData);
    OnCloseForm();
}

void TimeUpForm::OnCloseForm() {
    // Skips the animation when the form is no longer registered.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::TimeUpForm)) FormParts::CloseAnimated(*this);
}

void TimeUpForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace qk::main
