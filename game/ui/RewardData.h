// The reward pop-ups' request (forms 141 and 159): the goods shown, whether the doubling video is
// offered, and who grants the goods. Kept beside the UI manager because callers in every layer build it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/ui/UIFormId.h"

namespace qk::main {

// Who puts the goods into the inventory.
enum class RewardGrant {
    // The caller granted them where the claim was made, in the same save as the claim; the pop-up only
    // shows them, and its doubling video grants just the extra (one more of each count). Every claim of
    // the game opens the pop-up this way.
    ByCaller,
    // The pop-up grants them when the player confirms or closes it (doubled after a watched video). For a
    // request whose goods exist nowhere else, such as the command line's sample pop-up.
    OnConfirm,
};

// A plain value: the pop-up copies it when it opens, so the caller's list is never changed.
struct RewardData {
    UIFormId mFormId = UIFormId::None;   // the form that asks; changes nothing the pop-up does
    std::vector<GoodsData> mGoodsList;   // shown (and, OnConfirm, granted) in order
    bool mShowdouble = false;            // offer the video that doubles the goods; needs one entry at least
    bool mShowExchangeTip = false;       // show the exchange tip "Text_Tip"
    std::string mGoldIcon;               // sprite path for coins (11001); empty: the pile for the amount
    RewardGrant mGrant = RewardGrant::ByCaller;

    RewardData() = default;
    // The icon comes before the two flags, unlike the members.
    RewardData(UIFormId id, std::vector<GoodsData> list, std::string goldIcon, bool dou, bool exchangeTip,
               RewardGrant grant = RewardGrant::ByCaller)
        : mFormId(id), mGoodsList(std::move(list)), mShowdouble(dou), mShowExchangeTip(exchangeTip),
          mGoldIcon(std::move(goldIcon)), mGrant(grant) {}
};

}  // namespace qk::main
