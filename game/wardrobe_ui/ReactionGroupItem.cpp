// The reaction cells' icons and marks.
#include "game/wardrobe_ui/ReactionGroupItem.h"

#include <string>

#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/data/tables/QKReactionInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

// Fills the list cells for reaction groups and single reactions. A list may hand a cell a
// different row at any time, so SetData swaps pictures only when the id differs from the one
// shown, then always calls Refresh. Refresh reads the worn state from the skin service, which lets
// a cell be updated without loading its pictures again.
constexpr const char* WornBox = "ui_Style_box_2";
constexpr const char* OtherBox = "ui_Style_box_1";
constexpr const char* ReactionAtlas = "Common_Reaction";

}  // namespace

ReactionGroupItem::ReactionGroupItem(engine::Transform& trans, OnTap onTap)
    : WardrobeListItem(trans, "ReactionGroupItem", "", "SelectTip", "UseTip", std::move(onTap)) {
    // Children are numbered from 1, so ItemIcons[0] is "ItemIcon1" and ItemIcons[5] is
    // "ItemIcon6".
    for (int k = 1; k <= Icons; ++k)
        ItemIcons.emplace_back(FormParts::Find<engine::Image>(trans, "ReactionGroupItem", "Items/ItemIcon" + std::to_string(k)));
    LockMark = FormParts::Find<engine::GameObject>(trans, "ReactionGroupItem", "LockTip");
}

void ReactionGroupItem::SetData(int index, const QKReactionGroupInfo& info) {
    Index = index;
    if (info.Id() != Id) {
        for (std::size_t k = 0; k < ItemIcons.size(); ++k)
            UIUtils::ReplaceImageInAtlas(ItemIcons[k].Get(), info.AssetPath(), std::to_string(k + 1), true, "UI");
        // Must be set before Refresh, which looks up the worn and locked states by Id.
        Id = info.Id();
    }
    Refresh();
}

void ReactionGroupItem::Refresh() {
    SkinService& skins = SkinService::Instance();
    ShowWorn(Id == skins.SnakeSkinData().mReactionGroupId, WornBox, OtherBox);
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(Id);
    // A group with cost type 0 never shows the lock, whatever its progress; an id without a row
    // shows none either.
    FormParts::SetShown(LockMark, row && row->CostType() != 0 && !skins.IsBuyReactionGroup(Id));
}

ReactionItem::ReactionItem(engine::Transform& trans, OnTap onTap)
    : WardrobeListItem(trans, "ReactionItem", "", "SelectTip", "UseTip", std::move(onTap)) {
    ItemIcon = FormParts::Find<engine::Image>(trans, "ReactionItem", "ItemIcon");
}

void ReactionItem::SetData(int index, int reactionId) {
    Index = index;
    const QKReactionInfo* row = GameTables::Find<QKReactionInfo>(reactionId);
    // An unknown reaction id keeps the previous picture and Id together, so a tap still reports
    // the reaction that is drawn.
    if (row && reactionId != Id) {
        UIUtils::ReplaceImageInAtlas(ItemIcon.Get(), ReactionAtlas, row->AssetPath(), true, "UI");
        Id = reactionId;
    }
    Refresh();
}

void ReactionItem::Refresh() { ShowWorn(Id == SkinService::Instance().SnakeSkinData().mReaction, WornBox, OtherBox); }

}  // namespace qk::main
