// The event pass's two tiers, their taken looks and the ducks counter.
#include "game/menus/VIPForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantNotification.h"
#include "game/event/ActivityService.h"
#include "game/progression/PropService.h"
#include "game/sdk/StorePurchase.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {
using Notification = Constant::Notification;
using PurchaseGrants::PassTier;
// Sells the two tiers of the event pass and shows which are taken. The tier marks live in
// ActivityService: RefreshBtnStatus copies them to set the looks, while the click handlers read
// them afresh to choose what to buy. Both handlers end in Buy, which works only while m_Offer is
// open, so OnOpen opens the offer and a completed purchase opens it again. The ducks counter
// follows goods events and is read whole from PropService each time.
constexpr const char* Owner = "VIPForm";
constexpr const char* AdvancedNode = "Contain/AdvancedVIP/";
constexpr const char* OrdinaryNode = "Contain/OrdinaryVIP/";
// Relative to a tier's node, so both tiers must keep the same layout below it.
constexpr const char* BenefitLine1 = "ImageBg/Layout/Item1/Text_Tip";
constexpr const char* BenefitLine3 = "ImageBg/Layout/Item3/Text_Tip";

// Joins the two pieces with nothing between them; the tier prefix has to end in a slash.
template <class T>
T* Part(const engine::Transform& root, const char* tier, const char* below) {
    return FormParts::Find<T>(root, Owner, std::string(tier) + below);
}

void Insert(const engine::Ref<LanguageChange>& line, const char* value) {
    if (LanguageChange* text = line.Get()) text->InsertLanguage(value);
}
}  // namespace

void VIPForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    duckNums = FormParts::Find<engine::Text>(root, Owner, "Contain/ShopNode/Text_Num");
    mAdvancedVIP = Part<engine::Transform>(root, AdvancedNode, "NoPay");
    mOrdinaryVIP = Part<engine::Transform>(root, OrdinaryNode, "NoPay");
    mAdvancedTip = Part<engine::Transform>(root, AdvancedNode, "NoPay/Text_Tip");
    mOrdinaryTip = Part<engine::Transform>(root, OrdinaryNode, "NoPay/Text_Tip");
    mText_AdvancedPay = Part<engine::Text>(root, AdvancedNode, "NoPay/Text_Pay");
    mText_OrdinaryPay = Part<engine::Text>(root, OrdinaryNode, "NoPay/Text_Pay");
    mAdvancedVIPBtn = Part<engine::Transform>(root, AdvancedNode, "Button_Pay");
    mOrdinaryVIPBtn = Part<engine::Transform>(root, OrdinaryNode, "Button_Pay");
    mText_AdvancedTip1 = Part<LanguageChange>(root, AdvancedNode, BenefitLine1);
    mText_AdvancedTip3 = Part<LanguageChange>(root, AdvancedNode, BenefitLine3);
    mText_OrdinaryTip1 = Part<LanguageChange>(root, OrdinaryNode, BenefitLine1);
    mText_OrdinaryTip3 = Part<LanguageChange>(root, OrdinaryNode, BenefitLine3);
    FormParts::OnClick(root, Owner, std::string(AdvancedNode) + "Button_Pay", [this] { OnBtnAdvancedVIPClick(); });
    FormParts::OnClick(root, Owner, std::string(OrdinaryNode) + "Button_Pay", [this] { OnBtnOrdinaryVIPClick(); });
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnButtonClose(); });
}

void VIPForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Buy refuses while the offer is not open, so without this call no press would buy anything.
    m_Offer.Open();
    Subscriptions().AddNotification<VIPForm>(Notification::EventId_Goods, *this, &VIPForm::OnEvent);
    RefreshDuckNums();
    RefreshBtnStatus();
    // Fixed display text, not derived from PurchaseGrants: a change to what a tier grants does not
    // reach these lines.
    Insert(mText_AdvancedTip1, "5");
    Insert(mText_AdvancedTip3, "5000");
    Insert(mText_OrdinaryTip1, "2");
    Insert(mText_OrdinaryTip3, "1000");
}

void VIPForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
    if (isShutdown) return;
    appfw::UIComponent* ui = GameEntryBase::UI;
    // Opened only if it is not there already, so returning does not stack a second event form. A
    // shutdown leaves before this and opens nothing.
    if (!UIExtension::HasUIForm(ui, UIFormId::ActivityForm)) UIExtension::OpenUIForm(ui, UIFormId::ActivityForm, {});
}

void VIPForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    const auto* goodsId = std::any_cast<int>(&e.UserData);
    // The null test must come before the dereference: goodsId is null when the event carries
    // something other than an int.
    if (e.Id() == Notification::EventId_Goods && goodsId && *goodsId == ActivityService::EventCurrency) RefreshDuckNums();
}

void VIPForm::RefreshDuckNums() {
    // Takes the full count instead of adding a change, so a repeated event cannot make the counter
    // drift.
    duckBigNum = BigNum(PropService::Instance().GetCount(ActivityService::EventCurrency));
    if (engine::Text* text = duckNums.Get()) text->SetText(duckBigNum.Show(true));
}

void VIPForm::RefreshBtnStatus() {
    mData = ActivityService::Instance().ActivityTemplateData();
    const bool senior = mData.BuySeniorVip;
    const bool ordinary = mData.BuyOrdinaryVip;
    // With the advanced tier alone taken, the ordinary side shows its NoPay node and price text
    // but neither its tip nor its button. With the ordinary tier alone taken, its tip replaces the
    // price, and the advanced button stays for the upgrade.
    FormParts::SetShown(mAdvancedVIP, senior);
    FormParts::SetShown(mAdvancedTip, senior);
    FormParts::SetShown(mText_AdvancedPay, !senior);
    FormParts::SetShown(mAdvancedVIPBtn, !senior);
    // The advanced tier includes the ordinary one: taken first, it shows the ordinary tier as included.
    FormParts::SetShown(mOrdinaryVIP, senior || ordinary);
    FormParts::SetShown(mOrdinaryTip, ordinary);
    FormParts::SetShown(mText_OrdinaryPay, !ordinary);
    FormParts::SetShown(mOrdinaryVIPBtn, !senior && !ordinary);
}

void VIPForm::OnBtnOrdinaryVIPClick() {
    const ActivityTemplateData& marks = ActivityService::Instance().ActivityTemplateData();
    // Either mark ends the press, because the advanced tier covers the ordinary one.
    if (marks.BuyOrdinaryVip || marks.BuySeniorVip) return;
    Buy(PassTier::Ordinary);
}

void VIPForm::OnBtnAdvancedVIPClick() {
    const ActivityTemplateData& marks = ActivityService::Instance().ActivityTemplateData();
    if (marks.BuySeniorVip) return;
    // An owner of the ordinary tier gets the Upgrade product, anyone else the full Advanced one.
    // The chosen value also decides the grant and the ducks shown, so it must stay the same
    // through the whole purchase.
    Buy(marks.BuyOrdinaryVip ? PassTier::Upgrade : PassTier::Advanced);
}

void VIPForm::Buy(PassTier tier) {
    // Both tests precede the sound, so a refused press is silent. An id of 0 or below means no
    // event to sell for.
    if (!m_Offer.IsOpen() || ActivityService::Instance().GetShowActivityId() <= 0) return;
    FormParts::PlaySound(FormParts::PressSound);
    // The grant callback captures the tier alone and does not need this form to exist. The second
    // callback uses the form, which is handed over as a Ref to go with it.
    m_Offer.Purchase(
        engine::Ref<engine::Component>(this), StorePurchase(PurchaseGrants::ProductOf(tier)),
        [tier] { PurchaseGrants::GrantEventPass(tier); },
        [this, tier] {
            UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ActivityBoxRewardForm, PurchaseGrants::DucksOf(tier));
            // Reads the marks again, so it shows the purchase only once the grant has set them.
            RefreshBtnStatus();
            m_Offer.Open();  // the other tier stays on sale in this opening
        });
}

void VIPForm::OnButtonClose() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

}  // namespace qk::main
