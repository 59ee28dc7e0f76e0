// The shop's cells: what each shows, and the press that grants its goods before the pop-up shows them.
#include "game/menus/ShopItems.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKMath.h"
#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/menus/GoodsIds.h"
#include "game/menus/PurchaseGrants.h"
#include "game/menus/ShopForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/StorePurchase.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using namespace GoodsIds;

constexpr int FreeTitle = 1305;
constexpr int CountdownTitle = 1306;
constexpr int CoinsShortTip = 3001;
constexpr float TipSeconds = 2.0f;
constexpr std::int64_t CountdownBase = 86402;  // a day and two seconds: the count lands on 00:00:01

}  // namespace

// ---- ShopCell.

const QKShopInfo* ShopCell::Row(const ShopItemData& data, std::string_view cell) {
    // Looked up at each use, so cells keep an id and never a row pointer. Callers must handle
    // null.
    const QKShopInfo* row = ShopForm::GetInfo(data.mInfo);
    if (!row) engine::Log::Error(std::string(cell) + ": the shop table has no row " + std::to_string(data.mInfo) + ".");
    return row;
}

void ShopCell::OnClick(std::string_view cell, std::string_view path, std::function<void()> handler) {
    // Without a transform no button is bound and the handler is dropped.
    if (engine::Transform* tf = transform())
        m_Clicks.OnClick(FormParts::Find<engine::Button>(*tf, cell, path), std::move(handler));
}

// ---- ShopFreeItem.

ShopFreeItem::ShopFreeItem(engine::Transform& tf, ShopForm& shop) : ShopCell(tf, shop) {
    mFreeTran = FormParts::Find<engine::Transform>(tf, "ShopFreeItem", "Button_Free");
    mAdTran = FormParts::Find<engine::Transform>(tf, "ShopFreeItem", "Button_Ad");
    mText_Title = FormParts::Find<LanguageChange>(tf, "ShopFreeItem", "Image_Title/Text_Title");
    OnClick("ShopFreeItem", "Button_Free", [this] { OnBtnFreeClick(); });
    OnClick("ShopFreeItem", "Button_Ad", [this] { OnBtnAdClick(); });
}

// The four outcomes each cover 25 of the 100 draws: 0 to 24, 25 to 49, 50 to 74 and 75 to 99. A
// draw of 60 gives a vision item and 75 already gives coins. The draw is a parameter, so the
// result depends on the arguments alone.
GoodsData ShopFreeItem::DrawReward(int r, int originalCoins) {
    if (r < 25) return {TurnItem, 1};
    if (r < 50) return {MagnetItem, 1};
    if (r < 75) return {VisionItem, 1};
    return {Coins, originalCoins};
}

// Flooring to days gives midnight of the given time's day, and the rest is the seconds since then.
// At 23:59:30 that is 86370, so the count starts at 32. The immediate first step shows 31, and 30
// seconds later, at midnight, it shows 1.
std::int64_t ShopFreeItem::RemainingSeconds(QKTimeUtils::DateTime now) {
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now - day).count();
    return CountdownBase - seconds;
}

std::string ShopFreeItem::TimeText(std::int64_t seconds) {
    // A negative count would put minus signs into the text, so it is shown as 00:00:00.
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    // Hours are not wrapped at 24: 3661 gives 01:01:01, and 86401, the first value shown at
    // midnight exactly, gives 24:00:01. The casts make the arguments match %lld on platforms where
    // the 64-bit type is not long long.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// The video button's own active flag serves as the state, as UpdateData shows that button exactly
// when the gift is taken.
bool ShopFreeItem::IsCounting() const {
    const engine::Transform* ad = mAdTran.Get();
    return ad && ad->gameObject().ActiveSelf();
}

void ShopFreeItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // A payload of another type leaves the previous row id in place, and the view is still
    // refreshed below.
    if (const auto* payload = std::any_cast<ShopItemData>(&data)) mData = *payload;
    UpdateData();
}

