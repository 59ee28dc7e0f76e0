// The home screens' coin game (a coin every 20 s for the home snake to eat), the home snake's steering,
// the online reward's button and claim, and the coin and goods flights into the counters.
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKOnLineTakInfo.h"
#include "game/menus/EntityShows.h"
#include "game/menus/HomeScreenBase.h"
#include "game/menus/HomeRules.h"
#include "game/menus/UIEffectEntityData.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;

// Runs two loops of the home screens. In the coin loop StartCoinTimer leads to CreateCoin, and
// OnCoinEaten hides that one coin, pays and starts the timer again. In the online reward loop
// ShowOnLineTask draws the button from the chain's state and keeps a one-second timer while a step
// counts, and a claim draws it again for the state that follows. The Fly methods send effect
// entities towards the counters.
constexpr int StepCounting = 0;
constexpr int StepClaimable = 1;
constexpr int OnLineTipText = 4001;
constexpr float OnLineTipSeconds = 2.0f;

// Goes to zero or below once the step is due: a target of 300 with 180 online leaves 120, shown as
// 02:00.
std::int64_t Remaining(const OnLineTaskData& chain) { return chain.targetTime - chain.onLineTime; }

}  // namespace

bool HomeScreenBase::CoinShown() const {
    const engine::RectTransform* coin = ScreenNodes().Coin.Get();
    return coin && coin->gameObject().ActiveSelf();
}

engine::Vector2 HomeScreenBase::DrawCoinPlace(engine::Vector2 half) const { return HomeRules::DrawCoinPosition(half); }

void HomeScreenBase::StartCoinTimer() {
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    // Dropping the pending timer keeps a repeated start from leaving two timers that would each
    // call CreateCoin.
    CancelTimer(coinTimer);
    coinTimer = timers->Once(coinShowInterval, [this] { CreateCoin(); }, timer::TimerClock::Game, *this);
}

void HomeScreenBase::ResetCoinGame() {
    eatCount = 0;
    FormParts::SetShown(ScreenNodes().Coin, false);
    // With id and reference both gone, ChangeHomeSnakePos has nothing to steer until ShowHomeSnake
    // stores a new id.
    mHomeSnakeEntityId = NoSnake;
    mHomeSnakeEntity.Reset();
}

void HomeScreenBase::CreateCoin() {
    engine::RectTransform* coin = ScreenNodes().Coin.Get();
    if (!coin) return;
    coin->gameObject().SetActive(true);
    const engine::RectTransform* form = GetComponent<engine::RectTransform>();
    const engine::Rect rect = form ? form->GetRect() : engine::Rect{};
    // Measured anew for each coin, so a resized form is followed; a 1920 x 1080 form gives a half
    // size of 960 x 540.
    size = {rect.width * 0.5f, rect.height * 0.5f};
    coin->SetAnchoredPosition(DrawCoinPlace(size));
    // Sent after the coin has its new place, since the world position is read here for the
    // listeners.
    QKNotification::Push(this, Notification::EventId_HomeSnake, Notification::HomeCoinCreate, coin->transform().Position());
}

void HomeScreenBase::OnCoinEaten() {
    QKNotification::Push(this, Notification::EventId_HomeSnake, Notification::HomeCoinCreate, engine::Vector3::Zero());
    const engine::RectTransform* coin = ScreenNodes().Coin.Get();
    const engine::Vector3 eatenAt = coin ? coin->transform().Position() : engine::Vector3{};
    FormParts::SetShown(ScreenNodes().Coin, false);
    // Raised before the pay is worked out, so the first coin counts as 1 and pays 5, and the fifth
    // pays 10.
    ++eatCount;
    PropService::Instance().AddProp(Coins, HomeRules::CoinReward(eatCount));
    StartCoinTimer();
    FlyCoins(1, eatenAt, false);
}

void HomeScreenBase::ChangeHomeSnakePos(engine::Vector2 pos) {
    if (!mHomeSnakeEntity.IsValid()) {
        // Taken once the snake exists; this pointer sets no target yet.
        const appfw::EntityComponent* entities = GameEntryBase::Entity;
        // A failed cast leaves the reference empty, so the lookup is repeated on the next pointer.
        if (entities && entities->HasEntity(mHomeSnakeEntityId))
            mHomeSnakeEntity = dynamic_cast<HomeSnakeEntity*>(entities->GetEntity(mHomeSnakeEntityId));
        return;
    }
    const engine::Screen* screen = engine::Screen::Current();
    const engine::Vector2 pixels = screen ? engine::Vector2(static_cast<float>(screen->Width()), static_cast<float>(screen->Height()))
                                          : engine::Vector2{};
    // The canvas keeps its reference height; its width follows the screen's shape.
    const engine::CanvasScaler* scaler = GameEntryBase::CanvasScaler.Get();
    const float referenceHeight = scaler ? scaler->ReferenceResolution().y : pixels.y;
    // A 2000 x 1000 screen with a reference height of 750 gives a canvas 1500 units wide. Without
    // a scaler one pixel counts as one unit; a zero height gives width 0 instead of a division by
    // zero.
    screenSize = {pixels.y > 0.0f ? referenceHeight / pixels.y * pixels.x : 0.0f, referenceHeight};
    mHomeSnakePos = HomeRules::SteeringTarget(pos, pixels, screenSize);
    mHomeSnakeEntity->RefreshTargetPos(mHomeSnakePos);
}

