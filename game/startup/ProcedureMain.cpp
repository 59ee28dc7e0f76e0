// Main procedure: the services' start-up order, the tile window, and the game-state routing.
#include "game/startup/ProcedureMain.h"

#include <cstdio>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/SnakeServices.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/menus/HomePopUps.h"
#include "game/progression/ChallengeManager.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/TaskService.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "game/services/OtherDataService.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/time/ProcessClock.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {

namespace {
// The challenges the home screen lists: system type 1, saved under their own key.
constexpr int kChallengeSystemType = 1;
// Brings up the game's services on entry and from then on reacts to game-state events while
// forwarding each update to the mode set. InitData connects the snakes to the other services
// through function hooks, initialises those services and then fires LoadResourceFinish, on which
// the loading layer enters the game. StartGame saves and starts the mode held by GameService, and
// BackToMain stops it, clears the battle and opens the home form. The subscription taken in
// OnEnter is given back in OnLeave.
constexpr std::string_view kChallengeSystemKey = "ChallengeSystem";
constexpr int kKillsStatistic = 1;  // the statistics counter type of kills

// The pop-ups queued on the way home, shown by the home screen when it opens: the daily sign-in under
// the home screen's own test.
void AddPopub() {
    HomePopUps::QueueSignIn();
    UIManager::ShowGrade();
}
}  // namespace

void ProcedureMain::OnEnter() {
    m_GotoMenu = false;
    m_Games.ReinitializeCurrent();
    m_Events = GameEntryBase::Event;
    // Subscribed before InitData, because the event fired there can make the loading layer ask for
    // a battle with StartGame, and this handler has to be listening by then.
    if (m_Events) {
        m_GameStateToken = m_Events->Subscribe(
            GameStateChangeEventArgs::EventId,
            [this](appfw::EventSender sender, const appfw::GameEventArgs& e) { OnGameStateChange(sender, e); });
    }
    if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) platform->InitSdk(0);
    InitData();
    // Wall-clock seconds since the process started, a fixed-step run included (whose game clocks are
    // simulated).
    char elapsed[32];
    // snprintf stays within the 32 bytes whatever the time is; 2.5 s is written as "2.500".
    std::snprintf(elapsed, sizeof elapsed, "%.3f", engine::ProcessClock::SecondsSinceStart());
    engine::Log::Info("ProcedureMain: start-up complete after " + std::string(elapsed) + " s, frame " +
                      std::to_string(engine::Time::FrameCount()) + "; the game runs in " +
                      std::string(LanguageTypeName(SDKManager::Instance().mLanguageType)) + ".");
}

void ProcedureMain::InitData() {
    PlayerService& player = PlayerService::Instance();
    player.LoadBodySprite();
    SnakeServices& snakes = SnakeServices::Instance();
    // The hooks capture nothing and look their service up when called, so they can be set before
    // the services below are initialised. They must not be called until InitData is through,
    // though.
    snakes.GetBodySprite = [](int id) { return PlayerService::Instance().GetBodySprite(id); };
    snakes.GetFoodInfo = [](int id) { return PlayerService::Instance().GetFoodInfo(id); };
    snakes.GetBuffIncreaseByPropID = [](int id) { return PlayerService::Instance().GetBuffIncreaseByPropID(id); };
    snakes.OnPlayerCoin = [] { TaskService::Instance().RefreshTaskProgress(TaskService::EventCoin, 1); };
    // Each kill adds one to the player's own count, the task progress and the statistics. The
    // first-kill flag adds one call ahead of these and does not change the counting.
    snakes.OnPlayerKill = [](bool firstKill) {
        if (firstKill) PlayerService::Instance().ShowFirstKill();
        PlayerService::Instance().AddKill();
        TaskService::Instance().RefreshTaskProgress(TaskService::EventKill, 1);
        QKPlayerDataManager::Instance().AddValue(kKillsStatistic, 1);
    };
    snakes.ABTestValue = [] { return NetDataService::Instance().ABTestValue(); };
    snakes.PlayedGames = [] { return PlayerService::Instance().userData.mPlayGameNums; };
    PropService::Instance().Init();
    ChallengeManager::Instance().InitManager(kChallengeSystemType, kChallengeSystemKey);
    TaskService::Instance().Init();
    player.InitData();
    SDKManager::Instance().InitSDK();
    SkinService::Instance().Init();
    GameService::Instance().Init();
    // There may be no roster yet. One that exists is put back to not started with a score of 0, so
    // that nothing carries over into the next battle.
    if (FakeAIManager* roster = FakeAIManager::Instance) {
        roster->Start = false;
        roster->PlayerScore = 0;
    }
    // The first serial id (-1) is the player's snake's: drawn once here so that no other entity gets it.
    EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity);
    OtherDataService::Instance().InitUnlockData();
    // Fired after the services are initialised, because the loading layer answers by reading the
    // player's data and setting the mode on GameService.
    if (m_Events) m_Events->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish));

    const engine::Camera* camera = GameEntryBase::MainCamera.Get();
    // The registered camera comes first, and the engine's main camera stands in when there is
    // none.
    if (!camera) camera = engine::Camera::Main();
    if (camera) {
        // Worked out from the camera's size at this moment; this procedure does not follow a later
        // change of resolution.
        MapService::Instance().ShowMapSize = MapService::ShowSizeFor(
            camera->OrthographicSize(), static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight()));
    } else {
        QKDebug::Error("ProcedureMain: no main camera; the battle's tile window keeps its size.");
    }
    MapService::PreloadTile();
}

void ProcedureMain::OnUpdate(float elapseSeconds, float realElapseSeconds) { m_Games.Update(elapseSeconds, realElapseSeconds); }

// The clean-up is the same for a shutdown and for a change of procedure, so isShutdown is not
// looked at.
void ProcedureMain::OnLeave(bool isShutdown) {
    m_Games.StopGame();
    QKDebug::Log("ProcedureMain OnLeave", "FFCC00");
    // The handler holds this procedure's address, so it has to be removed from the component it
    // was added to before the procedure goes away.
    if (m_Events && m_GameStateToken) m_Events->Unsubscribe(GameStateChangeEventArgs::EventId, m_GameStateToken);
    m_Events = nullptr;
    m_GameStateToken = 0;
}

void ProcedureMain::OnGameStateChange(appfw::EventSender, const appfw::GameEventArgs& e) {
    const auto* state = appfw::EventArgsAs<GameStateChangeEventArgs>(e, "ProcedureMain");
    if (!state) return;
    if (state->gameState == GameState::StartGame) {
        PlayerService& player = PlayerService::Instance();
        // Saved before the mode starts, so the record names this mode even when the battle is
        // broken off. The sender of the event must have set the current mode beforehand.
        player.userData.lastGameMode = static_cast<int>(GameService::Instance().CurrentMode());
        player.SaveUserData();
        m_Games.StartGame(GameService::Instance().CurrentMode());
    } else if (state->gameState == GameState::BackToMain) {
        BackToMain();
    }
}

void ProcedureMain::BackToMain() {
    // The mode is stopped first, so that it does not run on while its forms, roster and map are
    // taken away below.
    m_Games.StopGame();
    if (GameEntryBase::UI) GameEntryBase::UI->CloseAllLoadedUIForms();
    // Has to come before the home form opens, since that form shows what is queued at that point.
    AddPopub();
    if (FakeAIManager* roster = FakeAIManager::Instance) roster->Clear();
    MapService::Instance().Clear();
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::HomeForm, {});
}

}  // namespace qk::main
