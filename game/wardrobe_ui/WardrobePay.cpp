// The wardrobe pages' coin payment.
#include "game/wardrobe_ui/WardrobePay.h"

#include "game/progression/PropService.h"
#include "game/ui/UIManager.h"

namespace qk::main::WardrobePay {

// Checks the balance before taking the price, so a false answer means no coins were spent and the
// caller must not grant the purchase.
bool PayOrShop(int cost) {
    PropService& goods = PropService::Instance();
    if (!goods.IsEnough(PropService::Coins, cost)) {
        UIManager::ShowShop();
        return false;
    }
    goods.AddProp(PropService::Coins, -cost);
    return true;
}

}  // namespace qk::main::WardrobePay
