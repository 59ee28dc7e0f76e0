// Battles back to back on one engine, as a player goes from one mode to the next without a restart:
// rounds over a list of modes, each battle started, run and torn down by a BattleSoak, with the leak
// counts taken after every teardown once the caches are emptied. Shared by the soak test and the soak
// benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "tests/game/battle/BattleLeakCounts.h"
#include "tests/game/battle/BattleSoak.h"

namespace qk::main::testing {

inline constexpr int kDrainFrames = 600;  // at most 10 s of frames for the loads under way to finish

struct BattleRounds {
    std::vector<BattleLeakCounts> teardowns;  // one per battle, in play order
    std::vector<std::string> failures;        // battles that did not start
};

// `rounds` times over `modes`, each battle `seconds` long and seeded with seed + its mode, so that a
// mode plays the same battle in every round. The soak must have reached the main procedure.
inline BattleRounds PlayRounds(BattleSoak& soak, engine::Engine& engine, std::span<const GameMode> modes, int rounds,
                               float seconds, std::uint64_t seed) {
    BattleRounds played;
    for (int round = 0; round < rounds; ++round) {
        for (const GameMode mode : modes) {
            if (!soak.StartBattle(mode, seed + static_cast<std::uint64_t>(mode))) {
                played.failures.push_back("round " + std::to_string(round) + ": mode " +
                                          std::to_string(static_cast<int>(mode)) + " did not start");
                return played;
            }
            soak.RunSeconds(seconds);
            soak.EndBattle();
            // Caches go before the count, for they grow with what a battle happened to show first,
            // which is no leak: the pools' idle objects (a pool keeps what the busiest battle so far
            // needed, a parked segment the collider it was given once) and the loaded assets with
            // their textures (loaded again for the next battle). A frame runs the destroys.
            // Loads still under way finish first, their decoded pictures held until then.
            for (int frame = 0; frame < kDrainFrames && engine.Assets().LoadingCount() > 0; ++frame)
                engine.Step(BattleSoak::Step);
            if (appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool) pools->ReleaseAllUnused();
            engine.Assets().UnloadAll();
            engine.Step(BattleSoak::Step);
            played.teardowns.push_back(BattleLeakCounts::Take(engine));
            if (!soak.LoadBattleTemplates()) {
                played.failures.push_back("the battle's templates did not load again");
                return played;
            }
        }
    }
    return played;
}

// What grew after the first round: every later teardown against the first round's last one (by then
// the pools have met every mode and hold what the busiest battle needed).
inline std::vector<std::string> GrowthAfterFirstRound(const BattleRounds& played, std::size_t modesPerRound,
                                                      const BattleLeakCounts::Slack& slack = {}) {
    std::vector<std::string> grown;
    if (played.teardowns.size() <= modesPerRound || modesPerRound == 0) return grown;
    const BattleLeakCounts& warm = played.teardowns[modesPerRound - 1];
    for (std::size_t i = modesPerRound; i < played.teardowns.size(); ++i)
        for (const std::string& line : BattleLeakCounts::Growth(warm, played.teardowns[i], slack))
            grown.push_back("battle " + std::to_string(i + 1) + ": " + line);
    return grown;
}

}  // namespace qk::main::testing