void HomeScreenBase::ShowOnLineTask() {
    // Each call replaces the timer. The timer's own callback also comes through here when a step
    // is due, so it cancels itself and a new one may follow.
    CancelTimer(mOnLineTimer);
    const OnLineTaskData* chain = TaskService::Instance().OnLineTaskData();
    if (!chain || chain->taskState > StepClaimable) {
        FormParts::SetShown(ScreenNodes().OnlineBtn, false);
        return;
    }
    FormParts::SetShown(ScreenNodes().OnlineBtn, true);
    // The overdue look changes only the picture: taskState is still StepCounting, so a click still
    // gets the tip and not the reward.
    const bool counting = chain->taskState == StepCounting && !(ShowsClaimLookWhenDue() && Remaining(*chain) <= 0);
    FormParts::SetShown(ScreenNodes().Image_Lock, counting);
    FormParts::SetShown(ScreenNodes().Text_Time, counting);
    FormParts::SetShown(ScreenNodes().Image_Open, !counting);
    FormParts::SetShown(ScreenNodes().Text_Language, !counting);
    // Tests the state and not the counting flag, so a due step that already looks claimable is
    // still polled until its state changes.
    if (chain->taskState != StepCounting) return;
    engine::Text* time = ScreenNodes().Text_Time.Get();
    if (time && Remaining(*chain) > 0) time->SetText(HomeRules::Countdown(Remaining(*chain)));
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    // Real time: the countdown runs on while the game is paused.
    mOnLineTimer = timers->Repeat(
        1.0f, timer::RepeatForever,
        [this] {
            // Fetched again on each tick instead of capturing the pointer; a chain that is gone
            // reads as 0 left, and ShowOnLineTask then hides the button.
            const OnLineTaskData* now = TaskService::Instance().OnLineTaskData();
            const std::int64_t left = now ? Remaining(*now) : 0;
            engine::Text* text = ScreenNodes().Text_Time.Get();
            if (text) text->SetText(HomeRules::Countdown(left));
            // Until the chain's state moves on, the step is checked again every second.
            if (left < 1) ShowOnLineTask();
        },
        timer::TimerClock::Real, *this);
}

void HomeScreenBase::OnOnLineTaskBtnClick() {
    TaskService& tasks = TaskService::Instance();
    const OnLineTaskData* chain = tasks.OnLineTaskData();
    if (!chain) return;
    if (chain->taskState != StepClaimable) {
        UIManager::ShowTip(MsgDialogData(OnLineTipText, HomeRules::Countdown(Remaining(*chain)), OnLineTipSeconds));
        return;
    }
    // The step's row is read before the claim moves the chain on to the next step.
    const QKOnLineTakInfo* row = tasks.GetOnLineTaskInfo(chain->taskId);
    const std::vector<GoodsData> goods = row ? PropService::Instance().GetRewards(row->Reward()) : std::vector<GoodsData>{};
    // The claim stands first so that it runs even when the step has no goods; swapping the
    // operands would skip it.
    if (tasks.GetOnLineTaskReward() && !goods.empty()) {
        // Granted with the claim; the pop-up only shows the step's first goods.
        PropService::Instance().AddProp(goods.front());
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                RewardData(UIFormId::HomeForm, {goods.front()}, "", false, false, RewardGrant::ByCaller));
    }
    ShowOnLineTask();
}

void HomeScreenBase::FlyCoins(int count, engine::Vector3 from, bool burst) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    // Worked out once for the whole batch; a missing icon makes it the zero position, and a count
    // of 0 or less shows nothing.
    const engine::Vector3 target = WorldPos(ScreenNodes().GoldIcon.Get());
    for (int i = 0; i < count; ++i)
        EntityExtension::ShowUIGoldEntity(*entities, UIGoldEffectEntityData::Create(FlyEffectTypeId, from, target, Depth(), burst));
}

// Unlike FlyCoins, the start is fixed at the zero vector, so only the target depends on the goods.
void HomeScreenBase::FlyGoods(int count, const std::string& icon, int goodsId) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    // Coins fly into the coin counter, other goods to the player's head.
    const engine::Vector3 target = WorldPos(goodsId == Coins ? ScreenNodes().GoldIcon.Get() : ScreenNodes().Button_Player.Get());
    for (int i = 0; i < count; ++i) {
        EntityExtension::ShowUIPropEntity(*entities, UIPropEffectEntityData::Create(FlyEffectTypeId, engine::Vector3::Zero(),
                                                                                    target, Depth(), true, icon, goodsId));
    }
}

}  // namespace qk::main
