// The two lists of the league screen ("RankNode"): the player's group with the player's row pinned
// under it, and the league's top 10 with preview snakes, one shown at a time by two tabs.
#pragma once

#include <optional>
#include <vector>

#include "game/data/records/RankData.h"
#include "game/menus/RankItems.h"
#include "game/ui/CellList.h"
#include "game/ui/Curvy_Sin.h"
#include "game/ui/ItemRender.h"

namespace qk::main {

// Main thread only; owned by the league screen, its cells kept for later openings.
class RankOtherItem : public ItemRender {
public:
    static constexpr int SameShown = 20;   // rows of the same-rank list while the player is among them
    static constexpr int TotalShown = 10;

    explicit RankOtherItem(engine::Transform& tf);

    // Reads both lists from the league afresh, pins the player's row and shows the same-rank tab.
    void SetData(const std::any& data) override;
    // 1 same-rank, 2 overall; nothing when that tab shows already.
    void RefreshData(int index);
    void RefreshSameData();
    void RefreshTotalData();
    void OnBtnSameClick();
    void OnBtnTotalClick();

    int Index() const { return mIndex; }
    int PlayerRank() const { return mPlayerRank; }
    const std::vector<RankItemData>& SameData() const { return mSameData; }
    const std::vector<RankItemData>& TotalData() const { return mTotalData; }
    const CellList<RankSameItem>& SameCells() const { return mRankSameList; }
    const CellList<RankTotalItem>& TotalCells() const { return mRankTotalList; }
    const RankItem* PlayerItem() const { return mPlayerItem ? &*mPlayerItem : nullptr; }

private:
    engine::Ref<engine::GameObject> mSameSelect;
    engine::Ref<engine::GameObject> mTotalSelect;
    engine::Ref<engine::GameObject> mSameNode;
    engine::Ref<engine::GameObject> mTotalNode;
    engine::Ref<engine::Transform> mSameParent;
    engine::Ref<engine::Transform> mSameTemplate;
    engine::Ref<engine::Transform> mTotalParent;
    engine::Ref<engine::Transform> mTotalTemplate;
    std::optional<RankItem> mPlayerItem;
    CellList<RankSameItem> mRankSameList;
    CellList<RankTotalItem> mRankTotalList;
    std::vector<RankItemData> mSameData;
    std::vector<RankItemData> mTotalData;
    int mPlayerRank = SameShown;
    int mIndex = 0;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
};

}  // namespace qk::main
