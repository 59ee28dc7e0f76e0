// The challenge screen's list, coin counter and buttons, and the claim that pays before it shows.
#include "game/menus/ChallengeForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/ScrollList.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/menus/ChallengeItem.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#ifdef SNAKE_DEV_TOOLS
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#endif

namespace qk::main {
namespace {

using Notification = Constant::Notification;
// Goods id of the coins: the counter reads its amount from PropService under this id, and OnEvent
// compares goods notices with it.
constexpr int Coins = 11001;

// Sends an event count whose only parameter is the task id, as text.
void SendDroppedEvent(std::string_view name, int taskId) {
    SDKManager& sdk = SDKManager::Instance();
    // ParameDict belongs to the shared SDKManager, so it is cleared first; otherwise the
    // parameters of an earlier event would go out with this one.
    sdk.ParameDict.clear();
    sdk.ParameDict["id"] = std::to_string(taskId);
    sdk.OnEventCount(name, sdk.ParameDict);
}

}  // namespace

// Looks up the parts and hooks up the two buttons. Doing this here and not in OnOpen keeps a
// second opening from adding a second handler to each button. A part that was not found is skipped
// here and at each later use.
void ChallengeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    CloseBtn = FormParts::Find<engine::Button>(root, "ChallengeForm", "ContentNode/CloseBtn");
    ChallengeList = FormParts::Find<ScrollList>(root, "ChallengeForm", "ContentNode/ChallengeList");
    GoldText = FormParts::Find<engine::Text>(root, "ChallengeForm", "ContentNode/GoldNode/Text_Gold");
    GoldAddBtn = FormParts::Find<engine::Button>(root, "ChallengeForm", "ContentNode/GoldNode/GoldAddBtn");
    FormParts::UseRollingBackground(root, "ChallengeForm", "BgImage");
    if (engine::Button* button = CloseBtn.Get()) button->OnClick().Subscribe([this] { OnCloseClick(); });
    if (engine::Button* button = GoldAddBtn.Get()) button->OnClick().Subscribe([this] { OnGoldAddClick(); });
    DataList.clear();
}

void ChallengeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SDKManager::Instance().ShowNativeBanner(UIFormId::ChallengeForm);
    // The first drawing reads the manager and the coin count directly, so it does not depend on a
    // notice arriving after the subscriptions below.
    RefreshChallengeList();
    RefreshGoldText();
    // Both notices go to the same handler, which tells them apart by id.
    Subscriptions().AddNotification<ChallengeForm>(Notification::EventId_Challenge, *this, &ChallengeForm::OnEvent);
    Subscriptions().AddNotification<ChallengeForm>(Notification::EventId_Goods, *this, &ChallengeForm::OnEvent);
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    sdk.OnEventCount("challenge_show", sdk.ParameDict);
    QKPlayerDataManager::Instance().SaveData();
    ChallengeManager::Instance().SaveStatusData();
}

void ChallengeForm::OnClose(bool isShutdown, const std::any& userData) {
    SDKManager::Instance().CloseNativeBanner(UIFormId::ChallengeForm);
    // Resets the cells for the next opening: a slide still running is stopped, "Bg" goes back out
    // to the right, and the next PlayEnter may run again.
    for (ChallengeItem* cell : Cells()) cell->SetClose();
    UGuiForm::OnClose(isShutdown, userData);
}

void ChallengeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
#ifdef SNAKE_DEV_TOOLS
    // Debug keys: D counts a watched ad, A a kill.
    if (engine::Engine* running = engine::Engine::Current()) {
        const engine::Input& input = running->GetInput();
        if (input.GetKeyDown(engine::KeyCode::D)) QKPlayerDataManager::Instance().AddValue(4, 1);
        if (input.GetKeyDown(engine::KeyCode::A)) QKPlayerDataManager::Instance().AddValue(1, 1);
    }
#endif
}

// DataList holds copies, and a cell's index is a position in DataList, not in the manager's list:
// with the second of three entries hidden, cell 1 shows the third entry.
void ChallengeForm::RefreshChallengeList() {
    DataList.clear();
    const ChallengeManager& manager = ChallengeManager::Instance();
    for (const ChallengeItemData& entry : manager.ChallengeItemDatas) {
        const QKTaskSystemInfo* row = manager.GetTaskInfoById(entry.TaskItemData.TaskId);
        // An entry whose task has no table row is left out like a hidden one.
        if (row && row->Show() > 0) DataList.push_back(entry);
    }
    ScrollList* list = ChallengeList.Get();
    if (!list) return;
    // Set after DataList is filled and before the count is given, so that cells drawn for the new
    // count find both the callback and their entries.
    list->onItemRender = [this](int index, engine::Transform& child) { OnChallengeItemRender(index, child); };
    list->SetChildCount(static_cast<int>(DataList.size()), true);
}

