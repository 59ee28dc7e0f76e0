// The mode objects' shared life cycle: subscription to the game-state event, battle start, teardown
// and the buff relocation of every frame.
#include "game/battle/GameBase.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/EffectService.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/battle/MapService.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/PropsMgr.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {

// Runs one battle mode between Initialize and Shutdown, with the subscription token doubling as
// the running flag. InitGame opens play and DisposeGame tears it down; a ReStart event enters
// InitGame again without a teardown, so overrides must bear being repeated. While snakes may move,
// Update relocates buffs at random. The destructor drops only the subscription, whose handler
// captures this object, and leaves the battle's teardown to Shutdown.
GameBase::~GameBase() {
    if (m_Events && m_GameStateToken) m_Events->Unsubscribe(GameStateChangeEventArgs::EventId, m_GameStateToken);
}

void GameBase::Initialize() {
    // A second call skips the subscription, so one event never reaches the handler twice, but
    // still starts the battle below.
    if (!m_GameStateToken) {
        m_Events = GameEntryBase::Event;
        if (m_Events) {
            m_GameStateToken = m_Events->Subscribe(
                GameStateChangeEventArgs::EventId,
                [this](appfw::EventSender sender, const appfw::GameEventArgs& e) { OnBattleEventArgs(sender, e); });
        } else {
            QKDebug::Error("GameBase::Initialize: no event component is registered; the mode hears no game state.");
        }
    }
    InitGame();
}

void GameBase::Shutdown() {
    if (m_Events && m_GameStateToken) m_Events->Unsubscribe(GameStateChangeEventArgs::EventId, m_GameStateToken);
    m_Events = nullptr;
    // A zero token makes the destructor skip its unsubscribe and lets the next Initialize look up
    // the component and subscribe afresh.
    m_GameStateToken = 0;
    DisposeGame();
}

void GameBase::InitGame() {
    GameService::Instance().IsInGame = true;
    if (FakeAIManager::Instance) FakeAIManager::Instance->StartAddScore();
}

void GameBase::DisposeGame() {
    GameService::Instance().IsInGame = false;
    if (FakeAIManager::Instance) FakeAIManager::Instance->StopAddScore();
    CleanData();
    if (appfw::EntityComponent* entities = GameEntryBase::Entity) {
        entities->HideAllLoadedEntities();
        // Entities still loading are hidden as well, or one could appear after the teardown.
        entities->HideAllLoadingEntities();
    }
    HideCustomEntity();
    BattleTimers::CancelAll();
    // The scale is engine-wide, so a slowed or stopped battle would otherwise carry over to the
    // screens that follow.
    engine::Time::SetTimeScale(1.0f);
    MapService::Instance().EndGame();
}

void GameBase::Update(float elapseSeconds, float realElapseSeconds) {
    const GameService& game = GameService::Instance();
    if (!game.IsInGame || !game.CanMove) return;
    // A frame of 0.02 s gives a chance of 0.04, which over 50 frames makes about two moves a
    // second. From 0.5 s upwards the threshold is at least 1, yet a frame still makes no more than
    // one call.
    if (engine::Random::Value() < 2.0f * elapseSeconds) MapService::Instance().RandomResetBuff();
}

void GameBase::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = appfw::EventArgsAs<GameStateChangeEventArgs>(args, "GameBase");
    if (e && e->gameState == GameState::ReStart) InitGame();
}

void GameBase::CleanData() {
    EffectService::Instance().CleanEffectDic();
    PropsMgr::Instance().CleanmPropsDic();
}

void GameBase::HideCustomEntity() {
    if (PoolComponent* pool = PoolComponent::Instance.Get()) pool->HideAllLoadedObj();
}

}  // namespace qk::main
