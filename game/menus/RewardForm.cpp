// The reward pop-up's layout, its three buttons and the doubling video, each request settled once.
#include "game/menus/RewardForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Shows the goods of one request and grants them according to who is responsible for the grant.
// OnOpen copies the request, opens the offer state and lays out the cells; from there either a
// confirm or a paid video leads to AddProp and the closing animation. The offer state is the gate
// that all buttons pass, so it has to be opened before a press can count and closed before the
// form goes away. Cells are kept between openings and only hidden.
constexpr const char* DoubleTipKey = "1601";

void Subscribe(engine::Button* button, std::function<void()> handler) {
    if (button) button->OnClick().Subscribe(std::move(handler));
}

// Text 1601 with the first goods' count and localised name.
std::string DoubleTip(const GoodsData& first) {
    appfw::LocalizationComponent* texts = GameEntryBase::Localization;
    if (!texts) return {};
    // A goods id without a table row leaves the name empty, and the tip still gives the count.
    const QKGoodsInfo* row = first.GoodsInfo();
    const std::string name = row ? texts->GetString(std::to_string(row->LanguageId())) : std::string();
    return texts->GetString(DoubleTipKey, first.nums, name);
}

}  // namespace

float RewardForm::CellX(std::size_t i, std::size_t n) {
    // Three cells land at -400, 0 and 400, two at -200 and 200. n is unsigned, so n - 1 would wrap
    // at 0; RefreshData calls this only from its loop, where n is at least 1.
    return -static_cast<float>(n - 1) * CellSpacing * 0.5f + CellSpacing * static_cast<float>(i);
}

void RewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mParent = FormParts::Find<engine::Transform>(root, "RewardForm", "Contain/Grid");
    mTemplate = FormParts::Find<engine::Transform>(root, "RewardForm", "Contain/Grid/Item");
    mDoubleNode = FormParts::Find<engine::GameObject>(root, "RewardForm", "Contain/DoubleNode");
    mButtonClose = FormParts::Find<engine::Button>(root, "RewardForm", "Contain/DoubleNode/OnButtonClose");
    mButtonAd = FormParts::Find<engine::Button>(root, "RewardForm", "Contain/DoubleNode/OnButtonAd");
    mText_RewardTip = FormParts::Find<LanguageChange>(root, "RewardForm", "Contain/DoubleNode/Text_RewardTip");
    mOtherNode = FormParts::Find<engine::GameObject>(root, "RewardForm", "Contain/OtherNode");
    mTip = FormParts::Find<engine::GameObject>(root, "RewardForm", "Contain/OtherNode/Text_Tip");
    mOnButtonDefine = FormParts::Find<engine::Button>(root, "RewardForm", "Contain/OtherNode/OnButtonDefine");
    // The template is itself a child of the grid and would otherwise appear as an extra cell.
    if (engine::Transform* cell = mTemplate.Get()) cell->gameObject().SetActive(false);
    Subscribe(mOnButtonDefine.Get(), [this] { OnButtonDefine(); });
    Subscribe(mButtonClose.Get(), [this] { OnButtonClose(); });
    Subscribe(mButtonAd.Get(), [this] { OnButtonAd(); });
}

void RewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* request = std::any_cast<RewardData>(&userData);
    // A wrong or missing payload falls back to a default request, so nothing is left over from the
    // previous opening.
    mData = request ? *request : RewardData();
    if (!request) QKDebug::Error("RewardForm: opened without a RewardData; nothing is shown.");
    // DoubleTip takes front() of the list, which an empty list does not have. With the flag off,
    // the plain confirm node shows instead.
    if (mData.mShowdouble && mData.mGoodsList.empty()) mData.mShowdouble = false;  // the tip names the first goods
    m_Offer.Open();
    RefreshData();
    FormParts::PlaySound(FormParts::RewardShownSound);
}

void RewardForm::OnClose(bool isShutdown, const std::any& userData) {
    // Settled before the cells are hidden and the base class closes, so a late video finds no open
    // request.
    m_Offer.Close();
    for (const std::unique_ptr<RewardItem>& cell : mRewardList) cell->Hide();
    UGuiForm::OnClose(isShutdown, userData);
}

void RewardForm::RefreshData() {
    if (engine::GameObject* tip = mTip.Get()) tip->SetActive(mData.mShowExchangeTip);
    if (engine::GameObject* node = mDoubleNode.Get()) node->SetActive(mData.mShowdouble);
    if (engine::GameObject* node = mOtherNode.Get()) node->SetActive(!mData.mShowdouble);
    if (mData.mShowdouble) {
        if (LanguageChange* text = mText_RewardTip.Get()) text->InsertLanguage(0, DoubleTip(mData.mGoodsList.front()));
    }
    const std::size_t n = mData.mGoodsList.size();
    engine::Transform* parent = mParent.Get();
    engine::Transform* cellTemplate = mTemplate.Get();
    for (std::size_t i = 0; i < n; ++i) {
        // Reuses cell i from an earlier opening or makes it from the template. Null means no cell
        // can be had, so the loop stops.
        RewardItem* cell = mRewardList.Reuse(i, cellTemplate, parent);
        if (!cell) break;
        cell->SetData(mData.mGoodsList[i], mData.mGoldIcon);
        if (engine::Transform* tf = cell->transform()) tf->SetLocalPosition({CellX(i, n), 0.0f, 0.0f});
    }
    // If the last opening showed five goods and this one shows two, cells 2 to 4 are hidden here.
    for (std::size_t i = n; i < mRewardList.size(); ++i) mRewardList[i]->Hide();
}

void RewardForm::AddProp(const std::vector<GoodsData>& list) {
    if (mData.mGoodsList.empty()) return;
    PropService::Instance().AddProp(list);
}

void RewardForm::OnButtonDefine() { Confirm(); }
void RewardForm::OnButtonClose() { Confirm(); }

void RewardForm::Confirm() {
    // Settle succeeds once per opening, so a second press during the closing animation neither
    // grants nor closes again.
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::PressSound);
    if (mData.mGrant == RewardGrant::OnConfirm) AddProp(mData.mGoodsList);
    OnCloseForm();
}

void RewardForm::OnButtonAd() {
    // Only checks the state and does not settle it, because a failed video must leave the offer
    // usable.
    if (!m_Offer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // No video: the buttons work again.
    m_Offer.ShowRewardAd(this, RewardVideo(DoublePlacement), [this] { OnAdPaid(); });
}

// For a count of 50, OnConfirm has granted nothing yet, so 100 is added here; ByCaller has already
// given 50, so the unchanged 50 is the extra. The doubling works on a copy and leaves the request
// as it was.
void RewardForm::OnAdPaid() {
    // Twice each count in all; when the caller granted the plain counts already, only the extra.
    std::vector<GoodsData> grant = mData.mGoodsList;
    if (mData.mGrant == RewardGrant::OnConfirm)
        for (GoodsData& goods : grant) goods.nums *= 2;
    AddProp(grant);
    OnCloseForm();
}

void RewardForm::OnCloseForm() {
    FormParts::CloseAnimated(*this);
}

}  // namespace qk::main
