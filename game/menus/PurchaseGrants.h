// What each paid pack grants, and the store's product id of each: run when the store confirms a
// payment, whether or not the form that asked is still open, so that nothing here touches a form.
#pragma once

#include <string>

namespace qk::main {

class QKShopInfo;

namespace PurchaseGrants {

inline constexpr const char* FirstGiftProduct = "first_gift";

// The event pass's tiers as sold: the advanced tier bought after the ordinary one is its upgrade.
enum class PassTier { Ordinary, Advanced, Upgrade };
// The store's product of a pass tier.
const char* ProductOf(PassTier tier);
// The ducks a pass tier brings: 1000, 5000, 4000.
int DucksOf(PassTier tier);

// The store's product of a shop row: its PriceKey, or "shop_<id>" when the row names none.
std::string ProductOf(const QKShopInfo& row);

// A coin pack: the coins, at once.
void GrantCoinPack(int coins);
// The item pack: the no-ads goods 11006, one each of the battle items 11007, 11009 and 11011, and
// the splash ad switched off.
void GrantItemPack();
// The first gift pack: 11006, five each of 11007, 11009, 11011 and 11004, 500 coins, skin 84 granted
// and worn; the pack marked taken for good (saved) and the home screen told (6000 "HomeGetChristmas");
// the splash ad switched off.
void GrantFirstGift();
// The holiday pack: the player's christmasGift mark, its coins, its skin granted and worn, and map 9
// made the current map.
void GrantChristmasPack();
// A pass tier of the running event: its marks set and the event progress saved, then its ducks, with no
// step between (ducks are granted even when the event ended meanwhile: the payment was made).
void GrantEventPass(PassTier tier);

}  // namespace PurchaseGrants
}  // namespace qk::main
