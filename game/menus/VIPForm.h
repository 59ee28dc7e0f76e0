// The event pass (form 182): the ordinary and the advanced tier with their benefit lines and the
// player's ducks. A tier is bought through the store; its ducks and its mark come with the payment.
#pragma once

#include "framework/core/QKEventArgs.h"
#include "game/event/ActivityRecords.h"
#include "game/menus/PurchaseGrants.h"
#include "game/ui/BigNum.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Text;
}

namespace qk::main {

class LanguageChange;

// Main thread only. What a press may buy is decided by the tier marks at the press; the purchase
// settles the opening, so a second press while the store answers buys nothing. Closing it always
// returns to the event form.
class VIPForm : public engine::Behaviour<VIPForm, UGuiForm> {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshDuckNums();
    void RefreshBtnStatus();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnButtonClose();
    void OnBtnOrdinaryVIPClick();
    void OnBtnAdvancedVIPClick();

    RewardAdOffer::State OfferState() const { return m_Offer.GetState(); }

private:
    void Buy(PurchaseGrants::PassTier tier);

    engine::Ref<engine::Text> duckNums;
    BigNum duckBigNum;
    engine::Ref<engine::Transform> mAdvancedVIP;
    engine::Ref<engine::Transform> mOrdinaryVIP;
    engine::Ref<engine::Transform> mAdvancedTip;
    engine::Ref<engine::Transform> mOrdinaryTip;
    engine::Ref<engine::Text> mText_AdvancedPay;
    engine::Ref<engine::Text> mText_OrdinaryPay;
    engine::Ref<engine::Transform> mAdvancedVIPBtn;
    engine::Ref<engine::Transform> mOrdinaryVIPBtn;
    engine::Ref<LanguageChange> mText_AdvancedTip1;
    engine::Ref<LanguageChange> mText_AdvancedTip3;
    engine::Ref<LanguageChange> mText_OrdinaryTip1;
    engine::Ref<LanguageChange> mText_OrdinaryTip3;
    ActivityTemplateData mData;  // the marks as last read from the event service
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
