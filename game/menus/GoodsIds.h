// The goods the shop, the gift packs and the sign-in grant, by their goods table ids.
#pragma once

namespace qk::main::GoodsIds {

inline constexpr int Coins = 11001;
inline constexpr int ReviveTicket = 11004;
inline constexpr int NoAds = 11006;
inline constexpr int TurnItem = 11007;
inline constexpr int MagnetItem = 11009;
inline constexpr int VisionItem = 11011;

}  // namespace qk::main::GoodsIds
