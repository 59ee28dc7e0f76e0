// The wardrobe pages' coin payment: the price taken when the player has it, else the shop offered.
#pragma once

namespace qk::main::WardrobePay {

// Takes `cost` coins (goods 11001) and answers true when the player has them; otherwise opens the shop, spends
// nothing and answers false. Main thread only.
bool PayOrShop(int cost);

}  // namespace qk::main::WardrobePay
