// A battle of any mode started the way the game starts one (the mode chosen, the queued start and
// restart through the main procedure, the roster manager's build), run for minutes of fixed steps with
// the battle's invariants checked after every frame, a state hash for replays, and a leak check once
// the way home has torn it down. Shared by the soak test and the soak benchmark.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/ExpressionDao.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/PropIds.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeRules.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "game/startup/LoadingLayer.h"
#include "game/ui/UIExtension.h"
#include "game/startup/ProcedureMain.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/time/Time.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main::testing {

// The six modes, in GameMode order.
inline constexpr GameMode kSoakModes[] = {GameMode::Endless,  GameMode::Survival,  GameMode::TimeLimit,
                                          GameMode::TeamMode, GameMode::SpeedMode, GameMode::ActivityMode};

// One fixed-step battle on an engine that runs the start-up scene; construct it before the first frame
// (game time stands from then until the battle starts, so that every run starts its battle at the same
// game time however long the loads take). Main thread only.
class BattleSoak {
public:
    static constexpr float Step = 1.0f / 60.0f;
    static constexpr float SteerCircleSeconds = 17.0f;  // one turn of the player's steering circle
    static constexpr std::chrono::seconds LoadTimeLimit{30};  // wall-clock bound of every wait for loads
    static constexpr int TeamSlots = 15;
    // The entity rows a battle shows: map tiles, snakes, both walls, pickups with their ring and glow,
    // floating numbers, spawn marks, death effects.
    static constexpr int BattleEntityTypes[] = {1001, 3001, 4001, 4002, 7100, 7101, 7102, 8002, 10001, 10002};
    static constexpr std::size_t KeptProblems = 20;  // problems kept in full; the rest are only counted
    // A head may lie this far past the map's edge (or survival's red circle) before its contact has
    // killed it: a frame's travel of the fastest snake (speed mode with the speed power-up, boosting),
    // and the head's radius.
    static constexpr float HeadOverrun = 64.0f;

    explicit BattleSoak(engine::Engine& engine) : m_Engine(engine) { engine::Time::SetTimeScale(0.0f); }

    // Frames until the main procedure runs and every template the battle shows is loaded (so that its
    // shows are made on the same frames in every run). False when that takes too long.
    bool ReachMain() {
        // The main procedure loads the player record in the framework update and dispatches the end of
        // loading in the same frame's event stage: marked in between, the start-up takes the run for a
        // returning player and starts no guided first battle of its own.
        engine::Signal<>& update = m_Engine.Loop().Stage(engine::FrameStage::Update);
        const auto pastTutorial = update.Subscribe([] {
            if (CurrentMain()) PlayerService::Instance().userData.isNoviceGuide = true;
        });
        // Nor a home screen: the soak's battle is the only screen.
        engine::Scene& scene = m_Engine.Loop().ActiveScene();
        for (int i = 0; i < scene.RootCount(); ++i) LoadingLayer::KeepHomeScreenClosed(scene.GetRoot(i));
        const bool reached = WaitFor([] { return CurrentMain() != nullptr; });
        update.Unsubscribe(pastTutorial);
        if (!reached) return Fail("the main procedure was not reached");
        return LoadBattleTemplates();
    }

    // Frames until every template the battle shows is loaded (again, after the asset cache was
    // emptied). False when that takes too long.
    bool LoadBattleTemplates() {
        appfw::ResourceComponent* resources = GameEntryBase::Resource;
        if (!resources) return Fail("no resource component");
        int loading = 0;
        const auto load = [&](std::string path) {
            ++loading;
            resources->LoadAsset(std::move(path), engine::AssetType::ObjectTemplate, 0,
                                 [&loading](const engine::Asset&) { --loading; },
                                 [&loading](const engine::AssetFailure&) { --loading; });
        };
        for (const int typeId : BattleEntityTypes) {
            const QKEntityInfo* row = GameTables::Find<QKEntityInfo>(typeId);
            if (!row) return Fail("no entity row " + std::to_string(typeId));
            load(AssetUtility::GetEntityAsset(row->AssetName(), false));
        }
        // The snakes' faces and tails too: loaded on the way, they would appear on frames that depend on
        // the worker thread.
        for (const std::string& path : ExpressionPaths()) load(path);
        return WaitFor([&loading] { return loading == 0; }) || Fail("the entity templates did not load");
    }

