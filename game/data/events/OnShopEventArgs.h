// The shop's opening and closing, so that screens under it (the revive offer) can pause meanwhile.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

enum class ShopEvent : int { Open = 0, Close = 1 };

class OnShopEventArgs final : public GameEvent<OnShopEventArgs, GameEventId::OnShop> {
public:
    ShopEvent shopEvent = ShopEvent::Open;

    static OnShopEventArgs* Create(ShopEvent shopEvent) {
        OnShopEventArgs* e = Acquire();
        e->shopEvent = shopEvent;
        return e;
    }
    void Clear() override {}
};

}  // namespace qk::main
