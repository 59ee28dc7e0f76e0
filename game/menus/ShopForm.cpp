// The shop's cells bound to its template, the coin counter, the shop events and the close.
#include "game/menus/ShopForm.h"

#include <exception>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/RollingBgService.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/events/OnShopEventArgs.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/progression/PropService.h"
#include "game/menus/GoodsIds.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/LayoutElement.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;
// Used alone as the path of the layout element and as the prefix of the cell paths, so both follow
// one change.
constexpr const char* Content = "Contain/Scroll View/Viewport/Content";

std::string ContentPath(std::string_view child) { return std::string(Content) + "/" + std::string(child); }

// The form itself is passed as the sender. Without an event component the event is dropped and the
// shop carries on.
void FireShopEvent(ShopForm& shop, ShopEvent shopEvent) {
    if (appfw::EventComponent* events = GameEntryBase::Event) events->Fire(&shop, OnShopEventArgs::Create(shopEvent));
}

}  // namespace

const QKShopInfo* ShopForm::GetInfo(int id) { return GameTables::Find<QKShopInfo>(id); }

// With the free gift at row 8, cell 0 maps to row 2 and cell 5 to row 7; cell 6 would reach row 8
// and gets none. The range is tested before the table, so the free gift's row can't appear as a
// coin pack even though the table may hold it.
std::optional<int> ShopForm::CoinRowOf(std::size_t cell) {
    const int row = FirstCoinRow + static_cast<int>(cell);
    if (row >= FreeGiftRow || !GetInfo(row)) return std::nullopt;
    return row;
}

// Binds the template once. Cells are appended to the lists and nothing clears them first, so a
// second run on the same form would double them. A node that is not found leaves its list empty,
// and the loops over that list then do nothing.
void ShopForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::UseRollingBackground(root, "ShopForm", "BgImage");
    FormParts::OnClick(root, "ShopForm", "Contain/CloseBtn", [this] { OnBtnCloseClick(); });
    mText_GlodNumber = FormParts::Find<engine::Text>(root, "ShopForm", "Contain/GoldNode/Text_Gold");
    if (engine::Transform* pack = FormParts::Find<engine::Transform>(root, "ShopForm", ContentPath("AdsNode")))
        mShopADItem.push_back(std::make_unique<ShopADItem>(*pack, *this));
    if (engine::Transform* free = FormParts::Find<engine::Transform>(root, "ShopForm", ContentPath("LocalNode/FreeNode")))
        mShopFreeItem.push_back(std::make_unique<ShopFreeItem>(*free, *this));
    if (engine::Transform* items = FormParts::Find<engine::Transform>(root, "ShopForm", ContentPath("LocalNode/ItemNode/Node"))) {
        // The child's position becomes the cell's index, and ShopItem picks what it sells by that
        // index. Reordering the children in the template therefore changes the goods behind each
        // button.
        for (int i = 0; i < items->ChildCount(); ++i)
            mItemList.push_back(std::make_unique<ShopItem>(items->GetChild(i), *this, i));
    }
    mCoinNode = FormParts::Find<engine::Transform>(root, "ShopForm", ContentPath("CoinNode"));
    if (engine::Transform* coins = FormParts::Find<engine::Transform>(root, "ShopForm", ContentPath("CoinNode/Node"))) {
        // Position matters here too: the n-th child gets its row through CoinRowOf.
        for (int i = 0; i < coins->ChildCount(); ++i)
            mCoinList.push_back(std::make_unique<ShopCoin>(coins->GetChild(i), *this));
    }
    // Must follow the loop above, because it walks the finished coin list.
    CheckCoinRows();
    mScrollView = FormParts::Find<engine::Transform>(root, "ShopForm", "Contain/Scroll View");
    // The content is never narrower than the view.
    const auto* view = mScrollView.Get() ? mScrollView->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::LayoutElement* layout = FormParts::Find<engine::LayoutElement>(root, "ShopForm", Content);
    if (view && layout) layout->SetMinWidth(view->GetRect().width);
}

