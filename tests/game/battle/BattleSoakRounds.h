// Battles back to back on one engine, as a player goes from one mode to the next without a restart:
// rounds over a list of modes, each battle started, run and torn down by a BattleSoak, with the leak
// counts taken after every teardown once the pools' idle objects are released. Shared by the soak
// test and the soak benchmark.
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
            // Idle pooled objects go before the count: a pool keeps what the busiest battle so far
            // needed, and a parked segment the collider it was given once, which is no leak. A frame
            // runs the destroys.
            if (appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool) pools->ReleaseAllUnused();
            engine.Loop().Step(BattleSoak::Step);
            played.teardowns.push_back(BattleLeakCounts::Take(engine));
        }
    }
    return played;
}

// What grew after the first round: every later teardown against the first round's last one (by then
// the pools have met every mode and hold what the busiest battle needed).
inline std::vector<std::string> GrowthAfterFirstRound(const BattleRounds& played, std::size_t modesPerRound,
                                                      std::size_t heapSlack) {
    std::vector<std::string> grown;
    if (played.teardowns.size() <= modesPerRound || modesPerRound == 0) return grown;
    const BattleLeakCounts& warm = played.teardowns[modesPerRound - 1];
    for (std::size_t i = modesPerRound; i < played.teardowns.size(); ++i)
        for (const std::string& line : BattleLeakCounts::Growth(warm, played.teardowns[i], heapSlack))
            grown.push_back("battle " + std::to_string(i + 1) + ": " + line);
    return grown;
}

}  // namespace qk::main::testing
