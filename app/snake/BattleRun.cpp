// The battle run's steps: the queued start and restart through the main procedure, the stand-in
// roster, the steering circle, and the end state's summary.
#include "app/snake/BattleRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/EntityShows.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeRules.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/SDKManager.h"
#include "game/data/GameTables.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"

namespace snake {
namespace {

using qk::main::GameMode;
using qk::main::GameService;

constexpr int kInvincibleNotificationId = 6004;
constexpr int kInvincibleProp = 5;
// The entity types the battle's first frames show: map tiles, snakes, walls, pickups with their ring and
// glow, floating numbers, spawn marks, death effects.
constexpr int kPreloadedTypes[] = {1001, 3001, 4001, 4002, 7100, 7101, 7102, 8002, 10001, 10002};

void FireState(qk::main::GameState state) {
    if (appfw::EventComponent* events = qk::GameEntryBase::Event)
        events->Fire(nullptr, qk::main::GameStateChangeEventArgs::Create(state));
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
            if (!m_LoadingAnswered) return;
            StopListening();
            PreloadEntityTemplates();
            m_LoadingSince = std::chrono::steady_clock::now();
            m_Phase = Phase::Preloading;
            return;
        case Phase::Preloading:
            if (m_TemplatesLoading > 0 && std::chrono::steady_clock::now() - m_LoadingSince < LoadingTimeLimit) return;
            if (m_TemplatesLoading > 0) engine::Log::Error("BattleRun: the entity templates are still loading; the battle starts without them.");
            game.SetCurrentMode(Mode);
            FireState(qk::main::GameState::StartGame);
            m_Phase = Phase::Starting;
            return;
        case Phase::Starting:
            // The battle loading screen's part: as the first screen after the start-up it lets the start-up
            // loading layer close; the restart is queued, and the snakes are shown right after it.
            if (appfw::EventComponent* events = qk::GameEntryBase::Event)
                events->Fire(nullptr, qk::main::UpdateResourceEventArgs::Create(qk::main::UpdateResourceEventType::CloseLoading));
            FireState(qk::main::GameState::ReStart);
            BuildRoster();
            m_LoadingSince = std::chrono::steady_clock::now();
            m_Phase = Phase::Loading;
            return;
        case Phase::Loading: {
            const appfw::EntityComponent* entities = qk::GameEntryBase::Entity;
            const bool loading = entities && !entities->GetAllLoadingEntityIds().empty();
            if (loading && std::chrono::steady_clock::now() - m_LoadingSince < LoadingTimeLimit) return;
            if (loading) engine::Log::Error("BattleRun: the battle's entities are still loading; the battle starts without them.");
            engine::Time::SetTimeScale(m_TimeScale);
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

void BattleRun::Start() {
    // Game time stands until the battle starts: the start-up's loads take as long as the machine takes,
    // and a battle that began at another game time would round its timers' deadlines otherwise.
    m_TimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (!events) {
        engine::Log::Error("BattleRun: no event component is registered; the battle can not start.");
        return;
    }
    m_LoadFinishToken = events->Subscribe(
        qk::main::UpdateResourceEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            const auto& update = static_cast<const qk::main::UpdateResourceEventArgs&>(e);
            if (update.EventType == qk::main::UpdateResourceEventType::LoadResourceFinish) m_LoadingAnswered = true;
        });
}

void BattleRun::OnDestroy() { StopListening(); }

void BattleRun::StopListening() {
    // The registry's component at this moment: a game torn down before the answer has none left.
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (events && m_LoadFinishToken) events->Unsubscribe(qk::main::UpdateResourceEventArgs::EventId, m_LoadFinishToken);
    m_LoadFinishToken = 0;
}

void BattleRun::LateUpdate() {
    if (m_Phase != Phase::Running) return;
    ++m_BattleFrames;
    if (m_BattleFrames < static_cast<std::int64_t>(std::lround(Seconds / engine::Time::FixedStep()))) return;
    m_Phase = Phase::Finished;
    if (OnFinished) OnFinished(Summarise());
}

void BattleRun::PreloadEntityTemplates() {
    appfw::ResourceComponent* resources = qk::GameEntryBase::Resource;
    if (!resources) {
        engine::Log::Warning("BattleRun: no resource component is registered; the entity templates load on their first show.");
        return;
    }
    const engine::Ref<BattleRun> self(this);
    const auto done = [self] {
        if (BattleRun* run = self.Get()) --run->m_TemplatesLoading;
    };
    for (const int typeId : kPreloadedTypes) {
        const qk::main::QKEntityInfo* row = qk::main::GameTables::Find<qk::main::QKEntityInfo>(typeId);
        if (!row) continue;  // the show names the missing row
        ++m_TemplatesLoading;
        resources->LoadAsset(
            qk::AssetUtility::GetEntityAsset(row->AssetName(), false), engine::AssetType::ObjectTemplate, 0,
            [done](const engine::Asset&) { done(); },
            [done](const engine::AssetFailure& failure) {
                engine::Log::Warning("BattleRun: " + failure.message + "; its shows load on the way.");
                done();
            });
    }
}

void BattleRun::BuildRoster() {
    qk::main::FakeAIManager* roster = qk::main::FakeAIManager::Instance;
    if (!roster) {
        engine::Log::Error("BattleRun: the start-up scene has no roster manager; the battle has no snakes.");
        return;
    }
    // The run plays as a player past the tutorial (in memory only), so that the walls and AI come.
    qk::main::PlayerService::Instance().userData.isNoviceGuide = true;
    if (AIShown >= 0) {
        qk::main::SDKManager::Instance().AICount = AIShown;
        roster->Count = std::max(roster->Count, AIShown);
    }
    if (StartScore >= 0) roster->PlayerScore = StartScore;
    const auto evenScores = [this, roster] {
        if (StartScore < 0) return;
        for (const auto& entry : roster->FakeAIDataList()) entry->Score = StartScore;
        for (const auto& entry : roster->GetTeamList()) entry->Score = StartScore;
    };
    // The loading screen's order: the restart has cleared the previous battle, then the roster.
    roster->StopTrunToFoodIEnumerator();
    if (Mode == GameMode::TeamMode) {
        roster->InitDict(evenScores);
    } else {
        roster->Init(evenScores);
    }
}

int BattleRun::ScoreForSegments(int segments) {
    int score = 0;
    while (qk::main::SnakeRules::BodyLengthForScore(static_cast<float>(score)) < segments && score < 1'000'000) score += 10;
    return score;
}

BattleSummary BattleRun::Summarise() const {
    const GameService& game = GameService::Instance();
    BattleSummary summary;
    summary.mode = ModeName;
    summary.seed = Seed;
    summary.seconds = Seconds;
    summary.frames = m_BattleFrames;
    StateHash hash;
    for (const auto& [id, ref] : game.mSnakesEntity) {
        const qk::main::BaseCharacterEntity* snake = ref.Get();
        const engine::GameObject* head = snake ? snake->GetSnakeHead() : nullptr;
        if (!head) continue;
        ++summary.snakes;
        const engine::Vector3 at = head->transform().Position();
        const engine::Quaternion turn = snake->GetRunTimeRotation();
        hash.AddInt(id);
        for (const float value : {at.x, at.y, at.z, turn.x, turn.y, turn.z, turn.w, snake->m_Score}) hash.AddFloat(value);
        hash.AddInt(snake->Body().Count());
    }
    for (const auto& [id, ref] : qk::main::PropsMgr::Instance().Props()) {
        const qk::main::PropsEntity* pickup = ref.Get();
        const qk::main::PropsData* data = pickup ? pickup->mPropsData : nullptr;
        if (!data) continue;
        ++summary.pickups;
        const engine::Vector3 at = pickup->transform().Position();
        hash.AddInt(id);
        for (const float value : {at.x, at.y, at.z}) hash.AddFloat(value);
        hash.AddInt(data->BuffID);
        hash.AddInt(static_cast<std::int32_t>(data->BuffType));
    }
    if (const qk::main::PlayerEntity* player = game.Player.Get()) {
        summary.playerScore = static_cast<int>(player->m_Score);
        summary.segments = player->Body().Count();
    }
    summary.hash = hash.Value();
    return summary;
}

}  // namespace snake
