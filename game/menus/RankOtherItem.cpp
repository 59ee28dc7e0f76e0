// Filling the league screen's two lists from the league service and switching between them.
#include "game/menus/RankOtherItem.h"

#include <algorithm>

#include "game/progression/RankService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

// Holds the same-rank and overall lists and shows one of them at a time. SetData takes both lists
// from the league and works out the player's place, then opens the same-rank side through
// RefreshData(1); the two buttons call RefreshData with 1 or 2. Just the side being shown is
// filled, so overall cells are not made until that side is first opened. Cells are reused by
// position, and those past the end of the list are hidden.
RankOtherItem::RankOtherItem(engine::Transform& tf) : ItemRender(tf) {
    mSameSelect = FormParts::Find<engine::GameObject>(tf, "RankOtherItem", "Button_Same/Image_Select");
    mTotalSelect = FormParts::Find<engine::GameObject>(tf, "RankOtherItem", "Button_Total/Image_Select");
    mSameNode = FormParts::Find<engine::GameObject>(tf, "RankOtherItem", "SameRank");
    mTotalNode = FormParts::Find<engine::GameObject>(tf, "RankOtherItem", "TotalRank");
    mSameParent = FormParts::Find<engine::Transform>(tf, "RankOtherItem", "SameRank/Viewport/Content");
    mSameTemplate = FormParts::Find<engine::Transform>(tf, "RankOtherItem", "SameRank/Viewport/Content/Item");
    mTotalParent = FormParts::Find<engine::Transform>(tf, "RankOtherItem", "TotalRank/Viewport/Content");
    mTotalTemplate = FormParts::Find<engine::Transform>(tf, "RankOtherItem", "TotalRank/Viewport/Content/TotalItem");
    if (const engine::Transform* pinned = FormParts::Find<engine::Transform>(tf, "RankOtherItem", "SameRank/PlayerItem")) mPlayerItem.emplace(*pinned);
    for (engine::Transform* cell : {mSameTemplate.Get(), mTotalTemplate.Get()})
        if (cell) cell->gameObject().SetActive(false);
    FormParts::OnClick(tf, "RankOtherItem", "Button_Same", [this] { OnBtnSameClick(); });
    FormParts::OnClick(tf, "RankOtherItem", "Button_Total", [this] { OnBtnTotalClick(); });
}

void RankOtherItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // 0 stands for neither side, so the RefreshData(1) below gets past its same-index check.
    // Without this, an opening that follows one left on the same-rank side would keep the old
    // rows.
    mIndex = 0;
    RankService& league = RankService::Instance();
    mSameData = league.GetSameRankData();
    mTotalData = league.GetTotalRankData();
    // The place comes from the order of the list: an entry at position 24 is 25th, and its pinned
    // row then shows the capped number.
    const auto player = std::find_if(mSameData.begin(), mSameData.end(), [](const RankItemData& e) { return e.IsPlayer; });
    if (player != mSameData.end()) {
        mPlayerRank = static_cast<int>(player - mSameData.begin()) + 1;
        if (mPlayerItem) mPlayerItem->SetData(*player, mPlayerRank);
    }
    RefreshData(1);
}

void RankOtherItem::RefreshData(int index) {
    // A press on the side already shown redraws nothing.
    if (index == mIndex) return;
    mIndex = index;
    const bool same = index == 1;
    FormParts::SetShown(mSameSelect.Get(), same);
    FormParts::SetShown(mSameNode.Get(), same);
    FormParts::SetShown(mTotalSelect.Get(), !same);
    FormParts::SetShown(mTotalNode.Get(), !same);
    if (same) {
        RefreshSameData();
    } else {
        RefreshTotalData();
    }
}

// While the player stands 20th or lower, the 20th row makes room for the pinned row.
void RankOtherItem::RefreshSameData() {
    // With 30 entries, a player in 19th place gives 20 cells, and a player in 20th place gives 19
    // cells plus the pinned row.
    const std::size_t shown = mPlayerRank < SameShown ? SameShown : SameShown - 1;
    const std::size_t count = std::min(mSameData.size(), shown);
    for (std::size_t k = 0; k < count; ++k) {
        RankSameItem* cell = mRankSameList.Reuse(k, mSameTemplate.Get(), mSameParent.Get());
        if (!cell) break;
        cell->SetData(mSameData[k], static_cast<int>(k) + 1);
    }
    for (std::size_t k = count; k < mRankSameList.size(); ++k) mRankSameList[k]->Hide();
}

void RankOtherItem::RefreshTotalData() {
    const std::size_t count = std::min<std::size_t>(mTotalData.size(), TotalShown);
    for (std::size_t k = 0; k < count; ++k) {
        // Read before Reuse, which adds a missing cell to the list; afterwards k would no longer
        // equal the size. It keeps InitPreview to the moment a cell is made, while SetData runs at
        // each refill.
        const bool made = k == mRankTotalList.size();
        RankTotalItem* cell = mRankTotalList.Reuse(k, mTotalTemplate.Get(), mTotalParent.Get());
        if (!cell) break;
        if (made) cell->InitPreview(mCurvy_Sin);
        cell->SetData(mTotalData[k], static_cast<int>(k) + 1);
    }
    for (std::size_t k = count; k < mRankTotalList.size(); ++k) mRankTotalList[k]->Hide();
}

void RankOtherItem::OnBtnSameClick() {
    FormParts::PlaySound(FormParts::PressSound);
    RefreshData(1);
}

void RankOtherItem::OnBtnTotalClick() {
    FormParts::PlaySound(FormParts::PressSound);
    RefreshData(2);
}

}  // namespace qk::main