    // The battle of `mode` as the loading screen starts it, the random source seeded first. False when
    // the battle's entities do not all appear.
    bool StartBattle(GameMode mode, std::uint64_t seed) {
        FakeAIManager* roster = FakeAIManager::Instance;
        if (!roster || !GameEntryBase::Event || !GameEntryBase::Timer) return Fail("the start-up scene is incomplete");
        m_Mode = mode;
        m_IdleTimers = GameEntryBase::Timer->RunningCount();
        m_IdlePools = PoolsInUse();
        engine::Random::InitState(seed);
        GameService& game = GameService::Instance();
        game.SetCurrentMode(mode);
        Fire(GameState::StartGame);
        Frames(1);
        // The loading screen's part: the restart (queued) and the battle's build.
        Fire(GameState::ReStart);
        PlayerService::Instance().userData.isNoviceGuide = true;  // walls and AI come after the tutorial
        roster->StopTrunToFoodIEnumerator();
        if (mode == GameMode::TeamMode) {
            roster->InitDict(nullptr);
        } else {
            roster->Init(nullptr);
        }
        if (!WaitFor([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); }))
            return Fail("the battle's entities did not load");
        engine::Time::SetTimeScale(1.0f);
        game.CanMove = true;
        QKNotification::Push(nullptr, Constant::Notification::EventId_Battle, Constant::Notification::EatInvincibleProp,
                             PropIds::Invincible);
        m_StartRoster = RosterSize();
        m_LastRoster = m_StartRoster;
        m_BattleFrames = 0;
        return true;
    }

    // Battle frames, the player steered on a circle, the invariants checked after each.
    void Run(int frames) {
        GameService& game = GameService::Instance();
        for (int i = 0; i < frames; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(m_BattleFrames) * Step /
                                SteerCircleSeconds;
            game.MoveDir = engine::Vector3(std::cos(angle), std::sin(angle), 0.0f);
            Frames(1);
            ++m_BattleFrames;
            Check();
        }
    }
    void RunSeconds(float seconds) { Run(static_cast<int>(std::lround(seconds / Step))); }

    // The way home, then nothing of the battle may be left: no entity shown or loading, no snake, pickup
    // or wall registered, no battle timer running, no more pooled objects lent out than before it.
    void EndBattle() {
        Fire(GameState::BackToMain);
        Frames(2);
        // The way home opens the home screen, which is no part of the battle: it goes again (loaded or not)
        // before the count, and a frame lets the answers its opening asked for come.
        appfw::UIComponent* ui = GameEntryBase::UI;
        ui->CloseAllLoadingUIForms();
        if (UIExtension::HasUIForm(ui, UIFormId::HomeForm)) UIExtension::CloseUIForm(ui, UIFormId::HomeForm);
        Frames(1);
        const GameService& game = GameService::Instance();
        appfw::EntityComponent& entities = *GameEntryBase::Entity;
        Expect(entities.GetAllLoadedEntities().empty(), "entities are still shown after the battle");
        Expect(entities.GetAllLoadingEntityIds().empty(), "entities are still loading after the battle");
        Expect(game.mSnakesEntity.empty(), "snakes are still registered after the battle");
        Expect(!game.Player.IsValid(), "the player's snake is still registered after the battle");
        Expect(PropsMgr::Instance().Props().empty(), "pickups are still registered after the battle");
        bool wallLeft = game.RoundBorder.IsValid();
        for (const auto& wall : game.Border) wallLeft = wallLeft || wall.IsValid();
        Expect(!wallLeft, "a wall is still registered after the battle");
        Expect(GameEntryBase::Timer->RunningCount() == m_IdleTimers, "battle timers still run after the battle");
        const std::map<std::string, int> pools = PoolsInUse();
        for (const auto& [name, inUse] : pools) {
            const auto before = m_IdlePools.find(name);
            const int idle = before == m_IdlePools.end() ? 0 : before->second;
            Expect(inUse == idle, "pool '" + name + "' lends " + std::to_string(inUse) + " objects after the battle, " +
                                      std::to_string(idle) + " before");
        }
    }

    // The battle as it stands: every registered snake (head position and turn, score, body length) and
    // pickup (position, kind) in entity id order, and the roster's scores. Not the ids themselves: they
    // count on across the runs of one process.
    std::uint64_t Hash() const {
        std::uint64_t hash = 14695981039346656037ull;
        const auto add = [&hash](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xffu)) * 1099511628211ull;
        };
        const auto addFloat = [&add](float value) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            add(bits);
        };
        const auto addInt = [&add](int value) { add(static_cast<std::uint32_t>(value)); };
        for (const auto& [id, ref] : GameService::Instance().mSnakesEntity) {
            const BaseCharacterEntity* snake = ref.Get();
            const engine::GameObject* head = snake ? snake->GetSnakeHead() : nullptr;
            if (!head) continue;
            const engine::Vector3 at = head->transform().Position();
            const engine::Quaternion turn = snake->GetRunTimeRotation();
            addInt(snake == GameService::Instance().Player.Get() ? 1 : 0);
            for (const float value : {at.x, at.y, turn.z, turn.w, snake->m_Score}) addFloat(value);
            addInt(snake->Body().Count());
        }
        for (const auto& [id, ref] : PropsMgr::Instance().Props()) {
            const PropsEntity* pickup = ref.Get();
            if (!pickup || !pickup->mPropsData) continue;
            const engine::Vector3 at = pickup->transform().Position();
            addFloat(at.x);
            addFloat(at.y);
            addInt(pickup->mPropsData->BuffID);
        }
        if (FakeAIManager* roster = FakeAIManager::Instance) {
            for (const auto& entry : roster->FakeAIDataList()) addInt(entry->Score);
            for (const auto& entry : roster->GetTeamList()) addInt(entry->Score);
        }
        return hash;
    }

    // What broke, the first KeptProblems in full ("frame N: ..."); ProblemCount counts all.
    const std::vector<std::string>& Problems() const { return m_Problems; }
    int ProblemCount() const { return m_ProblemCount; }
    int BattleFrames() const { return m_BattleFrames; }
    int MostPickups() const { return m_MostPickups; }
    int MostSnakes() const { return m_MostSnakes; }
    // Map pickups once the first food circles are laid out, the yardstick of "stable".
    int PickupsAtStart() const { return m_StartPickups; }

