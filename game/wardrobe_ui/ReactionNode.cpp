// The single-reaction node: its list, the preview and the paid switch.
#include "game/wardrobe_ui/ReactionNode.h"
#include "game/wardrobe_ui/WardrobePay.h"

#include <string>

#include "framework/core/QKNotification.h"
#include "framework/ui/ScrollList.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Lets the player preview single reactions and pay to switch to one. There is no owned state here:
// a reaction is either worn or has a price, and Refresh keeps that price in mCost for both the
// button and the purchase. OnSelect moves the preview and announces it; OnClickBuy pays, wears the
// previewed reaction and refreshes, so mCost must be current before a press is handled.
constexpr const char* Owner = "ReactionNode";

int WornReaction() { return SkinService::Instance().SnakeSkinData().mReaction; }

}  // namespace

ReactionNode::ReactionNode(engine::Transform& trans) : WardrobeNode(trans) {
    GoldBuyBtn = FormParts::Find<engine::GameObject>(trans, Owner, "GoldBuyBtn");
    CostText = FormParts::Find<engine::Text>(trans, Owner, "GoldBuyBtn/BtnLayout/Text_Number");
    ScrollNode = FormParts::Find<ScrollList>(trans, Owner, "ItemNode/ScrollNode");
    FormParts::OnClick(trans, Owner, "GoldBuyBtn", [this] { OnClickBuy(); });
    for (const QKReactionInfo* row : GameTables::Rows<QKReactionInfo>()) mInfos.push_back(row->Id());
    // The render handler is set before SetActive gives the list its child count, so the first
    // cells can be filled.
    if (ScrollList* list = ScrollNode.Get())
        list->onItemRender = [this](int index, engine::Transform& child) { OnItemRender(index, child); };
    mSelect = WornReaction();
}

ReactionNode::~ReactionNode() = default;

void ReactionNode::SetActive(bool active) {
    ShowNode(active);
    OnSelect(0);
    // The list stays in table order and its length never changes, so one SetChildCount is enough.
    if (!active || mInit) return;
    mInit = true;
    if (ScrollList* list = ScrollNode.Get()) list->SetChildCount(static_cast<int>(mInfos.size()));
}

void ReactionNode::OnItemRender(int index, engine::Transform& child) {
    if (index < 0 || static_cast<std::size_t>(index) >= mInfos.size()) return;
    ReactionItem& item = CellOf(ItemDict, child, [this](int id) { OnSelect(id); });
    item.SetData(index, mInfos[static_cast<std::size_t>(index)]);
    // Compares the cell's own Id after SetData, since an id without a row leaves the cell on its
    // earlier reaction.
    item.SetSelect(item.Id == mSelect);
}

void ReactionNode::OnSelect(int reactionId) {
    // With reaction 2 worn and 7 previewed, an id of 0 gives 2 and moves the preview back.
    const int next = reactionId != 0 ? reactionId : WornReaction();
    if (next == mSelect || !GameTables::Find<QKReactionInfo>(next)) {
        // Still needed when the preview stays: the worn reaction may have changed, and with it the
        // price.
        Refresh();
        return;
    }
    mSelect = next;
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::SelectReaction, mSelect);
    for (const auto& [id, item] : ItemDict) item->SetSelect(item->Id == mSelect);
    Refresh();
}

void ReactionNode::Refresh() {
    const QKReactionInfo* row = GameTables::Find<QKReactionInfo>(mSelect);
    // Becomes 0 for the worn reaction or a missing row, which hides the button and makes
    // OnClickBuy stop before paying.
    mCost = row && mSelect != WornReaction() ? row->Cost() : 0;
    FormParts::SetShown(GoldBuyBtn, mCost > 0);
    if (mCost > 0)
        if (engine::Text* text = CostText.Get()) text->SetText("x" + std::to_string(mCost));
}

void ReactionNode::OnClickBuy() {
    FormParts::PlaySound(FormParts::PressSound);
    if (mCost <= 0) return;
    if (!WardrobePay::PayOrShop(mCost)) return;
    SkinService::Instance().UseReaction(mSelect);
    if (ScrollList* list = ScrollNode.Get()) list->RefreshViewItem();
    // Once the previewed reaction is the worn one, this sets mCost to 0, so a second press costs
    // nothing.
    Refresh();
}

}  // namespace qk::main
