// The packs' contents, granted in one go when their payment is confirmed.
#include "game/menus/GoodsIds.h"
#include "game/menus/PurchaseGrants.h"

#include <vector>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/records/GoodsData.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main::PurchaseGrants {
namespace {

using namespace GoodsIds;

// Turns confirmed purchases into goods, skins and saved flags through the game's shared services.
// ProductOf names the product of a shop row or pass tier, DucksOf gives a tier's currency amount,
// and each Grant function hands over one whole pack. None of them checks for an earlier grant, so
// the caller must call once for each payment.
constexpr int FirstGiftItems = 5;
constexpr int FirstGiftCoins = 500;
constexpr int FirstGiftSkin = 84;
constexpr int ChristmasMap = 9;
constexpr int GiftSkinSource = 3;  // the skin service's grant kind of gift offers

void RemoveSplashAd() {
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->SetSplashAdRemove(true);
}

}  // namespace

std::string ProductOf(const QKShopInfo& row) {
    // A row without a price key is named after its id, so row 7 becomes "shop_7".
    return row.PriceKey().empty() ? "shop_" + std::to_string(row.Id()) : row.PriceKey();
}

const char* ProductOf(PassTier tier) {
    switch (tier) {
        case PassTier::Ordinary: return "event_pass_ordinary";
        case PassTier::Advanced: return "event_pass_advanced";
        case PassTier::Upgrade: return "event_pass_upgrade";
    }
    return "";
}

// Upgrade is the difference between the other two: 1000 from Ordinary plus 4000 comes to the 5000
// that Advanced gives at once.
int DucksOf(PassTier tier) {
    switch (tier) {
        case PassTier::Ordinary: return 1000;
        case PassTier::Advanced: return 5000;
        case PassTier::Upgrade: return 4000;
    }
    return 0;
}

void GrantEventPass(PassTier tier) {
    ActivityService& activity = ActivityService::Instance();
    // A reference into the service, not a copy, so the flags set below are what SaveActivityData
    // finds.
    ActivityTemplateData& record = activity.ActivityTemplateData();
    if (tier == PassTier::Ordinary) {
        record.BuyOrdinaryVip = true;
    } else {
        record.BuySeniorVip = true;
        // Upgrade sets both flags, while Advanced sets only BuySeniorVip and leaves BuyOrdinaryVip
        // as it was.
        if (tier == PassTier::Upgrade) record.BuyOrdinaryVip = true;
    }
    activity.SaveActivityData();
    PropService::Instance().AddProp(ActivityService::EventCurrency, DucksOf(tier));
}

void GrantCoinPack(int coins) { PropService::Instance().AddProp(Coins, coins); }

void GrantItemPack() {
    PropService::Instance().AddProp(std::vector<GoodsData>{{NoAds, 1}, {TurnItem, 1}, {MagnetItem, 1}, {VisionItem, 1}});
    // The NoAds good and the platform's splash setting are kept apart, so a pack with NoAds has to
    // change both.
    RemoveSplashAd();
}

void GrantFirstGift() {
    PropService::Instance().AddProp(std::vector<GoodsData>{{NoAds, 1},
                                                           {TurnItem, FirstGiftItems},
                                                           {MagnetItem, FirstGiftItems},
                                                           {VisionItem, FirstGiftItems},
                                                           {ReviveTicket, FirstGiftItems},
                                                           {Coins, FirstGiftCoins}});
    SkinService::Instance().AddSkin(FirstGiftSkin, GiftSkinSource, true);
    PlayerService::Instance().TakeFirstGift();
    // Pushed after the goods, the skin and TakeFirstGift, so a listener that reads the player's
    // state finds the gift already taken.
    QKNotification::Push(nullptr, Constant::Notification::EventId_Home, Constant::Notification::HomeGetChristmas);
    RemoveSplashAd();
}

void GrantChristmasPack() {
    const SDKManager& sdk = SDKManager::Instance();
    PlayerService& player = PlayerService::Instance();
    player.SetChristmasState(true);
    // Coins and skin id come from SDKManager at the moment of the grant, unlike the first gift's
    // fixed amounts, so they must be filled in before this runs.
    PropService::Instance().AddProp(Coins, sdk.ChristmasCoins);
    SkinService::Instance().AddSkin(sdk.ChristmasRewardSkinId, GiftSkinSource, true);
    // Sets the player's map id to 9, whichever map was set before.
    player.SetMapID(ChristmasMap);
}

}  // namespace qk::main::PurchaseGrants
