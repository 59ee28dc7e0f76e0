// The battle run's steps: the queued start and restart through the main procedure, the stand-in
// roster and food, the steering circle, and the end state's summary.
#include "app/snake/BattleRun.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/EntityShows.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/startup/ProcedureMain.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/time/Time.h"

namespace snake {
namespace {

using qk::main::GameMode;
using qk::main::GameService;

constexpr int kSnakeEntityType = 3001;
constexpr int kPlayerEntityId = -1;
constexpr int kInvincibleNotificationId = 6004;
constexpr int kInvincibleProp = 5;

void FireState(qk::main::GameState state) {
    if (appfw::EventComponent* events = qk::GameEntryBase::Event)
        events->Fire(nullptr, qk::main::GameStateChangeEventArgs::Create(state));
}

bool InMainProcedure() {
    const appfw::ProcedureManager* procedures = qk::GameEntryBase::Procedure;
    return procedures && dynamic_cast<const qk::main::ProcedureMain*>(procedures->CurrentProcedure());
}

std::shared_ptr<qk::main::FakeAIData> RosterEntry(int id, std::string name, bool isPlayer) {
    auto entry = std::make_shared<qk::main::FakeAIData>();
    entry->ID = id;
    entry->Name = std::move(name);
    entry->IsPlayer = isPlayer;
    entry->TeamType = isPlayer ? 1 : 0;
    return entry;
}

}  // namespace

std::optional<GameMode> BattleModeFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        GameMode mode;
    };
    constexpr Named kModes[] = {{"endless", GameMode::Endless},    {"time", GameMode::TimeLimit},
                                {"speed", GameMode::SpeedMode},    {"team", GameMode::TeamMode},
                                {"survival", GameMode::Survival},  {"event", GameMode::ActivityMode}};
    for (const Named& named : kModes)
        if (named.name == name) return named.mode;
    return std::nullopt;
}

void BattleRun::Update() {
    GameService& game = GameService::Instance();
    switch (m_Phase) {
        case Phase::WaitForMain:
            if (!InMainProcedure()) return;
            game.SetCurrentMode(Mode);
            FireState(qk::main::GameState::StartGame);
            m_Phase = Phase::Starting;
            return;
        case Phase::Starting:
            // The loading screen's part: the restart is queued, and the snakes are shown right after it.
            FireState(qk::main::GameState::ReStart);
            ShowSnakesAndFood();
            m_Phase = Phase::Loading;
            return;
        case Phase::Loading: {
            const appfw::EntityComponent* entities = qk::GameEntryBase::Entity;
            const bool loading = entities && !entities->GetAllLoadingEntityIds().empty();
            if (loading && ++m_LoadingFrames < LoadingFrameLimit) return;
            if (loading) engine::Log::Error("BattleRun: the battle's entities are still loading; the battle starts without them.");
            game.CanMove = true;
            qk::QKNotification::Push(this, kInvincibleNotificationId, "EatInvincibleProp", kInvincibleProp);
            m_Phase = Phase::Running;
            return;
        }
        case Phase::Running: {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(m_BattleFrames) *
                                engine::Time::FixedStep() / SteerCircleSeconds;
            game.MoveDir = engine::Vector3(std::cos(angle), std::sin(angle), 0.0f);
            return;
        }
        case Phase::Finished: return;
    }
}

void BattleRun::LateUpdate() {
    if (m_Phase != Phase::Running) return;
    ++m_BattleFrames;
    if (m_BattleFrames < static_cast<std::int64_t>(std::lround(Seconds / engine::Time::FixedStep()))) return;
    m_Phase = Phase::Finished;
    if (OnFinished) OnFinished(Summarise());
}

void BattleRun::ShowSnakesAndFood() {
    appfw::EntityComponent* entities = qk::GameEntryBase::Entity;
    if (!entities) {
        engine::Log::Error("BattleRun: no entity component is registered; the battle has no snakes.");
        return;
    }
    qk::main::EntityExtension::ShowPlayerEntity(
        *entities, qk::main::SnakeEntityDataNew::Create(kPlayerEntityId, kSnakeEntityType,
                                                        RosterEntry(kPlayerEntityId, "Player", true)));
    for (int ai = 0; ai < AIShown; ++ai) {
        const int id = qk::EntityExtensionBase::GenerateSerialId(entities);
        qk::main::EntityExtension::ShowAIEntity(
            *entities, qk::main::SnakeEntityDataNew::Create(id, kSnakeEntityType,
                                                            RosterEntry(ai, "AI " + std::to_string(ai + 1), false)));
    }
}

BattleSummary BattleRun::Summarise() const {
    const GameService& game = GameService::Instance();
    BattleSummary summary;
    summary.mode = ModeName;
    summary.seed = Seed;
    summary.seconds = Seconds;
    summary.frames = m_BattleFrames;
    summary.snakes = static_cast<int>(game.mSnakesEntity.size());
    StateHash hash;
    for (const auto& [id, snake] : game.mSnakesEntity) hash.AddInt(id);
    summary.hash = hash.Value();
    return summary;
}

}  // namespace snake
