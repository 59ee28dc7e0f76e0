// The battle run's steps: the start-up passed as a returning player, the preloads, the home screen's
// opening of the loading screen, the joystick and the input script once the battle is playable, and the
// end state's summary.
#include "app/snake/BattleRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/snake/FormPreload.h"
#include "app/snake/ReturningPlayer.h"
#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeRules.h"
#include "game/data/GameTables.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"

namespace snake {
namespace {

using qk::main::GameMode;
using qk::main::GameService;

using qk::main::UIExtension;
using qk::main::UIFormId;

// The entity types the battle's first frames show: map tiles, snakes, walls, pickups with their ring and
// glow, floating numbers, spawn marks, death effects.
constexpr int kPreloadedTypes[] = {1001, 3001, 4001, 4002, 7100, 7101, 7102, 8002, 10001, 10002};
// The forms a battle opens: the loading screen, the HUD and the joystick, the offers, whose clocks
// start when they open (a load on the asset worker would make that frame, and the replay, vary), the
// results, and those first opened in play (a buff's icon, a challenge's pop-up), whose loads would
// allocate in a frame of play.
constexpr UIFormId kPreloadedForms[] = {UIFormId::LoadingForm,  UIFormId::BattleForm,   UIFormId::JoystickForm,
                                        UIFormId::RebornForm,   UIFormId::TimeUpForm,   UIFormId::BackHomeForm,
                                        UIFormId::CountingForm, UIFormId::CountingWinForm, UIFormId::BuffIconItem,
                                        UIFormId::ChallengePopupForm};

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

BattleRun::BattleRun() = default;
BattleRun::BattleRun(const BattleRun& other)
    : engine::Behaviour<BattleRun>(other), ModeName(other.ModeName), Mode(other.Mode), Seed(other.Seed),
      Seconds(other.Seconds), AIShown(other.AIShown), StartScore(other.StartScore), OneTeam(other.OneTeam),
      SteadySegments(other.SteadySegments), OnSteady(other.OnSteady), OnFinished(other.OnFinished) {}
BattleRun::~BattleRun() = default;

void BattleRun::Update() {
    switch (m_Phase) {
        case Phase::WaitForMain:
            if (!m_PlaysPastTutorial) m_PlaysPastTutorial = MarkReturningPlayerInMain();
            if (!m_LoadingAnswered) return;
            StopListening();
            PreloadEntityTemplates();
            PreloadFormTemplates();
            m_LoadingSince = std::chrono::steady_clock::now();
            m_Phase = Phase::Preloading;
            return;
        case Phase::Preloading:
            if (m_TemplatesLoading > 0 && std::chrono::steady_clock::now() - m_LoadingSince < LoadingTimeLimit) return;
            if (m_TemplatesLoading > 0) engine::Log::Error("BattleRun: the entity templates are still loading; the battle starts without them.");
            OpenLoadingForm();
            m_Phase = Phase::Loading;
            return;
        case Phase::Loading:
            if (m_LoadFinished) StartRunning();
            return;
        case Phase::Running:
        case Phase::Finished: return;
    }
}

void BattleRun::OpenLoadingForm() {
    engine::Time::SetTimeScale(m_TimeScale);
    if (AIShown >= 0) {
        qk::main::BattleTuning::Instance().AICount = AIShown;
        if (qk::main::FakeAIManager* roster = qk::main::FakeAIManager::Instance) roster->Count = std::max(roster->Count, AIShown);
    }
    if (qk::main::FakeAIManager* roster = qk::main::FakeAIManager::Instance; roster && StartScore >= 0) {
        roster->PlayerScore = StartScore;
        roster->OnRosterBuilt = [this, roster] {
            for (const auto& entry : roster->FakeAIDataList()) entry->Score = StartScore;
            for (const auto& entry : roster->GetTeamList()) entry->Score = StartScore;
        };
    }
    // The home screen's part: it closes, the start-up loading layer goes, the mode is stored, the loading
    // screen opens, and the game is told to start.
    appfw::UIComponent* ui = qk::GameEntryBase::UI;
    if (UIExtension::HasUIForm(ui, UIFormId::HomeForm)) UIExtension::CloseUIForm(ui, UIFormId::HomeForm);
    if (appfw::EventComponent* events = qk::GameEntryBase::Event)
        events->Fire(nullptr, qk::main::UpdateResourceEventArgs::Create(qk::main::UpdateResourceEventType::CloseLoading));
    GameService::Instance().SetCurrentMode(Mode);
    if (!UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, {})) {
        engine::Log::Error("BattleRun: the loading screen (form 102) did not open; the battle can not start.");
        return;
    }
    FireState(qk::main::GameState::StartGame);
}

void BattleRun::StartRunning() {
    const appfw::EntityComponent* entities = qk::GameEntryBase::Entity;
    if (entities && !entities->GetAllLoadingEntityIds().empty())
        engine::Log::Error("BattleRun: the battle's entities are still loading as it starts; this run may not replay.");
    appfw::UIComponent* ui = qk::GameEntryBase::UI;
    if (!UIExtension::HasUIForm(ui, UIFormId::JoystickForm) && !UIExtension::IsLoadingUIForm(ui, UIFormId::JoystickForm))
        UIExtension::OpenUIForm(ui, UIFormId::JoystickForm, {});
    if (engine::Engine* running = engine::Engine::Current(); running && Input) {
        engine::Input& input = running->GetInput();
        Input->Delay(input.FrameIndex() + 1);  // the script's frame 0 is the next frame
        input.SetScript(std::move(Input));
    }
    if (qk::main::FakeAIManager* roster = qk::main::FakeAIManager::Instance; roster && OneTeam)
        for (const auto& entry : roster->FakeAIDataList()) entry->TeamType = 1;
    m_Phase = Phase::Running;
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
    m_GameStateToken = events->Subscribe(
        qk::main::GameStateChangeEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            const auto& state = static_cast<const qk::main::GameStateChangeEventArgs&>(e);
            if (state.gameState == qk::main::GameState::LoadFinish) m_LoadFinished = true;
        });
}