private:
    static const ProcedureMain* CurrentMain() {
        const appfw::ProcedureManager* procedures = GameEntryBase::Procedure;
        return procedures ? dynamic_cast<const ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    }
    static void Fire(GameState state) { GameEntryBase::Event->Fire(nullptr, GameStateChangeEventArgs::Create(state)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Engine.Step(Step);
    }
    template <class Done>
    bool WaitFor(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + LoadTimeLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
        }
        return true;
    }
    bool Fail(const std::string& what) {
        Expect(false, what);
        return false;
    }
    void Expect(bool holds, const std::string& what) {
        if (holds) return;
        ++m_ProblemCount;
        if (m_Problems.size() < KeptProblems) m_Problems.push_back("frame " + std::to_string(m_BattleFrames) + ": " + what);
    }

    // Entries the mode plays: the 15 team slots, else the roster list.
    int RosterSize() const {
        FakeAIManager* roster = FakeAIManager::Instance;
        if (!roster) return 0;
        return static_cast<int>(m_Mode == GameMode::TeamMode ? roster->GetTeamList().size()
                                                             : roster->FakeAIDataList().size());
    }
    int MostSnakesOfMode() const {
        const FakeAIManager* roster = FakeAIManager::Instance;
        if (m_Mode == GameMode::TeamMode) return TeamSlots;
        return std::max(BattleTuning::Instance().AICount, roster ? roster->Count : 0) + 1;
    }
    // Objects lent out (or locked) by the battle's pools: the entity groups' instance pools, the body
    // segments' pool, and the faces' and tails' pools of every expression row.
    static std::map<std::string, int> PoolsInUse() {
        std::map<std::string, int> inUse;
        const appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool;
        if (!pools) return inUse;
        const auto count = [&](const std::string& name, const appfw::ObjectPoolBase* pool) {
            if (pool) inUse[name] = pool->Count() - pool->CanReleaseCount();
        };
        for (const appfw::EntityGroup* group : GameEntryBase::Entity->GetAllEntityGroups()) {
            const std::string name = "Entity Instance Pool (" + group->Name() + ")";  // the entity component's naming
            count(name, pools->GetObjectPool<appfw::TemplateInstanceObject>(name));
        }
        count(PoolComponent::SnakeBodyPoolName,
              pools->GetObjectPool<SnakeBodyEntityObject>(PoolComponent::SnakeBodyPoolName));
        for (const std::string& path : ExpressionPaths())
            count(path, pools->GetObjectPool<appfw::TemplateInstanceObject>(path));
        return inUse;
    }
    // The battle's face and tail templates of every expression row, each once.
    static std::set<std::string> ExpressionPaths() {
        std::set<std::string> paths;
        for (const QKNewExpressionInfo* row : GameTables::Rows<QKNewExpressionInfo>())
            for (const std::string* asset : {&row->FacePath(), &row->TailPath()})
                if (!asset->empty()) paths.insert(ExpressionDao::ObjectPathOf(*asset));
        return paths;
    }

    void Check() {
        const GameService& game = GameService::Instance();
        const BattleTuning& tuning = BattleTuning::Instance();
        const float width = tuning.MapWidth();
        const float height = tuning.MapHeight();
        const std::string at = " (" + std::string(GameModeName()) + ")";
        std::set<const FakeAIData*> entries;
        for (const auto& [id, ref] : game.mSnakesEntity) {
            const BaseCharacterEntity* snake = ref.Get();
            if (!snake) {
                Expect(false, "snake " + std::to_string(id) + " is registered but gone" + at);
                continue;
            }
            const int segments = snake->Body().Count();
            Expect(segments >= 0 && segments <= SnakeRules::MaxBodySegments,
                   "snake " + std::to_string(id) + " has " + std::to_string(segments) + " segments" + at);
            if (snake->IsDead()) continue;
            // A live body grows toward the length its score asks for and never past it.
            Expect(segments <= std::max(snake->TargetLength, tuning.PlayerSnakeInitLength),
                   "snake " + std::to_string(id) + " has " + std::to_string(segments) + " segments, it wants " +
                       std::to_string(snake->TargetLength) + at);
            const engine::GameObject* head = snake->GetSnakeHead();
            if (!head) {
                Expect(false, "live snake " + std::to_string(id) + " has no head" + at);
                continue;
            }
            const engine::Vector3 p = head->transform().Position();
            const bool inside = p.x >= -HeadOverrun && p.x <= width + HeadOverrun && p.y >= -HeadOverrun &&
                                p.y <= height + HeadOverrun;
            Expect(inside, "live snake " + std::to_string(id) + " has its head outside the map at (" +
                               std::to_string(p.x) + ", " + std::to_string(p.y) + ")" + at);
            if (const BorderRoundEntity* circle = game.RoundBorder.Get()) {
                const engine::Vector3 d = p - circle->RedCenter();
                const float reach = circle->BorderSize() * 0.5f + HeadOverrun;
                Expect(d.x * d.x + d.y * d.y <= reach * reach,
                       "live snake " + std::to_string(id) + " has its head outside the red circle at (" +
                           std::to_string(p.x) + ", " + std::to_string(p.y) + ")" + at);
            }
            if (const FakeAIData* entry = snake->Roster())
                Expect(entries.insert(entry).second, "two live snakes play one roster entry" + at);
        }
        const int snakes = static_cast<int>(game.mSnakesEntity.size());
        m_MostSnakes = std::max(m_MostSnakes, snakes);
        Expect(snakes <= MostSnakesOfMode(), std::to_string(snakes) + " snakes registered" + at);

        const int roster = RosterSize();
        if (m_Mode == GameMode::TeamMode) {
            Expect(roster == TeamSlots, "the team list holds " + std::to_string(roster) + " slots" + at);
        } else if (m_Mode == GameMode::Survival) {
            Expect(roster >= 1 && roster <= m_LastRoster, "the survival roster went from " + std::to_string(m_LastRoster) +
                                                              " to " + std::to_string(roster) + " entries" + at);
        } else {
            Expect(roster == m_StartRoster, "the roster went from " + std::to_string(m_StartRoster) + " to " +
                                                std::to_string(roster) + " entries" + at);
        }
        m_LastRoster = roster;

        int mapPickups = 0;
        int dropped = 0;
        for (const auto& [id, ref] : PropsMgr::Instance().Props()) {
            const PropsEntity* pickup = ref.Get();
            Expect(pickup && pickup->mPropsData, "pickup " + std::to_string(id) + " is registered but gone" + at);
            if (!pickup || !pickup->mPropsData) continue;
            ++(pickup->mPropsData->BirthType == FoodBirthType::FromMap ? mapPickups : dropped);
        }
        if (m_BattleFrames == PickupSettleFrames) m_StartPickups = mapPickups;
        m_MostPickups = std::max(m_MostPickups, mapPickups + dropped);
        if (m_BattleFrames < PickupSettleFrames) return;
        // The map's food circles come back after they are eaten, over the tiles around the camera: their
        // count moves, but stays near the first layout's. Dropped food lives for seconds; at most every
        // snake's whole body at once.
        Expect(mapPickups >= 1 && mapPickups <= 2 * m_StartPickups,
               std::to_string(mapPickups) + " map pickups, the first layout had " + std::to_string(m_StartPickups) + at);
        const int mostDropped = MostSnakesOfMode() * SnakeRules::MaxBodySegments;
        Expect(dropped <= mostDropped, std::to_string(dropped) + " dropped pickups, more than " +
                                           std::to_string(mostDropped) + at);
    }
    const char* GameModeName() const {
        switch (m_Mode) {
            case GameMode::Endless: return "endless";
            case GameMode::Survival: return "survival";
            case GameMode::TimeLimit: return "time";
            case GameMode::TeamMode: return "team";
            case GameMode::SpeedMode: return "speed";
            case GameMode::ActivityMode: return "event";
        }
        return "?";
    }

    static constexpr int PickupSettleFrames = 60;  // the map's first food circles are laid out by then

    engine::Engine& m_Engine;
    GameMode m_Mode = GameMode::Endless;
    int m_BattleFrames = 0;
    int m_IdleTimers = 0;
    std::map<std::string, int> m_IdlePools;
    int m_StartRoster = 0;
    int m_LastRoster = 0;
    int m_StartPickups = 0;
    int m_MostPickups = 0;
    int m_MostSnakes = 0;
    std::vector<std::string> m_Problems;
    int m_ProblemCount = 0;
};

}  // namespace qk::main::testing
