// The home screens' shared counter, button places, snake and steering.
#include "game/menus/HomeScreenBase.h"

#include <exception>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "game/battle/EntityShows.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Covers what a home screen does around the coin game: it shows the snake, steers it by pointer,
// refreshes the coin counter and hands over to the battle. Layout parts are reached through
// ScreenNodes, which the derived screen supplies, and are tested for null before use.
// StartBattleOnLoading uses guideTimer both as the closing delay and as the guard against a second
// start.
engine::Vector3 HomeScreenBase::GetPos(UIFormId uIFormId) const {
    const HomeScreenNodes& nodes = ScreenNodes();
    switch (uIFormId) {
        // WorldPos turns a part the layout lacks into the zero position too, so a caller cannot
        // tell it from an unknown id.
        case UIFormId::TurnTableForm: return WorldPos(nodes.TurntableBtn.Get());
        case UIFormId::SevenDayTaskForm: return WorldPos(nodes.TaskBtn.Get());
        case UIFormId::RankForm: return WorldPos(nodes.RankingBtn.Get());
        case UIFormId::ChallengeForm: return WorldPos(nodes.ChallengeBtn.Get());
        default: return {};
    }
}

engine::Vector3 HomeScreenBase::WorldPos(const engine::Transform* part) const {
    return part ? part->Position() : engine::Vector3{};
}

void HomeScreenBase::RefreshGoldText() {
    try {
        // The count is kept in playerGold before the text is set, so it is up to date even when
        // the layout has no counter.
        playerGold = BigNum(PropService::Instance().GetCount(Coins));
        if (engine::Text* text = ScreenNodes().Text_Gold.Get()) text->SetText(playerGold.Show(true));
    } catch (const std::exception& error) {
        QKDebug::Log(std::string("主页面刷新金币数量时出现问题：") + error.what(), "FFCC00");
    }
}

void HomeScreenBase::SteerByPointer() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    const engine::Input& input = running->GetInput();
    // A touch takes precedence; the mouse is read only when there is no first touch, so one call
    // never steers twice.
    if (const std::optional<engine::Pointer> touch = input.GetTouch(0)) {
        ChangeHomeSnakePos(touch->Position);
    } else if (input.GetMouseButton(engine::MouseButton::Left)) {
        ChangeHomeSnakePos(input.MousePosition());
    }
}

void HomeScreenBase::ShowHomeSnake() {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // An existing snake ends the call here, so the league check runs only along with an attempt to
    // show a new one.
    if (!entities || entities->HasEntity(mHomeSnakeEntityId)) return;
    auto* data = HomeSnakeEntityData::Create(EntityExtensionBase::GenerateSerialId(entities), HomeSnakeEntityData::HomeSnakeTypeId);
    // An id of 0 means nothing was shown; the old id then stays, and the next call tries again.
    if (const int shown = EntityExtension::ShowHomeSnakeEntity(*entities, data); shown != 0) mHomeSnakeEntityId = shown;
    RankService::Instance().CheckRefreshData();
}

void HomeScreenBase::CloseLoading(const std::any& userData) {
    appfw::UIComponent* ui = GameEntryBase::UI;
    if (UIExtension::HasUIForm(ui, UIFormId::LoadingForm)) UIExtension::CloseUIForm(ui, UIFormId::LoadingForm);
    if (userData.has_value() && GameEntryBase::Event)
        GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
}

void HomeScreenBase::ShowVersionText() {
    engine::Text* code = ScreenNodes().Text_Code.Get();
    if (!code) return;
    const std::string version = GameEntryBase::QKConfig ? GameEntryBase::QKConfig->VersionName : std::string();
    // Version 1.4 with code 27 reads V1.4-C27; without a config component the version part is
    // empty.
    code->SetText("V" + version + "-C" + std::to_string(SDKManager::Instance().GetVersionCode()));
}

void HomeScreenBase::StartBattleOnLoading(const appfw::GameEventArgs& e, const char* owner, const std::function<void()>& look) {
    const auto* opened = appfw::EventArgsAs<appfw::OpenUIFormSuccessEventArgs>(e, owner);
    const auto* form = opened ? dynamic_cast<const UGuiForm*>(opened->UIForm.Get()) : nullptr;
    if (!form || form->FormId() != static_cast<int>(UIFormId::LoadingForm)) return;
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    // A guideTimer still running means a start is under way, so another loading form within those
    // 0.5 seconds is ignored.
    if (timers && timers->IsRunning(guideTimer)) return;
    if (GameEntryBase::Event)
        GameEntryBase::Event->Fire(this, ModelSnakeRenderChangeEventArgs::Create(RenderChangeType::HideEntity, 0, -1));
    look();
    if (timers) {
        guideTimer = timers->Once(BattleCloseSeconds, [this] { UIExtension::CloseUIForm(GameEntryBase::UI, *this); },
                                  timer::TimerClock::Game, *this);
    }
    // The death count is cleared before StartGame is fired, so a listener never sees the last
    // battle's number.
    GameService::Instance().CurrentDeadTimes = 0;
    if (GameEntryBase::Event) GameEntryBase::Event->Fire(this, GameStateChangeEventArgs::Create(GameState::StartGame));
}

void HomeScreenBase::CancelTimer(timer::TimerHandle& handle) {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(handle);
    // Clearing the handle even without a scheduler leaves no stale handle behind. Callers may pass
    // one that was never set, as StartCoinTimer does the first time.
    handle = {};
}

}  // namespace qk::main