void BattleRun::OnDestroy() {
    StopListening();
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (events && m_GameStateToken) events->Unsubscribe(qk::main::GameStateChangeEventArgs::EventId, m_GameStateToken);
    m_GameStateToken = 0;
    if (qk::main::FakeAIManager* roster = qk::main::FakeAIManager::Instance) roster->OnRosterBuilt = nullptr;
}

void BattleRun::StopListening() {
    // The registry's component at this moment: a game torn down before the answer has none left.
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (events && m_LoadFinishToken) events->Unsubscribe(qk::main::UpdateResourceEventArgs::EventId, m_LoadFinishToken);
    m_LoadFinishToken = 0;
}

void BattleRun::LateUpdate() {
    if (m_Phase != Phase::Running) return;
    if (!m_Steady && OnSteady && ShortestBody() >= SteadySegments) {
        m_Steady = true;
        engine::Log::Info("BattleRun: every snake has grown to " + std::to_string(SteadySegments) + " segments at frame " +
                          std::to_string(m_BattleFrames) + " of play");
        OnSteady();
    }
    ++m_BattleFrames;
    // At the fixed step the length is a count of frames, so that a replay ends on the same frame; on
    // the real clock it is the frames' real time, so that a slow frame rate does not stretch the battle.
    const float step = engine::Time::FixedStep();
    m_PlayedSeconds += engine::Time::UnscaledDeltaTime();
    if (step > 0.0f ? m_BattleFrames < static_cast<std::int64_t>(std::lround(Seconds / step)) : m_PlayedSeconds < Seconds)
        return;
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

void BattleRun::PreloadFormTemplates() {
    snake::PreloadFormTemplates(kPreloadedForms);
    // The forms first opened in play get their instances now: an icon for every kind of power-up (all
    // may run at once) and the challenge's pop-up.
    snake::ReserveFormInstances(UIFormId::BuffIconItem, static_cast<int>(qk::main::GameTables::Rows<qk::main::QKPropInfo>().size()));
    snake::ReserveFormInstances(UIFormId::ChallengePopupForm, 1);
}

int BattleRun::ShortestBody() {
    int shortest = -1;
    for (const auto& [id, ref] : GameService::Instance().mSnakesEntity)
        if (const qk::main::BaseCharacterEntity* snake = ref.Get(); snake && !snake->IsDead())
            shortest = shortest < 0 ? snake->Body().Count() : std::min(shortest, snake->Body().Count());
    return shortest;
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
