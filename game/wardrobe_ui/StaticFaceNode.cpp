// The face-part page: its two lists, the preview and the purchase.
#include "game/wardrobe_ui/StaticFaceNode.h"
#include "game/wardrobe_ui/WardrobePay.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/ScrollList.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Lets the player try face parts on and pay for the ones that differ from the worn parts. The
// constructor sorts the table's rows into one id list per slot, and the scroll lists draw their
// cells from those through Bind. A tap goes to OnSelect, which changes mSelect, announces the part
// and has Refresh price the difference between mSelect and Worn. OnClickBuy charges that price and
// puts the parts on. Leaving or entering the page resets mSelect to the worn ids.
constexpr const char* Owner = "StaticFaceNode";

}  // namespace

StaticFaceNode::StaticFaceNode(engine::Transform& trans) : WardrobeNode(trans) {
    GoldBuyBtn = FormParts::Find<engine::GameObject>(trans, Owner, "GoldBuyBtn");
    CostText = FormParts::Find<engine::Text>(trans, Owner, "GoldBuyBtn/BtnLayout/Text_Number");
    FormParts::OnClick(trans, Owner, "GoldBuyBtn", [this] { OnClickBuy(); });
    EyesNode = FormParts::Find<ScrollList>(trans, Owner, "ItemNode/EyesNode");
    MouthNode = FormParts::Find<ScrollList>(trans, Owner, "ItemNode/MouthNode");
    for (const QKStaticFaceInfo* row : GameTables::Rows<QKStaticFaceInfo>()) {
        // Part is used as an index into mInfos and mSelect, so only 0 and 1 may pass; a row with
        // part 2 is logged and left out of both lists.
        if (row->Part() < 0 || row->Part() >= Slots) {
            engine::Log::Warning("StaticFaceInfo row " + std::to_string(row->Id()) + " is neither eyes nor mouth; not listed.");
            continue;
        }
        mInfos[static_cast<std::size_t>(row->Part())].push_back(row->Id());
    }
    if (ScrollList* list = EyesNode.Get())
        list->onItemRender = [this](int index, engine::Transform& child) { OnItemRenderEyes(index, child); };
    if (ScrollList* list = MouthNode.Get())
        list->onItemRender = [this](int index, engine::Transform& child) { OnItemRenderMouth(index, child); };
    // The preview starts equal to the worn parts, so nothing counts as changed and nothing is
    // priced before the first tap.
    for (int slot = 0; slot < Slots; ++slot) mSelect[static_cast<std::size_t>(slot)] = Worn(slot);
}

StaticFaceNode::~StaticFaceNode() = default;

bool StaticFaceNode::TakesFaceTab() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config && config->CustomBool(ConfigKey);
}

int StaticFaceNode::Worn(int slot) {
    const std::vector<int>& parts = SkinService::Instance().SnakeSkinData().mPartList;
    // The record's part list is indexed by slot. With a single entry {12}, slot 0 gives 12 and
    // slot 1 gives 0.
    return static_cast<std::size_t>(slot) < parts.size() ? parts[static_cast<std::size_t>(slot)] : 0;
}

ScrollList* StaticFaceNode::ListOf(int slot) const { return slot == 0 ? EyesNode.Get() : MouthNode.Get(); }

void StaticFaceNode::SetActive(bool active) {
    ShowNode(active);
    // Runs before the early return so that hiding the page also drops an unpaid preview. On
    // showing, it brings mSelect up to date before the lists get their counts, so cells bound
    // after that mark the worn parts.
    OnSelect(nullptr);
    if (!active) return;
    // The id lists are filled once in the constructor, so the counts are handed over on the first
    // showing only.
    if (!mInit) {
        mInit = true;
        for (int slot = 0; slot < Slots; ++slot)
            if (ScrollList* list = ListOf(slot)) list->SetChildCount(static_cast<int>(mInfos[static_cast<std::size_t>(slot)].size()));
    }
    SkinService& skins = SkinService::Instance();
    const NewShowSnakeSkinData* shown = skins.GetSkinDataById(skins.mShowSkinId);
    if (shown && shown->HasHead()) {
        // The parts show only on a plain head.
        skins.ShowCustomizeSkin();
        QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeSkin);
    }
}

