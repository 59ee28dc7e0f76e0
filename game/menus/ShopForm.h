// The shop (form 114): battle items for coins or a video, the daily free gift, the coin packs and the
// item pack; opened by every "+" and every coin spend that finds the coins short.
#pragma once

#include <cstddef>
#include <optional>

#include "framework/core/QKEventArgs.h"
#include "game/menus/ShopItems.h"
#include "game/ui/BigNum.h"
#include "game/ui/CellList.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Text;
}

namespace qk::main {

// Main thread only. Every goods grant happens at the press or payment that earns it; the reward pop-up
// (141) then only shows it. One video or purchase is asked for at a time: while it is answered every
// paying cell is inert, and an answer after the shop closed or reopened shows nothing (a payment the
// store confirmed is granted all the same). The shop's opening and closing are fired as OnShopEventArgs.
class ShopForm : public engine::Behaviour<ShopForm, UGuiForm> {
public:
    static constexpr int ItemPackRow = 1;
    static constexpr int FirstCoinRow = 2;  // coin cell i shows row FirstCoinRow + i ...
    static constexpr int FreeGiftRow = 8;   // ... while that is below the free gift's row
    static constexpr float CloseSeconds = 0.5f;
    static constexpr const char* AdPlacement = "sp10";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Notification 6003: the coin text follows the coins.
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    // The item pack, the free gift, the item cells, the coin cells and the coin text, in that order.
    void RefreshData();
    void RefreshFreeData();
    void RefreshItemsData();
    void RefreshGoldText();
    // The shop row with that id; null when there is none.
    static const QKShopInfo* GetInfo(int id);
    void OnBtnCloseClick();

    // The row coin cell `cell` shows: FirstCoinRow + cell when that lies below FreeGiftRow and the shop
    // table has it; none otherwise (the cell stays hidden).
    static std::optional<int> CoinRowOf(std::size_t cell);

    // The one video or purchase of this opening, shared by every paying cell.
    RewardAdOffer& Offer() { return m_Offer; }
    // A paid goods shown in the reward pop-up (source 114, no video, no tip); the shop takes presses again.
    void ShowGranted(const GoodsData& goods, const std::string& goldIcon);

    const CellList<ShopFreeItem>& FreeItem() const { return mShopFreeItem; }
    const CellList<ShopItem>& Items() const { return mItemList; }
    const CellList<ShopCoin>& Coins() const { return mCoinList; }

private:
    // Every coin cell against the table: cells without a row are hidden, once logged.
    void CheckCoinRows();

    engine::Ref<engine::Text> mText_GlodNumber;
    CellList<ShopADItem> mShopADItem;      // at most one
    CellList<ShopFreeItem> mShopFreeItem;  // at most one
    CellList<ShopItem> mItemList;
    engine::Ref<engine::Transform> mCoinNode;
    CellList<ShopCoin> mCoinList;
    engine::Ref<engine::Transform> mScrollView;
    BigNum mBignum;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