void ShopFreeItem::UpdateData() {
    // Stopping the old countdown first keeps at most one timer running. Otherwise each refresh
    // would add another, and the count would drop by several each second.
    CloseForm();
    const bool taken = PlayerService::Instance().IsGetFreeGift();
    FormParts::SetShown(mFreeTran, !taken);
    FormParts::SetShown(mAdTran, taken);
    LanguageChange* title = mText_Title.Get();
    if (!taken) {
        if (title) title->InsertLanguage(FreeTitle, "");
        return;
    }
    mRemainingTime = RemainingSeconds(QKTimeUtils::CurrentNetTime());
    if (title) title->RefreshLanguageWithId(CountdownTitle);
    // Shows the first number at once instead of after a second. It can't lead back into UpdateData
    // from here: the smallest start, at 23:59:59, is 86402 - 86399 = 3, which this step lowers to
    // 2.
    RefreshTime();
    // The timer repeats without end and its callback captures this cell, so it runs until
    // CloseForm cancels it.
    if (timer::TimerScheduler* timers = GameEntryBase::Timer)
        mTimer = timers->Repeat(1.0f, timer::RepeatForever, [this] { RefreshTime(); }, timer::TimerClock::Real, Shop());
}

void ShopFreeItem::RefreshTime() {
    --mRemainingTime;
    if (LanguageChange* title = mText_Title.Get()) title->InsertLanguage(TimeText(mRemainingTime));
    // The player service is asked again here, so the free button returns only if it no longer
    // reports the gift as taken; otherwise a new countdown begins. UpdateData cancels the timer,
    // which at this point is the one whose callback is running.
    if (mRemainingTime < 1) UpdateData();
}

// Runs at the shop's close and at the start of each UpdateData, often with no countdown active, so
// Cancel must accept an empty handle. Clearing the handle keeps a cancelled timer from being
// cancelled again.
void ShopFreeItem::CloseForm() {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(mTimer);
    mTimer = {};
}

