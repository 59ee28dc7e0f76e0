// One slice of the lucky wheel: the prize's icon and amount, and the prize itself once drawn.
#pragma once

#include <any>

#include "game/data/records/GoodsData.h"
#include "game/menus/TurntableData.h"
#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// What a drawn slice hands out: the goods shown in the reward pop-up (none: no pop-up), whether the
// pop-up offers doubling and the exchange tip, and the skin or face the wheel grants itself.
struct SlicePrize {
    enum class Kind { None, Goods, Skin, Face };
    Kind grant = Kind::None;  // Skin or Face: the wheel grants mCorrespondingId (never the pop-up)
    int correspondingId = 0;
    std::optional<GoodsData> shown;
    bool showDouble = false;
    bool exchangeTip = false;
};

// Main thread only.
class TurnTableItem : public ItemRender {
public:
    static constexpr int GoodsType = 1;
    static constexpr int SkinType = 2;
    static constexpr int FaceType = 3;

    explicit TurnTableItem(engine::Transform& tf);

    // A TurntableData: the three prizes parsed, the icon and "x<amount>" shown.
    void SetData(const std::any& data) override;
    // The prize when this slice's row is `id` (the skin or face already owned turns into the exchange
    // prize); none for another row.
    std::optional<SlicePrize> ShowReward(int id) const;

    const TurntableData& Data() const { return mData; }

private:
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::Text> mText_Number;
    TurntableData mData;
    GoodsData mPropData1;
    GoodsData mPropData2;
    GoodsData mDoublePropData;
};

}  // namespace qk::main