void StaticFaceNode::OnItemRenderEyes(int index, engine::Transform& child) { Bind(0, index, child); }

void StaticFaceNode::OnItemRenderMouth(int index, engine::Transform& child) { Bind(1, index, child); }

void StaticFaceNode::Bind(int slot, int index, engine::Transform& child) {
    const std::vector<int>& rows = mInfos[static_cast<std::size_t>(slot)];
    // An index outside the slot's rows leaves the cell as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
    const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(rows[static_cast<std::size_t>(index)]);
    if (!row) return;
    // The tap carries an id and the row is looked up again at that moment. If the table has no
    // such row, OnSelect receives null and returns the preview to the worn parts.
    StaticFaceItem& item = CellOf(StaticFaceItemDict, child, [this](int id) { OnSelect(GameTables::Find<QKStaticFaceInfo>(id)); });
    item.SetData(index, *row);
    // The mark depends on the slot's previewed id and not on the cell, so it has to be set again
    // at each bind: a scrolled cell may now stand for another part.
    item.SetSelect(item.Id == mSelect[static_cast<std::size_t>(slot)]);
}

void StaticFaceNode::OnSelect(const QKStaticFaceInfo* row) {
    if (row) {
        const int slot = row->Part();
        // A second tap on the previewed part changes nothing; it does not take the part off the
        // preview.
        if (slot < 0 || slot >= Slots || mSelect[static_cast<std::size_t>(slot)] == row->Id()) return;
        mSelect[static_cast<std::size_t>(slot)] = row->Id();
        QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::SelectDecorate, row->Id());
    } else {
        // Only slots that really differ are announced. With {5, 9} previewed and {5, 7} worn, a
        // single notice goes out with 7. If no slot differs the marks are left alone, but the
        // price is still recomputed.
        bool changed = false;
        for (int slot = 0; slot < Slots; ++slot) {
            const int worn = Worn(slot);
            if (mSelect[static_cast<std::size_t>(slot)] == worn) continue;
            mSelect[static_cast<std::size_t>(slot)] = worn;
            QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::SelectDecorate, worn);
            changed = true;
        }
        if (!changed) {
            Refresh();
            return;
        }
    }
    // One map holds the cells of both lists, so each cell is compared with the slot its own Part
    // names; eyes and mouth keep separate selections.
    for (const auto& [id, item] : StaticFaceItemDict)
        if (item->Part >= 0 && item->Part < Slots) item->SetSelect(item->Id == mSelect[static_cast<std::size_t>(item->Part)]);
    Refresh();
}

void StaticFaceNode::Refresh() {
    mCost = 0;
    for (int slot = 0; slot < Slots; ++slot) {
        const int previewed = mSelect[static_cast<std::size_t>(slot)];
        // Worn parts are free to keep. With new eyes at 30 and an unchanged mouth at 20, mCost is
        // 30. A previewed id without a row adds nothing.
        if (previewed == Worn(slot)) continue;
        if (const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(previewed)) mCost += row->Cost();
    }
    FormParts::SetShown(GoldBuyBtn, mCost > 0);
    if (mCost > 0)
        if (engine::Text* text = CostText.Get()) text->SetText("x" + std::to_string(mCost));
}

void StaticFaceNode::OnClickBuy() {
    FormParts::PlaySound(FormParts::PressSound);
    // A second press before the button hides finds nothing left to pay for.
    if (mCost <= 0) return;
    // A false result ends the purchase before any part is put on; the preview and the price stay
    // as they are.
    if (!WardrobePay::PayOrShop(mCost)) return;
    SkinService& skins = SkinService::Instance();
    for (int slot = 0; slot < Slots; ++slot) {
        const int previewed = mSelect[static_cast<std::size_t>(slot)];
        // Same test as in Refresh, so the parts put on are the ones that were priced.
        if (previewed == Worn(slot)) continue;
        const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(previewed);
        if (!row) continue;
        skins.UsePart(*row);
        if (ScrollList* list = ListOf(row->Part())) list->RefreshViewItem();
    }
    // Once Worn returns the previewed ids, the sum falls to 0, which hides the button and makes a
    // further press stop at the price test.
    Refresh();
}

}  // namespace qk::main
