// The reaction-group page: its list order, the preview, and buying, earning and wearing a group.
#include "game/wardrobe_ui/ReactionGroupNode.h"
#include "game/wardrobe_ui/WardrobePay.h"

#include <string>

#include "framework/core/QKNotification.h"
#include "framework/ui/ScrollList.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Runs the preview, purchase and video progress of reaction groups. mSelect holds the previewed
// group: OnSelect changes it, announces it and redraws marks and buttons, and passing 0 returns it
// to the worn group. Both ways of earning a group add progress in the skin service and meet in
// AfterProgress, which wears the group once it is owned. Refresh sorts mInfos and sets the buttons
// but does not redraw the cells, so code that changes ownership or the worn group must also tell
// the scroll list.
constexpr const char* Owner = "ReactionGroupNode";

// Read from the record on each call, so it follows a change of group made while the page exists.
int WornGroup() { return SkinService::Instance().SnakeSkinData().mReactionGroupId; }

}  // namespace

ReactionGroupNode::ReactionGroupNode(engine::Transform& trans, engine::Component& owner)
    : WardrobeNode(trans), mOwner(&owner) {
    GoldBuyBtn = FormParts::Find<engine::GameObject>(trans, Owner, "GoldBuyBtn");
    CostText = FormParts::Find<engine::Text>(trans, Owner, "GoldBuyBtn/BtnLayout/Text_Number");
    UseBtn = FormParts::Find<engine::GameObject>(trans, Owner, "UseBtn");
    AdBtn = FormParts::Find<engine::GameObject>(trans, Owner, "AdBtn");
    AdText = FormParts::Find<engine::Text>(trans, Owner, "AdBtn/BtnLayout/Text_Number");
    ScrollNode = FormParts::Find<ScrollList>(trans, Owner, "ItemNode/ScrollNode");
    FormParts::OnClick(trans, Owner, "GoldBuyBtn", [this] { OnClickBuy(); });
    FormParts::OnClick(trans, Owner, "UseBtn", [this] { OnClickUse(); });
    FormParts::OnClick(trans, Owner, "AdBtn", [this] { OnClickAd(); });
    for (const QKReactionGroupInfo* row : GameTables::Rows<QKReactionGroupInfo>()) mInfos.push_back(row->Id());
    if (ScrollList* list = ScrollNode.Get())
        list->onItemRender = [this](int index, engine::Transform& child) { OnItemRender(index, child); };
    // Starting at the worn group means the first OnSelect(0) only refreshes and announces nothing.
    mSelect = WornGroup();
}

ReactionGroupNode::~ReactionGroupNode() = default;

void ReactionGroupNode::SetActive(bool active) {
    ShowNode(active);
    // Runs when hiding too, so a group that was only previewed does not stay selected after the
    // page is left.
    OnSelect(0);
    if (!active) return;
    // A video still playing for an earlier showing keeps its answer; otherwise presses work again.
    if (m_Offer.GetState() == RewardAdOffer::State::Settled) m_Offer.Open();
    if (!mInit) {
        mInit = true;
        // Done once, after OnSelect(0) has sorted mInfos, so the first cells are already drawn in
        // owned-first order.
        if (ScrollList* list = ScrollNode.Get()) list->SetChildCount(static_cast<int>(mInfos.size()));
    }
    SkinService& skins = SkinService::Instance();
    const NewShowSnakeSkinData* shown = skins.GetSkinDataById(skins.mShowSkinId);
    if (shown && shown->HasHead()) {
        // The emotes show beside a plain head.
        skins.ShowCustomizeSkin();
        QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeSkin);
    }
}

// Only closing the wardrobe closes the offer; SetActive(false) does not, so a video survives a
// change of tab.
void ReactionGroupNode::CloseForm() { m_Offer.Close(); }

void ReactionGroupNode::OnItemRender(int index, engine::Transform& child) {
    if (index < 0 || static_cast<std::size_t>(index) >= mInfos.size()) return;
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(mInfos[static_cast<std::size_t>(index)]);
    if (!row) return;
    ReactionGroupItem& item = CellOf(ItemDict, child, [this](int id) { OnSelect(id); });
    item.SetData(index, *row);
    // Comes after SetData, which gives the cell the Id compared here.
    item.SetSelect(mSelect != 0 && item.Id == mSelect);
}

