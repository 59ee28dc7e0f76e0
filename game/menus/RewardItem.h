// One cell of the goods reward pop-up: the goods icon on a turning glow, its count, popping in.
#pragma once

#include <string_view>

#include "game/data/records/GoodsData.h"
#include "game/ui/ItemRender.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qk::main {

// Made on a copy of the pop-up's hidden "Item"; kept and reused across openings. Its tweens die with
// the cell object.
class RewardItem : public ItemRender {
public:
    explicit RewardItem(engine::Transform& tf);

    // Coins show `icon`, or the pile for the amount when it is empty; other goods their row's icon.
    void SetData(const GoodsData& data, std::string_view icon);
    void Show();
    void Hide();
    const GoodsData& Goods() const { return mGoodsData; }
    // The icon path SetData chose: coins by `icon` or amount, other goods by their row.
    static std::string IconOf(const GoodsData& data, std::string_view icon);

private:
    engine::Ref<engine::Transform> mLight;
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::Text> mText_Number;
    GoodsData mGoodsData;
    tween::TweenHandle mTweener;
    tween::TweenHandle mTweenerScale;
};

}  // namespace qk::main
