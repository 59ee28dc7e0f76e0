// The shop's cells: the daily free gift with its countdown, the item cells (coins or a video for a
// battle item), the coin packs and the item pack, each bound to its child of the shop's template.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/data/records/GoodsData.h"
#include "game/ui/FormSubscriptions.h"
#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;
class QKShopInfo;
class ShopForm;

// The payload of a row-fed cell: the shop row's id. The row itself is looked up at each use.
struct ShopItemData {
    int mInfo = 0;
};

// Every cell belongs to its shop form, which owns it and outlives it.
class ShopCell : public ItemRender {
public:
    ShopCell(engine::Transform& tf, ShopForm& shop) : ItemRender(tf), m_Shop(&shop) {}

protected:
    // The row of the payload's id; null (logged naming the cell) without one.
    static const QKShopInfo* Row(const ShopItemData& data, std::string_view cell);
    ShopForm& Shop() const { return *m_Shop; }
    // Calls `handler` on every click of the button at `path` under the cell.
    void OnClick(std::string_view cell, std::string_view path, std::function<void()> handler);

private:
    ShopForm* m_Shop;
    FormSubscriptions m_Clicks;
};

// The free gift (row 8): the free button while today's gift is not taken, else a video button and the
// time to the next one.
class ShopFreeItem : public ShopCell {
public:
    static constexpr int DrawRange = 100;  // the draw is uniform in [0, DrawRange)

    ShopFreeItem(engine::Transform& tf, ShopForm& shop);

    void SetData(const std::any& data) override;
    // Chooses the state afresh (free or counting) and, counting, starts the one-second countdown.
    void UpdateData();
    // One second off the countdown, shown; below 1 the state is chosen again.
    void RefreshTime();
    // Stops the countdown.
    void CloseForm();
    // Takes today's gift (once) and draws it.
    void OnBtnFreeClick();
    // One draw per watched video, as often as the player likes.
    void OnBtnAdClick();
    // Draws, grants and shows the gift.
    void ShowReward();

    // The goods of draw r: below 25 one turn item, below 50 one magnet, below 75 one vision item, else
    // the row's coins.
    static GoodsData DrawReward(int r, int originalCoins);
    // Seconds the countdown starts from at `now`: 86402 minus the seconds of the day, so that the count,
    // lowered once at once, reaches 0 one second after midnight.
    static std::int64_t RemainingSeconds(QKTimeUtils::DateTime now);
    // "HH:MM:SS".
    static std::string TimeText(std::int64_t seconds);

    std::int64_t RemainingTime() const { return mRemainingTime; }
    bool IsCounting() const;

private:
    engine::Ref<engine::Transform> mFreeTran;
    engine::Ref<engine::Transform> mAdTran;
    engine::Ref<LanguageChange> mText_Title;
    std::int64_t mRemainingTime = 0;
    ShopItemData mData;
    timer::TimerHandle mTimer;
};

// An item cell: cells 0, 2 and 3 sell a battle item for 300 coins, cell 1 and every cell from 4 on give
// a free revive for a video.
class ShopItem : public ShopCell {
public:
    static constexpr int ItemCost = 300;

    ShopItem(engine::Transform& tf, ShopForm& shop, int index);

    void OnBtnClick();
    // Shows goods already granted in the reward pop-up.
    void ShowReward(int id, int num);

    // The battle item a coin cell sells; none for a video cell.
    static std::optional<int> CoinItemOf(int index);

private:
    int mIndex = 0;
};

// A coin pack: its coins and icon from its row, sold through the store.
class ShopCoin : public ShopCell {
public:
    ShopCoin(engine::Transform& tf, ShopForm& shop);

    void SetData(const std::any& data) override;
    void OnBtnClick();
    void ShowReward(int num);

private:
    engine::Ref<engine::Text> mText_Gold;
    engine::Ref<engine::Image> mImage_Icon;
    ShopItemData mData;
};

// The item pack (row 1), sold through the store.
class ShopADItem : public ShopCell {
public:
    ShopADItem(engine::Transform& tf, ShopForm& shop);

    void SetData(const std::any& data) override;
    void OnBtnClick();

private:
    ShopItemData mData;
};

}  // namespace qk::main
