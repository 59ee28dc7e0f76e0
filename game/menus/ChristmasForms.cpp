// The holiday pack's countdown and purchase, and its reward form's turning glows.
#include "game/menus/ChristmasForms.h"

#include <cstdio>

#include "framework/core/GameEntryBase.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/menus/PurchaseGrants.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/StorePurchase.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Passed as the owner name with each part lookup of the purchase form.
constexpr const char* PackOwner = "ChristmasPurchaseForm";

}  // namespace

// ---- ChristmasPurchaseForm.

const QKShopInfo* ChristmasPurchaseForm::PackRow() {
    // Searches the table in order and returns the first row with the pack's form id, or null when
    // there is none; both callers test for that.
    for (const QKShopInfo* row : GameTables::Rows<QKShopInfo>())
        if (row->FormId() == PackFormId) return row;
    return nullptr;
}

// Expects a positive time; RefreshTime deals with 0 and less itself. Below one day it gives hours,
// minutes and seconds: 3 h 5 min 9 s becomes "03: 05:09". From one day on it gives days and hours,
// a begun hour counting as a full one: 2 days 3 h 20 min becomes "2d 4h".
std::string ChristmasPurchaseForm::CountdownText(std::chrono::milliseconds left) {
    using namespace std::chrono;
    const auto days = duration_cast<std::chrono::days>(left);
    const auto hours = duration_cast<std::chrono::hours>(left - days);
    const auto minutes = duration_cast<std::chrono::minutes>(left - days - hours);
    char text[48];
    if (days.count() < 1) {
        // The days are not subtracted here because they are 0 in this branch.
        const auto seconds = duration_cast<std::chrono::seconds>(left - hours - minutes);
        std::snprintf(text, sizeof text, "%02d: %02d:%02d", static_cast<int>(hours.count()),
                      static_cast<int>(minutes.count()), static_cast<int>(seconds.count()));
    } else {
        // Only whole minutes raise the hour: 2 days 3 h 0 min 40 s stays "2d 3h".
        std::snprintf(text, sizeof text, "%dd %dh", static_cast<int>(days.count()),
                      static_cast<int>(hours.count()) + (minutes.count() > 0 ? 1 : 0));
    }
    return text;
}

void ChristmasPurchaseForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::OnClick(root, PackOwner, "Btn_Close", [this] { OnCloseClick(); });
    FormParts::OnClick(root, PackOwner, "ContentNode/OnButtonBuy", [this] { OnBuyClick(); });
    mDiscountTip = FormParts::Find<engine::Transform>(root, PackOwner, "ContentNode/DiscountTip");
    mText_Time = FormParts::Find<engine::Text>(root, PackOwner, "ContentNode/Text_Time");
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(root, PackOwner, "ContentNode/Item_Snake/SnakeNode");
    // Prepares the preview once; OnOpen then only changes its skin.
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
}

void ChristmasPurchaseForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Offer.Open();
    // Cleared before the row is looked up, so that the early return below does not leave OnUpdate
    // counting towards the end time of an earlier opening.
    mRefreshTime = false;
    // Without a shop row there is no product to buy, so the form logs the error and closes before
    // the preview and the countdown are set up.
    if (!PackRow()) {
        engine::Log::Error("ChristmasPurchaseForm: the shop table has no row of form 139; the pack closes.");
        m_Offer.Settle();
        if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::ChristmasPurchaseForm)) Close(true);
        return;
    }
    const SDKManager& sdk = SDKManager::Instance();
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->ChangeSkin(sdk.ChristmasRewardSkinId, std::nullopt);
    mDateTime = QKTimeUtils::GetDateTimeM(sdk.ChristmasTime);
    // Decides between a running countdown and none. An end time that has been reached hides the
    // discount tip and leaves the time text empty.
    mRefreshTime = mDateTime > QKTimeUtils::CurrentNetTime();
    FormParts::SetShown(mDiscountTip, mRefreshTime);
    // Removes the text left by an earlier opening, which would stay visible when no countdown
    // runs.
    if (engine::Text* time = mText_Time.Get()) time->SetText("");
    // Fills the text at once instead of leaving it empty until the first update.
    if (mRefreshTime) RefreshTime();
}

void ChristmasPurchaseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (mRefreshTime) RefreshTime();
}

void ChristmasPurchaseForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    mRefreshTime = false;
    UGuiForm::OnClose(isShutdown, userData);
}

void ChristmasPurchaseForm::RefreshTime() {
    // Taken from the clock at each call and not summed up from frame times, so slow or skipped
    // frames do not make the countdown drift.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mDateTime - QKTimeUtils::CurrentNetTime());
    engine::Text* time = mText_Time.Get();
    if (left.count() <= 0) {
        if (time) time->SetText("");
        FormParts::SetShown(mDiscountTip, false);
        // Ends the countdown: OnUpdate stops calling this until an opening sets the flag again.
        mRefreshTime = false;
        return;
    }
    if (time) time->SetText(CountdownText(left));
}

void ChristmasPurchaseForm::OnCloseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // Closes only a form that is still open, since the purchase callback may close it as well.
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::ChristmasPurchaseForm))
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::ChristmasPurchaseForm);
}

void ChristmasPurchaseForm::OnBuyClick() {
    // A tap after the offer has closed starts no purchase and plays no sound.
    if (!m_Offer.IsOpen()) return;
    const QKShopInfo* row = PackRow();
    if (!row) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Granting the pack and switching the forms are two separate callbacks. Neither captures the
    // form, so their own code does not depend on its members still being there when the purchase
    // ends.
    m_Offer.Purchase(this, StorePurchase(PurchaseGrants::ProductOf(*row)), [] { PurchaseGrants::GrantChristmasPack(); },
                     [] {
                         appfw::UIComponent* ui = GameEntryBase::UI;
                         // The form may have been closed while the purchase was running, so it is
                         // looked up again first.
                         if (UIExtension::HasUIForm(ui, UIFormId::ChristmasPurchaseForm))
                             UIExtension::CloseUIForm(ui, UIFormId::ChristmasPurchaseForm);
                         // Keeps a reward form that is already open from being opened a second
                         // time.
                         if (!UIExtension::HasUIForm(ui, UIFormId::ChristmasRewardForm))
                             UIExtension::OpenUIForm(ui, UIFormId::ChristmasRewardForm, {});
                     });
}

// ---- ChristmasRewardForm.

void ChristmasRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::OnClick(root, "ChristmasRewardForm", "ContentNode/OnDefineBtn", [this] { OnDefineClick(); });
    mText_Number = FormParts::Find<engine::Text>(root, "ChristmasRewardForm", "ContentNode/Item3/Text_Number");
    // The scene counts its items from 1 and the array from 0: mlight[0] is the glow of "Item1" and
    // mlight[2] that of "Item3".
    for (int i = 0; i < 3; ++i) {
        mlight[i] = FormParts::Find<engine::Transform>(root, "ChristmasRewardForm",
                                                       "ContentNode/Item" + std::to_string(i + 1) + "/Image_Light");
    }
}

void ChristmasRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    for (int i = 0; i < 3; ++i) {
        // Stops a turn left from an earlier opening before its handle is overwritten; after that
        // it could no longer be stopped from here.
        mTweener[i].Kill();
        if (engine::Transform* light = mlight[i].Get()) {
            // Each glow starts from the same angle, wherever the last turn stopped.
            light->SetLocalEulerAngles(engine::Vector3::Zero());
            mTweener[i] = tween::LocalSpin(*light, {0.0f, 0.0f, -360.0f}, GlowTurnSeconds);
        }
    }
    // Only displays the amount; this form grants nothing itself, as the pack is granted by the
    // purchase callback.
    if (engine::Text* coins = mText_Number.Get()) coins->SetText(std::to_string(SDKManager::Instance().ChristmasCoins));
    FormParts::PlaySound(FormParts::RewardShownSound);
}

void ChristmasRewardForm::OnClose(bool isShutdown, const std::any& userData) {
    // Stops the glows before the base class closes the form, so that no turn goes on working on a
    // closed form's transforms.
    for (tween::Tween& turn : mTweener) turn.Kill();
    UGuiForm::OnClose(isShutdown, userData);
}

void ChristmasRewardForm::OnDefineClick() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

}  // namespace qk::main
