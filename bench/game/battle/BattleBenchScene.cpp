// The battle benches' start-up: engine, start-up scene, battle run, growth and warm-up.
#include "bench/game/battle/BattleBenchScene.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "bench/game/support/HeadlessGameEngine.h"
#include "game/battle/GameService.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"

namespace bench {

BattleBenchScene::BattleBenchScene(int snakes, int segments) : m_Engine(CreateHeadlessGameEngine()) {
    engine::Random::InitState(1);
    if (!m_Engine) {
        m_Problem = "no headless engine";
        return;
    }
    m_Game = std::make_unique<qk::main::GameStartup>(*m_Engine, std::make_unique<appfw::MemorySettingHelper>());
    m_Battle = &m_Game->Scene()->GetScene().CreateGameObject("BattleRun").AddComponent<snake::BattleRun>();
    m_Battle->ModeName = "endless";
    m_Battle->Seconds = 24 * 60 * 60;
    m_Battle->AIShown = snakes - 1;
    m_Battle->StartScore = snake::BattleRun::ScoreForSegments(segments);
    m_Battle->OneTeam = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!m_Battle->IsRunning() && std::chrono::steady_clock::now() < deadline) Step();
    if (!m_Battle->IsRunning()) {
        m_Problem = "the battle did not start";
        return;
    }
    for (int i = 0; i < GrowFrameLimit && snake::BattleRun::ShortestBody() < segments; ++i) Step();
    // The loading screen's loads (the battle's atlases) end while it shows, seconds in play: here its
    // frames run far faster than the asset worker decodes, so they are waited for before the warm-up.
    if (engine::AssetSystem* assets = engine::AssetSystem::Current()) assets->SettleLoads();
    for (int i = 0; i < WarmUpFrames; ++i) Step();
}

BattleBenchScene::~BattleBenchScene() {
    m_Game.reset();
    m_Engine.reset();
    engine::Time::Reset();
}

void BattleBenchScene::Step() {
    // The player's finger draws a slow circle, so that its snake turns as a player's does and never runs
    // straight into a wall (a held direction is what the joystick leaves in the game service).
    if (m_Battle && m_Battle->IsRunning()) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(m_SteerFrames++) * kFixedStep /
                            SteerCircleSeconds;
        qk::main::GameService::Instance().MoveDir = engine::Vector3(std::cos(angle), std::sin(angle), 0.0f);
    }
    m_Engine->Loop().Step(kFixedStep);
}

}  // namespace bench