// Reports only; the hiding itself is done by RefreshData at each opening. Called from OnInit, it
// logs an unmatched cell once and not at each refresh.
void ShopForm::CheckCoinRows() {
    for (std::size_t i = 0; i < mCoinList.size(); ++i) {
        if (CoinRowOf(i)) continue;
        engine::Log::Error("ShopForm: coin cell " + std::to_string(i) + " has no coin pack row (rows " +
                           std::to_string(FirstCoinRow) + " to " + std::to_string(FreeGiftRow - 1) +
                           " of the shop table); it stays hidden.");
    }
}

void ShopForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The offer is opened before anything else, since each cell's press handler returns at once
    // while it is not open.
    m_Offer.Open();
    Subscriptions().AddNotification<ShopForm>(Notification::EventId_Goods, *this, &ShopForm::OnEvent);
    for (const auto& pack : mShopADItem) FormParts::SetShown(pack->gameObject(), true);
    FormParts::SetShown(mCoinNode, true);
    if (engine::Transform* view = mScrollView.Get()) {
        if (auto* scroll = view->gameObject().GetComponent<engine::ScrollRect>()) scroll->SetHorizontal(true);
    }
    // The cells are filled before the Open event is fired, so a listener that looks at the shop
    // finds its current contents.
    RefreshData();
    FireShopEvent(*this, ShopEvent::Open);
}

// Every screen that shows the pattern advances it; the service steps once a frame however many call.
void ShopForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RollingBgService::Instance().Update(elapseSeconds);
}

// The offer is closed first, so that an answer arriving later shows nothing. The free gift's
// countdown repeats without end and calls into its cell, so it has to be stopped here.
void ShopForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    for (const auto& free : mShopFreeItem) free->CloseForm();
    FireShopEvent(*this, ShopEvent::Close);
    UGuiForm::OnClose(isShutdown, userData);
}

void ShopForm::RefreshData() {
    for (const auto& pack : mShopADItem) pack->SetData(ShopItemData{ItemPackRow});
    RefreshFreeData();
    RefreshItemsData();
    for (std::size_t i = 0; i < mCoinList.size(); ++i) {
        const std::optional<int> row = CoinRowOf(i);
        // A cell without a row is hidden and given no data, which spares it a lookup that would
        // log an error at each refresh.
        FormParts::SetShown(mCoinList[i]->gameObject(), row.has_value());
        if (row) mCoinList[i]->SetData(ShopItemData{*row});
    }
    RefreshGoldText();
}

void ShopForm::RefreshFreeData() {
    for (const auto& free : mShopFreeItem) free->SetData(ShopItemData{FreeGiftRow});
}

void ShopForm::RefreshItemsData() {
    // ShopItem has no SetData of its own, so this index only reaches the base class; the goods
    // sold follow the index given at construction.
    for (std::size_t i = 0; i < mItemList.size(); ++i) mItemList[i]->SetData(static_cast<int>(i));
}

void ShopForm::RefreshGoldText() {
    // A failure while the number is built or formatted is logged and goes no further, so the
    // counter keeps its old text and the rest of the shop stays usable.
    try {
        mBignum = BigNum(PropService::Instance().GetCount(GoodsIds::Coins));
        if (engine::Text* text = mText_GlodNumber.Get()) text->SetText(mBignum.Show(true));
    } catch (const std::exception& error) {
        QKDebug::Log(std::string("商店页面刷新金币数量时出现问题：") + error.what(), "FFCC00");
    }
}

void ShopForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    // The payload is expected to be a goods id held as an int. Any other type gives null and is
    // ignored, as is a change to goods other than coins.
    const auto* goodsId = std::any_cast<int>(&e.UserData);
    if (e.Id() == Notification::EventId_Goods && goodsId && *goodsId == GoodsIds::Coins) RefreshGoldText();
}

// The goods must already have been added by the caller, as nothing is granted here. Paid, video
// and free cells all end here, so this one call to Open makes the shop accept presses again after
// each of them.
void ShopForm::ShowGranted(const GoodsData& goods, const std::string& goldIcon) {
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                            RewardData(UIFormId::ShopForm, {goods}, goldIcon, false, false, RewardGrant::ByCaller));
    m_Offer.Open();
}

void ShopForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("Close", true);
    // The wait gives the closing animation 0.5 seconds. The callback captures nothing, so it
    // doesn't depend on the form when it runs.
    WaitClose(CloseSeconds, [] { QKNotification::Push(nullptr, Notification::EventId_Home, Notification::HomeUIShow); });
}

}  // namespace qk::main
