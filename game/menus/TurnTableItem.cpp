// The lucky wheel's slice cell: its look and what its prize is.
#include "game/menus/TurnTableItem.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/data/tables/QKLuckyWheelInfo.h"
#include "game/progression/PropService.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// The first goods of a reward text; a broken or empty text is logged and shows nothing.
GoodsData FirstOf(const std::string& rewardText, int rowId) {
    const std::vector<GoodsData> list = PropService::Instance().GetRewards(rewardText);
    // Guards the front() below, which is undefined on an empty vector; the blank GoodsData
    // returned instead lets SetData carry on with the row's other prizes.
    if (list.empty()) {
        QKDebug::Error("TurnTableItem: wheel row " + std::to_string(rowId) + " has no prize in '" + rewardText + "'.");
        return {};
    }
    return list.front();
}

}  // namespace

TurnTableItem::TurnTableItem(engine::Transform& tf) : ItemRender(tf) {
    mImage_Icon = FormParts::Find<engine::Image>(tf, "TurnTableItem", "Image");
    mText_Number = FormParts::Find<engine::Text>(tf, "TurnTableItem", "Text");
}

void TurnTableItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    const auto* given = std::any_cast<TurntableData>(&data);
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // On this early return the cell keeps its previous row, prizes and look.
    if (!given || !given->mInfo) return;
    mData = *given;
    const QKLuckyWheelInfo& row = *mData.mInfo;
    // All three prizes are parsed here and kept, because ShowReward picks among them later without
    // reading the reward texts again.
    mPropData1 = FirstOf(row.RewardData1(), row.Id());
    mPropData2 = FirstOf(row.RewardData2(), row.Id());
    mDoublePropData = FirstOf(row.DoubleRewardData(), row.Id());
    if (const QKGoodsInfo* goods = mPropData1.GoodsInfo()) UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), goods->Icon(), false);
    // Only the amount follows the advanced flag; the icon above comes from the normal prize either
    // way. With a normal amount of 5 and a double one of 10, the slice reads "x10" when advanced
    // and "x5" otherwise.
    const int shown = mData.mAdvanced ? mDoublePropData.nums : mPropData1.nums;
    if (engine::Text* number = mText_Number.Get()) number->SetText("x" + std::to_string(shown));
}

std::optional<SlicePrize> TurnTableItem::ShowReward(int id) const {
    // The null test covers a cell that has never been given a row.
    if (!mData.mInfo || mData.mInfo->Id() != id) return std::nullopt;
    const QKGoodsInfo* goods = mPropData1.GoodsInfo();
    // Type 0 matches no branch below, so goods that can't be found still give a prize, but one
    // with Kind::None and nothing shown. That differs from the nullopt of another row.
    const int type = goods ? goods->Type() : 0;
    const int corresponding = mData.mInfo->CorrespondingId();
    SlicePrize prize;
    if (type == GoodsType) {
        prize.grant = SlicePrize::Kind::Goods;
        prize.shown = mData.mAdvanced ? mDoublePropData : mPropData1;
        prize.showDouble = true;
    } else if (type == SkinType || type == FaceType) {
        SkinService& skins = SkinService::Instance();
        // Ownership is read at the moment of the call, so ask for the prize before granting it;
        // asking again afterwards would yield the exchange goods.
        const bool owned = type == SkinType ? skins.HasSkinById(corresponding) : skins.HasFaceById(corresponding);
        if (owned) {
            prize.shown = mPropData2;
            prize.exchangeTip = true;
            prize.grant = SlicePrize::Kind::Goods;
        } else {
            prize.shown = mPropData1;
            prize.grant = type == SkinType ? SlicePrize::Kind::Skin : SlicePrize::Kind::Face;
            prize.correspondingId = corresponding;
        }
    }
    return prize;
}

}  // namespace qk::main