void ShopFreeItem::OnBtnFreeClick() {
    if (!Shop().Offer().IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    PlayerService& player = PlayerService::Instance();
    // Marked taken before it is drawn, and only once a day: a second press finds the video state.
    const bool taken = player.IsGetFreeGift();
    if (!taken) player.GetFreeGift();
    // Runs between the marking and the draw, so the video button and countdown are already in
    // place when the reward pop-up opens. If the gift was taken before, this refresh is all the
    // press does.
    UpdateData();
    if (!taken) ShowReward();
}

void ShopFreeItem::OnBtnAdClick() {
    if (!Shop().Offer().IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // Nothing is granted at the press; the draw waits for the callback. The gift's taken mark is
    // not touched, so the countdown goes on unchanged.
    Shop().Offer().ShowRewardAd(&Shop(), RewardVideo(ShopForm::AdPlacement), [this] { ShowReward(); });
}

void ShopFreeItem::ShowReward() {
    const QKShopInfo* row = Row(mData, "ShopFreeItem");
    // Only the coin outcome uses the row's amount, so a missing row leaves the three item outcomes
    // as they are.
    const GoodsData goods = DrawReward(QKMath::RandomRange(0, DrawRange), row ? row->OriginalCoins() : 0);
    // Granted before it is shown, because ShowGranted only displays the goods.
    PropService::Instance().AddProp(goods);
    Shop().ShowGranted(goods, "");
}

// ---- ShopItem.

ShopItem::ShopItem(engine::Transform& tf, ShopForm& shop, int index) : ShopCell(tf, shop), mIndex(index) {
    OnClick("ShopItem", "Button_Buy", [this] { OnBtnClick(); });
}

std::optional<int> ShopItem::CoinItemOf(int index) {
    switch (index) {
        case 0: return VisionItem;
        case 2: return TurnItem;
        case 3: return MagnetItem;
        default: return std::nullopt;
    }
}

// One button serves two kinds of cell. A cell with a coin item is paid for and settled within this
// call, while a cell without one starts a video and returns, leaving the grant to the callback.
void ShopItem::OnBtnClick() {
    if (!Shop().Offer().IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    const std::optional<int> item = CoinItemOf(mIndex);
    if (!item) {
        Shop().Offer().ShowRewardAd(&Shop(), RewardVideo(ShopForm::AdPlacement), [this] {
            // The ticket is added only when the video's callback runs, so a video that earns
            // nothing costs and gives nothing.
            PropService::Instance().AddProp(ReviveTicket, 1);
            ShowReward(ReviveTicket, 1);
        });
        return;
    }
    PropService& props = PropService::Instance();
    // Tested before any change, so a player short of coins loses none and gets the tip instead.
    if (!props.IsEnough(Coins, ItemCost)) {
        UIManager::ShowTip(MsgDialogData(CoinsShortTip, "", TipSeconds));
        return;
    }
    // Spending is an AddProp with a negative amount. Cost and item are booked back to back, before
    // the pop-up opens.
    props.AddProp(Coins, -ItemCost);
    props.AddProp(*item, 1);
    ShowReward(*item, 1);
}

void ShopItem::ShowReward(int id, int num) { Shop().ShowGranted({id, num}, ""); }

// ---- ShopCoin.

ShopCoin::ShopCoin(engine::Transform& tf, ShopForm& shop) : ShopCell(tf, shop) {
    mText_Gold = FormParts::Find<engine::Text>(tf, "ShopCoin", "Text_Number");
    mImage_Icon = FormParts::Find<engine::Image>(tf, "ShopCoin", "Image_Icon");
    OnClick("ShopCoin", "Button_Buy", [this] { OnBtnClick(); });
}

void ShopCoin::SetData(const std::any& data) {
    ItemRender::SetData(data);
    if (const auto* payload = std::any_cast<ShopItemData>(&data)) mData = *payload;
    const QKShopInfo* row = Row(mData, "ShopCoin");
    // Without a row the cell keeps its old text and icon. The shop form hides such coin cells and
    // gives them no data.
    if (!row) return;
    if (engine::Text* text = mText_Gold.Get()) text->SetText(std::to_string(row->CoinsNum()));
    UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), row->IconAsset(), false);
}

void ShopCoin::OnBtnClick() {
    if (!Shop().Offer().IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    const QKShopInfo* row = Row(mData, "ShopCoin");
    if (!row) return;
    const int coins = row->CoinsNum();
    // The grant and the display are separate callbacks on purpose. The grant captures only the
    // coin amount, fixed at the press, so it needs neither the cell nor an open shop and a
    // confirmed payment can still be honoured. The display uses the cell and therefore captures
    // `this`.
    Shop().Offer().Purchase(
        &Shop(), StorePurchase(PurchaseGrants::ProductOf(*row)), [coins] { PurchaseGrants::GrantCoinPack(coins); },
        [this, coins] { ShowReward(coins); });
}

void ShopCoin::ShowReward(int num) {
    // The row is read again only for its icon; the amount shown is the one passed in, so it equals
    // the amount granted.
    const QKShopInfo* row = Row(mData, "ShopCoin");
    Shop().ShowGranted({Coins, num}, row ? row->IconAsset() : std::string());
}

// ---- ShopADItem.

ShopADItem::ShopADItem(engine::Transform& tf, ShopForm& shop) : ShopCell(tf, shop) {
    OnClick("ShopADItem", "Button_Buy", [this] { OnBtnClick(); });
}

void ShopADItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // There is nothing to draw, but the id must be stored, because the press looks up the product
    // through it.
    if (const auto* payload = std::any_cast<ShopItemData>(&data)) mData = *payload;
}

void ShopADItem::OnBtnClick() {
    if (!Shop().Offer().IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    const QKShopInfo* row = Row(mData, "ShopADItem");
    if (!row) return;
    // As with the coin packs, the grant captures nothing and doesn't depend on the shop. The
    // single NoAds goods given to ShowGranted is only what the pop-up displays; the pack's
    // contents come from GrantItemPack.
    Shop().Offer().Purchase(&Shop(), StorePurchase(PurchaseGrants::ProductOf(*row)), [] { PurchaseGrants::GrantItemPack(); },
                            [this] { Shop().ShowGranted({NoAds, 1}, ""); });
}

}  // namespace qk::main