// With group 3 worn and 5 previewed, OnSelect(0) selects 3 and announces it. A nonzero id that is
// already previewed or has no row does nothing.
void ReactionGroupNode::OnSelect(int groupId) {
    if (groupId != 0) {
        if (groupId == mSelect || !GameTables::Find<QKReactionGroupInfo>(groupId)) return;
        mSelect = groupId;
    } else {
        if (mSelect == WornGroup()) {
            // The preview is unchanged, but ownership or progress may not be, so the order and
            // buttons are still brought up to date.
            Refresh();
            return;
        }
        mSelect = WornGroup();
    }
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::SelectReactionGroup, mSelect);
    MarkSelected();
    Refresh();
}

void ReactionGroupNode::MarkSelected() {
    // Reaches only cells made so far; one made later gets its mark in OnItemRender.
    for (const auto& [id, item] : ItemDict) item->SetSelect(item->Id == mSelect);
}

void ReactionGroupNode::Refresh() {
    Sort();
    SkinService& skins = SkinService::Instance();
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(mSelect);
    const bool owned = skins.IsBuyReactionGroup(mSelect);
    const int costType = row ? row->CostType() : Free;
    const int cost = row ? row->Cost() : 0;
    FormParts::SetShown(GoldBuyBtn, row && costType == CoinCost && !owned);
    if (engine::Text* text = CostText.Get()) text->SetText("x" + std::to_string(cost));
    // A free or owned group can only be put on, and not when it is already worn. Any other group
    // hides the use button and offers coins or a video by its cost type.
    if (!row || costType == Free || owned) {
        FormParts::SetShown(UseBtn, row && mSelect != WornGroup());
        FormParts::SetShown(AdBtn, false);
    } else {
        FormParts::SetShown(UseBtn, false);
        FormParts::SetShown(AdBtn, costType == VideoCost);
    }
    // Shows the videos still needed: a cost of 5 with progress 2 gives "x3".
    if (engine::Text* text = AdText.Get()) text->SetText("x" + std::to_string(cost - skins.GetReactionGroupValue(mSelect)));
}

// Swapping does not keep the order within each part. With ids 1, 2, 3, 4 and groups 2 and 4 owned,
// 4 changes places with 1 and the list becomes 4, 2, 3, 1.
void ReactionGroupNode::Sort() {
    const SkinService& skins = SkinService::Instance();
    SortOwnedFirst(mInfos, [&skins](int id) { return skins.IsBuyReactionGroup(id); });
}

void ReactionGroupNode::OnClickBuy() {
    FormParts::PlaySound(FormParts::PressSound);
    const int groupId = mSelect;
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(groupId);
    SkinService& skins = SkinService::Instance();
    // A second press before the buttons redraw finds the group owned and pays nothing.
    if (!row || row->CostType() != CoinCost || skins.IsBuyReactionGroup(groupId)) return;
    if (!WardrobePay::PayOrShop(row->Cost())) return;
    // Adds the whole price at once, so a group costing 500 gains 500 progress and is owned after
    // one purchase.
    skins.AddReactionGroupValue(groupId, row->Cost());
    AfterProgress(groupId);
}

void ReactionGroupNode::OnClickUse() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService& skins = SkinService::Instance();
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(mSelect);
    // Only a group the player has may be put on.
    if (!row || (row->CostType() != Free && !skins.IsBuyReactionGroup(mSelect))) return;
    skins.UseReactionGroup(mSelect);
    Refresh();
    // Refresh leaves the cells' worn marks alone, so the list is asked to update them. Ownership
    // has not changed, so no new layout is needed.
    if (ScrollList* list = ScrollNode.Get()) list->RefreshViewItem();
}

void ReactionGroupNode::OnClickAd() {
    FormParts::PlaySound(FormParts::PressSound);
    // The progress goes to the group previewed at the press, whatever is previewed when the video ends.
    const int groupId = mSelect;
    m_Offer.ShowRewardAd(mOwner, RewardVideo(VideoPlacement), [this, groupId] {
        SkinService::Instance().AddReactionGroupValue(groupId, 1);
        AfterProgress(groupId);
        // Opens the offer again so that another video can be started without leaving the page.
        m_Offer.Open();
    });
}

// groupId may differ from mSelect if the preview changed during a video; the progress counts for
// groupId, while the buttons still describe mSelect.
void ReactionGroupNode::AfterProgress(int groupId) {
    SkinService& skins = SkinService::Instance();
    if (skins.IsBuyReactionGroup(groupId)) skins.UseReactionGroup(groupId);
    Refresh();
    // Must follow Refresh: a newly owned group has moved up in mInfos, and the cells have to be
    // laid out in that new order.
    if (ScrollList* list = ScrollNode.Get()) list->ReBuild();
}

}  // namespace qk::main
