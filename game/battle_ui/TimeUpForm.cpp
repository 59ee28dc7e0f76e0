// The time-up offer's figures, its clock and its two ways out.
#include "game/battle/BattleTuning.h"
#include "game/battle_ui/TimeUpForm.h"

#include <climits>

#include "framework/core/GameEntryBase.h"
#include "framework/platform/AdRecords.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/battle_ui/FormParts.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {

void TimeUpForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void TimeUpForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    AddButtonListener("Btn_Close", [this] { OnBtnCloseClick(); });
    AddButtonListener("Btn_AD", [this] { OnBtnADClick(); });
}

void TimeUpForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ++m_Opening;
    m_Resolved = false;
    mShowAd = false;
    m_ShownClock = INT_MIN;
    CloseCountDown = BattleTuning::Instance().TimeUpFormCountDown;
    mFakeAIData = BattleOffers::EntryOf(userData, "TimeUpForm");
    const FakeAIData* entry = mFakeAIData.get();
    BattleOffers::ShowNumber(Text_RankValue, entry ? entry->Rank : 0);
    BattleOffers::ShowNumber(Text_WeightValue, entry ? entry->Score : 0);
    BattleOffers::ShowNumber(Text_GainedValue, entry ? entry->Gold : 0);
}

void TimeUpForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (mShowAd || m_Resolved) return;
    if (CloseCountDown <= 0.0f) {
        m_Resolved = true;
        BattleOffers::ShowNumber(Text_CountDown, 0);
        UIExtension::CloseUIForm(GameEntryBase::UI, *this);
        GameService::Instance().ShowResultForm(mFakeAIData);
        return;
    }
    CloseCountDown -= elapseSeconds;
    if (const int whole = static_cast<int>(CloseCountDown); whole != m_ShownClock) {
        m_ShownClock = whole;
        BattleOffers::ShowNumber(Text_CountDown, whole);
    }
}

void TimeUpForm::OnBtnADClick() {
    if (mShowAd || m_Resolved) return;
    FormParts::PlaySound(FormParts::PressSound);
    mShowAd = true;
    engine::Ref<TimeUpForm> self = this;
    const std::uint32_t opening = m_Opening;
    SDKManager::Instance().ShowRewardAd(AdPlacement, [self, opening](const QKAdData& result) {
        TimeUpForm* form = self.Get();
        if (!form || form->m_Opening != opening || form->m_Resolved) return;
        form->OnAdResult(result);
    });
}

void TimeUpForm::OnAdResult(const QKAdData& result) {
    mShowAd = false;
    if (result.mStatus != CallBackStatus::CALL_SUCCESS) return;  // no video: the clock runs on
    m_Resolved = true;  // before the battle's clock restarts: this clock must not end it now
    BattleOffers::FireGameState(this, GameState::ReSetTime);
    OnCloseForm();
}

void TimeUpForm::OnBtnCloseClick() {
    if (m_Resolved) return;
    m_Resolved = true;
    FormParts::PlaySound(BattleOffers::DeclineSound);
    GameService::Instance().ShowResultForm(mFakeAIData);
    OnCloseForm();
}

void TimeUpForm::OnCloseForm() {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::TimeUpForm)) BaseFormShowAni::CloseAnimated(*this);
}

void TimeUpForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Resolved = true;
    mShowAd = false;
    ++m_Opening;
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace qk::main
