// The goods reward laid out in one or two grids (form 159), which also turns the two pass goods into
// their skins. Nothing in the game opens it yet; it takes a RewardData like the reward pop-up.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/ui/ItemRender.h"
#include "game/ui/RewardData.h"
#include "game/ui/CellList.h"
#include "game/ui/UGuiForm.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qk::main {

// What a cell is given: its grid and the merged goods.
struct CurrencyRewardStruct {
    engine::Ref<engine::Transform> mParent;
    GoodsData mGoodData;
};

// A copy of the hidden "GridBg/Item": "ImageBg" with "Image_Icon" and "Text", popping in.
class CurrencyRewardItem : public ItemRender {
public:
    explicit CurrencyRewardItem(engine::Transform& tf);
    // Takes a CurrencyRewardStruct.
    void SetData(const std::any& data) override;
    void Hide();
    const CurrencyRewardStruct& Data() const { return mData; }

private:
    engine::Ref<engine::Transform> mNode;
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::Text> mText_Number;
    tween::TweenHandle mTweenerScale;
    CurrencyRewardStruct mData;
};

// Main thread only. The close button settles the request once (a second press during the close
// animation grants nothing); with RewardGrant::ByCaller it grants nothing at all.
class CurrencyRewardForm : public engine::Behaviour<CurrencyRewardForm, UGuiForm> {
public:
    static constexpr std::size_t OneGridMax = 5;  // more distinct goods than this alternate over two grids

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnBtnCloseClick();

    // Goods id -> summed count, in order of first appearance.
    static std::vector<std::pair<int, int>> Merge(const std::vector<GoodsData>& list);
    const CellList<CurrencyRewardItem>& Cells() const { return mRewardList; }
    bool Settled() const { return m_Settled; }

private:
    void Refresh();

    engine::Ref<engine::Transform> mGrid1;
    engine::Ref<engine::Transform> mGrid2;
    engine::Ref<engine::Transform> mTemplate;
    RewardData mData;
    CellList<CurrencyRewardItem> mRewardList;
    std::vector<std::pair<int, int>> mDict;
    bool m_Settled = true;
};

}  // namespace qk::main
