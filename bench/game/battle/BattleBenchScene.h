// The battle the game benches measure: the real start-up scene run to the main procedure, then a seeded
// endless battle run that shows N snakes (the player and N-1 AI snakes) started at a score that gives
// them about S body segments, stepped until all have grown and every per-frame buffer has grown once.
// Every roster entry plays on the player's team, so no contact kills and the N snakes stay in play: the
// frames measured are steady ones (snakes eat, turn, flee and boost, but none dies and none is reborn).
#pragma once

#include <cstdint>
#include <memory>

#include "app/snake/BattleRun.h"
#include "runtime/engine/platform/Engine.h"

namespace qk::main {
class GameStartup;
}

namespace bench {

class BattleBenchScene {
public:
    static constexpr int WarmUpFrames = 240;        // every per-frame path grows its buffers once
    static constexpr int GrowFrameLimit = 60 * 180;  // snakes not grown in 3 game minutes are measured as they are
    static constexpr float SteerCircleSeconds = 20.0f;  // one full turn of the player's steering

    BattleBenchScene(int snakes, int segments);
    // The start-up goes before the engine, then the engine clock is reset.
    ~BattleBenchScene();
    BattleBenchScene(const BattleBenchScene&) = delete;
    BattleBenchScene& operator=(const BattleBenchScene&) = delete;

    // Null when the battle runs; else why not, for SkipWithError.
    const char* Problem() const { return m_Problem; }
    engine::Engine& Engine() { return *m_Engine; }
    snake::BattleRun& Battle() { return *m_Battle; }
    // One fixed-step frame.
    void Step();

private:
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<qk::main::GameStartup> m_Game;
    snake::BattleRun* m_Battle = nullptr;
    const char* m_Problem = nullptr;
    std::int64_t m_SteerFrames = 0;  // frames steered since the battle became playable
};

}  // namespace bench