// Reads the whole count anew instead of adding a difference, so calling it more often than needed
// changes nothing.
void ChallengeForm::RefreshGoldText() { FormParts::ShowCoins(GoldText.Get(), mBignum, PropService::Instance().GetCount(Coins)); }

void ChallengeForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Notification::EventId_Challenge && e.EventType == Notification::RefreshChallengeForm) {
        // The manager rebuilt its entries: the cells take the new ones, never the stale copies.
        RefreshChallengeList();
    } else if (e.Id() == Notification::EventId_Goods) {
        // The pointer form of any_cast gives null when the notice carries something other than an
        // int; such a notice is ignored instead of throwing.
        const auto* goodsId = std::any_cast<int>(&e.UserData);
        if (goodsId && *goodsId == Coins) RefreshGoldText();
    }
}

void ChallengeForm::OnChallengeItemRender(int index, engine::Transform& child) {
    ChallengeItem* cell = child.gameObject().GetComponent<ChallengeItem>();
    // Guards the DataList access below: a child without the component or an index outside the
    // current entries is left as it is.
    if (!cell || index < 0 || index >= static_cast<int>(DataList.size())) return;
    // Does nothing once the cell has slid in, so redrawing the list after a claim or a notice does
    // not replay the entrance.
    cell->PlayEnter(index);
    // Copied by value for the click handler, because every refresh clears DataList and a reference
    // into it would dangle by the time of the tap.
    const int taskId = DataList[static_cast<std::size_t>(index)].TaskItemData.TaskId;
    cell->Show(ChallengeItem::Describe(DataList[static_cast<std::size_t>(index)]), [this, taskId] {
        // Sent at the tap, before the claim is decided, so a tap whose claim is refused is counted
        // too.
        SendDroppedEvent("challenge_claim", taskId);
        OnChallengeItemClick(taskId);
    });
}

void ChallengeForm::OnChallengeItemClick(int taskId) {
    FormParts::PlaySound(FormParts::CloseSound);
    ChallengeManager& manager = ChallengeManager::Instance();
    // Paid inside the claim, saved with it; the pop-up only shows the goods.
    if (manager.ReceiveTaskReward(taskId)) {
        // Without goods to show no pop-up opens, but the claim stands.
        if (const std::optional<GoodsData> goods = manager.RewardOf(taskId)) {
            // The reward pop-up's request names the shop as its asking form, as the game always has.
            UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                    RewardData(UIFormId::ShopForm, {*goods}, "", false, false, RewardGrant::ByCaller));
        }
    }
    RefreshChallengeList();
}

// Starts every cell's slide out and leaves the closing to WaitClose. The wait is as long as one
// slide: cell 0 starts at once and is out after 0.5 s, while cell 3 starts at 0.15 s and would
// need 0.65 s. The home screen's notice is handed over as the callback, not pushed here.
void ChallengeForm::OnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    const std::vector<ChallengeItem*> cells = Cells();
    // Testing i before lowering it lets the unsigned counter run down to 0 and stop, also for an
    // empty list.
    for (std::size_t i = cells.size(); i-- > 0;) cells[i]->PlayClose(static_cast<int>(i));
    WaitClose(CloseSeconds, [] { QKNotification::Push(nullptr, Notification::EventId_Home, Notification::HomeUIShow); });
}

void ChallengeForm::OnGoldAddClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    // Leaves for the shop directly: unlike OnCloseClick, there is no slide out and no notice to
    // show the home screen.
    Close(true);
    UIManager::ShowShop();
}

// Collected anew at each call, since the list recycles its cell objects and a kept set could go
// out of date. Without a list the result is empty and the callers' loops do nothing.
std::vector<ChallengeItem*> ChallengeForm::Cells() const {
    std::vector<ChallengeItem*> cells;
    if (const ScrollList* list = ChallengeList.Get()) list->gameObject().GetComponentsInChildren<ChallengeItem>(true, cells);
    return cells;
}

}  // namespace qk::main
